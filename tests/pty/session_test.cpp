// Whole sessions of every menu choice through a real pseudo-terminal, read back by libvterm and
// compared cell for cell with the scripted run of the same keys, in each colour mode and in a
// locale without UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "pty/session.h"

namespace zentharo::pty {
namespace {

struct SessionCase {
  const char* Name;
  const char* Script;  // a key script: each line is an answer ended by ENTER
};

// Each session starts at the title screen and ends with selection 7 or the break key.
constexpr SessionCase Sessions[] = {
    {"RcTimeConstant",
     // zero, negative, unit refused, zero capacitance, a table with a supply voltage; an M
     // escape at the supply voltage; blanks inside a number, P for picofarads, no supply voltage
     "\n1\n\n\n-5\nx\n1000\nx\n\nu\n0\n\n1\n10\n\n"
     "1\n1000\nu\n1\nm\n"
     "1\n1 000\nP\n100\n\n\n7\n"},
    {"RlTimeConstant",
     // text that is no number, a negative inductance, the table; M at the inductance; M at the
     // supply voltage; no supply voltage
     "\n2\nabc\n\n100\n-1\nM\n1\n10\n\n"
     "2\n100\nM\n"
     "2\n47\n0.5\n\"m\"\n"
     "2\n100\n1\n\n\n7\n"},
    {"RcVoltageForTime",
     "\n3\n0\n\n10\n100\nx\n\nu\n10\n-1\n\n1E-3\n\n"
     "3\n10\nmenu\n"
     "3\n12\n47\np\n100\n0.000000001\n\n7\n"},
    {"RlVoltageForTime",
     "\n4\n-10\n\n10\n100\n0.5\n0\n\n0.001\n\n"
     "4\n10\n100\nm\n7\n"},
    {"RlTimeForVoltage",
     "\n5\n10\n100\n0.5\n11\n\n9.99\n\n"
     // VR equal to Vs is refused too (it is reached only after an infinite time)
     "5\n10\n100\n0.5\n10\n\n7\n\n7\n"},
    {"RcTimeForVoltage",
     "\n6\n10\n100\nmicro\n"
     "6\n10\n100\nu\n10\n5\n\n"
     "6\n12\n47\npico\n100\n12.5\nx\n3\n\n7\n"},
    {"MenuAndLineEditor",
     // a selection error, Redo from start, a selection that runs far past its field, then the
     // line editor's keys and letters beyond ASCII (typed as UTF-8, or Latin-1 without it) at a
     // value prompt, and the break key
     "\n9\n\n1,5\n\n"
     "12345678901234567890123456789012345678901234567890123456789012345678901234567890123\n\n"
     "3\n1234<Home>9<Ins>8<Ins><End><BS><Left><Left><Del><Tab>x<Up><Down><Ctrl+G><F1><F12>"
     "<Esc>ab cd ef<CtrlLeft><CtrlLeft>X<CtrlRight><CtrlEnd><Ctrl+K>Y<Ctrl+N><Ctrl+B>"
     "<Ctrl+F><Ctrl+E><Ctrl+U>7<Right><Right>5<Ctrl+R>6<Left>\x82\xab\x9c\n\n"
     "1<Break>q"},
};

void PrintTo(const SessionCase& session, std::ostream* out) {
  *out << session.Name;
}

struct Mode {
  const char* Name;
  ScreenStyle Style;
};

void PrintTo(const Mode& mode, std::ostream* out) {
  *out << mode.Name;
}

constexpr Mode Modes[] = {
    {"TrueColour", {ColourMode::TrueColour, true}},
    {"Palette256", {ColourMode::Palette256, true}},
    {"Ansi16", {ColourMode::Ansi16, true}},
    {"Ascii", {ColourMode::Ansi16, false}},
};

class WholeSession : public ::testing::TestWithParam<std::tuple<SessionCase, Mode>> {};

TEST_P(WholeSession, EveryScreenMatchesTheScriptedRun) {
  const auto& [session, mode] = GetParam();
  PtyProgram program(LaunchFor(mode.Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(mode.Style.Utf8);
  plan.Script(session.Script);
  SessionRunner runner(program, plan, mode.Style, session.Name);
  ASSERT_TRUE(runner.ModelTookEveryKey());
  ASSERT_TRUE(runner.Model().Quit);
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayAll());
  EXPECT_TRUE(runner.EndsAsModel());
}

INSTANTIATE_TEST_SUITE_P(Pty, WholeSession,
                         ::testing::Combine(::testing::ValuesIn(Sessions),
                                            ::testing::ValuesIn(Modes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "_" +
                                  std::get<1>(info.param).Name;
                         });

// Every session again in the window most terminals open at, 80x24, where a row that shows nothing
// is folded away, and in a larger one, 120x40, where the console is centred: each screen shows
// the console's cells exactly where the window's size puts them.
struct WindowSize {
  const char* Name;
  int Rows;
  int Columns;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
  *out << size.Name;
}

constexpr WindowSize Windows[] = {{"Window80x24", 24, 80}, {"Window120x40", 40, 120}};

class WholeSessionInAWindow : public ::testing::TestWithParam<std::tuple<SessionCase, WindowSize>> {
};

TEST_P(WholeSessionInAWindow, EveryScreenShowsTheScriptedRunWhereItStands) {
  const auto& [session, window] = GetParam();
  const ScreenStyle style{ColourMode::TrueColour, true};
  Launch launch = LaunchFor(style);
  launch.Rows = window.Rows;
  launch.Columns = window.Columns;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  SessionPlan plan(style.Utf8);
  plan.Script(session.Script);
  SessionRunner runner(program, plan, style, session.Name);
  ASSERT_TRUE(runner.PlayWhole());
  EXPECT_TRUE(runner.EndsAsModel());
}

INSTANTIATE_TEST_SUITE_P(Pty, WholeSessionInAWindow,
                         ::testing::Combine(::testing::ValuesIn(Sessions),
                                            ::testing::ValuesIn(Windows)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "_" +
                                  std::get<1>(info.param).Name;
                         });

// The title screen's first box, as the user sees it: double lines in UTF-8, plain characters in a
// locale without it.
TEST(BoxGlyphs, DoubleLinesOrTheirAsciiStandIns) {
  for (const bool utf8 : {true, false}) {
    const ScreenStyle style{ColourMode::Ansi16, utf8};
    PtyProgram program(LaunchFor(style));
    ASSERT_TRUE(program.Started());
    SessionPlan plan(style.Utf8);
    SessionRunner runner(program, plan, style, "box glyphs");
    ASSERT_TRUE(runner.Start());
    EmulatedTerminal& screen = program.Screen();
    EXPECT_EQ(screen.At(4, 20).Glyph, utf8 ? U'\u2554' : U'+');
    EXPECT_EQ(screen.At(4, 21).Glyph, utf8 ? U'\u2550' : U'=');
    EXPECT_EQ(screen.At(4, 62).Glyph, utf8 ? U'\u2557' : U'+');
    EXPECT_EQ(screen.At(5, 20).Glyph, utf8 ? U'\u2551' : U'|');
    EXPECT_EQ(screen.At(7, 62).Glyph, utf8 ? U'\u255D' : U'+');
  }
}

}  // namespace
}  // namespace zentharo::pty
