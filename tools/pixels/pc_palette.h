#pragma once

#include <array>

#include "picture.h"

namespace zentharo::pixels {

// The PC text-mode palette as a screenshot must show it, written out here rather than taken from
// the program, so that a wrong colour in the program shows as a wrong pixel.
constexpr std::array<Colour, 16> PcPalette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The colour of a cell's text (foreground 0 to 15) and of its background (0 to 7, the blink bit
// aside) in the attribute byte.
constexpr Colour TextColourOf(int attribute) {
  return PcPalette[attribute & 15];
}
constexpr Colour BackgroundColourOf(int attribute) {
  return PcPalette[attribute >> 4 & 7];
}

}  // namespace zentharo::pixels
