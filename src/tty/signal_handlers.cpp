#include "tty/signal_handlers.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

#include "tty/restore.h"

namespace zentharo {

namespace {

// Signals the key loop hears of through the wake-up pipe.
constexpr std::array<int, 2> WakeSignals{SIGWINCH, SIGCONT};
// Signals whose default action the program relies on: a job in the background that touches the
// terminal stops.
constexpr std::array<int, 2> DefaultSignals{SIGTTIN, SIGTTOU};

// Whether the default action of `signal` ends the process. Of those, SIGKILL cannot be caught;
// glibc keeps signals 32 and 33 (between 31 and SIGRTMIN) for itself.
bool EndsTheProcess(int signal) {
  switch (signal) {
    case SIGKILL:
    case SIGCHLD:
    case SIGCONT:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGURG:
    case SIGWINCH:
      return false;
    default:
      return signal >= 1 && (signal <= 31 || (signal >= SIGRTMIN && signal <= SIGRTMAX));
  }
}

// Signals of a fault in the program itself: handled even when the parent ignores them.
bool FaultSignal(int signal) {
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
         signal == SIGABRT || signal == SIGTRAP || signal == SIGSYS;
}

// Where the wake signals are written; -1 while no handlers are installed. A global, as the
// restore record is, for the same reason: a handler reaches nothing else.
std::atomic<int> WakeFd{-1};

// `blockAll`: every signal waits while the handler runs.
void SetDisposition(int signal, void (*handler)(int), bool blockAll = false) {
  struct sigaction action {};
  action.sa_handler = handler;
  if (blockAll) {
    sigfillset(&action.sa_mask);
  } else {
    sigemptyset(&action.sa_mask);
  }
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

// Runs with every signal blocked, so that a second ending signal (a Ctrl+C during SIGTERM's
// restore) neither restores again nor ends the process in its own name: the signal that came
// first is let through alone, with its default action, once the terminal is restored.
void OnEndingSignal(int signal) {
  RestoreTerminal();
  ReleaseTerminal();
  SetDisposition(signal, SIG_DFL);
  raise(signal);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);  // the default action now, the others still held
}

void OnWakeSignal(int signal) {
  const int savedErrno = errno;
  const int fd = WakeFd.load();
  if (fd >= 0) {
    const auto number = static_cast<unsigned char>(signal);
    if (write(fd, &number, 1) < 0) {
      // A full pipe already holds a wake-up; nothing is lost.
    }
  }
  errno = savedErrno;
}

// SIGTSTP sent from outside. Once continued, the key loop re-enters raw mode and repaints; so it
// does when the stop did not happen at all (the kernel discards it for an orphaned process group),
// told so here as SIGCONT would have told it.
void OnStopSignal(int /*signal*/) {
  const int savedErrno = errno;
  RestoreTerminal();
  StopProcess(false);
  OnWakeSignal(SIGCONT);
  errno = savedErrno;
}

}  // namespace

void StopProcess(bool wholeJob) {
  SetDisposition(SIGTSTP, SIG_DFL);
  if (!wholeJob || kill(0, SIGTSTP) != 0) raise(SIGTSTP);
  // Inside SIGTSTP's own handler the signal is blocked: the process stops when it is unblocked.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  SetDisposition(SIGTSTP, OnStopSignal);
}

SignalHandlers::SignalHandlers(int wakeFd) {
  WakeFd.store(wakeFd);
  sigset_t used;
  sigemptyset(&used);
  const auto install = [&](int signal, void (*handler)(int), bool keepIgnored) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    if (keepIgnored && previous.sa_handler == SIG_IGN) return false;
    previous_.emplace_back(signal, previous);
    SetDisposition(signal, handler, handler == OnEndingSignal);
    sigaddset(&used, signal);
    return true;
  };
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    if (EndsTheProcess(signal)) install(signal, OnEndingSignal, !FaultSignal(signal));
  }
  stopIgnored_ = !install(SIGTSTP, OnStopSignal, true);
  for (const int signal : WakeSignals) install(signal, OnWakeSignal, false);
  for (const int signal : DefaultSignals) install(signal, SIG_DFL, false);
  // A parent may have blocked some of them; a blocked signal would never reach its handler.
  sigprocmask(SIG_UNBLOCK, &used, &previousMask_);
}

SignalHandlers::~SignalHandlers() {
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
  for (const auto& [signal, previous] : previous_) sigaction(signal, &previous, nullptr);
  WakeFd.store(-1);
}

}  // namespace zentharo
