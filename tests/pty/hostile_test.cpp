// A hostile world around the program, through the pseudo-terminal: every signal that ends a
// process, a stop the kernel discards, a terminal that stops reading, a kill from the shell while
// the program is a stopped job, closed standard streams, endless input from a device, signals
// blocked by the parent and terminal modes left set by an earlier program. Whatever happens, the
// terminal is handed back (or, in the background, left alone) and the program ends when told to.
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill and the signal numbers are POSIX

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pty/session.h"

namespace zentharo::pty {
namespace {

constexpr ScreenStyle Style{ColourMode::TrueColour, true};

// How long a program told to end may take, where it must end promptly.
constexpr auto Promptly = 1000ms;

std::string SignalName(int signal) {
  if (signal >= SIGRTMIN) return "RTMIN" + std::to_string(signal - SIGRTMIN);
  const char* name = sigabbrev_np(signal);
  return name != nullptr ? name : std::to_string(signal);
}

// Every signal whose default action ends the process and that can be caught: 1 to 31 but SIGKILL
// and those that stop, continue or are ignored by default, then SIGRTMIN to SIGRTMAX.
std::vector<int> EndingSignals() {
  std::vector<int> signals;
  for (int signal = 1; signal <= 31; ++signal) {
    const bool notEnding = signal == SIGKILL || signal == SIGSTOP || signal == SIGTSTP ||
                           signal == SIGTTIN || signal == SIGTTOU || signal == SIGCONT ||
                           signal == SIGCHLD || signal == SIGURG || signal == SIGWINCH;
    if (!notEnding) signals.push_back(signal);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

// After the prompt AtAPrompt reaches: the rest of the form, its table, and selection 7.
constexpr const char* RestOfTheForm = "00\nu\n10\n0.001\n\n7\n";

// The program started and shown at a prompt of a form, the model following it.
struct AtAPrompt {
  AtAPrompt(const Launch& launch, const char* name, const std::string& rest = "")
      : Program(launch), Plan(Style.Utf8) {
    Plan.Script("\n3\n10\n1");
    InForm = Plan.Size();
    Plan.Script(rest);
    Runner = std::make_unique<SessionRunner>(Program, Plan, Style, name);
  }
  ::testing::AssertionResult Reach() const {
    if (!Program.Started()) return ::testing::AssertionFailure() << "not started";
    auto started = Runner->Start();
    if (!started) return started;
    return Runner->PlayTo(InForm);
  }
  PtyProgram Program;
  SessionPlan Plan;
  std::size_t InForm = 0;
  std::unique_ptr<SessionRunner> Runner;
};

// What ended the program is the signal sent, and the terminal is handed back.
::testing::AssertionResult EndedBy(PtyProgram& program, const std::optional<ExitStatus>& status,
                                   int signal) {
  if (!status) return ::testing::AssertionFailure() << "the program did not end";
  if (!status->Signalled || status->Signal != signal) {
    return ::testing::AssertionFailure() << "the program " << status->Describe();
  }
  return TerminalHandedBack(program);
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, HandsTheTerminalBackAndEndsByTheSameSignal) {
  AtAPrompt run(LaunchFor(Style), "ending signal");
  ASSERT_TRUE(run.Reach());
  const Frame shown = run.Runner->Current().Shown;
  ASSERT_EQ(kill(run.Program.Pid(), GetParam()), 0);
  EXPECT_TRUE(EndedBy(run.Program, run.Program.WaitForExit(), GetParam()));
  EXPECT_TRUE(LeftShowing(run.Program, shown, Style));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::ValuesIn(EndingSignals()),
                         [](const auto& info) { return SignalName(info.param); });

// Started as a session leader, the program's process group is orphaned: the kernel discards a
// SIGTSTP's stop, and the program must be back in raw mode with its screen at once.
TEST(StopThatDidNotHappen, RawModeAndTheScreenBackAtOnce) {
  AtAPrompt run(LaunchFor(Style), "stop discarded", "<Left><Right>" + std::string(RestOfTheForm));
  ASSERT_TRUE(run.Reach());
  const long switches = run.Program.Switches();
  ASSERT_EQ(kill(run.Program.Pid(), SIGTSTP), 0);
  ASSERT_TRUE(run.Runner->ShowsCurrent(switches, "after the discarded stop"));
  EXPECT_FALSE(SameModes(run.Program.ModesNow(), run.Program.ModesBefore()));
  // Escape sequences are keys again, not text echoed by the terminal's line discipline.
  ASSERT_TRUE(run.Runner->PlayAll());
  EXPECT_TRUE(run.Runner->EndsAsModel());
}

// The terminal stops reading (a scrolled-back multiplexer, a paused link): resizes make the
// program repaint until its writes block; a signal must still end it (or, SIGTSTP, stop it)
// within a second.
class FrozenTerminal : public ::testing::TestWithParam<int> {};

TEST_P(FrozenTerminal, TheProgramEndsWithinASecondOfTheSignal) {
  Launch launch = LaunchFor(Style);
  launch.JobControl = GetParam() == SIGTSTP;  // so that the stop is not discarded
  AtAPrompt run(launch, "frozen terminal");
  ASSERT_TRUE(run.Reach());
  PtyProgram& program = run.Program;
  for (int i = 0; i < 2000 && !program.BlockedWriting(); ++i) {
    program.Resize(i % 2 == 0 ? 26 : 25, i % 2 == 0 ? 81 : 80);
    usleep(2000);
  }
  ASSERT_TRUE(program.BlockedWriting()) << "the program's writes never blocked";
  const auto sent = Clock::now();
  ASSERT_EQ(kill(program.Pid(), GetParam()), 0);
  if (GetParam() == SIGTSTP) {
    EXPECT_TRUE(program.WaitForStop(Promptly, false))
        << "the program did not stop within " << Promptly.count() << " ms";
    EXPECT_TRUE(SameModes(program.ModesNow(), program.ModesBefore()));
    return;
  }
  const auto status = program.WaitForExit(Promptly, false);
  ASSERT_TRUE(status) << "the program did not end within " << Promptly.count() << " ms";
  EXPECT_TRUE(status->Signalled && status->Signal == GetParam()) << status->Describe();
  std::printf("[  figures ] %s: ended %.1f ms after the signal\n", SignalName(GetParam()).c_str(),
              std::chrono::duration<double, std::milli>(status->At - sent).count());
  EXPECT_TRUE(SameModes(program.ModesNow(), program.ModesBefore()));
}

INSTANTIATE_TEST_SUITE_P(Signals, FrozenTerminal,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGTSTP, SIGSEGV),
                         [](const auto& info) { return SignalName(info.param); });

// `kill %1` on a stopped job: the shell has the terminal, sends SIGTERM and then SIGCONT. The
// program handed the terminal back when it stopped; it must write nothing, set no mode, and end.
TEST(StoppedJob, KilledFromTheShellEndsWithoutTouchingTheTerminal) {
  Launch launch = LaunchFor(Style);
  launch.ShellJob = true;
  AtAPrompt run(launch, "stopped job");
  ASSERT_TRUE(run.Reach());
  PtyProgram& program = run.Program;
  ASSERT_TRUE(program.Send("\x1a"));
  ASSERT_TRUE(program.WaitForStop()) << "the program did not stop";
  program.WaitUntil([&] { return program.Screen().CursorVisible(); });
  ASSERT_TRUE(TerminalHandedBack(program));
  ASSERT_TRUE(program.TakeTerminalBack());
  const std::size_t written = program.TerminalBytes().size();
  ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
  ASSERT_EQ(kill(program.Pid(), SIGCONT), 0);
  const auto status = program.WaitForExit(3s);
  ASSERT_TRUE(status) << "the program did not end (stopped again by SIGTTOU?)";
  EXPECT_TRUE(status->Signalled && status->Signal == SIGTERM) << status->Describe();
  EXPECT_EQ(program.TerminalBytes().size(), written) << "the program wrote from the background";
  EXPECT_TRUE(SameModes(program.ModesNow(), program.ModesBefore()));
}

// `bg` after a stop, with SIGTTOU ignored by the parent: in the background the program must stop
// again when it would take the terminal (SIGTTOU at its default), not set its modes or draw over
// the shell.
TEST(StoppedJob, ResumedInTheBackgroundStopsAgainWithoutTouchingTheTerminal) {
  Launch launch = LaunchFor(Style);
  launch.ShellJob = true;
  launch.Ignored = {SIGTTOU};
  AtAPrompt run(launch, "job resumed in the background");
  ASSERT_TRUE(run.Reach());
  PtyProgram& program = run.Program;
  ASSERT_TRUE(program.Send("\x1a"));
  ASSERT_TRUE(program.WaitForStop()) << "the program did not stop";
  program.WaitUntil([&] { return program.Screen().CursorVisible(); });
  ASSERT_TRUE(program.TakeTerminalBack());
  const std::size_t written = program.TerminalBytes().size();
  ASSERT_EQ(kill(program.Pid(), SIGCONT), 0);
  EXPECT_TRUE(program.WaitForStop(3s)) << "the program did not stop again";
  EXPECT_EQ(program.TerminalBytes().size(), written) << "the program wrote from the background";
  EXPECT_TRUE(SameModes(program.ModesNow(), program.ModesBefore()));
}

// Standard streams closed by the parent are opened on /dev/null before anything else is opened;
// a closed standard input is the end of input.
TEST(ClosedStandardStreams, ClosedInputIsTheEndOfInput) {
  Launch launch = LaunchFor(Style);
  launch.Closed = {0};
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  const auto status = program.WaitForExit(3s);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(status->Exited && status->Code == 1) << status->Describe();
  EXPECT_TRUE(TerminalHandedBack(program));
}

TEST(ClosedStandardStreams, ClosedErrorsStreamIsDevNull) {
  Launch launch = LaunchFor(Style);
  launch.Closed = {2};
  AtAPrompt run(launch, "standard error closed", RestOfTheForm);
  ASSERT_TRUE(run.Reach());
  EXPECT_EQ(run.Program.DescriptorTarget(2), "/dev/null");
  ASSERT_TRUE(run.Runner->PlayAll());
  EXPECT_TRUE(run.Runner->EndsAsModel());
}

// Keys from a device that never ends (/dev/zero): the interrupt key typed on the terminal and a
// signal from outside still end the program promptly, with the terminal handed back.
struct EndlessCase {
  const char* Name;
  bool Typed;  // the interrupt key typed on the terminal, or the signal sent from outside
  int Signal;
};

void PrintTo(const EndlessCase& c, std::ostream* out) {
  *out << c.Name;
}

class EndlessInput : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessInput, EndsPromptlyWithTheTerminalHandedBack) {
  const EndlessCase& c = GetParam();
  Launch launch = LaunchFor(Style);
  launch.InputFile = "/dev/zero";
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitUntil([&] { return program.CpuTime() > 200ms; }));
  const auto sent = Clock::now();
  if (c.Typed) {
    ASSERT_TRUE(program.Type("\x03"));
  } else {
    ASSERT_EQ(kill(program.Pid(), c.Signal), 0);
  }
  const auto status = program.WaitForExit(3s);
  ASSERT_TRUE(status) << "the program did not end";
  const double after = std::chrono::duration<double, std::milli>(status->At - sent).count();
  std::printf("[  figures ] %s: ended %.1f ms after it was told\n", c.Name, after);
  EXPECT_LT(after, static_cast<double>(Promptly.count()));
  EXPECT_TRUE(EndedBy(program, status, c.Signal));
}

INSTANTIATE_TEST_SUITE_P(Ends, EndlessInput,
                         ::testing::Values(EndlessCase{"CtrlC", true, SIGINT},
                                           EndlessCase{"Sigterm", false, SIGTERM},
                                           EndlessCase{"Sighup", false, SIGHUP}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Signals the parent left blocked: each still does what it does for the program.
enum class Then : std::uint8_t { Signal, Resize, Resume };

struct BlockedCase {
  const char* Name;
  std::array<int, 3> Blocked;  // 0: none
  Then What;
  int Signal;  // for Then::Signal
};

void PrintTo(const BlockedCase& c, std::ostream* out) {
  *out << c.Name;
}

constexpr std::array<int, 3> WinchTermCont{SIGWINCH, SIGTERM, SIGCONT};

constexpr BlockedCase BlockedCases[] = {
    {"SigtermEnds", WinchTermCont, Then::Signal, SIGTERM},
    {"SighupEnds", {SIGHUP, 0, 0}, Then::Signal, SIGHUP},
    {"ResizeShowsTheNotice", WinchTermCont, Then::Resize, 0},
    {"ResumeRepaints", WinchTermCont, Then::Resume, 0},
};

class BlockedByTheParent : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(BlockedByTheParent, TheSignalStillWorks) {
  const BlockedCase& c = GetParam();
  Launch launch = LaunchFor(Style);
  for (const int signal : c.Blocked) {
    if (signal != 0) launch.Blocked.push_back(signal);
  }
  launch.JobControl = c.What == Then::Resume;
  AtAPrompt run(launch, c.Name);
  ASSERT_TRUE(run.Reach());
  PtyProgram& program = run.Program;
  switch (c.What) {
    case Then::Signal:
      ASSERT_EQ(kill(program.Pid(), c.Signal), 0);
      EXPECT_TRUE(EndedBy(program, program.WaitForExit(3s), c.Signal));
      break;
    case Then::Resize:
      program.Resize(23, 80);
      EXPECT_TRUE(program.WaitUntil([&] { return ShowsSizeNotice(program.Screen(), 23, 80); }, 3s))
          << ScreenDump(program.Screen());
      break;
    case Then::Resume: {
      // Stopped by a signal it cannot catch, and the shell writes on the terminal meanwhile.
      ASSERT_EQ(kill(program.Pid(), SIGSTOP), 0);
      ASSERT_TRUE(program.WaitForStop()) << "the program did not stop";
      program.Screen().Feed("\x1b[H\x1b[2J$ jobs\r\n[1]+  Stopped   zentharo\r\n$ fg\r\n");
      const long switches = program.Switches();
      ASSERT_EQ(kill(program.Pid(), SIGCONT), 0);
      EXPECT_TRUE(run.Runner->ShowsCurrent(switches, "resumed"));
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Masks, BlockedByTheParent, ::testing::ValuesIn(BlockedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A terminal left by an earlier program in a mode that changes where output lands, how it looks
// or what input the terminal sends: the program's screens are exact all the same, and no mouse
// or focus report reaches it.
struct LeftModeCase {
  const char* Name;
  const char* Left;  // what the earlier program sent last
  // What the user's screen then looks like after the program: as before, unless the mode is
  // seen on it (reverse video), which the program leaves reset.
  const char* ResetSeenAfter = "";
};

void PrintTo(const LeftModeCase& c, std::ostream* out) {
  *out << c.Name;
}

constexpr LeftModeCase LeftModeCases[] = {
    {"InsertMode", "\x1b[4h"},
    {"LineDrawingInG0", "\x1b(0"},
    {"G1ShiftedIn", "\x1b)0\x0e"},
    {"OriginModeInARegion", "\x1b[5;20r\x1b[?6h"},
    {"AutowrapOff", "\x1b[?7l"},
    {"BoldReverseUnderline", "\x1b[1;4;7m"},
    {"ReverseVideo", "\x1b[?5h", "\x1b[?5l"},
    {"ClickTracking", "\x1b[?1000h"},
    {"DragTracking", "\x1b[?1002h"},
    {"MotionTracking", "\x1b[?1003h"},
    {"SgrMouseEncoding", "\x1b[?1006h"},
    {"UrxvtMouseEncoding", "\x1b[?1015h"},
    {"FocusReports", "\x1b[?1004h"},
};

class ModeLeftSet : public ::testing::TestWithParam<LeftModeCase> {};

TEST_P(ModeLeftSet, ScreensExactAndNoReports) {
  Launch launch = LaunchFor(Style);
  launch.ShellScreen += GetParam().Left;
  AtAPrompt run(launch, GetParam().Name, RestOfTheForm);
  EmulatedTerminal& screen = run.Program.Screen();
  // Nothing of the program's has been read yet.
  screen.Feed(GetParam().ResetSeenAfter);
  run.Program.RememberScreen();
  screen.Feed(GetParam().Left);
  ASSERT_TRUE(run.Reach());
  EXPECT_FALSE(screen.ReverseVideo());
  EXPECT_EQ(screen.ClickAndFocusReports(), "");
  // The plain encoding, should the program ever ask for clicks.
  EXPECT_EQ(screen.ClickReportWhenTracking().substr(0, 3), "\x1b[M");
  ASSERT_TRUE(run.Runner->PlayAll());
  EXPECT_TRUE(run.Runner->EndsAsModel());
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeLeftSet, ::testing::ValuesIn(LeftModeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zentharo::pty
