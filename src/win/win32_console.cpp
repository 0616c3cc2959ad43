#include "win/win32_console.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "win/console_restore.h"

namespace zentharo {

static_assert(console::ProcessedInput == ENABLE_PROCESSED_INPUT);
static_assert(console::LineInput == ENABLE_LINE_INPUT);
static_assert(console::EchoInput == ENABLE_ECHO_INPUT);
static_assert(console::WindowInput == ENABLE_WINDOW_INPUT);
static_assert(console::MouseInput == ENABLE_MOUSE_INPUT);
static_assert(console::InsertMode == ENABLE_INSERT_MODE);
static_assert(console::QuickEditMode == ENABLE_QUICK_EDIT_MODE);
static_assert(console::ExtendedFlags == ENABLE_EXTENDED_FLAGS);
static_assert(console::VirtualTerminalInput == ENABLE_VIRTUAL_TERMINAL_INPUT);
static_assert(console::ProcessedOutput == ENABLE_PROCESSED_OUTPUT);
static_assert(console::WrapAtEolOutput == ENABLE_WRAP_AT_EOL_OUTPUT);
static_assert(console::VirtualTerminalProcessing == ENABLE_VIRTUAL_TERMINAL_PROCESSING);
static_assert(console::DisableNewlineAutoReturn == DISABLE_NEWLINE_AUTO_RETURN);
static_assert(console::RightAltPressed == RIGHT_ALT_PRESSED);
static_assert(console::LeftAltPressed == LEFT_ALT_PRESSED);
static_assert(console::RightCtrlPressed == RIGHT_CTRL_PRESSED);
static_assert(console::LeftCtrlPressed == LEFT_CTRL_PRESSED);
static_assert(console::ShiftPressed == SHIFT_PRESSED);
static_assert(console::Utf8CodePage == CP_UTF8);

namespace {

// What the control handler, on the thread Windows runs it on, shares with the key loop: the
// event that wakes the loop's wait and whether a break came. Set while a Win32Console lives. With
// the restore record (console_restore.cpp) it is the port's one global, as the wake-up descriptor
// is the POSIX signal handlers': a handler has no other way to reach the loop.
struct ControlFlags {
  HANDLE Wake = nullptr;
  std::atomic<bool> Break{false};
};

ControlFlags Control;

BOOL WINAPI OnControl(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    Control.Break.store(true);
    SetEvent(Control.Wake);
    return TRUE;
  }
  // Close, logoff, shutdown: Windows ends the process once this returns (or its grace period has
  // passed), so the console is given back here.
  RestoreConsole();
  return FALSE;
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* /*exception*/) {
  RestoreConsole();
  return EXCEPTION_CONTINUE_SEARCH;
}

// An exception that escapes, or a broken noexcept: the console first, then the usual end.
[[noreturn]] void OnTerminate() {
  RestoreConsole();
  std::abort();
}

// Keys from a pipe or a file are read by a thread of their own, as neither can be waited on (and
// an anonymous pipe cannot always be peeked at: wine cannot peek at one made outside it). The
// thread blocks in ReadFile until the stream ends; it is left to end with the process, and the
// bytes it has read are shared, so they outlive the console when it does.
void ReadInBackground(HANDLE stream, const std::shared_ptr<Win32Console::StreamBytes>& shared) {
  std::thread([stream, shared] {
    std::array<char, 4096> chunk{};
    for (;;) {
      DWORD got = 0;
      const BOOL read = ReadFile(stream, chunk.data(), chunk.size(), &got, nullptr);
      const std::lock_guard<std::mutex> lock(shared->Lock);
      if (read == 0 || got == 0) {
        shared->Ended = true;
        return;
      }
      shared->Bytes.append(chunk.data(), got);
    }
  }).detach();
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

Win32Console::Win32Console()
    : output_(GetStdHandle(STD_OUTPUT_HANDLE)),
      input_(GetStdHandle(STD_INPUT_HANDLE)),
      ownInput_(false),
      keysFromConsole_(IsConsole(input_)) {
  if (!keysFromConsole_) {
    HANDLE const stream = input_;
    if (stream != nullptr && stream != INVALID_HANDLE_VALUE) {
      stream_ = std::make_shared<StreamBytes>();
      ReadInBackground(stream, stream_);
    }
    input_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ownInput_ = input_ != INVALID_HANDLE_VALUE;
    if (!ownInput_) input_ = nullptr;
  }
  Control.Wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  Control.Break.store(false);
  SetConsoleCtrlHandler(OnControl, TRUE);
  SetUnhandledExceptionFilter(OnCrash);
  previousTerminate_ = std::set_terminate(OnTerminate);
}

Win32Console::~Win32Console() {
  std::set_terminate(previousTerminate_);
  SetUnhandledExceptionFilter(nullptr);
  SetConsoleCtrlHandler(OnControl, FALSE);
  CloseHandle(Control.Wake);
  Control.Wake = nullptr;
  if (ownInput_) CloseHandle(input_);
}

bool Win32Console::GetMode(Side side, std::uint32_t& mode) {
  HANDLE handle = side == Side::Input ? input_ : output_;
  DWORD got = 0;
  if (handle == nullptr || GetConsoleMode(handle, &got) == 0) return false;
  mode = got;
  return true;
}

bool Win32Console::SetMode(Side side, std::uint32_t mode) {
  HANDLE handle = side == Side::Input ? input_ : output_;
  return handle != nullptr && SetConsoleMode(handle, mode) != 0;
}

unsigned Win32Console::OutputCodePage() {
  return GetConsoleOutputCP();
}

bool Win32Console::SetOutputCodePage(unsigned codePage) {
  return SetConsoleOutputCP(codePage) != 0;
}

void Win32Console::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
    if (WriteFile(output_, bytes.data(), size, &written, nullptr) == 0 || written == 0) return;
    bytes.remove_prefix(written);
  }
}

ConsoleApi::Size Win32Console::WindowSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) == 0) return {};
  return Size{info.srWindow.Bottom - info.srWindow.Top + 1,
              info.srWindow.Right - info.srWindow.Left + 1};
}

ConsoleApi::Ready Win32Console::Wait(int timeout) {
  std::array<HANDLE, 2> handles{Control.Wake, input_};
  const DWORD count = input_ != nullptr ? 2 : 1;
  const DWORD waited = WaitForMultipleObjects(count, handles.data(), FALSE,
                                              timeout < 0 ? INFINITE : static_cast<DWORD>(timeout));
  if (waited == WAIT_OBJECT_0) return Ready::Woken;
  if (waited == WAIT_OBJECT_0 + 1) return Ready::Input;
  if (waited == WAIT_TIMEOUT) return Ready::Nothing;
  return Ready::Closed;
}

std::size_t Win32Console::ReadEvents(std::span<ConsoleEvent> events) {
  DWORD there = 0;
  if (input_ == nullptr || GetNumberOfConsoleInputEvents(input_, &there) == 0 || there == 0) {
    return 0;
  }
  std::array<INPUT_RECORD, 64> records{};
  const auto most = static_cast<DWORD>(
      std::min({events.size(), records.size(), static_cast<std::size_t>(there)}));
  DWORD read = 0;
  if (ReadConsoleInputW(input_, records.data(), most, &read) == 0) return 0;
  for (DWORD i = 0; i < read; ++i) {
    const INPUT_RECORD& record = records[i];
    ConsoleEvent& event = events[i];
    event = ConsoleEvent{};
    if (record.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      event.Type = ConsoleEvent::Kind::Key;
      event.KeyDown = key.bKeyDown != 0;
      event.Repeat = key.wRepeatCount;
      event.VirtualKey = key.wVirtualKeyCode;
      event.Character = static_cast<char16_t>(key.uChar.UnicodeChar);
      event.KeyState = key.dwControlKeyState;
    } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      event.Type = ConsoleEvent::Kind::Resize;
    }
  }
  return read;
}

void Win32Console::FlushInput() {
  if (input_ != nullptr) FlushConsoleInputBuffer(input_);
}

ConsoleApi::StreamRead Win32Console::ReadStream(std::span<std::uint8_t> buffer) {
  if (!stream_) return StreamRead{0, true};
  const std::lock_guard<std::mutex> lock(stream_->Lock);
  const std::size_t count = std::min(buffer.size(), stream_->Bytes.size());
  std::copy_n(stream_->Bytes.begin(), count, buffer.begin());
  stream_->Bytes.erase(0, count);
  return StreamRead{count, count == 0 && stream_->Ended};
}

bool Win32Console::TakeBreak() {
  return Control.Break.exchange(false);
}

}  // namespace zentharo
