#include "tty/signal_handlers.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

#include "tty/restore.h"

namespace zentharo {

namespace {

// Signals that end the process: the terminal is put back, then the signal does what it would.
constexpr std::array<int, 9> EndingSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                           SIGBUS,  SIGFPE, SIGILL, SIGABRT};
// Of those, the ones a parent may have chosen to ignore; an ignored one stays ignored.
constexpr std::array<int, 4> IgnorableSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Signals the key loop hears of through the wake-up pipe.
constexpr std::array<int, 2> WakeSignals{SIGWINCH, SIGCONT};

// Where the wake signals are written; -1 while no handlers are installed. A global, as the
// restore record is, for the same reason: a handler reaches nothing else.
std::atomic<int> WakeFd{-1};

void SetDisposition(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

void OnEndingSignal(int signal) {
  RestoreTerminal();
  ReleaseTerminal();
  SetDisposition(signal, SIG_DFL);
  raise(signal);  // delivered with the default action as soon as this handler returns
}

// SIGTSTP sent from outside. SIGCONT's handler has told the key loop, by the time this returns,
// to re-enter raw mode and repaint.
void OnStopSignal(int /*signal*/) {
  const int savedErrno = errno;
  RestoreTerminal();
  StopProcess();
  errno = savedErrno;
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

}  // namespace

void StopProcess() {
  SetDisposition(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  // Inside SIGTSTP's own handler the signal is blocked: the process stops when it is unblocked.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  SetDisposition(SIGTSTP, OnStopSignal);
}

SignalHandlers::SignalHandlers(int wakeFd) {
  WakeFd.store(wakeFd);
  const auto install = [&](int signal, void (*handler)(int), bool keepIgnored) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    if (keepIgnored && previous.sa_handler == SIG_IGN) return false;
    previous_.emplace_back(signal, previous);
    SetDisposition(signal, handler);
    return true;
  };
  for (const int signal : EndingSignals) {
    const bool ignorable = std::find(IgnorableSignals.begin(), IgnorableSignals.end(), signal) !=
                           IgnorableSignals.end();
    install(signal, OnEndingSignal, ignorable);
  }
  stopIgnored_ = !install(SIGTSTP, OnStopSignal, true);
  for (const int signal : WakeSignals) install(signal, OnWakeSignal, false);
}

SignalHandlers::~SignalHandlers() {
  for (const auto& [signal, previous] : previous_) sigaction(signal, &previous, nullptr);
  WakeFd.store(-1);
}

}  // namespace zentharo
