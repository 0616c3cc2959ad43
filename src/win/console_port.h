#pragma once

#include <array>
#include <memory>
#include <string>

#include "terminal/vt_port.h"
#include "terminal/vt_terminal.h"
#include "win/console_api.h"
#include "win/console_keys.h"

namespace zentharo {

// The key loop's port on a Windows console: the screen written with VT processing on, keys read
// as console input records (or from a pipe or a file on standard input), a resize record and the
// control handler's Ctrl+C and Ctrl+Break waking the loop. Taking it sets the console's modes and
// code page and claims the restore record; destroying it gives them back.
class ConsolePort : public VtPort {
 public:
  // Null, with `error` set to a one-line reason, when the output is not a console, the console
  // has no VT processing (before Windows 10) or is already taken. The keys are the console's
  // input records, or the stream on standard input when that is not the console.
  static std::unique_ptr<ConsolePort> Take(ConsoleApi& api, std::string& error);
  ~ConsolePort() override;
  ConsolePort(const ConsolePort&) = delete;
  ConsolePort& operator=(const ConsolePort&) = delete;

  // The output code page is UTF-8 (else the boxes are drawn in ASCII).
  bool Utf8() const { return utf8_; }

  Read ReadInput(std::span<std::uint8_t> buffer, int timeout) override;
  Wake TakeWake() override;
  void Write(std::string_view bytes) override;
  Size WindowSize() override;
  void DiscardInput() override;
  void Sleep(std::chrono::milliseconds duration) override;
  void PrepareRestore(std::string_view bytes) override;

 private:
  ConsolePort(ConsoleApi& api, bool keysFromConsole, bool utf8);
  // Reads the records there: key bytes into `buffer` (when the keys are the console's), a resize
  // noted in `read`.
  void TakeEvents(std::span<std::uint8_t> buffer, Read& read);
  // A break from the control handler, as the break key's byte; true when there was one.
  bool TakeBreak(std::span<std::uint8_t> buffer, Read& read);
  // The bytes or the end of the stream, when the keys come from one; true when there were either.
  bool TakeStream(std::span<std::uint8_t> buffer, Read& read);
  // How long one wait may last: up to the deadline of a read that waits `timeout` milliseconds
  // (-1: for ever), and no longer than a look at the stream when the keys come from one.
  int WaitFor(int timeout, Clock::time_point deadline);

  ConsoleApi& api_;
  bool keysFromConsole_;
  bool utf8_;
  bool resized_ = false;
  ConsoleKeys keys_;
  std::array<ConsoleEvent, 64> events_{};
};

// How a console is driven: 24-bit colour (the console takes it with VT processing), the boxes in
// UTF-8 where the code page is, the alternate screen, the cursor's habits of Windows Terminal
// (WT_SESSION set) or else of the console host, no cursor questions (a console without VT input
// would not bring the answers back as bytes), no Ctrl+Z stop.
VtSettings ConsoleSettings(bool utf8, bool windowsTerminal);

}  // namespace zentharo
