#include "terminal/colours.h"

#include <array>
#include <cstring>
#include <string_view>

namespace zentharo {

namespace {

constexpr std::array<Rgb, 16> PcPalette{{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 bright white
}};

// ANSI numbers its eight colours black, red, green, yellow, blue, magenta, cyan, white; the PC
// black, blue, green, cyan, red, magenta, brown, grey.
constexpr std::array<int, 8> AnsiOfPc{0, 4, 2, 6, 1, 5, 3, 7};

// The colour of an xterm 256-colour palette entry from 16 to 255: a 6x6x6 cube, then 24 greys.
// Entries 0 to 15 are left out: terminals let users change them.
constexpr Rgb Xterm256Colour(int entry) {
  constexpr std::array<std::uint8_t, 6> levels{0, 95, 135, 175, 215, 255};
  if (entry >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (entry - 232));
    return {grey, grey, grey};
  }
  const int cube = entry - 16;
  return {levels[static_cast<std::size_t>(cube / 36)],
          levels[static_cast<std::size_t>(cube / 6 % 6)],
          levels[static_cast<std::size_t>(cube % 6)]};
}

constexpr int DistanceSquared(const Rgb& a, const Rgb& b) {
  const int red = a.Red - b.Red;
  const int green = a.Green - b.Green;
  const int blue = a.Blue - b.Blue;
  return red * red + green * green + blue * blue;
}

constexpr std::array<int, 16> MakeNearest256() {
  std::array<int, 16> nearest{};
  for (std::size_t colour = 0; colour < 16; ++colour) {
    int best = 16;
    for (int entry = 17; entry < 256; ++entry) {
      if (DistanceSquared(Xterm256Colour(entry), PcPalette[colour]) <
          DistanceSquared(Xterm256Colour(best), PcPalette[colour])) {
        best = entry;
      }
    }
    nearest[colour] = best;
  }
  return nearest;
}

constexpr std::array<int, 16> Nearest256 = MakeNearest256();

bool Equals(const char* value, std::string_view text) {
  return value != nullptr && value == text;
}

}  // namespace

ColourMode ChooseColourMode(const char* colorterm, const char* term) {
  if (Equals(colorterm, "truecolor") || Equals(colorterm, "24bit")) return ColourMode::TrueColour;
  if (term != nullptr && std::strstr(term, "256color") != nullptr) return ColourMode::Palette256;
  return ColourMode::Ansi16;
}

Rgb PcColour(int colour) {
  return PcPalette[static_cast<std::size_t>(colour & 15)];
}

int AnsiColourOf(int pcColour) {
  return AnsiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

int Palette256Of(int pcColour) {
  return Nearest256[static_cast<std::size_t>(pcColour & 15)];
}

}  // namespace zentharo
