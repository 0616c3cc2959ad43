#pragma once

#include <memory>
#include <string>

#include "terminal/key_decoder.h"
#include "terminal/terminal.h"
#include "terminal/vt_renderer.h"
#include "tty/environment.h"
#include "tty/escape_timer.h"
#include "tty/flush_policy.h"
#include "tty/raw_mode.h"
#include "tty/signal_handlers.h"
#include "tty/wake_pipe.h"

namespace zentharo {

// Thrown by ReadKey when the user quits at the size notice (Q or Esc: status 0, Ctrl+C: 130); it
// unwinds to main, which returns Status after the terminal is handed back.
struct NoticeQuit {
  int Status = 0;
};

// The console shown on the user's real terminal: keys from standard input, the screen on standard
// output. Opening it puts the terminal in raw mode and, where the terminal has one, on its
// alternate screen; destroying it (and every way the process can end) puts the terminal back as it
// was, showing what it showed before. Only one may be open at a time.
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
  ~TtyTerminal() override;

  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  void Present(const Frame& frame) override;
  void Bell() override;
  Key ReadKey() override;
  void DiscardTypeAhead() override;
  void Pause(std::chrono::milliseconds duration) override;

 private:
  enum class Input : std::uint8_t { None, Bytes, Closed };

  TtyTerminal(const TtyEnvironment& environment, Devices devices, int device);
  void Repaint();
  void UpdateSize();
  void TakeWakeSignals();
  void Flush();
  void PrepareRestore();
  void AppendCursorColour();
  // A key typed at the size notice: R asks for a resize, Q, Esc and Ctrl+C quit.
  void NoticeKey(const Key& key);
  Input Poll(int timeoutMilliseconds, bool& woken);
  void ReadInput(Input state);
  void Suspend();
  void Resume();
  // The next decoded key the program may have: Ctrl+Z suspends instead, and while the terminal
  // is too small the size notice takes every key.
  std::optional<Key> NextKey();

  Devices devices_;
  bool inputIsTerminal_;
  TtyEnvironment environment_;
  // Made in this order and undone in the reverse: the terminal is handed back before the signal
  // handlers go.
  WakePipe wake_;
  SignalHandlers handlers_;
  RawMode raw_;

  VtRenderer renderer_;
  KeyDecoder decoder_;
  FlushPolicy policy_;
  EscapeTimer escape_;
  Frame wanted_{};
  std::string out_;
  bool entered_ = false;    // the screen modes of a run (alternate screen...) have been sent
  int cursorColour_ = -1;   // the PC colour last set as the cursor's; -1 when not known
  std::string resizeBack_;  // after R: what asks the terminal back to its old size
  int rows_ = 0;
  int columns_ = 0;
  bool ended_ = false;  // the input has closed
};

}  // namespace zentharo
