#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zentharo {

// The few Windows console calls the port makes, behind a seam: the real console
// (win32_console.cpp) on Windows, a fake one in the tests on every platform. The values below
// are Windows' own (the real console checks them against <windows.h>), so the port can be built
// and tested where there is no Windows.
namespace console {

// Input modes.
inline constexpr std::uint32_t ProcessedInput = 0x0001;  // Ctrl+C is a control event, not a key
inline constexpr std::uint32_t LineInput = 0x0002;
inline constexpr std::uint32_t EchoInput = 0x0004;
inline constexpr std::uint32_t WindowInput = 0x0008;  // size changes come as input records
inline constexpr std::uint32_t MouseInput = 0x0010;
inline constexpr std::uint32_t InsertMode = 0x0020;
inline constexpr std::uint32_t QuickEditMode = 0x0040;
inline constexpr std::uint32_t ExtendedFlags = 0x0080;         // the two above are set, not kept
inline constexpr std::uint32_t VirtualTerminalInput = 0x0200;  // keys arrive as VT sequences
// Output modes.
inline constexpr std::uint32_t ProcessedOutput = 0x0001;
inline constexpr std::uint32_t WrapAtEolOutput = 0x0002;
inline constexpr std::uint32_t VirtualTerminalProcessing = 0x0004;
inline constexpr std::uint32_t DisableNewlineAutoReturn = 0x0008;
// The key state of a key record.
inline constexpr std::uint32_t RightAltPressed = 0x0001;
inline constexpr std::uint32_t LeftAltPressed = 0x0002;
inline constexpr std::uint32_t RightCtrlPressed = 0x0004;
inline constexpr std::uint32_t LeftCtrlPressed = 0x0008;
inline constexpr std::uint32_t ShiftPressed = 0x0010;
// The code page of UTF-8.
inline constexpr unsigned Utf8CodePage = 65001;

}  // namespace console

// One console input record, as far as the port reads it.
struct ConsoleEvent {
  enum class Kind : std::uint8_t { Key, Resize, Other };
  Kind Type = Kind::Other;
  bool KeyDown = false;
  std::uint16_t Repeat = 1;
  std::uint16_t VirtualKey = 0;
  char16_t Character = 0;  // a UTF-16 unit; 0 for a key without one
  std::uint32_t KeyState = 0;
};

class ConsoleApi {
 public:
  // The console's input (the keyboard) and its screen buffer.
  enum class Side : std::uint8_t { Input, Output };
  struct Size {
    int Rows = 0;  // 0: not known
    int Columns = 0;
  };
  enum class Ready : std::uint8_t { Nothing, Input, Woken, Closed };
  struct StreamRead {
    std::size_t Count = 0;
    bool Closed = false;  // the stream has ended (or cannot be read)
  };

  virtual ~ConsoleApi() = default;

  // GetConsoleMode, SetConsoleMode: false when the side is no console or refuses the mode.
  virtual bool GetMode(Side side, std::uint32_t& mode) = 0;
  virtual bool SetMode(Side side, std::uint32_t mode) = 0;
  // GetConsoleOutputCP, SetConsoleOutputCP.
  virtual unsigned OutputCodePage() = 0;
  virtual bool SetOutputCodePage(unsigned codePage) = 0;
  // All the bytes to the screen buffer.
  virtual void Write(std::string_view bytes) = 0;
  // The visible window of the screen buffer (GetConsoleScreenBufferInfo).
  virtual Size WindowSize() = 0;
  // Waits up to `timeout` milliseconds (-1: for ever) for console input records or a wake-up from
  // the control handler; Closed when there is nothing left to wait on.
  virtual Ready Wait(int timeout) = 0;
  // The records there, without waiting (ReadConsoleInputW once Wait said Input); 0 when none.
  virtual std::size_t ReadEvents(std::span<ConsoleEvent> events) = 0;
  // Throws away the records not yet read (FlushConsoleInputBuffer).
  virtual void FlushInput() = 0;
  // Keys from a pipe or a file on standard input instead of the console: the bytes there, without
  // waiting.
  virtual StreamRead ReadStream(std::span<std::uint8_t> buffer) = 0;
  // Whether Ctrl+C or Ctrl+Break came as a control event since the last call.
  virtual bool TakeBreak() = 0;
  // Standard input is the console (its records are the keys), not a pipe or a file.
  virtual bool KeysFromConsole() = 0;
};

}  // namespace zentharo
