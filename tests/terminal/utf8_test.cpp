/*
 * Compares Utf8Of with the test support's own encoder where the encoded length changes, such as
 * 0x7FF and 0x800, and checks which locale character set names NamesUtf8 accepts.
 */
#include "terminal/utf8.h"

#include <gtest/gtest.h>

#include "support/utf8.h"

namespace zentharo {
namespace {

TEST(Utf8, EncodesAsTheTestsOwnEncoderAtEveryLengthsEdges) {
  for (const char32_t character : {0x00, 0x41, 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0x2550, 0xFFFD,
                                   0xFFFF, 0x10000, 0x1F600, 0x10FFFF}) {
    EXPECT_EQ(Utf8Of(character), testing::Utf8Of(character)) << static_cast<unsigned>(character);
  }
  EXPECT_EQ(Utf8Of(U'\u2554'), "\xE2\x95\x94");  // the box corner, as every UTF-8 table gives it
}

TEST(Utf8, NamesUtf8HoweverTheLocaleSpellsIt) {
  for (const char* name : {"UTF-8", "utf-8", "UTF8", "utf8", "Utf-8"})
    EXPECT_TRUE(NamesUtf8(name)) << name;
  // The whole name has to match: "UTF-8X" only begins with an accepted one.
  for (const char* name : {"", "ANSI_X3.4-1968", "ISO-8859-1", "UTF-16", "UTF-8X", "UTF"}) {
    EXPECT_FALSE(NamesUtf8(name)) << name;
  }
}

}  // namespace
}  // namespace zentharo
