// Terminal replies (to another program's queries, or late) and mouse reports that arrive while an
// answer is typed are no keys: the answer holds only what was typed between them, and no bell
// rings for them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pty/session.h"

namespace zentharo::pty {
namespace {

constexpr ScreenStyle Style{ColourMode::TrueColour, true};

constexpr std::string_view Replies[] = {
    "\x1b]11;rgb:0000/0000/0000\x07",    // OSC colour reply, ended by BEL
    "\x1b]11;rgb:0000/0000/0000\x1b\\",  // and by ESC backslash
    "\x1b]l+title\x9c",                  // OSC title, ended by the 8-bit ST
    "\x1bP1$r0m\x1b\\",                  // DCS setting reply
    "\x1bP>|xterm(390)\x1b\\",           // XTVERSION
    "\x1b[M !!",                         // X10 mouse report
    "\x1bXsos\x1b\\",                    // SOS
    "\x1b^pm\x1b\\",                     // PM
    "\x1b_Gi=1;OK\x1b\\",                // APC
};

TEST(Replies, TypedDuringAnAnswerLeaveOnlyTheTypedText) {
  PtyProgram program(LaunchFor(Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n1\n");  // the resistance prompt of choice 1
  const std::size_t atPrompt = plan.Size();
  std::string typed;
  for (const std::string_view reply : Replies) {
    typed += static_cast<char>('1' + typed.size() % 9);
    plan.Script(typed.substr(typed.size() - 1));
    plan.Burst(reply);
  }
  SessionRunner runner(program, plan, Style, "replies");
  ASSERT_TRUE(runner.ModelTookEveryKey());
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayTo(atPrompt));
  const long bellsBefore = program.Screen().Bells();
  ASSERT_TRUE(runner.PlayAll());

  EmulatedTerminal& screen = program.Screen();
  const std::string row = screen.RowText(screen.CursorRow());
  const auto end = static_cast<std::size_t>(screen.CursorColumn() - 1);
  ASSERT_GE(end, typed.size()) << row;
  EXPECT_EQ(row.substr(end - typed.size(), typed.size()), typed) << row;
  EXPECT_EQ(row.find_first_not_of(' ', end), std::string::npos) << row;
  EXPECT_EQ(screen.Bells(), bellsBefore);
}

}  // namespace
}  // namespace zentharo::pty
