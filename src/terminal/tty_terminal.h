#pragma once

#include <memory>
#include <string>

#include "terminal/terminal.h"

namespace zentharo {

// The console shown on the user's real terminal: keys from standard input, the screen on standard
// output. Opening it puts the terminal in raw mode; destroying it (and every way the process can
// end) puts the terminal back as it was. Only one may be open at a time.
class TtyTerminal : public Terminal {
 public:
  // The descriptors keys are read from and the screen is written to.
  struct Devices {
    int Input = 0;
    int Output = 1;
  };

  // Null, with `error` set to a one-line reason, when standard output is not a terminal.
  static std::unique_ptr<TtyTerminal> Open(std::string& error);
  // The same on explicit descriptors (a pseudo-terminal in tests); Output must be a terminal.
  static std::unique_ptr<TtyTerminal> Open(std::string& error, Devices devices);
  ~TtyTerminal() override;

  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  void Present(const Frame& frame) override;
  void Bell() override;
  Key ReadKey() override;
  void DiscardTypeAhead() override;
  void Pause(std::chrono::milliseconds duration) override;

 private:
  struct State;
  explicit TtyTerminal(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace zentharo
