#include "win/console_port.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "win/console_restore.h"

namespace zentharo {

namespace {

using Side = ConsoleApi::Side;

// While keys come from a pipe or a file, how often it is looked at (an anonymous pipe cannot be
// waited on).
constexpr int StreamPoll = 10;
constexpr std::uint8_t BreakByte = 3;  // Ctrl+C, which the decoder takes for the break key

constexpr char NotAConsole[] = "standard output is not a console";
constexpr char AlreadyTaken[] = "the console is already in use";
constexpr char NoVirtualTerminal[] =
    "the console cannot show the program: it takes no VT sequences (Windows 10 or later needed)";

// The output's modes while the program runs: VT sequences, no wrap at the last column (the
// renderer writes into column 80) and a line feed that does not return the cursor; without the
// last where the console does not know it.
bool SetOutputModes(ConsoleApi& api, std::uint32_t saved) {
  const std::uint32_t vt = (saved | console::ProcessedOutput | console::VirtualTerminalProcessing) &
                           ~console::WrapAtEolOutput;
  return api.SetMode(Side::Output, vt | console::DisableNewlineAutoReturn) ||
         api.SetMode(Side::Output, vt);
}

// The input's modes: no line editing or echo; keys from the console as records, VT input asked
// for, Ctrl+C a key; keys from elsewhere: Ctrl+C a control event. Size changes come as records
// either way; the user's quick edit and insert settings stay.
void SetInputModes(ConsoleApi& api, std::uint32_t saved, bool keysFromConsole) {
  const std::uint32_t mode = console::WindowInput | console::ExtendedFlags |
                             (saved & (console::QuickEditMode | console::InsertMode));
  if (!keysFromConsole) {
    api.SetMode(Side::Input, mode | console::ProcessedInput);
  } else if (!api.SetMode(Side::Input, mode | console::VirtualTerminalInput)) {
    api.SetMode(Side::Input, mode);
  }
}

}  // namespace

std::unique_ptr<ConsolePort> ConsolePort::Take(ConsoleApi& api, std::string& error) {
  const bool keysFromConsole = api.KeysFromConsole();
  SavedConsole saved;
  if (!api.GetMode(Side::Output, saved.OutputMode)) {
    error = NotAConsole;
    return nullptr;
  }
  if (ConsoleHeld()) {
    error = AlreadyTaken;
    return nullptr;
  }
  if (!SetOutputModes(api, saved.OutputMode)) {
    error = NoVirtualTerminal;
    return nullptr;
  }
  saved.HasInputMode = api.GetMode(Side::Input, saved.InputMode);
  if (saved.HasInputMode) SetInputModes(api, saved.InputMode, keysFromConsole);
  saved.OutputCodePage = api.OutputCodePage();
  const bool utf8 =
      saved.OutputCodePage == console::Utf8CodePage || api.SetOutputCodePage(console::Utf8CodePage);
  saved.DiscardTyped = !keysFromConsole;
  ClaimConsole(api, saved);
  return std::unique_ptr<ConsolePort>(new ConsolePort(api, keysFromConsole, utf8));
}

ConsolePort::ConsolePort(ConsoleApi& api, bool keysFromConsole, bool utf8)
    : api_(api), keysFromConsole_(keysFromConsole), utf8_(utf8) {}

ConsolePort::~ConsolePort() {
  RestoreConsole();
  ReleaseConsole();
}

void ConsolePort::TakeEvents(std::span<std::uint8_t> buffer, Read& read) {
  // At most as many records as can give their bytes, so none is lost.
  const std::size_t most =
      std::clamp<std::size_t>(buffer.size() / ConsoleKeys::MostBytes, 1, events_.size());
  const std::size_t count = api_.ReadEvents(std::span(events_).first(most));
  for (const ConsoleEvent& event : std::span(events_).first(count)) {
    if (event.Type == ConsoleEvent::Kind::Resize) {
      resized_ = true;
      read.Woken = true;
    } else if (keysFromConsole_) {
      read.Count = keys_.Append(event, buffer, read.Count);
    }  // keys typed on the console while they come from elsewhere are dropped
  }
  if (read.Count > 0) read.Got = Read::Kind::Bytes;
}

bool ConsolePort::TakeBreak(std::span<std::uint8_t> buffer, Read& read) {
  if (buffer.empty() || !api_.TakeBreak()) return false;
  buffer[0] = BreakByte;
  read.Got = Read::Kind::Bytes;
  read.Count = 1;
  return true;
}

bool ConsolePort::TakeStream(std::span<std::uint8_t> buffer, Read& read) {
  if (keysFromConsole_) return false;
  const ConsoleApi::StreamRead got = api_.ReadStream(buffer);
  if (got.Count > 0) {
    read.Got = Read::Kind::Bytes;
    read.Count = got.Count;
  } else if (got.Closed) {
    read.Got = Read::Kind::Closed;
  }
  return read.Got != Read::Kind::Nothing;
}

int ConsolePort::WaitFor(int timeout, Clock::time_point deadline) {
  int wait = timeout;
  if (timeout > 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Now());
    wait = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  if (keysFromConsole_) return wait;
  return wait < 0 ? StreamPoll : std::min(wait, StreamPoll);
}

VtPort::Read ConsolePort::ReadInput(std::span<std::uint8_t> buffer, int timeout) {
  const Clock::time_point deadline = Now() + std::chrono::milliseconds(std::max(timeout, 0));
  for (;;) {
    Read read;
    if (TakeBreak(buffer, read) || TakeStream(buffer, read)) return read;
    const ConsoleApi::Ready ready = api_.Wait(WaitFor(timeout, deadline));
    if (ready == ConsoleApi::Ready::Closed) {
      read.Got = Read::Kind::Closed;  // the console is gone
      return read;
    }
    if (ready == ConsoleApi::Ready::Input) TakeEvents(buffer, read);
    // Records that bring no key (a release, a focus change) wait on.
    if (read.Got != Read::Kind::Nothing || read.Woken) return read;
    if (timeout == 0 || (timeout > 0 && Now() >= deadline)) return read;
  }
}

VtPort::Wake ConsolePort::TakeWake() {
  return Wake{std::exchange(resized_, false), false};
}

void ConsolePort::Write(std::string_view bytes) {
  // Once restored (the console closing), nothing more is drawn on the user's screen.
  if (ConsoleHeld()) api_.Write(bytes);
}

VtPort::Size ConsolePort::WindowSize() {
  const ConsoleApi::Size size = api_.WindowSize();
  return Size{size.Rows, size.Columns};
}

void ConsolePort::DiscardInput() {
  if (keysFromConsole_) api_.FlushInput();
}

void ConsolePort::Sleep(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

void ConsolePort::PrepareRestore(std::string_view bytes) {
  PrepareConsoleRestore(bytes);
}

VtSettings ConsoleSettings(bool utf8, bool windowsTerminal) {
  VtSettings settings;
  settings.Render = RenderOptions{ColourMode::TrueColour, utf8};
  settings.AlternateScreen = true;
  settings.Habits =
      HabitsOf(windowsTerminal ? TerminalFamily::WindowsTerminal : TerminalFamily::Conhost);
  settings.AskCursor = false;
  settings.Suspends = false;
  return settings;
}

}  // namespace zentharo
