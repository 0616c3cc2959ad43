#pragma once

#include <cstdint>
#include <optional>

namespace zentharo {

// The Unicode character shown for each of the 256 code page 437 codes (0 to 31 and 127 are the
// PC's graphic characters, not control codes).
char32_t Cp437ToUnicode(std::uint8_t code);
// The code page 437 code of a Unicode character, where code page 437 has that glyph.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);
// The ASCII stand-in shown for a code in a terminal that cannot show UTF-8 (box lines become
// "=", "|" and "+").
char Cp437ToAscii(std::uint8_t code);

}  // namespace zentharo
