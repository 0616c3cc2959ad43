#include "terminal/colours.h"

#include <gtest/gtest.h>

#include "support/pc_colours.h"

namespace zentharo {
namespace {

// The PC text palette by its rule (the test support's PcRgb): bit 0 blue, bit 1 green, bit 2 red
// at 0xAA, bit 3 adds 0x55 to all three, and brown (6) has its green halved to 0x55.
TEST(Colours, PcPalette) {
  for (int colour = 0; colour < 16; ++colour) {
    const testing::Colour expected = testing::PcRgb(colour);
    const Rgb rgb = PcColour(colour);
    EXPECT_EQ((testing::Colour{rgb.Red, rgb.Green, rgb.Blue}), expected) << "colour " << colour;
  }
  EXPECT_EQ(PcColour(6), (Rgb{0xAA, 0x55, 0x00}));   // brown
  EXPECT_EQ(PcColour(9), (Rgb{0x55, 0x55, 0xFF}));   // light blue
  EXPECT_EQ(PcColour(14), (Rgb{0xFF, 0xFF, 0x55}));  // yellow
  EXPECT_EQ(PcColour(8), (Rgb{0x55, 0x55, 0x55}));   // dark grey
}

TEST(Colours, PcOrderToAnsiOrder) {
  // PC: black, blue, green, cyan, red, magenta, brown, grey.
  // ANSI: black, red, green, yellow, blue, magenta, cyan, white.
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int colour = 0; colour < 8; ++colour) {
    EXPECT_EQ(AnsiColourOf(colour), expected[colour]) << "PC colour " << colour;
    EXPECT_EQ(AnsiColourOf(colour + 8), expected[colour]) << "PC colour " << colour + 8;
    // ANSI numbers its colours red 1, green 2, blue 4: the ANSI colour has the PC colour's hues.
    const Rgb rgb = PcColour(colour);
    const int hues = (rgb.Red != 0 ? 1 : 0) | (rgb.Green != 0 ? 2 : 0) | (rgb.Blue != 0 ? 4 : 0);
    EXPECT_EQ(AnsiColourOf(colour), hues) << "PC colour " << colour;
  }
}

TEST(Colours, NearestXterm256Entries) {
  // The cube levels are 0, 95, 135, 175, 215, 255 and the greys 8 + 10n (entries 232 + n): AA
  // is nearest 175, 55 nearest 95, and the two greys lie nearer the grey ramp than the cube.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int colour = 0; colour < 16; ++colour) {
    const int entry = Palette256Of(colour);
    EXPECT_EQ(entry, expected[colour]) << "colour " << colour;
    // No entry of the xterm palette from 16 on lies nearer the PC colour.
    ASSERT_GE(entry, 16);
    ASSERT_LE(entry, 255);
    const testing::Colour pc = testing::PcRgb(colour);
    const int distance = testing::DistanceSquared(testing::XtermRgb(entry), pc);
    for (int other = 16; other < 256; ++other) {
      EXPECT_LE(distance, testing::DistanceSquared(testing::XtermRgb(other), pc))
          << "colour " << colour << ": entry " << other << " is nearer than " << entry;
    }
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
