#pragma once

#include <cstdint>

namespace zentharo {

enum class ColourMode : std::uint8_t { TrueColour, Palette256, Ansi16 };

struct Rgb {
  std::uint8_t Red = 0, Green = 0, Blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// 24-bit when COLORTERM is truecolor or 24bit, 256 colours when TERM names 256 colours, else 16.
// Either argument may be null (the variable is not set).
ColourMode ChooseColourMode(const char* colorterm, const char* term);
// The PC text-mode palette, colours 0 to 15.
Rgb PcColour(int colour);
// The ANSI colour number (0 to 7) of PC colour 0 to 7 (8 to 15 give that of their dark half): the
// two orders differ (PC 1 is blue, ANSI 1 red).
int AnsiColourOf(int pcColour);
// The xterm 256-colour palette entry nearest to PC colour 0 to 15.
int Palette256Of(int pcColour);

}  // namespace zentharo
