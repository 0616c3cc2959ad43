// Every way out of the program through the pseudo-terminal: the exit status is the documented one,
// the last screen stays, and the terminal is handed back as it was (modes, cursor, autowrap).
// Also the size notice, resizes, suspending, and standard output that is not a terminal.
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill, SIGHUP and SIGTSTP are POSIX

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pty/session.h"

namespace zentharo::pty {
namespace {

constexpr ScreenStyle Style{ColourMode::TrueColour, true};

enum class Ending : std::uint8_t { Keys, CloseInput, Signal };

struct ExitCase {
  const char* Name;
  Launch::Keys Input;
  const char* Script;  // the keys that bring the program where it ends
  Ending How;
  int Signal;  // the signal sent from outside, for Ending::Signal
  int Status;  // the documented exit status, for the other endings
};

void PrintTo(const ExitCase& c, std::ostream* out) {
  *out << c.Name;
}

constexpr auto Terminal = Launch::Keys::Terminal;
constexpr auto Pipe = Launch::Keys::Pipe;

constexpr ExitCase ExitCases[] = {
    {"Selection7", Terminal, "\n7\n", Ending::Keys, 0, 0},
    {"BreakKey", Terminal, "\n3\n1<Break>q", Ending::Keys, 0, 130},
    {"EndOfInputAtAPrompt", Pipe, "\n3\n12", Ending::CloseInput, 0, 1},
    {"EndOfInputAtHitAnyKey", Pipe, "\n3\n12<Break>", Ending::CloseInput, 0, 130},
    {"SigtermAtAPrompt", Terminal, "\n3\n12", Ending::Signal, SIGTERM, 0},
    {"SighupInInsertMode", Terminal, "\n3\n12<Ins>", Ending::Signal, SIGHUP, 0},
    {"SigintAtTheTitleScreen", Terminal, "", Ending::Signal, SIGINT, 0},
    {"SigquitAtAPrompt", Terminal, "\n4\n", Ending::Signal, SIGQUIT, 0},
    {"SigsegvAtAPrompt", Terminal, "\n5\n1", Ending::Signal, SIGSEGV, 0},
    {"SigabrtAtHitAnyKey", Terminal, "\n6\n<Break>", Ending::Signal, SIGABRT, 0},
};

class ExitPath : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitPath, StatusAsDocumentedAndTheTerminalHandedBack) {
  const ExitCase& c = GetParam();
  Launch launch = LaunchFor(Style);
  launch.Input = c.Input;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script(c.Script);
  SessionRunner runner(program, plan, Style, c.Name);
  ASSERT_TRUE(runner.PlayWhole());

  if (c.How == Ending::Keys) {
    EXPECT_EQ(runner.Model().Status, c.Status);
    EXPECT_TRUE(runner.EndsAsModel());
    return;
  }

  const Frame shown = runner.Current().Shown;
  const auto cpuBefore = program.CpuTime();
  const auto closed = Clock::now();
  if (c.How == Ending::CloseInput) {
    program.CloseInput();
  } else {
    ASSERT_EQ(kill(program.Pid(), c.Signal), 0);
  }
  const auto status = program.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(program.Errors(), "");

  if (c.How == Ending::Signal) {
    // Ended by the same signal, re-raised after the terminal was put back: the shell reports
    // 128 + the signal.
    EXPECT_TRUE(status->Signalled && status->Signal == c.Signal) << status->Describe();
    EXPECT_TRUE(LeftShowing(program, shown, Style));
  } else {
    EXPECT_TRUE(status->Exited && status->Code == c.Status) << status->Describe();
    EXPECT_EQ(runner.Model().Status, c.Status);
    EXPECT_TRUE(LeftShowing(program, runner.Model().Final, Style));
    // No busy loop and no wait for a key that cannot come: the program ends at once, using
    // hardly any processor time after its input closed.
    const auto latency = std::chrono::duration<double, std::milli>(status->At - closed).count();
    const auto cpuTotal =
        std::chrono::seconds(status->Usage.ru_utime.tv_sec + status->Usage.ru_stime.tv_sec) +
        std::chrono::microseconds(status->Usage.ru_utime.tv_usec + status->Usage.ru_stime.tv_usec);
    const auto cpuAfter = std::chrono::duration<double, std::milli>(cpuTotal - cpuBefore).count();
    std::printf(
        "[  figures ] %s: ended %.1f ms after the input closed, %.2f ms of CPU time after "
        "it, %.1f ms in all\n",
        c.Name, latency, cpuAfter, std::chrono::duration<double, std::milli>(cpuTotal).count());
    EXPECT_LT(latency, 1000.0);
    EXPECT_LT(cpuAfter, 50.0);
  }
  EXPECT_TRUE(TerminalHandedBack(program));
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitPath, ::testing::ValuesIn(ExitCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(HangUp, EndsTheProgramCleanly) {
  PtyProgram program(LaunchFor(Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n3\n12");
  SessionRunner runner(program, plan, Style, "hang-up");
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayAll());
  program.CloseInput();  // the terminal goes away: the kernel hangs it up
  const auto status = program.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  // Either the hang-up signal (restore, then re-raise) or the end of input it also causes.
  EXPECT_TRUE((status->Signalled && status->Signal == SIGHUP) ||
              (status->Exited && status->Code == 1))
      << status->Describe();
  EXPECT_EQ(program.Errors(), "");
}

TEST(WindowSize, SmallTerminalShowsTheNoticeAndTheFullScreenOnceLargeEnough) {
  Launch launch = LaunchFor(Style);
  launch.Rows = 23;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n7\n");
  SessionRunner runner(program, plan, Style, "size notice");
  ASSERT_TRUE(program.WaitUntil([&] {
    return program.IdleSince(0) && ShowsSizeNotice(program.Screen(), 23, 80);
  })) << ScreenDump(program.Screen());
  // Typed at the notice, and dropped: the model never sees them.
  ASSERT_TRUE(program.Send("12\r"));
  program.WaitUntil([&] { return false; }, 100ms);
  program.Resize(25, 80);
  ASSERT_TRUE(runner.Start());  // the title screen, exactly
  ASSERT_TRUE(runner.PlayAll());
  EXPECT_TRUE(runner.EndsAsModel());
}

TEST(WindowSize, ResizeInTheMiddleOfAFormRepaintsItExactly) {
  PtyProgram program(LaunchFor(Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n1\n1000\nu\n4");
  const std::size_t inForm = plan.Size();
  plan.Script("7\n\n\n7\n");
  SessionRunner runner(program, plan, Style, "resized form");
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayTo(inForm));

  long switches = program.Switches();
  program.Resize(30, 100);  // larger: the console at the top left, blank beyond it
  ASSERT_TRUE(runner.ShowsCurrent(switches, "grown to 100x30"));
  switches = program.Switches();
  program.Resize(23, 80);
  ASSERT_TRUE(program.WaitUntil([&] {
    return program.IdleSince(switches) && ShowsSizeNotice(program.Screen(), 23, 80);
  })) << ScreenDump(program.Screen());
  switches = program.Switches();
  program.Resize(25, 80);
  ASSERT_TRUE(runner.ShowsCurrent(switches, "back to 80x25"));
  ASSERT_TRUE(runner.PlayAll());  // the form goes on where it was
  EXPECT_TRUE(runner.EndsAsModel());
}

struct StopCase {
  const char* Name;
  bool Key;  // Ctrl+Z typed, or SIGTSTP sent from outside
};

void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.Name;
}

// Choice 3 with "1" typed at the resistance prompt, where the program is stopped (`inForm` is
// the step there), and the rest of the session after it: "00" more, the answers, selection 7.
SessionPlan StoppedInAForm(std::size_t& inForm) {
  SessionPlan plan(Style.Utf8);
  plan.Script("\n3\n10\n1");
  inForm = plan.Size();
  plan.Script("00\nu\n10\n0.001\n\n7\n");
  return plan;
}

class Suspend : public ::testing::TestWithParam<StopCase> {};

TEST_P(Suspend, HandsTheTerminalBackAndRepaintsExactlyOnResume) {
  Launch launch = LaunchFor(Style);
  launch.JobControl = true;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  std::size_t inForm = 0;
  const SessionPlan plan = StoppedInAForm(inForm);
  SessionRunner runner(program, plan, Style, GetParam().Name);
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayTo(inForm));

  if (GetParam().Key) {
    ASSERT_TRUE(program.Send("\x1a"));
  } else {
    ASSERT_EQ(kill(program.Pid(), SIGTSTP), 0);
  }
  ASSERT_TRUE(program.WaitForStop()) << "the program did not stop";
  // What it wrote just before it stopped is still on its way through the terminal.
  program.WaitUntil([&] { return program.Screen().CursorVisible(); });
  EXPECT_TRUE(LeftShowing(program, runner.Current().Shown, Style));
  EXPECT_TRUE(TerminalHandedBack(program));
  // The shell writes on the terminal while the program is stopped.
  program.Screen().Feed("\r\n[1]+  Stopped                 zentharo\r\n$ fg\r\nzentharo\r\n");
  program.RememberScreen();  // what the user's screen must show again after the program ends

  const long switches = program.Switches();
  ASSERT_EQ(kill(program.Pid(), SIGCONT), 0);
  ASSERT_TRUE(runner.ShowsCurrent(switches, "resumed"));
  ASSERT_TRUE(runner.PlayAll());
  EXPECT_TRUE(runner.EndsAsModel());
}

INSTANTIATE_TEST_SUITE_P(Stops, Suspend,
                         ::testing::Values(StopCase{"CtrlZ", true}, StopCase{"Sigtstp", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Started by a wrapper in its job (`sh -c 'zentharo; echo done'`, `time zentharo`), Ctrl+Z stops
// the whole job as a shell's ^Z does, so the wrapper stops too and the shell gets its prompt back.
// What is typed while the job is stopped (an `fg` the shell did not read) is not taken as answers
// once `fg` has continued it.
TEST(SuspendInAJob, CtrlZStopsTheWholeJobAndWhatIsTypedMeanwhileIsDropped) {
  Launch launch = LaunchFor(Style);
  launch.ShellJob = true;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  std::size_t inForm = 0;
  const SessionPlan plan = StoppedInAForm(inForm);
  SessionRunner runner(program, plan, Style, "stopped job");
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayTo(inForm));

  ASSERT_TRUE(program.Send("\x1a"));
  ASSERT_TRUE(program.WaitForStop()) << "the program did not stop";
  const auto deadline = Clock::now() + 3s;
  while (!PtyProgram::Stopped(program.Job()) && Clock::now() < deadline) {
    program.WaitUntil([] { return false; }, 10ms);
  }
  EXPECT_TRUE(PtyProgram::Stopped(program.Job())) << "the wrapper in the job did not stop";
  program.WaitUntil([&] { return program.Screen().CursorVisible(); });
  EXPECT_TRUE(TerminalHandedBack(program));
  ASSERT_TRUE(program.TakeTerminalBack());
  ASSERT_TRUE(program.Send("fg\r"));  // typed at the shell's prompt while the job is stopped
  program.WaitUntil([] { return false; }, 50ms);
  program.RememberScreen();  // the terminal echoed it on the user's screen, which stays so

  const long switches = program.Switches();
  ASSERT_TRUE(program.ForegroundJob());
  ASSERT_TRUE(runner.ShowsCurrent(switches, "continued by fg"));
  ASSERT_TRUE(runner.PlayAll());  // the field goes on from "1", without "fg"
  EXPECT_TRUE(runner.EndsAsModel());
}

// Started as a session leader (as a terminal emulator starts its command), the program's process
// group is orphaned and the kernel discards the stop: the program carries on, repainted.
TEST(SuspendWithoutJobControl, TheProgramCarriesOn) {
  PtyProgram program(LaunchFor(Style));
  ASSERT_TRUE(program.Started());
  SessionPlan plan(Style.Utf8);
  plan.Script("\n2\n47");
  const std::size_t inForm = plan.Size();
  plan.Script("0\n1\n\n\n7\n");
  SessionRunner runner(program, plan, Style, "Ctrl+Z without job control");
  ASSERT_TRUE(runner.Start());
  ASSERT_TRUE(runner.PlayTo(inForm));
  const long switches = program.Switches();
  ASSERT_TRUE(program.Send("\x1a"));
  ASSERT_TRUE(runner.ShowsCurrent(switches, "after Ctrl+Z"));
  ASSERT_TRUE(runner.PlayAll());
  EXPECT_TRUE(runner.EndsAsModel());
}

TEST(NotATerminal, OneLineOnStderrNothingElseAndAFailingStatus) {
  Launch launch = LaunchFor(Style);
  launch.OutputToPipe = true;
  PtyProgram program(launch);
  ASSERT_TRUE(program.Started());
  const auto status = program.WaitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_TRUE(status->Exited && status->Code == 3) << status->Describe();
  const std::string& complaint = program.Errors();
  ASSERT_FALSE(complaint.empty());
  EXPECT_EQ(complaint.find('\n'), complaint.size() - 1) << complaint;
  EXPECT_EQ(complaint.find('\x1b'), std::string::npos) << complaint;
  EXPECT_EQ(program.PipedOutput(), "");
  EXPECT_EQ(program.TerminalBytes(), "");
  EXPECT_TRUE(SameModes(program.ModesNow(), program.ModesBefore()));
}

}  // namespace
}  // namespace zentharo::pty
