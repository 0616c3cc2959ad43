#pragma once

#include <termios.h>

namespace zentharo {

// Whether terminal modes look like another program's raw modes rather than a shell's (neither
// canonical input nor echo): a copy started while another still runs would otherwise keep those
// as the modes to give back.
bool LooksRaw(const termios& modes);
// Cooked modes as `stty sane` sets them (line editing, echo, signals, CR to NL on input, NL to
// CR NL on output), keeping the control characters and speeds of `modes`.
termios SaneModes(termios modes);

// The terminal in raw mode for as long as this lives: claimed for RestoreTerminal with the modes
// it had, and handed back by RestoreTerminal when this is destroyed. The constructor throws
// std::system_error when the modes cannot be read or set.
class RawMode {
 public:
  // `device` is the terminal whose modes are set, `output` the terminal the restore bytes go
  // to (on a non-blocking descriptor of its own). When the
  // keys come from elsewhere (`keysFromTerminal` false), the terminal's interrupt, quit and
  // suspend keys keep working (they send their signals) and what is typed on it is thrown away on
  // the way out; nothing typed is echoed either way. Modes that already look raw are not the ones
  // given back: the terminal gets sane cooked modes instead.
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
