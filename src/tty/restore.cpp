#include "tty/restore.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace zentharo {

namespace {

// Everything a signal handler needs to put the terminal back. It is one of the program's two
// globals (the other is the wake-up descriptor of the signal handlers), and it cannot be avoided:
// a handler has no other way to reach the terminal. Saved, Device and Output are written only
// while Active is false. The bytes are kept twice: the program writes the copy not in use, then
// makes it the one in use, so a handler that interrupts it always finds a whole copy.
// Active and Current are what a handler reads first (and Active what one clears), so each is a
// volatile std::sig_atomic_t, which a handler may read and write on every platform (a
// std::atomic<bool> need not be lock-free, and a handler may not touch one that is not: with
// GCC 12 on riscv64 it is not). A handler runs on the program's only thread, so a signal fence is
// all that orders the members a flag publishes: the program fences between writing them and
// setting the flag, a handler between reading the flag and reading them.
struct RestoreRecord {
  termios Saved{};
  int Device = -1;
  int Output = -1;
  bool DiscardTyped = false;
  volatile std::sig_atomic_t Active = 0;
  std::array<std::array<char, RestoreBytesCapacity>, 2> Bytes{};
  std::array<std::size_t, 2> Length{};
  volatile std::sig_atomic_t Current = 0;
};

RestoreRecord Record;

// The monotonic clock in milliseconds (clock_gettime is async-signal-safe).
long long NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Writes `data`, retrying after a signal or a partial write and waiting while the descriptor is
// full: for ever when `bound` is negative, else only until `bound` milliseconds have passed (a
// terminal that has stopped reading gets the rest never).
void WriteFor(int fd, const char* data, std::size_t size, int bound) {
  const long long deadline = NowMilliseconds() + bound;
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written > 0) {
      data += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) return;  // the terminal is gone
    int wait = -1;
    if (bound >= 0) {
      const long long left = deadline - NowMilliseconds();
      if (left <= 0) return;
      wait = static_cast<int>(left);
    }
    pollfd ready{fd, POLLOUT, 0};
    poll(&ready, 1, wait);
  }
}

// The process is in the background of the terminal it runs on: another job (a shell) has it. A
// terminal that is not the process's controlling terminal has no such thing.
bool InBackground(int device) {
  const pid_t foreground = tcgetpgrp(device);
  return foreground > 0 && foreground != getpgrp();
}

}  // namespace

bool ClaimTerminal(int output, int device, const termios& saved, bool discardTyped) {
  if (Record.Active != 0) return false;
  Record.DiscardTyped = discardTyped;
  Record.Saved = saved;
  Record.Device = device;
  Record.Output = output;
  Record.Length = {};
  std::atomic_signal_fence(std::memory_order_release);
  Record.Active = 1;
  return true;
}

bool TerminalClaimed() {
  return Record.Active != 0;
}

void ReleaseTerminal() {
  Record.Active = 0;
}

void PrepareRestoreBytes(std::string_view bytes) {
  const int next = 1 - Record.Current;
  const auto index = static_cast<std::size_t>(next);
  const std::size_t length = std::min(bytes.size(), RestoreBytesCapacity);
  std::copy_n(bytes.data(), length, Record.Bytes[index].data());
  Record.Length[index] = length;
  std::atomic_signal_fence(std::memory_order_release);
  Record.Current = next;
}

void RestoreTerminal() {
  if (Record.Active == 0) return;
  const auto index = static_cast<std::size_t>(Record.Current);
  std::atomic_signal_fence(std::memory_order_acquire);
  // In the background the terminal was handed back when the process stopped; a write or a mode
  // set now would only stop it again (SIGTTOU) and garble the shell's line.
  if (InBackground(Record.Device)) return;
  WriteFor(Record.Output, Record.Bytes[index].data(), Record.Length[index],
           static_cast<int>(RestoreWait.count()));
  tcsetattr(Record.Device, TCSANOW, &Record.Saved);
  if (Record.DiscardTyped) tcflush(Record.Device, TCIFLUSH);
}

void WriteAll(int fd, const char* data, std::size_t size) {
  WriteFor(fd, data, size, -1);
}

}  // namespace zentharo
