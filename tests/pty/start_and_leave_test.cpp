// The first and the last minute in the terminal: the size notice and its keys, keys from a pipe
// with Ctrl+C typed on the terminal, a terminal type that cannot move the cursor, and a terminal
// without an alternate screen.
#include <signal.h>  // NOLINT(modernize-deprecated-headers): SIGINT is POSIX

#include <gtest/gtest.h>

#include <string>

#include "pty/session.h"

namespace zentharo::pty {
namespace {

constexpr ScreenStyle Style{ColourMode::TrueColour, true};

struct NoticeCase {
  const char* Name;
  int Rows;
  int Columns;
  const char* Keys;  // typed at the notice
  int Status;
  bool Resize;  // R was among them: 80x25 asked for, and the old size asked back on the way out
};

void PrintTo(const NoticeCase& c, std::ostream* out) {
  *out << c.Name;
}

constexpr NoticeCase NoticeCases[] = {
    {"Q", 23, 80, "Q", 0, false},
    {"LowerQ", 23, 80, "q", 0, false},
    {"Esc", 23, 80, "\x1b", 0, false},
    {"CtrlC", 23, 80, "\x03", 130, false},
    {"OtherKeysDoNothing", 23, 80, "12\r7\rq", 0, false},
    {"RThenQ", 23, 80, "Rq", 0, true},
    {"FortyColumns", 20, 40, "\x1b", 0, false},
    {"MoreCellsThanAnyScreen", 4000, 79, "q", 0, false},  // the blue erased in
};

class Notice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(Notice, OneKeyQuitsWithTheTerminalHandedBack) {
  const NoticeCase& c = GetParam();
  Launch launch = LaunchFor(Style);
  launch.Rows = c.Rows;
  launch.Columns = c.Columns;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitUntil([&] {
    return program.IdleSince(0) && ShowsSizeNotice(program.Screen(), c.Rows, c.Columns);
  })) << ScreenDump(program.Screen());
  ASSERT_TRUE(program.Send(c.Keys));
  const auto status = program.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(status->Exited && status->Code == c.Status) << status->Describe();
  EXPECT_EQ(program.Errors(), "");
  const std::string& bytes = program.TerminalBytes();
  EXPECT_EQ(bytes.find("\x1b[8;25;80t") != std::string::npos, c.Resize);
  EXPECT_EQ(bytes.ends_with("\x1b[8;23;80t"), c.Resize) << "the old size asked back last";
  EXPECT_TRUE(TerminalHandedBack(program));
}

INSTANTIATE_TEST_SUITE_P(Keys, Notice, ::testing::ValuesIn(NoticeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// After Ctrl+C, "Hit any key" waits for one key; the window made too small meanwhile shows the
// notice, and there every key ends the wait as at full size: the program ends with the break's
// status, Q and Esc too.
TEST(BreakThenNotice, AnyKeyEndsTheWaitWithTheBreaksStatus) {
  for (const std::string_view key : {"q", "x", "\x1b", "\x03"}) {
    SCOPED_TRACE(key == "\x1b" ? "Esc" : key == "\x03" ? "Ctrl+C" : key);
    PtyProgram program(LaunchFor(Style));
    ASSERT_TRUE(program.Started());
    const auto shows = [&program](std::string_view text) {
      for (int row = 1; row <= program.Screen().Rows(); ++row) {
        if (program.Screen().RowText(row).find(text) != std::string::npos) return true;
      }
      return false;
    };
    ASSERT_TRUE(program.WaitUntil([&] { return program.WaitingForever() && shows("ENTER"); }));
    ASSERT_TRUE(program.Send("\r1\r12\x03"));
    ASSERT_TRUE(program.WaitUntil([&] {
      return program.WaitingForever() && shows("Hit any key to return to system");
    })) << ScreenDump(program.Screen());
    program.Resize(24, 79);
    ASSERT_TRUE(program.WaitUntil([&] {
      return program.WaitingForever() && ShowsSizeNotice(program.Screen(), 24, 79);
    })) << ScreenDump(program.Screen());
    ASSERT_TRUE(program.Send(key));
    const auto status = program.WaitForExit();
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_TRUE(status->Exited && status->Code == 130) << status->Describe();
  }
}

// Modes that look raw when the program starts are another program's (a copy still running), not
// the user's: the terminal is left in sane cooked modes, with its control characters.
TEST(RawModesAtStart, AreNotGivenBack) {
  Launch launch = LaunchFor(Style);
  launch.RawBefore = true;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  ASSERT_EQ(program.ModesBefore().c_lflag & (ICANON | ECHO | ISIG), 0U);
  SessionPlan plan(Style.Utf8);
  plan.Script("\n7\n");
  SessionRunner runner(program, plan, Style, "raw at start");
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayAll());
  const auto status = program.WaitForExit();
  ASSERT_TRUE(status && status->Exited && status->Code == 0);
  const termios now = program.ModesNow();
  for (const tcflag_t flag : {ICANON, ECHO, ECHOE, ECHOK, ISIG, IEXTEN}) {
    EXPECT_NE(now.c_lflag & flag, 0U) << "local flag " << flag;
  }
  EXPECT_EQ(now.c_iflag & (ICRNL | BRKINT), ICRNL | BRKINT);
  EXPECT_EQ(now.c_oflag & (OPOST | ONLCR), OPOST | ONLCR);
  EXPECT_EQ(now.c_cc[VINTR], program.ModesBefore().c_cc[VINTR]);
  EXPECT_EQ(cfgetospeed(&now), cfgetospeed(&program.ModesBefore()));
}

TEST(KeysFromAPipe, CtrlCTypedOnTheTerminalEndsTheProgramBySigint) {
  Launch launch = LaunchFor(Style);
  launch.Input = Launch::Keys::Pipe;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n3\n12");
  SessionRunner runner(program, plan, Style, "pipe and Ctrl+C");
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayAll());

  // Typed on the keyboard: neither echoed nor taken as keys.
  ASSERT_TRUE(program.Type("xyz"));
  program.WaitUntil([] { return false; }, 100ms);
  const auto unchanged = CompareScreen(program.Screen(), runner.Current().Shown, Style);
  EXPECT_TRUE(unchanged.Same) << unchanged.Report;

  ASSERT_TRUE(program.Type("\x03"));
  const auto status = program.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(status->Signalled && status->Signal == SIGINT) << status->Describe();
  EXPECT_EQ(program.Errors(), "");
  EXPECT_TRUE(LeftShowing(program, runner.Current().Shown, Style));
  EXPECT_TRUE(TerminalHandedBack(program));
}

// The pipe ends with keys typed on the keyboard meanwhile: they do not spill into the shell.
TEST(KeysFromAPipe, KeysTypedOnTheTerminalAreDiscardedAtTheEnd) {
  Launch launch = LaunchFor(Style);
  launch.Input = Launch::Keys::Pipe;
  launch.HoldTerminal = true;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n3\n12");
  SessionRunner runner(program, plan, Style, "pipe ends");
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayAll());
  ASSERT_TRUE(program.Type("ls\r"));
  program.WaitUntil([] { return false; }, 100ms);
  program.CloseInput();
  const auto status = program.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(status->Exited && status->Code == 1) << status->Describe();
  EXPECT_EQ(program.TypedAndUnread(), 0);
  EXPECT_TRUE(TerminalHandedBack(program));
}

struct TermCase {
  const char* Name;
  const char* Term;  // empty: not set
  bool Usable;
};

void PrintTo(const TermCase& c, std::ostream* out) {
  *out << c.Name;
}

constexpr TermCase TermCases[] = {
    {"Unset", "", false},
    {"Dumb", "dumb", false},
    {"WithoutAnEntryLikeXterm", "no-such-terminal-type", true},
};

class TerminalType : public ::testing::TestWithParam<TermCase> {};

TEST_P(TerminalType, OneLineAndStatus3WhenTheCursorCannotMove) {
  const TermCase& c = GetParam();
  Launch launch = LaunchFor(Style);
  launch.Term = c.Term;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  if (c.Usable) {
    SessionPlan plan(Style.Utf8);
    plan.Script("\n7\n");
    SessionRunner runner(program, plan, Style, c.Name);
    ASSERT_TRUE(runner.Start());
    ASSERT_TRUE(runner.PlayAll());
    EXPECT_TRUE(runner.EndsAsModel());
    return;
  }
  const auto status = program.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(status->Exited && status->Code == 3) << status->Describe();
  const std::string& complaint = program.Errors();
  ASSERT_FALSE(complaint.empty());
  EXPECT_EQ(complaint.find('\n'), complaint.size() - 1) << complaint;
  EXPECT_EQ(program.TerminalBytes(), "") << "nothing is sent to the terminal";
  EXPECT_TRUE(SameModes(program.ModesNow(), program.ModesBefore()));
}

INSTANTIATE_TEST_SUITE_P(Terms, TerminalType, ::testing::ValuesIn(TermCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The Linux console has no alternate screen and takes no cursor colour: nothing of the program
// stays on it after the end, the screen cleared in the default colours.
TEST(LinuxConsole, EndsWithTheScreenClearedInTheDefaultColours) {
  constexpr ScreenStyle Console{ColourMode::Ansi16, true};
  Launch launch = LaunchFor(Console);
  launch.Term = "linux";
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Console.Utf8);
  plan.Script("\n3\n12<Break>q");
  SessionRunner runner(program, plan, Console, "linux");
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayAll());
  EXPECT_TRUE(runner.EndsAsModel());  // which finds the screen cleared
  EXPECT_EQ(program.TerminalBytes().find("\x1b[?1049"), std::string::npos);
  EXPECT_EQ(program.TerminalBytes().find("\x1b]"), std::string::npos) << "no OSC is sent";
}

}  // namespace
}  // namespace zentharo::pty
