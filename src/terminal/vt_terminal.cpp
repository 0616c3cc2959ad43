#include "terminal/vt_terminal.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "terminal/colours.h"
#include "terminal/cursor_replies.h"
#include "terminal/size_notice.h"

namespace zentharo {

namespace {

// Autowrap off, and the scrolling region and origin mode at their defaults, since the renderer
// addresses the whole screen from its top-left corner.
constexpr std::string_view ScreenModes = "\x1b[?7l\x1b[r\x1b[?6l";
// Once at the start and again after each resume, on a terminal with an alternate screen: the
// alternate screen (the cursor saved with it), and alternate scrolling saved and turned off, since
// it would make the mouse wheel send Up and Down keys.
constexpr std::string_view EnterAlternate = "\x1b[?1049h\x1b[?1007s\x1b[?1007l";
// Then the keyboard as the decoder reads it: kitty's keyboard protocol off for this screen (flags
// 0 pushed, to be popped on the way out, which gives back exactly what the screen had, as kitty
// keeps the flags per screen) and xterm's modifyOtherKeys off.
constexpr std::string_view PlainKeyboard = "\x1b[>0u\x1b[>4m";
constexpr std::string_view PopKeyboard = "\x1b[<u";
// Then, as an earlier program may have left them: insert mode off, G0 and G1 the ASCII set with
// G0 shifted in, default attributes, normal (not reverse) video, and no mouse or focus reports.
constexpr std::string_view ResetModes =
    "\x1b[4l\x1b(B\x1b)B\x0f\x1b[0m\x1b[?5l"
    "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l\x1b[?1004l";
// What the terminal gets back on every way out: default colours and the cursor shown, then the
// terminal's own cursor shape and autowrap on.
constexpr std::string_view ShowCursor = "\x1b[0m\x1b[?25h";
constexpr std::string_view AutowrapOn = "\x1b[?7h";
// Then the terminal's own cursor colour (what it answered, else what it takes for its own),
constexpr std::string_view SetCursorColour = "\x1b]12;";
constexpr std::string_view RestoreCursorColour = "\x1b]112\x1b\\";
constexpr std::string_view StringEnd = "\x1b\\";
// then the screen cleared in the default colours with the cursor at its top left, which is all that
// shows where the terminal ignores the switch to the alternate screen (GNU screen by default, the
// Linux console), and nothing of which shows where it does not,
constexpr std::string_view ClearScreen = "\x1b[H\x1b[2J";
// and the keyboard flags of the program's screen popped, alternate scrolling as it was, and the
// user's screen with its cursor back.
constexpr std::string_view LeaveAlternate = "\x1b[?1007r\x1b[?1049l";
// What the terminal is asked at the start: its cursor colour, its cursor style (DECRQSS for
// DECSCUSR), and then its primary device attributes, which every terminal answers, so that their
// reply shows that the others have come or will not.
constexpr std::string_view AskCursorColour = "\x1b]12;?\x1b\\";
constexpr std::string_view AskCursorStyle = "\x1bP$q q\x1b\\";
constexpr std::string_view AskAttributes = "\x1b[c";
// How long the replies are waited for; keys typed meanwhile are kept.
constexpr std::chrono::milliseconds ReplyWait{200};
// Asks an xterm-like terminal to resize its window to the console's size.
constexpr std::string_view ResizeRequest = "\x1b[8;25;80t";

constexpr std::uint8_t SuspendKey = 26;  // Ctrl+Z

// Whether the cursor is given colours: where the terminal takes them and its own colour can be
// given back, by OSC 112 or as it answered.
bool GivesCursorColours(const TerminalHabits& habits, std::string_view answered) {
  return habits.CursorColour && (habits.ResetsCursorColour || !answered.empty());
}

}  // namespace

VtTerminal::VtTerminal(VtPort& port, const VtSettings& settings)
    : port_(port),
      settings_(settings),
      renderer_(settings.Render),
      decoder_(settings.Render.Utf8),
      policy_([&port] { return port.Now(); }),
      escape_([&port] { return port.Now(); }, settings.EscapeDelay),
      asked_(!settings.AskCursor || !settings.Habits.Asked),
      cursorColours_(GivesCursorColours(settings.Habits, {})) {
  UpdateSize();
  Repaint();
}

VtTerminal::~VtTerminal() {
  // Out of memory, the last frame may not be drawn; the platform's restore still runs.
  try {
    Flush();
  } catch (const std::bad_alloc&) {  // NOLINT(bugprone-empty-catch)
  }
}

// What the terminal shows is unknown: clear and paint everything at the next flush.
void VtTerminal::Repaint() {
  renderer_.Invalidate();
  cursorColour_ = -1;
  policy_.ScreenLost();
}

void VtTerminal::UpdateSize() {
  const VtPort::Size size = port_.WindowSize();
  if (size.Rows > 0 && size.Columns > 0) {
    rows_ = size.Rows;
    columns_ = size.Columns;
    policy_.SetSmall(TooSmall(rows_, columns_));
  } else {
    policy_.SetSmall(false);  // a terminal that does not tell its size is taken to be large enough
  }
  PrepareRestore();
}

void VtTerminal::PrepareRestore() {
  std::string bytes(ShowCursor);
  if (answeredStyle_) {
    bytes += "\x1b[" + std::to_string(*answeredStyle_) + " q";
  } else {
    bytes += settings_.Habits.CursorShapeReset;
  }
  bytes += AutowrapOn;
  if (cursorColours_ && !answeredColour_.empty()) {
    bytes += SetCursorColour;
    bytes += answeredColour_;
    bytes += StringEnd;
  } else if (cursorColours_) {
    bytes += RestoreCursorColour;
  }
  bytes += ClearScreen;
  bytes += PopKeyboard;
  if (settings_.AlternateScreen) bytes += LeaveAlternate;
  bytes += resizeBack_;
  port_.PrepareRestore(bytes);
}

// Asks for the terminal's cursor colour and style and waits for the replies, until the device
// attributes come or the wait ends; keys typed meanwhile wait in the decoder. What was answered
// decides whether the cursor is given colours (a terminal that gives its own back neither at
// OSC 112 nor from an answer is given none) and what the restore gives back.
void VtTerminal::AskCursor() {
  asked_ = true;
  std::string questions;
  if (settings_.Habits.CursorColour && settings_.Habits.TellsCursorColour) {
    questions += AskCursorColour;
  }
  questions += AskCursorStyle;
  questions += AskAttributes;
  port_.Write(questions);
  const VtPort::Clock::time_point end = port_.Now() + ReplyWait;
  while (!decoder_.AttributesReplied() && !ended_) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - port_.Now());
    if (left.count() <= 0) break;
    const VtPort::Read read = port_.ReadInput(in_, static_cast<int>(left.count()));
    if (read.Woken) TakeWake();
    Take(read);
  }
  if (const auto colour = AnsweredCursorColour(decoder_.CursorColourReply())) {
    answeredColour_ = *colour;
  }
  answeredStyle_ = AnsweredCursorStyle(decoder_.CursorStyleReply());
  cursorColours_ = GivesCursorColours(settings_.Habits, answeredColour_);
  PrepareRestore();
}

// The terminal's cursor in the foreground colour of the cell it stands in, as a PC draws it (or
// as the terminal's habits have the insert-mode block); in the PC palette's own colour whatever
// the colour mode, since a terminal takes any colour here.
void VtTerminal::AppendCursorColour() {
  if (!cursorColours_) return;
  const int column = std::min(wanted_.CursorColumn, Frame::Columns);
  const int colour = CursorColourIn(settings_.Habits, wanted_.Cursor,
                                    wanted_.At(wanted_.CursorRow, column).Attribute);
  if (colour == cursorColour_) return;
  cursorColour_ = colour;
  const Rgb rgb = PcColour(colour);
  std::array<char, 32> bytes{};
  std::snprintf(bytes.data(), bytes.size(), "\x1b]12;rgb:%02x/%02x/%02x\x1b\\", rgb.Red, rgb.Green,
                rgb.Blue);
  out_ += bytes.data();
}

// Centred in a larger window; in one of 24 rows, with a row folded away. A terminal that does
// not tell its size shows the console at its top left.
void VtTerminal::Place() {
  if (rows_ <= 0 || columns_ <= 0) {
    renderer_.Place(Placement{});
    return;
  }
  if (rows_ < Frame::Rows) {
    folded_ = FoldedRow(wanted_, placed_ ? shown_ : wanted_, folded_);
  } else {
    folded_ = 0;
  }
  renderer_.Place(PlaceConsole(rows_, columns_, folded_));
  shown_ = wanted_;
  placed_ = true;
}

void VtTerminal::TakeWake() {
  const VtPort::Wake wake = port_.TakeWake();
  if (wake.Resumed) {
    Resume();
  } else if (wake.Resized) {
    UpdateSize();
    Repaint();
  }
}

// Continued after a stop: the terminal taken again with the screen modes of a run, and, as its
// size may have changed meanwhile, painted anew. What was typed while the program was stopped
// was meant for the shell (an `fg` typed ahead), not for the answer.
void VtTerminal::Resume() {
  port_.Resume();
  DiscardTypeAhead();
  entered_ = false;
  UpdateSize();
  Repaint();
}

void VtTerminal::Flush() {
  const FlushPolicy::Plan plan = policy_.Take();
  out_.clear();
  if (!entered_) {
    if (settings_.AlternateScreen) out_ += EnterAlternate;
    out_ += PlainKeyboard;
    out_ += ResetModes;
  }
  entered_ = true;
  if (!asked_) {
    port_.Write(out_);
    out_.clear();
    AskCursor();
  }
  if (plan.Notice) {
    out_ += ScreenModes;
    out_ += SizeNoticeBytes(rows_, columns_, settings_.Render.Colours);
    renderer_.Invalidate();  // the renderer's idea of the colours and cursor is gone
  }
  if (plan.Modes) out_ += ScreenModes;
  if (plan.Frame) {
    Place();
    renderer_.Render(wanted_, out_);
    AppendCursorColour();
  }
  if (plan.Bell && settings_.BellByte) out_ += '\a';
  if (!out_.empty()) port_.Write(out_);
  if (plan.Bell && !settings_.BellByte) port_.Bell();
}

void VtTerminal::Take(const VtPort::Read& read) {
  if (read.Got == VtPort::Read::Kind::Bytes) {
    decoder_.Feed(std::string_view(reinterpret_cast<const char*>(in_.data()), read.Count));
    escape_.Update(decoder_.Waiting());
    return;
  }
  if (read.Got == VtPort::Read::Kind::Nothing) return;
  // End of input or a hang-up: no key can come any more. A pending Esc still counts.
  ended_ = true;
  decoder_.Timeout();
  escape_.Update(decoder_.Waiting());
}

// Ctrl+Z: hand the terminal back, stop, and on resume take it again and repaint.
void VtTerminal::Suspend() {
  if (!port_.CanStop()) return;
  Flush();
  port_.Stop();  // returns once the process has been continued
  Resume();
}

void VtTerminal::Present(const Frame& frame) {
  wanted_ = frame;
  policy_.FramePresented();
}

void VtTerminal::Bell() {
  policy_.BellRung();
}

std::optional<Key> VtTerminal::NextKey() {
  while (const auto key = decoder_.Next()) {
    if (settings_.Suspends && key->Kind == KeyKind::Control && key->Code == SuspendKey) {
      Suspend();
      continue;
    }
    if (policy_.Small() && !anyKey_) {
      NoticeKey(*key);  // nothing typed at the notice reaches the program
      continue;
    }
    return key;
  }
  return std::nullopt;
}

void VtTerminal::NoticeKey(const Key& key) {
  if (key.Kind == KeyKind::Break) throw NoticeQuit{130};
  const bool character = key.Kind == KeyKind::Character;
  if (key.Kind == KeyKind::Escape || (character && (key.Code == 'q' || key.Code == 'Q'))) {
    throw NoticeQuit{0};
  }
  if (character && (key.Code == 'r' || key.Code == 'R')) {
    // The size to ask back for on the way out is the one before the first request.
    if (resizeBack_.empty()) {
      resizeBack_ = "\x1b[8;" + std::to_string(rows_) + ";" + std::to_string(columns_) + "t";
      PrepareRestore();
    }
    port_.Write(ResizeRequest);
  }
}

Key VtTerminal::ReadKey() {
  for (;;) {
    if (const auto key = NextKey()) return *key;
    if (ended_) return Key{KeyKind::EndOfInput, 0};

    // The first read does not wait: bytes already there (a paste, a key held down, keys typed
    // ahead) are decoded before anything is drawn, so that the screen is drawn once for all of
    // them, unless drawing has been put off for too long already.
    VtPort::Read read = port_.ReadInput(in_, 0);
    if (read.Woken) TakeWake();
    if (read.Got != VtPort::Read::Kind::Nothing && policy_.ReadKeysFirst()) {
      Take(read);
      continue;
    }
    // Bytes taken by the first read but put off are decoded after the flush, in order.
    const bool waiting = read.Got != VtPort::Read::Kind::Nothing;

    // Bring the terminal up to date; then, with nothing waiting, the second read sleeps until a
    // key or a wake-up comes. In the middle of a sequence it sleeps only until the escape
    // deadline; once that has passed, what was begun stands alone (a lone Esc is the Esc key). A
    // wake-up (a resize, a resume) does not move the deadline.
    Flush();
    if (waiting) {
      Take(read);
      continue;
    }
    read = port_.ReadInput(in_, escape_.PollTimeout());
    if (read.Woken) TakeWake();
    if (read.Got != VtPort::Read::Kind::Nothing) {
      Take(read);
    } else if (escape_.Expired()) {
      decoder_.Timeout();
      escape_.Update(decoder_.Waiting());
    }
  }
}

Key VtTerminal::ReadAnyKey() {
  anyKey_ = true;
  const Key key = ReadKey();
  anyKey_ = false;
  return key;
}

void VtTerminal::DiscardTypeAhead() {
  port_.DiscardInput();
  decoder_.Discard();
  escape_.Update(false);
}

void VtTerminal::Pause(std::chrono::milliseconds duration) {
  Flush();
  if (duration.count() > 0) port_.Sleep(duration);
}

}  // namespace zentharo
