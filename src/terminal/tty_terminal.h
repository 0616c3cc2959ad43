#pragma once

#include <memory>
#include <string>

#include "terminal/terminal.h"

namespace zentharo {

// The console shown on the user's real terminal: keys from standard input, the screen on standard
// output. Opening it puts the terminal in raw mode; destroying it (and every way the process can
// end) puts the terminal back as it was.
class TtyTerminal : public Terminal {
 public:
  // Null, with `error` set to a one-line reason, when standard output is not a terminal.
  static std::unique_ptr<TtyTerminal> Open(std::string& error);
  ~TtyTerminal() override;

  void Present(const Frame& frame) override;
  void Bell() override;
  Key ReadKey() override;
  void DiscardTypeAhead() override;
  void Pause(std::chrono::milliseconds duration) override;

 private:
  TtyTerminal();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zentharo
