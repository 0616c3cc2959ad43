// The keys that terminals send in different forms (Home and End, Ctrl with the arrows, Ctrl+End
// and Ctrl+Home), sent as xterm, tmux and rxvt send them, edit the answer exactly as the keys do in
// the scripted run.
#include <gtest/gtest.h>

#include <string>

#include "pty/session.h"

namespace zentharo::pty {
namespace {

struct KeyboardCase {
  const char* Name;
  Keyboard Keys;
};

void PrintTo(const KeyboardCase& keyboard, std::ostream* out) {
  *out << keyboard.Name;
}

Keyboard Make(std::string home, std::string end, std::string ctrlLeft, std::string ctrlRight,
              std::string ctrlHome, std::string ctrlEnd) {
  return Keyboard{"",
                  std::move(home),
                  std::move(end),
                  std::move(ctrlLeft),
                  std::move(ctrlRight),
                  std::move(ctrlHome),
                  std::move(ctrlEnd)};
}

const KeyboardCase Keyboards[] = {
    {"Xterm", Make("\x1b[H", "\x1b[F", "\x1b[1;5D", "\x1b[1;5C", "\x1b[1;5H", "\x1b[1;5F")},
    // cursor keys in application mode (SS3 forms); xterm sends the modified ones as CSI still
    {"XtermApplication",
     Make("\x1bOH", "\x1bOF", "\x1b[1;5D", "\x1b[1;5C", "\x1b[1;5H", "\x1b[1;5F")},
    // older xterms: the modifier alone after SS3
    {"XtermModifierAlone", Make("\x1bOH", "\x1bOF", "\x1bO5D", "\x1bO5C", "\x1bO5H", "\x1bO5F")},
    // tmux and screen: Home and End as "1~" and "4~", with xterm's modifier on them
    {"Tmux", Make("\x1b[1~", "\x1b[4~", "\x1b[1;5D", "\x1b[1;5C", "\x1b[1;5~", "\x1b[4;5~")},
    // rxvt: "7~" and "8~", Ctrl marked by "^", Ctrl with the arrows as SS3 lower-case letters
    {"Rxvt", Make("\x1b[7~", "\x1b[8~", "\x1bOd", "\x1bOc", "\x1b[7^", "\x1b[8^")},
};

// At the resistance prompt of choice 1: every varying key moves the editing position, deletes
// or beeps, with typing in between to show where the position went.
constexpr const char* EditingScript =
    "\n1\n"
    "ab cd ef<Home>X<End>Y<CtrlLeft>Z<CtrlLeft><CtrlLeft>W<CtrlRight><CtrlEnd><CtrlHome>"
    "<Home><CtrlRight><CtrlEnd>\n\n"
    "12 345<CtrlLeft><CtrlEnd><Home><CtrlRight>6\n"
    "m\n7\n";

bool Varies(KeyKind kind) {
  return kind == KeyKind::Home || kind == KeyKind::End || kind == KeyKind::CtrlLeft ||
         kind == KeyKind::CtrlRight || kind == KeyKind::CtrlHome || kind == KeyKind::CtrlEnd;
}

class KeyVariants : public ::testing::TestWithParam<KeyboardCase> {};

TEST_P(KeyVariants, EditTheAnswerAsTheKeysDo) {
  const ScreenStyle style{ColourMode::TrueColour, true};
  PtyProgram program(LaunchFor(style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(style.Utf8);
  plan.Script(EditingScript, GetParam().Keys);
  SessionRunner runner(program, plan, style, std::string("keys as ") + GetParam().Name);
  ASSERT_TRUE(runner.ModelTookEveryKey());

  // Each varying key changes what the user sees (the text, the cursor or a bell), so a key the
  // program failed to recognise would show.
  const auto& steps = plan.Steps();
  const auto& model = runner.Model();
  int varying = 0;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (!Varies(steps[i].Keys.front().Kind)) continue;
    ++varying;
    ASSERT_TRUE(model.AfterStep[i] && model.AfterStep[i - 1]);
    const bool seen = model.AfterStep[i]->Shown != model.AfterStep[i - 1]->Shown ||
                      model.AfterStep[i]->Bells != model.AfterStep[i - 1]->Bells;
    EXPECT_TRUE(seen) << "step " << i << " changes nothing the user can see";
  }
  EXPECT_EQ(varying, 15);

  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayAll());
  EXPECT_TRUE(runner.EndsAsModel());
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyVariants, ::testing::ValuesIn(Keyboards),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zentharo::pty
