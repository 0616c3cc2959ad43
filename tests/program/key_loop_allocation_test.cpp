// A keystroke never allocates: 10^4 keys of every kind, as the bytes a terminal sends, go through
// the real key loop (decoder, line editor, echo, renderer, presentation) over a port that
// allocates nothing, inside one answer, and not one allocation is made between the prompt and
// ENTER. What is allocated at ENTER (the answer's text) is reported, not counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "console/console.h"
#include "support/counting_allocations.h"
#include "terminal/vt_terminal.h"

namespace zentharo::key_loop_allocation_tests {
namespace {

// The keys' bytes, one key's to a read, then ENTER; writes only counted, a clock that moves on a
// millisecond at each look. Nothing here allocates once made.
class CountingPort : public VtPort {
 public:
  explicit CountingPort(const std::vector<std::string>& keys) : keys_(keys) {}

  Read ReadInput(std::span<std::uint8_t> buffer, int timeout) override {
    now_ += std::chrono::milliseconds(1);
    // From the first read after the first paint (the screen's first paint grows the bytes to send,
    // as a change of screen may): every key from here on is typed into the same answer.
    if (written_ > 0 && atFirst_ < 0) atFirst_ = testing::AllocationsSoFar();
    if (next_ >= keys_.size()) {
      if (timeout != 0) ++idleReads_;
      return Read{};
    }
    if (next_ + 1 == keys_.size()) atLast_ = testing::AllocationsSoFar();
    const std::string& bytes = keys_[next_++];
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    return Read{Read::Kind::Bytes, bytes.size(), false};
  }
  Wake TakeWake() override { return {}; }
  void Write(std::string_view bytes) override { written_ += static_cast<long>(bytes.size()); }
  Size WindowSize() override { return Size{25, 80}; }
  void DiscardInput() override {}
  bool CanStop() override { return false; }
  void Stop() override {}
  void Resume() override {}
  void Sleep(std::chrono::milliseconds duration) override { now_ += duration; }
  Clock::time_point Now() override { return Clock::time_point(now_); }
  void PrepareRestore(std::string_view /*bytes*/) override {}

  long AtFirst() const { return atFirst_; }  // allocations when the screen had been painted
  long AtLast() const { return atLast_; }    // and when ENTER was about to be
  long Written() const { return written_; }

 private:
  const std::vector<std::string>& keys_;
  std::size_t next_ = 0;
  long atFirst_ = -1;
  long atLast_ = -1;
  long written_ = 0;
  long idleReads_ = 0;
  std::chrono::milliseconds now_{0};
};

// 10^4 keys of every kind the console reads: text (past the 255 characters an answer holds, so
// that refused keys ring the bell), UTF-8 characters, the editing keys in both cursor-key modes
// and the tmux and rxvt forms, Ctrl+letters, function keys, Tab, and Esc, which empties the
// answer (the text is typed again after it).
std::vector<std::string> Keystrokes() {
  const std::vector<std::string> kinds = {
      "7",       "x",        " ",      "\xc3\xa9", "\xe2\x95\x90", "\x1b[D",
      "\x1b[C",  "\x1bOD",   "\x1b[H", "\x1b[F",   "\x1b[1~",      "\x1b[4~",
      "\x1b[2~", "\x1b[3~",  "\x7f",   "\b",       "\x1b[1;5D",    "\x1b[1;5C",
      "\x1b[7^", "\x01",     "\x05",   "\x0b",     "\x0e",         "\x12",
      "\x1bOP",  "\x1b[24~", "\t",     "\x1b[A",   "\x1b[B",       "\x1b[P",
  };
  std::vector<std::string> keys;
  keys.reserve(10001);
  while (keys.size() < 10000) {
    for (int i = 0; i < 300 && keys.size() < 10000; ++i) keys.emplace_back(i % 7 == 0 ? "5" : "9");
    for (const std::string& kind : kinds) keys.push_back(kind);
    keys.emplace_back("\x1b");  // then a key that begins no sequence: Esc is taken at once
  }
  keys.emplace_back("42");
  keys.emplace_back("\r");
  return keys;
}

TEST(KeyLoop, AKeystrokeNeverAllocates) {
  const std::vector<std::string> keys = Keystrokes();
  CountingPort port(keys);
  VtSettings settings;
  settings.AlternateScreen = true;
  settings.Habits.CursorColour = true;
  VtTerminal terminal(port, settings);
  Console console(terminal);
  console.SetColour(15, 1);
  console.ClearScreen();
  console.MoveCursor(10, 18);
  const long before = testing::AllocationsSoFar();
  const std::string answer = console.ReadAnswer("Resistance (in ohms)= ");
  const long after = testing::AllocationsSoFar();
  ASSERT_GE(port.AtFirst(), 0);
  ASSERT_GE(port.AtLast(), 0);
  EXPECT_EQ(port.AtLast() - port.AtFirst(), 0)
      << "allocations between the first paint and ENTER, over " << keys.size() - 2 << " keys";
  EXPECT_EQ(answer, "42");
  std::printf(
      "[  figures ] %zu keys: %ld allocations up to the first paint, %ld while typing, "
      "%ld at ENTER; %ld bytes written\n",
      keys.size(), port.AtFirst() - before, port.AtLast() - port.AtFirst(), after - port.AtLast(),
      port.Written());
}

}  // namespace
}  // namespace zentharo::key_loop_allocation_tests
