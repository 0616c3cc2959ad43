#include "terminal/vt_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace zentharo {
namespace {

using std::chrono::milliseconds;

// A port on a clock of its own: the input is a list of bytes that arrive at given times, and a
// read that waits moves the clock on to the next arrival or to its timeout. Every call is logged.
class FakePort : public VtPort {
 public:
  struct Arrival {
    milliseconds At;
    std::string Bytes;  // empty: the input closes
    Wake Woken{};
  };

  explicit FakePort(std::vector<Arrival> arrivals) : arrivals_(arrivals.begin(), arrivals.end()) {}

  Read ReadInput(std::span<std::uint8_t> buffer, int timeout) override {
    log.push_back("read " + std::to_string(timeout) + " at " + std::to_string(now_.count()));
    if (arrivals_.empty()) {
      if (timeout < 0) ADD_FAILURE() << "a read that would wait for ever";
      now_ += milliseconds(timeout > 0 ? timeout : 0);
      return Read{timeout < 0 ? Read::Kind::Closed : Read::Kind::Nothing};
    }
    const Arrival next = arrivals_.front();
    if (next.At > now_) {
      if (timeout == 0) return {};
      if (timeout > 0 && next.At > now_ + milliseconds(timeout)) {
        now_ += milliseconds(timeout);
        return {};
      }
      now_ = next.At;
    }
    arrivals_.pop_front();
    woken_ = next.Woken;
    Read read;
    read.Woken = next.Woken.Resized || next.Woken.Resumed;
    if (next.Bytes.empty()) {
      read.Got = read.Woken ? Read::Kind::Nothing : Read::Kind::Closed;
      return read;
    }
    read.Got = Read::Kind::Bytes;
    read.Count = next.Bytes.size();
    std::memcpy(buffer.data(), next.Bytes.data(), next.Bytes.size());
    return read;
  }
  Wake TakeWake() override { return std::exchange(woken_, Wake{}); }
  void Write(std::string_view bytes) override {
    log.push_back("write at " + std::to_string(now_.count()));
    written += bytes;
  }
  Size WindowSize() override { return size; }
  void DiscardInput() override { log.emplace_back("discard"); }
  bool CanStop() override { return true; }
  void Stop() override { log.emplace_back("stop"); }
  void Resume() override { log.emplace_back("resume"); }
  void Sleep(milliseconds duration) override { now_ += duration; }
  Clock::time_point Now() override { return Clock::time_point(now_); }
  void PrepareRestore(std::string_view bytes) override { restore = bytes; }
  void Bell() override { log.emplace_back("bell"); }

  std::vector<std::string> log;
  std::string written;
  std::string restore;
  Size size{25, 80};
  milliseconds Elapsed() const { return now_; }

 private:
  std::deque<Arrival> arrivals_;
  milliseconds now_{0};
  Wake woken_{};
};

VtSettings Settings() {
  VtSettings settings;
  settings.EscapeDelay = milliseconds(100);
  settings.AlternateScreen = true;
  return settings;
}

Key Char(char c) {
  return Key{KeyKind::Character, static_cast<std::uint8_t>(c)};
}

std::vector<Key> Keys(VtTerminal& terminal, int count) {
  std::vector<Key> keys(static_cast<std::size_t>(count));
  for (Key& key : keys) key = terminal.ReadKey();
  return keys;
}

// How the escape deadline splits what follows an Esc: within it a sequence, after it keys alone.
TEST(VtTerminal, EscapeDeadlineTellsAnEscFromASequence) {
  struct Case {
    const char* Name;
    std::vector<FakePort::Arrival> Arrivals;
    std::vector<Key> Expected;
  };
  const std::vector<Case> cases{
      {"lone Esc",
       {{milliseconds(0), "\x1b"}, {milliseconds(500), ""}},
       {{KeyKind::Escape}, {KeyKind::EndOfInput}}},
      {"sequence split 50 ms",
       {{milliseconds(0), "\x1b"}, {milliseconds(50), "[A"}, {milliseconds(500), ""}},
       {{KeyKind::Up}, {KeyKind::EndOfInput}}},
      {"sequence split 150 ms",
       {{milliseconds(0), "\x1b"}, {milliseconds(150), "[A"}, {milliseconds(500), ""}},
       {{KeyKind::Escape}, Char('['), Char('A'), {KeyKind::EndOfInput}}},
  };
  for (const Case& c : cases) {
    FakePort port(c.Arrivals);
    VtTerminal terminal(port, Settings());
    EXPECT_EQ(Keys(terminal, static_cast<int>(c.Expected.size())), c.Expected) << c.Name;
  }
  // The lone Esc is taken when the deadline passes, not before and not at the next key.
  FakePort port({{milliseconds(0), "\x1b"}, {milliseconds(400), "x"}});
  VtTerminal terminal(port, Settings());
  EXPECT_EQ(terminal.ReadKey(), Key{KeyKind::Escape});
  EXPECT_EQ(port.Elapsed(), milliseconds(100));
}

TEST(VtTerminal, DrawsBeforeItWaitsAndOnceForKeysTypedAhead) {
  FakePort port({{milliseconds(0), "123"}, {milliseconds(300), "4"}});
  VtTerminal terminal(port, Settings());
  Frame frame;
  frame.At(1, 1).Code = 'A';
  terminal.Present(frame);
  EXPECT_EQ(Keys(terminal, 3), (std::vector<Key>{Char('1'), Char('2'), Char('3')}));
  EXPECT_TRUE(port.written.empty()) << "keys already typed are taken before anything is drawn";
  EXPECT_EQ(terminal.ReadKey(), Char('4'));
  // The first paint enters the alternate screen and draws the frame, before the read that waits.
  ASSERT_GE(port.log.size(), 2U);
  EXPECT_EQ(port.log[port.log.size() - 2], "write at 0");
  EXPECT_EQ(port.log.back(), "read -1 at 0");
  EXPECT_EQ(port.written.rfind("\x1b[?1049h", 0), 0U);
  EXPECT_NE(port.written.find('A'), std::string::npos);
}

TEST(VtTerminal, TheSizeNoticeTakesEveryKeyAndQuits) {
  struct Case {
    const char* Bytes;
    int Status;
  };
  for (const Case& c : {Case{"xq", 0}, Case{"x\x1b", 0}, Case{"x\x03", 130}}) {
    FakePort port({{milliseconds(10), c.Bytes}, {milliseconds(500), ""}});
    port.size = {23, 80};
    VtTerminal terminal(port, Settings());
    try {
      terminal.ReadKey();
      ADD_FAILURE() << "a key reached the program through the notice: " << c.Bytes;
    } catch (const NoticeQuit& quit) {
      EXPECT_EQ(quit.Status, c.Status) << c.Bytes;
    }
    EXPECT_NE(port.written.find("80x25"), std::string::npos) << port.written;
  }
}

TEST(VtTerminal, AResizeToTooSmallShowsTheNotice) {
  FakePort port({{milliseconds(10), "", {true, false}}, {milliseconds(20), "q"}});
  VtTerminal terminal(port, Settings());
  port.size = {23, 80};
  EXPECT_THROW(terminal.ReadKey(), NoticeQuit);
  EXPECT_NE(port.written.find("80x25"), std::string::npos);
}

// Ctrl+Z stops; once continued, what was typed meanwhile is thrown away (the "4" that came with
// the Ctrl+Z, and what the terminal holds), and the next key is read.
TEST(VtTerminal, CtrlZStopsAndRepaintsOrIsAKeyWhereThePlatformHasNoStop) {
  FakePort port({{milliseconds(0),
                  "\x1a"
                  "4"},
                 {milliseconds(10), "5"},
                 {milliseconds(500), ""}});
  VtTerminal terminal(port, Settings());
  EXPECT_EQ(terminal.ReadKey(), Char('5'));
  const auto stop = std::find(port.log.begin(), port.log.end(), "stop");
  ASSERT_NE(stop, port.log.end());
  EXPECT_EQ(*(stop + 1), "resume");
  EXPECT_EQ(*(stop + 2), "discard");
  terminal.Flush();
  EXPECT_EQ(port.written.find("\x1b[?1049h"), 0U);
  EXPECT_NE(port.written.rfind("\x1b[?1049h"), 0U) << "the alternate screen entered again";

  VtSettings page = Settings();
  page.Suspends = false;
  FakePort pagePort({{milliseconds(0), "\x1a"}, {milliseconds(500), ""}});
  VtTerminal pageTerminal(pagePort, page);
  EXPECT_EQ(pageTerminal.ReadKey(), (Key{KeyKind::Control, 26}));
}

TEST(VtTerminal, TheBellFollowsTheFrameAsABellByteOrThroughThePort) {
  for (const bool byte : {true, false}) {
    VtSettings settings = Settings();
    settings.BellByte = byte;
    FakePort port({{milliseconds(0), ""}});
    VtTerminal terminal(port, settings);
    terminal.Present(Frame{});
    terminal.Bell();
    terminal.Flush();
    EXPECT_EQ(port.written.back() == '\a', byte);
    EXPECT_EQ(port.log.back() == "bell", !byte);
  }
}

TEST(VtTerminal, EndOfInputIsForEverAndTheRestoreBytesAreReady) {
  FakePort port({{milliseconds(0), ""}});
  VtTerminal terminal(port, Settings());
  EXPECT_EQ(Keys(terminal, 2), (std::vector<Key>{{KeyKind::EndOfInput}, {KeyKind::EndOfInput}}));
  EXPECT_NE(port.restore.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(port.restore.find("\x1b[?7h"), std::string::npos);
}

}  // namespace
}  // namespace zentharo
