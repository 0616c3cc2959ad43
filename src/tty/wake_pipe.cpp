/*
 * Carries signal numbers from a handler to the key loop as single bytes; neither end blocks, so a
 * write to a full pipe fails instead of hanging the handler.
 */
#include "tty/wake_pipe.h"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): SIGWINCH and SIGCONT are POSIX
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zentharo {

WakePipe::WakePipe() {
  if (pipe2(ends_.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
  }
}

WakePipe::~WakePipe() {
  close(ends_[0]);
  close(ends_[1]);
}

WakePipe::Woken WakePipe::Take() const {
  Woken woken;
  std::array<unsigned char, 64> signals{};
  // Repeats merge: SIGWINCH, SIGWINCH, SIGCONT set each flag once.
  for (;;) {
    const ssize_t count = read(ends_[0], signals.data(), signals.size());
    if (count < 0 && errno == EINTR) continue;
    // An emptied pipe gives -1 with EAGAIN, which ends the loop.
    if (count <= 0) break;
    for (ssize_t i = 0; i < count; ++i) {
      if (signals[static_cast<std::size_t>(i)] == SIGCONT) woken.Resumed = true;
      if (signals[static_cast<std::size_t>(i)] == SIGWINCH) woken.Resized = true;
    }
  }
  return woken;
}

}  // namespace zentharo
