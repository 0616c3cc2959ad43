/*
 * Plays a scripted console to the port: the front step of the queue decides what Wait answers, and
 * the matching read consumes it. Records are taken by ReadEvents, stream bytes by ReadStream and a
 * break by TakeBreak, and a step leaves the queue only when it is used up. Wait itself removes
 * nothing, so asking twice gives the same answer. The free functions at the end build the steps
 * and records that tests queue.
 */
#include "win/fake_console.h"

#include <algorithm>
#include <utility>

namespace zentharo::testing {

bool FakeConsole::GetMode(Side side, std::uint32_t& mode) {
  const auto& held = ModeOf(side);
  if (!held) return false;
  mode = *held;
  return true;
}

bool FakeConsole::SetMode(Side side, std::uint32_t mode) {
  auto& held = ModeOf(side);
  const std::uint32_t refused = side == Side::Input ? RefusedInput : RefusedOutput;
  // One refused bit rejects the whole request and the old mode stays. With 0x0008 refused, 0x000D
  // fails, and a second try with 0x0005 succeeds.
  if (!held || (mode & refused) != 0) return false;
  held = mode;
  return true;
}

bool FakeConsole::SetOutputCodePage(unsigned codePage) {
  if (RefusesUtf8 && codePage == console::Utf8CodePage) return false;
  CodePage = codePage;
  return true;
}

void FakeConsole::Ended() {
  // AtEnd is emptied before the call, so a later wait cannot run it again.
  if (AtEnd) std::exchange(AtEnd, nullptr)(Written);
}

ConsoleApi::Ready FakeConsole::Wait(int timeout) {
  if (Steps.empty()) {
    // A look that does not wait finds nothing; a wait finds the console gone.
    if (timeout == 0 || !KeysOnConsole) return Ready::Nothing;
    Ended();
    return Ready::Closed;
  }
  if (Steps.front().Break) return Ready::Woken;
  if (!Steps.front().Events.empty()) return Ready::Input;
  return Ready::Nothing;
}

std::size_t FakeConsole::ReadEvents(std::span<ConsoleEvent> events) {
  if (Steps.empty() || Steps.front().Break) return 0;
  auto& waiting = Steps.front().Events;
  const std::size_t count = std::min(events.size(), waiting.size());
  std::copy_n(waiting.begin(), count, events.begin());
  // What did not fit in the caller's span stays at the front for the next read.
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
  if (waiting.empty() && Steps.front().Stream.empty()) Steps.pop_front();
  return count;
}

ConsoleApi::StreamRead FakeConsole::ReadStream(std::span<std::uint8_t> buffer) {
  if (Steps.empty()) return StreamRead{0, true};
  auto& bytes = Steps.front().Stream;
  const std::size_t count = std::min(buffer.size(), bytes.size());
  std::copy_n(bytes.begin(), count, buffer.begin());
  bytes.erase(0, count);
  // A break at the front yields zero bytes here and must stay queued, or TakeBreak would never see
  // it.
  if (bytes.empty() && Steps.front().Events.empty() && !Steps.front().Break) Steps.pop_front();
  return StreamRead{count, false};
}

bool FakeConsole::TakeBreak() {
  if (Steps.empty() || !Steps.front().Break) return false;
  Steps.pop_front();
  return true;
}

FakeConsole::Step Records(std::vector<ConsoleEvent> events) {
  FakeConsole::Step step;
  step.Events = std::move(events);
  return step;
}

FakeConsole::Step BreakEvent() {
  FakeConsole::Step step;
  step.Break = true;
  return step;
}

FakeConsole::Step StreamBytes(std::string bytes) {
  FakeConsole::Step step;
  step.Stream = std::move(bytes);
  return step;
}

ConsoleEvent Resized() {
  ConsoleEvent event;
  event.Type = ConsoleEvent::Kind::Resize;
  return event;
}

ConsoleEvent KeyPress(std::uint16_t virtualKey, char16_t character, std::uint32_t state) {
  ConsoleEvent event;
  event.Type = ConsoleEvent::Kind::Key;
  event.KeyDown = true;
  event.VirtualKey = virtualKey;
  event.Character = character;
  event.KeyState = state;
  return event;
}

std::vector<ConsoleEvent> Typing(std::string_view text) {
  std::vector<ConsoleEvent> events;
  for (const char c : text) {
    // Letters share the key code of their capital: 'u' (117) is sent as key 85 with the character
    // still 'u'.
    const auto upper = static_cast<std::uint16_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    events.push_back(KeyPress(c == '\r' ? 0x0D : upper, static_cast<char16_t>(c)));
  }
  return events;
}

}  // namespace zentharo::testing
