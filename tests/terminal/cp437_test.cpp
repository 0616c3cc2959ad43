#include "terminal/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace zentharo {
namespace {

TEST(Cp437, EveryCodeComesBackFromItsGlyph) {
  std::set<char32_t> glyphs;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int code = 1; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const char32_t glyph = Cp437ToUnicode(byte);
    // The insertion reports false for a glyph already seen; two codes with one glyph could not
    // both come back.
    EXPECT_TRUE(glyphs.insert(glyph).second) << "two codes share the glyph of code " << code;
    EXPECT_EQ(UnicodeToCp437(glyph), std::optional<std::uint8_t>(byte)) << "code " << code;
  }
  // Code 0 has no glyph: it shows as the blank of code 32.
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), std::optional<std::uint8_t>(32));
}

TEST(Cp437, KnownGlyphs) {
  struct Case {
    std::uint8_t Code;
    char32_t Glyph;
  };
  const Case cases[] = {
      {1, U'\u263A'},   {3, U'\u2665'},   {16, U'\u25BA'},  {31, U'\u25BC'},  {65, U'A'},
      {127, U'\u2302'}, {130, U'\u00E9'}, {176, U'\u2591'}, {179, U'\u2502'}, {186, U'\u2551'},
      {187, U'\u2557'}, {188, U'\u255D'}, {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'},
      {205, U'\u2550'}, {219, U'\u2588'}, {225, U'\u00DF'}, {227, U'\u03C0'}, {230, U'\u00B5'},
      {234, U'\u03A9'}, {248, U'\u00B0'}, {253, U'\u00B2'}, {255, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.Code), c.Glyph) << int(c.Code);
}

TEST(Cp437, CharactersWithoutAGlyphHaveNoCode) {
  // A control character is not the code of its number: U+0007 has none.
  for (const char32_t c : {U'\u20AC', U'\u00A9', U'\u0000', U'\u0007', U'\u0085', U'\U0001F600'}) {
    EXPECT_EQ(UnicodeToCp437(c), std::nullopt) << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(Cp437, LookAlikesAreTakenForTheGlyph) {
  // Code 230 shows as U+00B5, so this mapping goes one way.
  EXPECT_EQ(UnicodeToCp437(U'\u03BC'), std::optional<std::uint8_t>(230));  // Greek mu
  EXPECT_EQ(UnicodeToCp437(U'\u2126'), std::optional<std::uint8_t>(234));  // ohm sign
}

TEST(Cp437, AsciiStandIns) {
  // Stops before 127, which is the house glyph.
  for (int code = 32; code < 127; ++code) {
    EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(code)), static_cast<char>(code));
  }
  struct Case {
    std::uint8_t Code;
    char StandIn;
  };
  const Case cases[] = {
      {205, '='}, {196, '-'}, {186, '|'}, {179, '|'}, {201, '+'}, {187, '+'}, {200, '+'},
      {188, '+'}, {218, '+'}, {217, '+'}, {206, '+'}, {197, '+'}, {0, ' '},   {255, ' '},
      {130, 'e'}, {142, 'A'}, {219, '#'}, {177, '#'}, {230, 'u'}, {1, '?'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToAscii(c.Code), c.StandIn) << int(c.Code);
  for (int code = 0; code < 256; ++code) {
    const char standIn = Cp437ToAscii(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(standIn >= 0x20 && standIn < 0x7F) << "code " << code << " is not printable ASCII";
  }
}

}  // namespace
}  // namespace zentharo
