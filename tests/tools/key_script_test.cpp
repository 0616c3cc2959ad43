// The key-script format of the tests and the screen runner, row by row.
#include "key_script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zentharo {
namespace {

using Bursts = std::vector<std::vector<Key>>;

// The cast to std::uint8_t keeps a byte above 0x7F in 128 to 255 where char is signed, and the
// braces would refuse the narrowing without it.
Key Char(char c) {
  return Key{KeyKind::Character, static_cast<std::uint8_t>(c)};
}
constexpr Key Enter{KeyKind::Enter, 0};

struct ScriptCase {
  const char* Name;
  std::string_view Script;
  // One inner vector for each burst, so a script without <Pause> expects exactly one; even the
  // empty script expects one burst with no keys, not an empty list.
  Bursts Expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.Name;
}

const std::vector<ScriptCase>& ScriptCases() {
  // A comment line swallows its own line end but not the one before it: "# a note <Nope\nab" gives
  // a and b, with the unclosed < ignored, while "ab\n# the end" still gives Enter after b. A
  // control letter carries its place in the alphabet, so R is 18, but Ctrl+C comes out as Break
  // and not as Control 3.
  static const std::vector<ScriptCase> cases = {
      {"Empty", "", {{}}},
      {"CharactersStandForThemselves", "a1 .", {{Char('a'), Char('1'), Char(' '), Char('.')}}},
      {"LineEndIsEnter", "a\nb", {{Char('a'), Enter, Char('b')}}},
      {"CarriageReturnIsEnter", "a\rb", {{Char('a'), Enter, Char('b')}}},
      {"CrLfIsOneEnter", "a\r\nb\r\n", {{Char('a'), Enter, Char('b'), Enter}}},
      {"CommentLineTypesNothing", "# a note <Nope\nab", {{Char('a'), Char('b')}}},
      {"CommentAfterCrLf", "x\r\n# note\r\ny", {{Char('x'), Enter, Char('y')}}},
      {"CommentOnTheLastLine", "ab\n# the end", {{Char('a'), Char('b'), Enter}}},
      {"HashInsideALineIsTyped", "a#b", {{Char('a'), Char('#'), Char('b')}}},
      {"HashAndLessThanByName", "<hash><lt>", {{Char('#'), Char('<')}}},
      {"EditingKeys",
       "<Enter><Esc><Tab><BS><Del><Ins>",
       {{Enter,
         {KeyKind::Escape, 0},
         {KeyKind::Tab, 0},
         {KeyKind::Backspace, 0},
         {KeyKind::Delete, 0},
         {KeyKind::Insert, 0}}}},
      {"MovingKeys",
       "<Left><Right><Up><Down><Home><End><CtrlLeft><CtrlRight><CtrlHome><CtrlEnd>",
       {{{KeyKind::Left, 0},
         {KeyKind::Right, 0},
         {KeyKind::Up, 0},
         {KeyKind::Down, 0},
         {KeyKind::Home, 0},
         {KeyKind::End, 0},
         {KeyKind::CtrlLeft, 0},
         {KeyKind::CtrlRight, 0},
         {KeyKind::CtrlHome, 0},
         {KeyKind::CtrlEnd, 0}}}},
      {"FunctionKeys",
       "<F1><F9><F12>",
       {{{KeyKind::Function, 1}, {KeyKind::Function, 9}, {KeyKind::Function, 12}}}},
      {"CtrlLetters",
       "<Ctrl+A><Ctrl+R><Ctrl+Z>",
       {{{KeyKind::Control, 1}, {KeyKind::Control, 18}, {KeyKind::Control, 26}}}},
      {"CtrlCAndBreakAreTheBreakKey",
       "<Ctrl+C><Break>",
       {{{KeyKind::Break, 0}, {KeyKind::Break, 0}}}},
      {"PauseStartsANewBurst", "ab<Pause>c\n", {{Char('a'), Char('b')}, {Char('c'), Enter}}},
      {"PauseAtTheStartLeavesAnEmptyBurst", "<Pause>x", {{}, {Char('x')}}},
  };
  return cases;
}

class KeyScriptRows : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptRows, GiveTheKeysInTheirBursts) {
  const ScriptCase& c = GetParam();
  std::string error;
  const auto script = ParseKeyScript(c.Script, error);
  // ASSERT rather than EXPECT, since a failed parse has to leave the test before script is
  // dereferenced below.
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->Bursts, c.Expected);
  EXPECT_EQ(error, "");
}

// The row's name becomes part of the test's name, so each new row needs a unique one made of
// letters and digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Table, KeyScriptRows, ::testing::ValuesIn(ScriptCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(KeyScript, ErrorsNameWhatIsWrong) {
  struct ErrorCase {
    std::string_view Script;
    std::string_view Error;
  };
  // Key names are case-sensitive: <Ctrl+a> is refused though <Ctrl+A> is a key. F0 and F13 lie
  // just outside the function keys.
  const ErrorCase cases[] = {
      {"ab<Left", "unclosed < in key script"},
      {"a<", "unclosed < in key script"},
      {"<Nope>", "unknown key <Nope> in key script"},
      {"x\n<F13>", "unknown key <F13> in key script"},
      {"<F0>", "unknown key <F0> in key script"},
      {"<Ctrl+a>", "unknown key <Ctrl+a> in key script"},
      {"<>", "unknown key <> in key script"},
  };
  for (const ErrorCase& c : cases) {
    // Fresh for each row, so that a message left by the row before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.Script, error)) << c.Script;
    EXPECT_EQ(error, c.Error) << c.Script;
  }
}

TEST(KeyScript, TypedKeysAreCharactersWithLineEndsAsEnter) {
  // Unlike in a script, where CR LF is one Enter, each of the two characters gives its own here.
  EXPECT_EQ(TypedKeys("a\r\nb"), (std::vector<Key>{Char('a'), Enter, Enter, Char('b')}));
  // < and # have no special meaning here, so the unclosed < is a plain key and no error.
  EXPECT_EQ(TypedKeys("<#"), (std::vector<Key>{Char('<'), Char('#')}));
}

}  // namespace
}  // namespace zentharo
