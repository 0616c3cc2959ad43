/*
 * Runs the built program on a pseudo-terminal and plays the terminal's user: it starts the child,
 * feeds what the child writes into an emulated screen, sends keys back and collects the exit. The
 * constructor records modes, screen and cursor before the fork, so that a test can compare them
 * afterwards. ReadAvailable is where output comes in; the sending and waiting methods reach it
 * directly or through Pump, so a child with much to write is not left blocked. The descriptors are
 * members in which -1 means closed, and input_ may be the same descriptor as master_, which
 * closing and polling must respect.
 */
#include "pty/pty_program.h"

#include "pty/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill and sigprocmask are POSIX
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef ZENTHARO_BINARY
#error "ZENTHARO_BINARY must name the built program"
#endif

namespace zentharo::pty {

namespace {

// ReadAvailable reads until EAGAIN, so a descriptor left blocking would hang it once the data ran
// out.
void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Resetting to -1 makes a second call do nothing, so the destructor can follow CloseInput or a
// pipe that has already ended.
void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Reads a small /proc file whole; empty when it cannot be read.
std::string ReadProcFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  std::array<char, 4096> buffer{};
  for (;;) {
    // /proc files report no useful size, so this reads until end of file. An error part of the way
    // keeps what was read before it.
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    if (count <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(count));
  }
  close(fd);
  return text;
}

// The match is by exact spelling: "C.UTF-8" and "en_US.utf8" count, "en_US.UTF8" does not.
bool IsUtf8Locale(const std::string& locale) {
  return locale.find("UTF-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

// The program's environment: the terminal type and locale of the launch, and the search path and
// sanitizer options of the test's own environment.
std::vector<std::string> ChildEnvironment(const Launch& launch) {
  // The list is built from nothing, so the child sees no other variable of the test's environment.
  // LC_ALL overrides every other locale variable.
  std::vector<std::string> environment{"LANG=" + launch.Locale, "LC_ALL=" + launch.Locale};
  if (!launch.Term.empty()) environment.push_back("TERM=" + launch.Term);
  if (!launch.ColorTerm.empty()) environment.push_back("COLORTERM=" + launch.ColorTerm);
  if (!launch.EscDelay.empty()) environment.push_back("ESCDELAY=" + launch.EscDelay);
  for (const char* name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  }
  return environment;
}

// A pointer to each entry and a null pointer after them, as execve takes them.
std::vector<char*> PointersTo(std::vector<std::string>& entries) {
  // The pointers lead into the strings themselves, so `entries` must outlive them and stay
  // unchanged while they are in use.
  std::vector<char*> pointers;
  pointers.reserve(entries.size() + 1);
  for (auto& entry : entries) pointers.push_back(entry.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string ExitStatus::Describe() const {
  if (Exited) return "exited with status " + std::to_string(Code);
  if (Signalled)
    return "ended by signal " + std::to_string(Signal) + " (" + strsignal(Signal) + ")";
  return "still running";
}

bool SameModes(const termios& a, const termios& b) {
  // Compared by field, since the bytes of the whole structure would also bring in the line
  // discipline and padding.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// A constructor cannot return an error, so each failure is reported to the running test and leaves
// pid_ at -1, which Started() shows.
PtyProgram::PtyProgram(const Launch& launch)
    : launch_(launch),
      screen_(std::make_unique<EmulatedTerminal>(launch.Rows, launch.Columns,
                                                 IsUtf8Locale(launch.Locale))) {
  // A write to a key pipe whose reader has gone must fail, not end the test.
  signal(SIGPIPE, SIG_IGN);
  if (!launch.AnswersQueries) screen_->AnswerNothing();
  if (!launch.CursorColourAnswer.empty()) screen_->AnswerCursorColour(launch.CursorColourAnswer);

  winsize size{static_cast<unsigned short>(launch.Rows),
               static_cast<unsigned short>(launch.Columns), 0, 0};
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty: " << std::strerror(errno);
    return;
  }
  // A copy of the master kept across exec would hold the terminal open, and closing it here would
  // then cause no hang-up.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  // This comes before the modes are saved, so before_ holds the raw modes and a comparison at the
  // end expects them back.
  if (launch.RawBefore) {
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
  }
  // On Linux the master answers with the modes of the slave side, so ModesNow still works after
  // this process has closed its slave.
  tcgetattr(master_, &before_);
  // Only the emulator gets this text. It never passes through the terminal, so it is not part of
  // terminalBytes_.
  screen_->Feed(launch.ShellScreen);
  RememberScreen();
  shapeBefore_ = screen_->CursorShape();
  blinkBefore_ = screen_->CursorBlink();

  std::array<int, 2> errorPipe{-1, -1};
  std::array<int, 2> keyPipe{-1, -1};
  std::array<int, 2> outputPipe{-1, -1};
  // Close-on-exec matters for the parent's ends: a program that inherited the write end of its own
  // key pipe would never read end of file from it.
  bool pipesMade = pipe2(errorPipe.data(), O_CLOEXEC) == 0;
  if (launch.Input == Launch::Keys::Pipe) pipesMade &= pipe2(keyPipe.data(), O_CLOEXEC) == 0;
  if (launch.OutputToPipe) pipesMade &= pipe2(outputPipe.data(), O_CLOEXEC) == 0;
  if (!pipesMade) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return;
  }

  // Everything the child needs is made before the fork.
  std::vector<std::string> environment = ChildEnvironment(launch);
  const std::vector<char*> envp = PointersTo(environment);
  std::string program = ZENTHARO_BINARY;
  std::array<char*, 2> argv{program.data(), nullptr};

  const ChildProcesses started =
      StartChild(launch, master_, slave, ChildEnds{keyPipe[0], outputPipe[1], errorPipe[1]},
                 argv.data(), envp.data());
  pid_ = started.Program;
  shell_ = started.Shell;
  job_ = started.Job;
  if (pid_ < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return;
  }

  if (launch.HoldTerminal) {
    heldSlave_ = slave;
    drainBound_ = 200ms;  // the terminal never says its other side has closed
  } else {
    // While a slave descriptor stays open here, reading the master never reports the end, and
    // WaitForExit would use up its whole drain time.
    close(slave);
  }
  // The read end reports end of file only when all write ends are closed, this process's copy
  // included.
  close(errorPipe[1]);
  errorFd_ = errorPipe[0];
  if (keyPipe[0] >= 0) close(keyPipe[0]);
  if (outputPipe[1] >= 0) close(outputPipe[1]);
  outputFd_ = outputPipe[0];
  input_ = launch.Input == Launch::Keys::Pipe ? keyPipe[1] : master_;
  for (const int fd : {master_, input_, errorFd_, outputFd_}) {
    if (fd >= 0) SetNonBlocking(fd);
  }
  // A pidfd becomes readable when the process ends, so poll can wait for the exit together with
  // output. If it cannot be had, pidFd_ stays negative and the callers manage without it.
  pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidFd_ >= 0) fcntl(pidFd_, F_SETFD, FD_CLOEXEC);
}

PtyProgram::~PtyProgram() {
  // Once reaped, the number may belong to another process and must not be signalled.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // The stand-in shell, and the job's waiting process, reparented to this process once the
  // shell has gone.
  for (const pid_t pid : {shell_, job_}) {
    // Without ShellJob both stay -1, and kill(-1, ...) would signal every process this user may
    // signal.
    if (pid <= 0) continue;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  // When both are one descriptor, only the master is closed, as a second close could hit a reused
  // number.
  if (input_ != master_) CloseIfOpen(input_);
  CloseIfOpen(master_);
  CloseIfOpen(errorFd_);
  CloseIfOpen(outputFd_);
  CloseIfOpen(pidFd_);
  CloseIfOpen(heldSlave_);
}

// Gives -1 when the terminal is not held.
int PtyProgram::TypedAndUnread() const {
  int count = -1;
  if (heldSlave_ >= 0) ioctl(heldSlave_, FIONREAD, &count);
  return count;
}

void PtyProgram::ReadAvailable() {
  std::array<char, 65536> buffer{};
  // Reads what `fd` has; false once its other end has closed for good.
  const auto drain = [&buffer](int fd, const std::function<void(std::string_view)>& take) {
    for (;;) {
      const ssize_t count = read(fd, buffer.data(), buffer.size());
      if (count > 0) {
        take(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        continue;
      }
      if (count < 0 && errno == EINTR) continue;
      // EAGAIN means empty for now. A count of 0 (a pipe's end of file) or another error, such as
      // EIO from a master whose slave side has closed, means the end.
      return count < 0 && errno == EAGAIN;
    }
  };
  // The master is only marked as ended, not closed like the pipes below, because the modes are
  // still read through it after the program has gone.
  if (master_ >= 0 && !masterEnded_) {
    masterEnded_ = !drain(master_, [this](std::string_view bytes) {
      terminalBytes_ += bytes;
      screen_->Feed(bytes);
      // The terminal's answers come as its input, as typed keys do.
      const std::string answers = screen_->TakeAnswers();
      if (!answers.empty() && input_ == master_) {
        answered_ += answers;
        // Written directly, since Send would call back into ReadAvailable.
        static_cast<void>(write(master_, answers.data(), answers.size()));
      }
    });
  }
  if (errorFd_ >= 0 && !drain(errorFd_, [this](std::string_view bytes) { errors_ += bytes; })) {
    CloseIfOpen(errorFd_);
  }
  if (outputFd_ >= 0 &&
      !drain(outputFd_, [this](std::string_view bytes) { pipedOutput_ += bytes; })) {
    CloseIfOpen(outputFd_);
  }
}

void PtyProgram::Pump(int timeoutMilliseconds) {
  std::array<pollfd, 3> ready{};
  nfds_t count = 0;
  // An ended master would report a hang-up at every poll, turning the wait into a busy loop.
  if (master_ >= 0 && !masterEnded_) ready[count++] = pollfd{master_, POLLIN, 0};
  for (const int fd : {errorFd_, outputFd_}) {
    if (fd >= 0) ready[count++] = pollfd{fd, POLLIN, 0};
  }
  poll(ready.data(), count, timeoutMilliseconds);
  ReadAvailable();
}

bool PtyProgram::Send(std::string_view bytes) {
  const auto deadline = Clock::now() + WaitBound;
  while (!bytes.empty()) {
    if (input_ < 0) return false;
    const bool reading = master_ >= 0 && !masterEnded_;
    std::array<pollfd, 2> ready{{{input_, POLLOUT, 0}, {master_, POLLIN, 0}}};
    // With keys typed at the terminal one entry watches both directions; with a key pipe the
    // master needs a second entry for reading.
    const nfds_t count = input_ == master_ || !reading ? 1 : 2;
    if (input_ == master_ && reading) ready[0].events |= POLLIN;
    poll(ready.data(), count, 100);
    // Reading comes before writing because a program blocked on a full terminal takes no keys
    // until its output is drained.
    ReadAvailable();
    const ssize_t written = write(input_, bytes.data(), bytes.size());
    if (written > 0) {
      // A write may take only part: if 6 of 10 bytes go, the next round sends the other 4.
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    }
    if (Clock::now() > deadline) return false;
  }
  ReadAvailable();
  return true;
}

bool PtyProgram::Type(std::string_view bytes) {
  if (input_ == master_) return Send(bytes);
  // With a key pipe this is a single attempt, and a short write counts as failure.
  if (master_ < 0 ||
      write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    return false;
  }
  ReadAvailable();
  return true;
}

void PtyProgram::CloseInput() {
  // Forgetting the master first leaves input_ as the one owner of the shared descriptor, so it is
  // closed once and later reads skip it.
  if (input_ == master_) master_ = -1;
  CloseIfOpen(input_);
}

bool PtyProgram::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  const auto deadline = Clock::now() + bound;
  for (;;) {
    ReadAvailable();
    // Tested before the deadline, so even a bound of zero gets one check on fresh output.
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    Pump(2);
  }
}

bool PtyProgram::Running() const {
  if (reaped_) return false;
  if (pidFd_ < 0) return kill(pid_, 0) == 0;
  pollfd ended{pidFd_, POLLIN, 0};
  return poll(&ended, 1, 0) == 0;
}

long PtyProgram::Switches() const {
  const std::string status = ReadProcFile("/proc/" + std::to_string(pid_) + "/status");
  const auto at = status.find("voluntary_ctxt_switches:");
  // The same words occur inside "nonvoluntary_ctxt_switches:", so the match must begin a line. -1
  // also stands for a process whose status cannot be read.
  if (at == std::string::npos || (at > 0 && status[at - 1] != '\n')) return -1;
  return std::strtol(status.c_str() + at + std::strlen("voluntary_ctxt_switches:"), nullptr, 10);
}

bool PtyProgram::WaitingForever() const {
  const std::string call = ReadProcFile("/proc/" + std::to_string(pid_) + "/syscall");
  long number = -1;
  unsigned long arguments[3] = {0, 0, 0};
  // A blocked process shows the call number and its arguments in hexadecimal. A running one shows
  // only a word, so fewer than four fields are read.
  if (std::sscanf(call.c_str(), "%ld %lx %lx %lx", &number, &arguments[0], &arguments[1],
                  &arguments[2]) != 4) {
    return false;  // running, or gone
  }
  // The timeout is an int, so only the low 32 bits count: -1 matches whether or not it was
  // sign-extended, while 50 (0x32) does not.
  if (number == SYS_poll) return (arguments[2] & 0xFFFFFFFFUL) == 0xFFFFFFFFUL;  // timeout -1
  if (number == SYS_ppoll) return arguments[2] == 0;                             // no timeout
  return false;
}

bool PtyProgram::IdleSince(long switchesBefore) const {
  // Waiting alone proves little, as the program may not have woken yet for a key just sent. Take
  // the count before sending: from 10, it must reach at least 11.
  return Switches() > switchesBefore && WaitingForever();
}

std::chrono::nanoseconds PtyProgram::CpuTime() const {
  clockid_t clock{};
  timespec time{};
  if (clock_getcpuclockid(pid_, &clock) != 0 || clock_gettime(clock, &time) != 0) {
    return std::chrono::nanoseconds(-1);
  }
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

void PtyProgram::Resize(int rows, int columns) {
  screen_->Resize(rows, columns);
  // Cells cut off by a smaller window are no longer the user's to get back (a terminal fills them
  // as it likes when the window grows again).
  auto& cells = screenBefore_.Cells;
  // Rows and columns are only ever cut: a 25 by 80 picture taken to 20 by 60 and back stays at 20
  // by 60.
  if (cells.size() > static_cast<std::size_t>(rows)) cells.resize(static_cast<std::size_t>(rows));
  for (auto& row : cells) {
    if (row.size() > static_cast<std::size_t>(columns))
      row.resize(static_cast<std::size_t>(columns));
  }
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ioctl(master_, TIOCSWINSZ, &size);
  // The kernel tells the foreground process group of a controlling terminal; otherwise we do.
  if (launch_.JobControl) kill(pid_, SIGWINCH);
}

void PtyProgram::AwaitEnd(bool read) {
  std::array<pollfd, 4> ready{};
  nfds_t count = 0;
  if (pidFd_ >= 0) ready[count++] = pollfd{pidFd_, POLLIN, 0};
  if (read && master_ >= 0 && !masterEnded_) ready[count++] = pollfd{master_, POLLIN, 0};
  for (const int fd : {errorFd_, outputFd_}) {
    if (read && fd >= 0) ready[count++] = pollfd{fd, POLLIN, 0};
  }
  // The short timeout lets the caller try wait4 again soon even when there is no pidfd to wake it.
  poll(ready.data(), count, 5);
  if (read) ReadAvailable();
}

std::optional<ExitStatus> PtyProgram::WaitForExit(std::chrono::milliseconds bound, bool read) {
  const auto deadline = Clock::now() + bound;
  ExitStatus result;
  for (;;) {
    AwaitEnd(read);
    int status = 0;
    // wait4 also fills in the resource usage of the child. WNOHANG makes it return 0 while the
    // child runs, which keeps the deadline in force.
    const pid_t ended = wait4(pid_, &status, WNOHANG, &result.Usage);
    if (ended == pid_) {
      result.At = Clock::now();
      reaped_ = true;
      result.Exited = WIFEXITED(status);
      result.Code = result.Exited ? WEXITSTATUS(status) : -1;
      result.Signalled = WIFSIGNALED(status);
      result.Signal = result.Signalled ? WTERMSIG(status) : 0;
      break;
    }
    if (Clock::now() >= deadline) return std::nullopt;
  }
  // What it wrote last is still on its way through the terminal: read until the terminal says
  // its other side has closed, or for a short while when the test holds that side open.
  const auto drained = Clock::now() + drainBound_;
  // This reads even when `read` was false, as that only holds back reading until the exit.
  while (((master_ >= 0 && !masterEnded_) || errorFd_ >= 0 || outputFd_ >= 0) &&
         Clock::now() < drained) {
    Pump(5);
  }
  return result;
}

bool PtyProgram::WaitForStop(std::chrono::milliseconds bound, bool read) {
  const auto deadline = Clock::now() + bound;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WUNTRACED | WNOHANG) == pid_) {
      if (WIFSTOPPED(status)) return true;
      // The program ended instead of stopping. Its status is consumed here, so WaitForExit can no
      // longer report it.
      reaped_ = true;
      return false;
    }
    if (Clock::now() >= deadline) return false;
    if (read) {
      Pump(2);
    } else {
      // Sleeps without reading, so that a full terminal stays full.
      usleep(2000);
    }
  }
}

bool PtyProgram::BlockedWriting() const {
  const std::string call = ReadProcFile("/proc/" + std::to_string(pid_) + "/syscall");
  long number = -1;
  return std::sscanf(call.c_str(), "%ld", &number) == 1 && number == SYS_write;
}

std::string PtyProgram::DescriptorTarget(int fd) const {
  std::array<char, 256> target{};
  const std::string link = "/proc/" + std::to_string(pid_) + "/fd/" + std::to_string(fd);
  // readlink adds no terminator, so the length bounds the string. The result is empty when the
  // descriptor is not open.
  const ssize_t length = readlink(link.c_str(), target.data(), target.size() - 1);
  return length > 0 ? std::string(target.data(), static_cast<std::size_t>(length)) : "";
}

bool PtyProgram::TakeTerminalBack() {
  return AskShell(SIGUSR1, shell_);
}

bool PtyProgram::ForegroundJob() {
  return AskShell(SIGUSR2, job_);
}

bool PtyProgram::AskShell(int signal, pid_t group) {
  if (shell_ <= 0 || kill(shell_, signal) != 0) return false;
  const auto deadline = Clock::now() + WaitBound;
  // The shell acts on the signal in its own time, so the terminal's foreground group is polled.
  // Success says who holds the terminal, not that a continued job has run again.
  while (tcgetpgrp(master_) != group) {
    if (Clock::now() >= deadline) return false;
    Pump(2);
  }
  return true;
}

bool PtyProgram::Stopped(pid_t pid) {
  // The state is the field after the command's name in parentheses.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The name may itself contain parentheses, so the last one counts: in "42 (a) b) T 1" the state
  // is two characters after it.
  const std::size_t name = line.rfind(')');
  return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'T';
}

termios PtyProgram::ModesNow() const {
  termios modes{};
  tcgetattr(master_, &modes);
  return modes;
}

}  // namespace zentharo::pty
