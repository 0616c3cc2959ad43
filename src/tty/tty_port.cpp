/*
 * Waits for keys and for the signal handlers' pipe in one poll, so a resize or a continue ends the
 * wait just as a key does. ReadInput only reports the wake-up: until TakeWake empties the pipe,
 * each later poll returns at once. Stop returns once the process is continued, with the terminal
 * still in its restored modes, so Resume has to follow before keys arrive raw again.
 */
#include "tty/tty_port.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>

#include "tty/restore.h"

namespace zentharo {

TtyPort::TtyPort(int input, int output, int device)
    : input_(input),
      output_(output),
      inputIsTerminal_(device == input),
      handlers_(wake_.WriteEnd()),
      raw_(device, output, inputIsTerminal_) {}

TtyPort::Read TtyPort::ReadInput(std::span<std::uint8_t> buffer, int timeout) {
  std::array<pollfd, 2> ready{{{input_, POLLIN, 0}, {wake_.ReadEnd(), POLLIN, 0}}};
  Read read;
  const int count = poll(ready.data(), ready.size(), timeout);
  if (count < 0) {
    // A signal came: look at the wake-up pipe. Any other failure ends the input.
    if (errno == EINTR || errno == EAGAIN) {
      read.Woken = true;
    } else {
      read.Got = Read::Kind::Closed;
    }
    return read;
  }
  read.Woken = (ready[1].revents & POLLIN) != 0;
  // Bytes come before a hang-up: POLLIN and POLLHUP can be set together, and what was typed last
  // is still delivered before a later call reports Closed.
  if ((ready[0].revents & POLLIN) != 0) {
    const ssize_t got = ::read(input_, buffer.data(), buffer.size());
    if (got > 0) {
      read.Got = Read::Kind::Bytes;
      read.Count = static_cast<std::size_t>(got);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      read.Got = Read::Kind::Closed;
    }
  } else if ((ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    read.Got = Read::Kind::Closed;
  }
  return read;
}

TtyPort::Wake TtyPort::TakeWake() {
  const WakePipe::Woken woken = wake_.Take();
  return Wake{woken.Resized, woken.Resumed};
}

void TtyPort::Write(std::string_view bytes) {
  WriteAll(output_, bytes.data(), bytes.size());
}

TtyPort::Size TtyPort::WindowSize() {
  winsize size{};
  if (ioctl(output_, TIOCGWINSZ, &size) != 0) return {};
  return Size{size.ws_row, size.ws_col};
}

void TtyPort::DiscardInput() {
  if (inputIsTerminal_) tcflush(input_, TCIFLUSH);
}

bool TtyPort::CanStop() {
  return !handlers_.StopIgnored();
}

void TtyPort::Stop() {
  // Restored before the stop, since a stopped process runs no code and the shell would be left
  // with a raw terminal.
  RestoreTerminal();
  StopProcess(true);  // the job stops here until it is continued
}

void TtyPort::Resume() {
  raw_.Enter();
}

void TtyPort::Sleep(std::chrono::milliseconds duration) {
  // 1500 ms becomes 1 s and 500000000 ns; nanosleep refuses a nanosecond part of a full second or
  // more.
  timespec remaining{static_cast<std::time_t>(duration.count() / 1000),
                     static_cast<long>(duration.count() % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

TtyPort::Clock::time_point TtyPort::Now() {
  return Clock::now();
}

void TtyPort::PrepareRestore(std::string_view bytes) {
  PrepareRestoreBytes(bytes);
}

}  // namespace zentharo
