#include "terminal/colours.h"

#include <gtest/gtest.h>

namespace zentharo {
namespace {

TEST(Colours, PcPalette) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb rgb = PcColour(colour);
    EXPECT_EQ((std::uint32_t{rgb.Red} << 16) | (std::uint32_t{rgb.Green} << 8) | rgb.Blue,
              expected[colour])
        << "colour " << colour;
  }
}

TEST(Colours, PcOrderToAnsiOrder) {
  // PC: black, blue, green, cyan, red, magenta, brown, grey.
  // ANSI: black, red, green, yellow, blue, magenta, cyan, white.
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int colour = 0; colour < 8; ++colour) {
    EXPECT_EQ(AnsiColourOf(colour), expected[colour]) << "PC colour " << colour;
    EXPECT_EQ(AnsiColourOf(colour + 8), expected[colour]) << "PC colour " << colour + 8;
  }
}

TEST(Colours, NearestXterm256Entries) {
  // The cube levels are 0, 95, 135, 175, 215, 255 and the greys 8 + 10n (entries 232 + n): AA
  // is nearest 175, 55 nearest 95, and the two greys lie nearer the grey ramp than the cube.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(Palette256Of(colour), expected[colour]) << "colour " << colour;
  }
}

TEST(Colours, ModeFromTheEnvironment) {
  struct Case {
    const char* Colorterm;
    const char* Term;
    ColourMode Mode;
  };
  const Case cases[] = {
      {"truecolor", "xterm-256color", ColourMode::TrueColour},
      {"24bit", nullptr, ColourMode::TrueColour},
      {nullptr, "xterm-256color", ColourMode::Palette256},
      {"", "tmux-256color", ColourMode::Palette256},
      {"yes", "screen-256color", ColourMode::Palette256},
      {nullptr, "xterm", ColourMode::Ansi16},
      {nullptr, "linux", ColourMode::Ansi16},
      {nullptr, nullptr, ColourMode::Ansi16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseColourMode(c.Colorterm, c.Term), c.Mode)
        << (c.Colorterm != nullptr ? c.Colorterm : "(unset)") << " "
        << (c.Term != nullptr ? c.Term : "(unset)");
  }
}

}  // namespace
}  // namespace zentharo
