/*
 * Runs ShownText over a table of byte strings and compares each result with the exact text
 * expected. Each table row becomes a test of its own with UTF-8 on, and one more test runs with
 * UTF-8 off. In the table, well-formed printable text comes through unchanged, a valid but
 * unprintable character becomes one question mark, and malformed UTF-8 becomes one for each byte.
 */
#include "terminal/shown_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zentharo {
namespace {

struct ShownCase {
  const char* Name;
  std::string Text;
  std::string Shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << c.Name;
}

const std::vector<ShownCase>& ShownCases() {
  // Some literals are split because \x takes in every hex digit after it. The NUL is added as a
  // string of length one, since a literal converted to std::string ends at its first NUL.
  static const std::vector<ShownCase> cases = {
      {"PlainText", "abc -1.5e3 ~", "abc -1.5e3 ~"},
      {"C0Controls", std::string("\x1b\t\n\r\x07", 5) + std::string(1, '\0') + "x", "??????x"},
      {"Delete", "a\x7f", "a?"},
      {"RawC1Csi",
       "\x9b"
       "31m",
       "?31m"},
      {"RawFF", "\xff", "?"},
      {"Utf8C1Csi",
       "\xc2\x9b"
       "31m",
       "?31m"},
      {"Utf8NextLine",
       "a\xc2\x85"
       "b",
       "a?b"},
      {"Utf8LatinLetters",
       "caf\xc3\xa9 \xc2\xb5"
       "F",
       "caf\xc3\xa9 \xc2\xb5"
       "F"},
      {"Utf8NoBreakSpace", "\xc2\xa0", "\xc2\xa0"},
      {"Utf8ThreeBytes", "\xe2\x82\xac\xe2\x95\x94", "\xe2\x82\xac\xe2\x95\x94"},
      {"Utf8FourBytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"OverlongEscape", "\xc0\x9b", "??"},
      {"OverlongSlash", "\xe0\x80\xaf", "???"},
      {"Surrogate", "\xed\xa0\x80", "???"},
      {"PastTheLastCodePoint", "\xf4\x90\x80\x80", "????"},
      {"LeadByteF5", "\xf5\x80\x80\x80", "????"},
      {"LoneContinuation",
       "a\x80"
       "b",
       "a?b"},
      {"CutShort", "\xe2\x82", "??"},
      {"CutShortBeforeText",
       "\xe2\x82"
       "x",
       "??x"},
      {"LineSeparator", "\xe2\x80\xa8", "?"},
      {"DirectionOverride",
       "\xe2\x80\xae"
       "abc",
       "?abc"},
      {"DirectionIsolate", "\xe2\x81\xa6", "?"},
      {"Noncharacter", "\xef\xbf\xbe", "?"},
  };
  return cases;
}

class ShownTexts : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTexts, HaveOnlyPrintableText) {
  const ShownCase& c = GetParam();
  EXPECT_EQ(ShownText(c.Text, true), c.Shown);
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ShownTexts, ::testing::ValuesIn(ShownCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Without UTF-8, every byte beyond ASCII: U+011B's second byte, 0x9B, is CSI in an 8-bit
// character set.
TEST(ShownText, WithoutUtf8EveryByteBeyondAsciiIsAQuestionMark) {
  EXPECT_EQ(ShownText("\xe2\x82\xac \x9b a \xc4\x9b", false), "??? ? a ??");
}

}  // namespace
}  // namespace zentharo
