#pragma once

#include "terminal/vt_port.h"
#include "tty/raw_mode.h"
#include "tty/signal_handlers.h"
#include "tty/wake_pipe.h"

namespace zentharo {

// The key loop's port on a POSIX terminal: keys read from a descriptor with poll, woken by the
// signal handlers through their pipe, the screen written to another; raw mode for as long as this
// lives. Made in this order and undone in the reverse: the terminal is handed back before the
// signal handlers go. The constructor throws std::system_error when the terminal cannot be taken.
class TtyPort : public VtPort {
 public:
  // `input` the keys come from, `output` the screen goes to, `device` the terminal whose modes are
  // set (the input if it is a terminal, else the output).
  TtyPort(int input, int output, int device);

  Read ReadInput(std::span<std::uint8_t> buffer, int timeout) override;
  Wake TakeWake() override;
  void Write(std::string_view bytes) override;
  Size WindowSize() override;
  void DiscardInput() override;
  bool CanStop() override;
  void Stop() override;
  void Resume() override;
  void Sleep(std::chrono::milliseconds duration) override;
  Clock::time_point Now() override;
  void PrepareRestore(std::string_view bytes) override;

 private:
  int input_;
  int output_;
  bool inputIsTerminal_;
  WakePipe wake_;
  SignalHandlers handlers_;
  RawMode raw_;
};

}  // namespace zentharo
