#pragma once

#include <cstdint>

namespace zentharo::testing {

// The colours a test expects a terminal to show, worked out here from the PC's and xterm's own
// rules, apart from the program's tables.
struct Colour {
  int Red = 0, Green = 0, Blue = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// PC colour 0 to 15 as every VGA shows it: bit 0 blue, bit 1 green, bit 2 red at two thirds,
// bit 3 adds a third to all three; brown (6) has its green halved.
Colour PcRgb(int colour);
// The colour of xterm 256-colour entry 16 to 255: the 6x6x6 cube, then 24 greys.
Colour XtermRgb(int entry);
// The squared distance of two colours.
int DistanceSquared(const Colour& a, const Colour& b);
// The xterm entry from 16 to 255 nearest PC colour 0 to 15 (the first of equals).
int NearestXterm(int colour);
// The ANSI colour (0 to 7: red is bit 0, green bit 1, blue bit 2) showing PC colour 0 to 7.
int AnsiOfPc(int colour);
// The colour packed as 0xRRGGBB.
std::uint32_t Packed(const Colour& colour);

}  // namespace zentharo::testing
