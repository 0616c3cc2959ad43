#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win/console_api.h"

namespace zentharo::testing {

// A console that exists only in memory, for the Windows port's tests on any platform: its modes
// and code page as the port left them, every byte written, and the input it is given as a queue
// of steps (records, a break, bytes on a stream, the end) that the port's reads take in order.
class FakeConsole final : public ConsoleApi {
 public:
  struct Step {
    std::vector<ConsoleEvent> Events;  // records on the console's input
    bool Break = false;                // the control handler saw Ctrl+C or Ctrl+Break
    std::string Stream;                // bytes on standard input, when it is not the console
  };

  // The modes a console starts with; nullopt: that side is not a console.
  std::optional<std::uint32_t> OutputMode = 0x0003;  // processed output, wrap at the end of line
  std::optional<std::uint32_t> InputMode = 0x01F7;   // the console host's usual input modes
  unsigned CodePage = 437;
  // What this console refuses: these output or input mode bits, the UTF-8 code page.
  std::uint32_t RefusedOutput = 0;
  std::uint32_t RefusedInput = 0;
  bool RefusesUtf8 = false;
  bool KeysOnConsole = true;  // false: the keys come from a pipe or a file
  Size Window{25, 80};
  std::deque<Step> Steps;  // once empty, the input has ended
  std::string Written;
  // Called once, with what was written so far, when the port first waits (with a timeout) on
  // the console's ended input: the loop has drawn everything before it waited.
  std::function<void(const std::string&)> AtEnd;

  bool GetMode(Side side, std::uint32_t& mode) override;
  bool SetMode(Side side, std::uint32_t mode) override;
  unsigned OutputCodePage() override { return CodePage; }
  bool SetOutputCodePage(unsigned codePage) override;
  void Write(std::string_view bytes) override { Written.append(bytes); }
  Size WindowSize() override { return Window; }
  Ready Wait(int timeout) override;
  std::size_t ReadEvents(std::span<ConsoleEvent> events) override;
  void FlushInput() override { ++Flushes; }
  StreamRead ReadStream(std::span<std::uint8_t> buffer) override;
  bool TakeBreak() override;
  bool KeysFromConsole() override { return KeysOnConsole; }

  int Flushes = 0;

 private:
  // The input has ended: tells AtEnd, the first time.
  void Ended();
  std::optional<std::uint32_t>& ModeOf(Side side) {
    return side == Side::Input ? InputMode : OutputMode;
  }
};

// The steps of the input.
FakeConsole::Step Records(std::vector<ConsoleEvent> events);
FakeConsole::Step BreakEvent();
FakeConsole::Step StreamBytes(std::string bytes);
// A key press as the console reports it.
ConsoleEvent KeyPress(std::uint16_t virtualKey, char16_t character, std::uint32_t state = 0);
// Typed text, one press per character (ASCII).
std::vector<ConsoleEvent> Typing(std::string_view text);
// A window size record.
ConsoleEvent Resized();

}  // namespace zentharo::testing
