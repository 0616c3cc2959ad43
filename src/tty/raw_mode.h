#pragma once

#include <termios.h>

namespace zentharo {

// The terminal in raw mode for as long as this lives: claimed for RestoreTerminal with the modes
// it had, and handed back by RestoreTerminal when this is destroyed. The constructor throws
// std::system_error when the modes cannot be read or set.
class RawMode {
 public:
  // `device` is the terminal whose modes are set, `output` the terminal the restore bytes go
  // to (on a non-blocking descriptor of its own). When the
  // keys come from elsewhere (`keysFromTerminal` false), the terminal's interrupt, quit and
  // suspend keys keep working (they send their signals) and what is typed on it is thrown away on
  // the way out; nothing typed is echoed either way.
  RawMode(int device, int output, bool keysFromTerminal);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // Raw mode again, after the terminal was handed back for a stop.
  void Enter() const;

 private:
  void CloseRestoreOutput();

  int device_;
  int restoreOutput_;
  termios raw_{};
};

}  // namespace zentharo
