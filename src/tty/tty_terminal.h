#pragma once

#include <memory>
#include <string>

#include "terminal/terminal.h"
#include "terminal/vt_terminal.h"
#include "tty/environment.h"
#include "tty/tty_port.h"

namespace zentharo {

// The console shown on the user's real terminal: keys from standard input, the screen on standard
// output, through the one key loop on the POSIX port. Opening it puts the terminal in raw mode and,
// where the terminal has one, on its alternate screen; destroying it (and every way the process
// can end) puts the terminal back as it was, showing what it showed before. Only one may be open
// at a time.
class TtyTerminal : public Terminal {
 public:
  // The descriptors keys are read from and the screen is written to.
  struct Devices {
    int Input = 0;
    int Output = 1;
  };

  // Null, with `error` set to a one-line reason, when the output is not a terminal or the
  // terminal cannot be taken. The output must be a terminal; the input may be a pipe.
  static std::unique_ptr<TtyTerminal> Open(std::string& error, const TtyEnvironment& environment);
  // The same on explicit descriptors (a pseudo-terminal in tests).
  static std::unique_ptr<TtyTerminal> Open(std::string& error, const TtyEnvironment& environment,
                                           Devices devices);

  void Present(const Frame& frame) override { loop_.Present(frame); }
  void Bell() override { loop_.Bell(); }
  Key ReadKey() override { return loop_.ReadKey(); }
  Key ReadAnyKey() override { return loop_.ReadAnyKey(); }
  void DiscardTypeAhead() override { loop_.DiscardTypeAhead(); }
  void Pause(std::chrono::milliseconds duration) override { loop_.Pause(duration); }

 private:
  TtyTerminal(const TtyEnvironment& environment, Devices devices, int device);

  // The port outlives the loop, whose last flush it sends before it hands the terminal back.
  TtyPort port_;
  VtTerminal loop_;
};

}  // namespace zentharo
