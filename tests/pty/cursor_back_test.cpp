// The user's cursor comes back exactly: a terminal that answers the program's queries gets the
// colour and style it answered, one that answers nothing gets its resets, and one that ignores
// OSC 112 and answers nothing is given no cursor colour at all.
#include <gtest/gtest.h>

#include <string>

#include "pty/session.h"

namespace zentharo::pty {
namespace {

constexpr ScreenStyle Style{ColourMode::TrueColour, true};

struct CursorCase {
  const char* Name;
  std::string Term;
  std::string Colour;  // the colour the terminal answers; empty: none
  bool Answers;        // the terminal answers queries at all
  // The shape given back when none was answered: rxvt-unicode takes 0 for a blinking block.
  const char* ShapeReset = "\x1b[0 q";
};

void PrintTo(const CursorCase& c, std::ostream* out) {
  *out << c.Name;
}

const CursorCase Cases[] = {
    {"AnswersColourAndStyle", "xterm-256color", "rgb:1234/5678/9abc", true},
    {"AnswersStyleOnly", "xterm-256color", "", true},
    {"AnswersNothing", "xterm-256color", "", false},
    {"IgnoresOsc112AndAnswersNothing", "rxvt-unicode-256color", "", false, "\x1b[2 q"},
    {"IgnoresOsc112AndAnswersItsColour", "rxvt-unicode-256color", "rgb:cccc/cccc/cccc", true,
     "\x1b[2 q"},
    {"StAnswersNothing", "st-256color", "", false},
};

class CursorBack : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorBack, TheUsersCursorIsGivenBack) {
  const CursorCase& c = GetParam();
  Launch launch = LaunchFor(Style);
  launch.Term = c.Term;
  launch.CursorColourAnswer = c.Colour;
  launch.AnswersQueries = c.Answers;
  // The user's cursor is a steady underline, which libvterm reports when asked.
  launch.ShellScreen += "\x1b[4 q";
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n1\n12<Ins>3\n");  // the insert-mode cursor shown, and the next prompt
  plan.Script("<Break>q");
  SessionRunner runner(program, plan, Style, c.Name);
  ASSERT_TRUE(runner.PlayWhole());
  ASSERT_TRUE(runner.EndsAsModel());  // the terminal handed back, its cursor colour as well
  EXPECT_EQ(program.Answered().find("\x1b[?") != std::string::npos, c.Answers)
      << "libvterm answers the device attributes";
  // The shape it answered given back, else the reset (libvterm puts the shape back by itself as
  // it leaves the alternate screen, so the bytes tell).
  const std::string& bytes = program.TerminalBytes();
  const std::string_view own = "\x1b[?25h\x1b[4 q";
  const std::string reset = std::string("\x1b[?25h") + c.ShapeReset;
  EXPECT_EQ(bytes.find(own) != std::string::npos, c.Answers);
  EXPECT_EQ(bytes.find(reset) != std::string::npos, !c.Answers);
}

INSTANTIATE_TEST_SUITE_P(Terminals, CursorBack, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zentharo::pty
