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
  // On the program's screen, each time, kitty's keyboard protocol flags 0 are pushed and
  // modifyOtherKeys turned off; the restore, which a stop also sends, pops the flags on the
  // program's screen before leaving it.
  const std::string_view plainKeyboard = "\x1b[?1049h\x1b[?1007s\x1b[?1007l\x1b[>0u\x1b[>4m";
  EXPECT_EQ(port.written.find(plainKeyboard), 0U);
  EXPECT_EQ(port.written.rfind(plainKeyboard), port.written.rfind("\x1b[?1049h"));
  EXPECT_NE(port.restore.find("\x1b[<u\x1b[?1007r\x1b[?1049l"), std::string::npos);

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

VtSettings Asking(TerminalFamily family) {
  VtSettings settings = Settings();
  settings.Habits = HabitsOf(family);
  settings.AskCursor = true;
  return settings;
}

bool Holds(std::string_view bytes, std::string_view part) {
  return bytes.find(part) != std::string_view::npos;
}

constexpr std::string_view Questions = "\x1b]12;?\x1b\\\x1bP$q q\x1b\\\x1b[c";
constexpr std::string_view Attributes = "\x1b[?1;2c";
constexpr std::string_view ResetColour = "\x1b]112\x1b\\";

// At the start the terminal is asked for its cursor colour and style, with the device attributes
// after them; the wait ends with the attributes' reply, keeps what is typed meanwhile, and what
// was answered is what the terminal gets back on the way out.
TEST(VtTerminal, TheCursorAnsweredIsTheCursorGivenBack) {
  FakePort port({{milliseconds(5),
                  "\x1b]12;rgb:aaaa/bbbb/cccc\x1b\\\x1bP1$r2 q\x1b\\"
                  "7"},
                 {milliseconds(8), std::string(Attributes) + "8"},
                 {milliseconds(500), ""}});
  VtTerminal terminal(port, Asking(TerminalFamily::Other));
  terminal.Present(Frame{});
  EXPECT_EQ(Keys(terminal, 2), (std::vector<Key>{Char('7'), Char('8')}));
  ASSERT_TRUE(Holds(port.written, Questions)) << port.written;
  EXPECT_LT(port.written.find("\x1b[?1049h"), port.written.find(Questions))
      << "asked on the program's screen, where a terminal that shows the questions shows them";
  const auto firstScreen = std::find(port.log.begin(), port.log.end(), "write at 8");
  EXPECT_NE(firstScreen, port.log.end()) << "the screen is drawn as soon as the attributes came";
  EXPECT_TRUE(Holds(port.restore, "\x1b[?25h\x1b[2 q\x1b[?7h")) << port.restore;
  EXPECT_TRUE(Holds(port.restore, "\x1b]12;rgb:aaaa/bbbb/cccc\x1b\\")) << port.restore;
  EXPECT_FALSE(Holds(port.restore, ResetColour));
  EXPECT_FALSE(Holds(port.restore, "\x1b[0 q"));
}

// What each terminal gets when it answers nothing: the wait lasts 200 ms, and the restore is its
// own reset; a terminal that gives back no colour of its own at OSC 112 is given no colour at
// all, and one that is not asked is not kept waiting.
TEST(VtTerminal, WithoutAnswersEachTerminalGetsItsOwnReset) {
  struct Case {
    TerminalFamily Family;
    bool AskCursor;
    bool Asked;
    bool AskedColour;
    bool Coloured;  // cursor colours are sent, and OSC 112 given back
    std::string_view Shape;
  };
  const Case cases[] = {
      {TerminalFamily::Xterm, true, true, true, true, "\x1b[2 q"},
      {TerminalFamily::Vte, true, true, true, true, "\x1b[0 q"},
      {TerminalFamily::Rxvt, true, true, true, false, "\x1b[2 q"},
      {TerminalFamily::St, true, true, true, false, "\x1b[0 q"},
      {TerminalFamily::Mlterm, true, true, false, false, "\x1b[2 q"},
      {TerminalFamily::Alacritty, true, true, false, true, "\x1b[0 q"},
      {TerminalFamily::GnuScreen, true, true, false, false, "\x1b[0 q"},
      {TerminalFamily::LinuxConsole, true, false, false, false, "\x1b[0 q"},
      // keys that are not the terminal's
      {TerminalFamily::Xterm, false, false, false, true, "\x1b[2 q"},
  };
  for (const Case& c : cases) {
    VtSettings settings = Asking(c.Family);
    settings.AskCursor = c.AskCursor;
    FakePort port({{milliseconds(1000), ""}});
    VtTerminal terminal(port, settings);
    terminal.Present(Frame{});
    terminal.Flush();
    const std::string name(settings.Habits.Name);
    EXPECT_EQ(Holds(port.written, "\x1b[c"), c.Asked) << name;
    EXPECT_EQ(Holds(port.written, "\x1b]12;?"), c.AskedColour) << name;
    EXPECT_EQ(port.Elapsed(), milliseconds(c.Asked ? 200 : 0)) << name;
    EXPECT_EQ(Holds(port.written, "\x1b]12;rgb:"), c.Coloured) << name;
    EXPECT_EQ(Holds(port.restore, ResetColour), c.Coloured) << name;
    EXPECT_FALSE(Holds(port.restore, "\x1b]12;")) << name;
    EXPECT_TRUE(Holds(port.restore, std::string("\x1b[?25h") + std::string(c.Shape))) << name;
  }
}

// A terminal that ignores OSC 112 but answered its own colour takes colours, since the colour it
// answered is given back; a reply that is no colour is not taken, nor sent back.
TEST(VtTerminal, ATerminalWithoutOsc112IsColouredOnlyWhenItsColourIsKnown) {
  for (const std::string_view colour : {"rgb:ffff/ffff/ffff", "rgb:0/0/0\x1b[2J", "red"}) {
    const bool taken = colour.starts_with("rgb:f");
    FakePort port(
        {{milliseconds(2), "\x1b]12;" + std::string(colour) + "\a" + std::string(Attributes)},
         {milliseconds(1000), ""}});
    VtTerminal terminal(port, Asking(TerminalFamily::Rxvt));
    terminal.Present(Frame{});
    terminal.Flush();
    EXPECT_EQ(Holds(port.written, "\x1b]12;rgb:"), taken) << colour;
    EXPECT_EQ(Holds(port.restore, "\x1b]12;" + std::string(colour) + "\x1b\\"), taken);
    EXPECT_FALSE(Holds(port.restore, ResetColour));
  }
}

// The insert-mode block of a terminal that would draw the character under it in the cursor's
// colour is given a colour that keeps the character readable; the underline keeps the text's.
TEST(VtTerminal, TheInsertBlockIsColouredByTheTerminalsHabits) {
  for (const TerminalFamily family : {TerminalFamily::Xterm, TerminalFamily::Kitty}) {
    VtSettings settings = Asking(family);
    settings.AskCursor = false;
    FakePort port({{milliseconds(1000), ""}});
    VtTerminal terminal(port, settings);
    Frame frame;
    frame.At(1, 1) = Cell{'5', 0x1F};  // bright white on blue
    frame.Cursor = CursorShape::Underline;
    terminal.Present(frame);
    terminal.Flush();
    EXPECT_TRUE(Holds(port.written, "\x1b]12;rgb:ff/ff/ff\x1b\\"));
    frame.Cursor = CursorShape::Block;
    terminal.Present(frame);
    terminal.Flush();
    const bool contrast = family == TerminalFamily::Kitty;
    // light blue, the blue background made bright
    EXPECT_EQ(Holds(port.written, "\x1b]12;rgb:55/55/ff\x1b\\"), contrast);
  }
}

}  // namespace
}  // namespace zentharo
