#pragma once

#include <array>

namespace zentharo {

// A non-blocking pipe that signal handlers write their number to, so that the key loop, waiting
// in poll, wakes and does the work outside the handler. Throws std::system_error when it cannot be
// made.
class WakePipe {
 public:
  WakePipe();
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  int ReadEnd() const { return ends_[0]; }
  int WriteEnd() const { return ends_[1]; }

  struct Woken {
    bool Resized = false;  // SIGWINCH
    bool Resumed = false;  // SIGCONT
  };
  // Empties the pipe and tells which signals came.
  Woken Take() const;

 private:
  std::array<int, 2> ends_{-1, -1};
};

}  // namespace zentharo
