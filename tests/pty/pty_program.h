#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/emulated_terminal.h"

namespace zentharo::pty {

using testing::EmulatedTerminal;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long any wait for the program may take before the test gives up (the suite runs with
// sanitizers and in parallel, so this is generous; a passing wait takes milliseconds).
inline constexpr std::chrono::milliseconds WaitBound = 20s;

// How the built program is started.
struct Launch {
  int Rows = 25;
  int Columns = 80;
  std::string Term = "xterm-256color";  // empty: TERM not set
  std::string ColorTerm;                // empty: not set
  std::string EscDelay;                 // ESCDELAY; empty: not set
  std::string Locale = "C.UTF-8";
  enum class Keys : std::uint8_t {
    Terminal,  // keys typed at the terminal, which is the program's controlling terminal
    Pipe,      // keys from a pipe on standard input; the screen still goes to the terminal
  } Input = Keys::Terminal;
  // The program gets a process group of its own in this session instead of a session of its own,
  // so that a stop signal is not discarded (the process group of a session leader is orphaned).
  // The terminal is then not its controlling terminal: a resize is signalled by the test.
  bool JobControl = false;
  // The program is a job of a shell: a stand-in shell leads a session on the terminal and starts
  // the program in a process group of its own in the foreground (PtyProgram::TakeTerminalBack
  // puts the shell's group there instead). A stop takes effect, the terminal is the program's
  // controlling terminal, and a resize is signalled by the kernel.
  bool ShellJob = false;
  bool OutputToPipe = false;  // standard output a pipe instead of the terminal
  // The test keeps the terminal open as the shell would, so that what was typed on it and not
  // read is still there after the program ends (TypedAndUnread).
  bool HoldTerminal = false;
  std::string InputFile;     // standard input read from this file (a device) instead
  std::vector<int> Closed;   // descriptors (of 0, 1 and 2) closed when the program starts
  std::vector<int> Blocked;  // signals blocked when the program starts
  std::vector<int> Ignored;  // signals ignored when the program starts
  // The terminal answers the program's queries as libvterm does (device attributes, settings)
  // and, when this is not empty, a cursor colour query with this colour; or, with
  // AnswersQueries false, answers nothing.
  std::string CursorColourAnswer;
  bool AnswersQueries = true;
  // The terminal is in raw modes when the program starts, as another copy still running left it.
  bool RawBefore = false;
  // What the terminal shows before the program starts, as a shell would have left it.
  std::string ShellScreen =
      "user@host:~$ ls\r\n\x1b[1;34mdocs\x1b[0m  notes.txt  \x1b[42msrc\x1b[0m\r\n"
      "user@host:~$ zentharo";
  // The Linux console has no alternate screen.
  bool AlternateScreen() const { return !Term.starts_with("linux"); }
};

struct ExitStatus {
  bool Exited = false;
  int Code = -1;  // when Exited
  bool Signalled = false;
  int Signal = 0;  // when Signalled
  rusage Usage{};
  Clock::time_point At{};
  std::string Describe() const;
};

// The built zentharo in a pseudo-terminal (openpty, fork, login_tty: what forkpty does), with
// everything it writes fed into a libvterm screen of the same size.
class PtyProgram {
 public:
  explicit PtyProgram(const Launch& launch);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  // False once the program has ended.
  bool Running() const;
  pid_t Pid() const { return pid_; }
  // For Launch::ShellJob: the process that waits in the job's group, as a wrapper would.
  pid_t Job() const { return job_; }
  EmulatedTerminal& Screen() { return *screen_; }
  const Launch& Options() const { return launch_; }

  // Sends key bytes, reading what the program writes meanwhile so that neither side blocks.
  bool Send(std::string_view bytes);
  // Types on the terminal (the same as Send unless the keys come from a pipe).
  bool Type(std::string_view bytes);
  // The emulator's screen before the program started (Picture), or when last remembered.
  const EmulatedTerminal::Picture& ScreenBefore() const { return screenBefore_; }
  void RememberScreen() { screenBefore_ = screen_->TakePicture(); }
  // The terminal's cursor shape (VTERM_PROP_CURSORSHAPE_*) and blinking before the program.
  int CursorShapeBefore() const { return shapeBefore_; }
  bool CursorBlinkBefore() const { return blinkBefore_; }
  // With HoldTerminal: the bytes typed on the terminal that are still there to be read.
  int TypedAndUnread() const;
  // Closes the key input: the pipe's end, or the terminal itself (a hang-up).
  void CloseInput();
  // Reads what the program wrote until `done` holds or the bound passes; true when it held.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = WaitBound);

  // The voluntary context switches of the program so far (each time it blocked).
  long Switches() const;
  // True while the program is blocked in poll without a timeout: it has drawn everything and
  // waits for a key or a signal.
  bool WaitingForever() const;
  // Waiting for ever, having blocked since `switchesBefore` was taken.
  bool IdleSince(long switchesBefore) const;
  // The process's CPU time so far.
  std::chrono::nanoseconds CpuTime() const;

  // The window changes size: the emulator first, then the terminal (which signals the program).
  void Resize(int rows, int columns);

  // Waits for the program to end and reads all it wrote; nullopt when it did not end in time.
  // With `read` false, nothing is read while waiting (the terminal has stopped reading).
  std::optional<ExitStatus> WaitForExit(std::chrono::milliseconds bound = WaitBound,
                                        bool read = true);
  // Waits for the program to stop (a job-control stop); false when it did not in time.
  // With `read` false, nothing is read while waiting.
  bool WaitForStop(std::chrono::milliseconds bound = WaitBound, bool read = true);

  // The program is blocked writing (on a terminal that does not read).
  bool BlockedWriting() const;
  // What the program's descriptor `fd` is open on ("/dev/null", "pipe:[...]"...).
  std::string DescriptorTarget(int fd) const;
  // For Launch::ShellJob: the shell puts its own process group in the terminal's foreground, as
  // it does when a job stops; false when that did not happen.
  bool TakeTerminalBack();
  // For Launch::ShellJob: the shell does what `fg` does (the job in the foreground, continued);
  // false when the job did not get the terminal.
  bool ForegroundJob();
  // Whether a process is stopped.
  static bool Stopped(pid_t pid);

  // The terminal's modes before the program started, and now.
  const termios& ModesBefore() const { return before_; }
  termios ModesNow() const;
  // Everything written to the terminal, to the output pipe and to standard error.
  const std::string& TerminalBytes() const { return terminalBytes_; }
  const std::string& PipedOutput() const { return pipedOutput_; }
  const std::string& Errors() const { return errors_; }
  // Everything the terminal answered to the program's queries.
  const std::string& Answered() const { return answered_; }

 private:
  void Pump(int timeoutMilliseconds);
  // Signals the stand-in shell and waits until `group` is the terminal's foreground group.
  bool AskShell(int signal, pid_t group);
  // Waits a few milliseconds for the program to end or, with `read`, to write (read then).
  void AwaitEnd(bool read);
  void ReadAvailable();

  Launch launch_;
  std::unique_ptr<EmulatedTerminal> screen_;
  pid_t pid_ = -1;
  pid_t shell_ = -1;  // for Launch::ShellJob, the stand-in shell and the job's process group
  pid_t job_ = -1;
  int pidFd_ = -1;
  int master_ = -1;
  int input_ = -1;  // where keys are written: the master or the pipe
  int errorFd_ = -1;
  int heldSlave_ = -1;                         // with HoldTerminal
  std::chrono::milliseconds drainBound_ = 2s;  // how long to read what is left after an exit
  int outputFd_ = -1;                          // the read end of the output pipe
  bool masterEnded_ = false;                   // the program's side of the terminal has closed
  bool reaped_ = false;
  termios before_{};
  std::string terminalBytes_;
  std::string pipedOutput_;
  std::string errors_;
  std::string answered_;
  EmulatedTerminal::Picture screenBefore_;
  int shapeBefore_ = 0;
  bool blinkBefore_ = false;
};

// The same terminal modes (flags, control characters, speeds).
bool SameModes(const termios& a, const termios& b);

}  // namespace zentharo::pty
