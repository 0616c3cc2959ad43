/*
 * Works out PC and xterm colours by arithmetic, and finds the closest xterm entry by comparing the
 * two.
 */
#include "support/pc_colours.h"

namespace zentharo::testing {

// Colour 12 has bits 4 and 8, giving 0xFF, 0x55, 0x55.
Colour PcRgb(int colour) {
  const int bright = (colour & 8) != 0 ? 0x55 : 0;
  const auto level = [&](int bit) { return ((colour & bit) != 0 ? 0xAA : 0) + bright; };
  Colour rgb{level(4), level(2), level(1)};
  if (colour == 6) rgb.Green = 0x55;
  return rgb;
}

Colour XtermRgb(int entry) {
  if (entry >= 232) {
    const int grey = 8 + 10 * (entry - 232);
    return {grey, grey, grey};
  }
  const auto level = [](int step) { return step == 0 ? 0 : 55 + 40 * step; };
  // Entry 196 is cube index 180: steps 5, 0, 0, so 255, 0, 0.
  const int cube = entry - 16;
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

int DistanceSquared(const Colour& a, const Colour& b) {
  return (a.Red - b.Red) * (a.Red - b.Red) + (a.Green - b.Green) * (a.Green - b.Green) +
         (a.Blue - b.Blue) * (a.Blue - b.Blue);
}

int NearestXterm(int colour) {
  const Colour wanted = PcRgb(colour);
  int best = 16;
  for (int entry = 17; entry < 256; ++entry) {
    // Strictly less, so the lowest entry wins a tie.
    if (DistanceSquared(XtermRgb(entry), wanted) < DistanceSquared(XtermRgb(best), wanted)) {
      best = entry;
    }
  }
  return best;
}

int AnsiOfPc(int colour) {
  // Swaps bits 0 and 2 and drops bit 3: PC 6 becomes ANSI 3.
  return ((colour & 4) != 0 ? 1 : 0) | (colour & 2) | ((colour & 1) != 0 ? 4 : 0);
}

std::uint32_t Packed(const Colour& colour) {
  return static_cast<std::uint32_t>(colour.Red) << 16 |
         static_cast<std::uint32_t>(colour.Green) << 8 | static_cast<std::uint32_t>(colour.Blue);
}

}  // namespace zentharo::testing
