#include "tty/tty_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>

#include "terminal/colours.h"
#include "tty/restore.h"
#include "tty/size_notice.h"

namespace zentharo {

namespace {

// Autowrap off, and the scrolling region and origin mode at their defaults, since the renderer
// addresses the whole screen from its top-left corner.
constexpr std::string_view ScreenModes = "\x1b[?7l\x1b[r\x1b[?6l";
// Once at the start and again after each resume, on a terminal with an alternate screen: the
// alternate screen (the cursor saved with it), and alternate scrolling saved and turned off, since
// it would make the mouse wheel send Up and Down keys.
constexpr std::string_view EnterAlternate = "\x1b[?1049h\x1b[?1007s\x1b[?1007l";
// Then, as an earlier program may have left them: insert mode off, G0 and G1 the ASCII set with
// G0 shifted in, default attributes, normal (not reverse) video, and no mouse or focus reports.
constexpr std::string_view ResetModes =
    "\x1b[4l\x1b(B\x1b)B\x0f\x1b[0m\x1b[?5l"
    "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l\x1b[?1004l";
// What the terminal gets back on every way out: default colours and the cursor shown, then the
// terminal's own cursor shape (TtyEnvironment::CursorShapeReset) and autowrap on.
constexpr std::string_view ShowCursor = "\x1b[0m\x1b[?25h";
constexpr std::string_view AutowrapOn = "\x1b[?7h";
// Then the terminal's own cursor colour,
constexpr std::string_view RestoreCursorColour = "\x1b]112\x1b\\";
// and alternate scrolling as it was and the user's screen with its cursor back,
constexpr std::string_view LeaveAlternate = "\x1b[?1007r\x1b[?1049l";
// or, without an alternate screen, a screen cleared in the default colours.
constexpr std::string_view ClearScreen = "\x1b[H\x1b[2J";
// Asks an xterm-like terminal to resize its window to the console's size.
constexpr std::string_view ResizeRequest = "\x1b[8;25;80t";
constexpr char NotATerminal[] = "standard output is not a terminal";
constexpr char AlreadyOpen[] = "the terminal is already in use";

constexpr std::size_t ReadChunk = 4096;
constexpr std::uint8_t SuspendKey = 26;  // Ctrl+Z

RenderOptions RenderOptionsFor(const TtyEnvironment& environment) {
  RenderOptions options{environment.Colours, environment.Utf8};
  options.EraseCharacters = !environment.GnuScreen;
  return options;
}

}  // namespace

TtyTerminal::TtyTerminal(const TtyEnvironment& environment, Devices devices, int device)
    : devices_(devices),
      inputIsTerminal_(device == devices.Input),
      environment_(environment),
      handlers_(wake_.WriteEnd()),
      raw_(device, devices.Output, inputIsTerminal_),
      renderer_(RenderOptionsFor(environment)),
      decoder_(environment.Utf8),
      policy_([] { return FlushPolicy::Clock::now(); }),
      escape_([] { return EscapeTimer::Clock::now(); }, environment.EscapeDelay) {
  UpdateSize();
  Repaint();
}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(std::string& error,
                                               const TtyEnvironment& environment) {
  return Open(error, environment, Devices{});
}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(std::string& error,
                                               const TtyEnvironment& environment, Devices devices) {
  if (isatty(devices.Output) != 1) {
    error = NotATerminal;
    return nullptr;
  }
  if (TerminalClaimed()) {
    error = AlreadyOpen;
    return nullptr;
  }
  // The terminal whose modes are set: the input if it is one, else the output.
  const int device = isatty(devices.Input) == 1 ? devices.Input : devices.Output;
  try {
    return std::unique_ptr<TtyTerminal>(new TtyTerminal(environment, devices, device));
  } catch (const std::system_error& failure) {
    error = failure.what();
    return nullptr;
  }
}

// The last frame is drawn first (the user sees it before the screen switches back); then raw_
// hands the terminal back.
TtyTerminal::~TtyTerminal() {
  Flush();
}

// What the terminal shows is unknown: clear and paint everything at the next flush.
void TtyTerminal::Repaint() {
  renderer_.Invalidate();
  cursorColour_ = -1;
  policy_.ScreenLost();
}

void TtyTerminal::UpdateSize() {
  winsize size{};
  if (ioctl(devices_.Output, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
    policy_.SetSmall(rows_ < Frame::Rows || columns_ < Frame::Columns);
  } else {
    policy_.SetSmall(false);  // a terminal that does not tell its size is taken to be large enough
  }
  PrepareRestore();
}

void TtyTerminal::PrepareRestore() {
  std::string bytes(ShowCursor);
  bytes += environment_.CursorShapeReset;
  bytes += AutowrapOn;
  if (environment_.CursorColour) bytes += RestoreCursorColour;
  bytes += environment_.AlternateScreen ? LeaveAlternate : ClearScreen;
  bytes += resizeBack_;
  PrepareRestoreBytes(bytes);
}

// The terminal's cursor in the foreground colour of the cell it stands in, as a PC draws it; in
// the PC palette's own colour whatever the colour mode, since a terminal takes any colour here.
void TtyTerminal::AppendCursorColour() {
  if (!environment_.CursorColour) return;
  const int column = std::min(wanted_.CursorColumn, Frame::Columns);
  const int colour = wanted_.At(wanted_.CursorRow, column).Attribute & 0x0F;
  if (colour == cursorColour_) return;
  cursorColour_ = colour;
  const Rgb rgb = PcColour(colour);
  std::array<char, 32> bytes{};
  std::snprintf(bytes.data(), bytes.size(), "\x1b]12;rgb:%02x/%02x/%02x\x1b\\", rgb.Red, rgb.Green,
                rgb.Blue);
  out_ += bytes.data();
}

void TtyTerminal::TakeWakeSignals() {
  const WakePipe::Woken woken = wake_.Take();
  if (woken.Resumed) {
    Resume();
  } else if (woken.Resized) {
    UpdateSize();
    Repaint();
  }
}

// Continued after a stop: raw mode and the screen modes of a run again, and the terminal, whose
// size may have changed meanwhile, painted anew.
void TtyTerminal::Resume() {
  raw_.Enter();
  entered_ = false;
  UpdateSize();
  Repaint();
}

// Sends in one write everything the terminal has not yet been shown, the bell after it.
void TtyTerminal::Flush() {
  const FlushPolicy::Plan plan = policy_.Take();
  out_.clear();
  if (!entered_) {
    if (environment_.AlternateScreen) out_ += EnterAlternate;
    out_ += ResetModes;
  }
  entered_ = true;
  if (plan.Notice) {
    out_ += ScreenModes;
    out_ += SizeNoticeBytes(rows_, columns_, environment_.Colours);
    renderer_.Invalidate();  // the renderer's idea of the colours and cursor is gone
  }
  if (plan.Modes) out_ += ScreenModes;
  if (plan.Frame) {
    renderer_.Render(wanted_, out_);
    AppendCursorColour();
  }
  if (plan.Bell) out_ += '\a';
  if (!out_.empty()) WriteAll(devices_.Output, out_.data(), out_.size());
}

// Waits up to the timeout (-1: for ever) for keys or a wake-up signal.
TtyTerminal::Input TtyTerminal::Poll(int timeoutMilliseconds, bool& woken) {
  std::array<pollfd, 2> ready{{{devices_.Input, POLLIN, 0}, {wake_.ReadEnd(), POLLIN, 0}}};
  woken = false;
  const int count = poll(ready.data(), ready.size(), timeoutMilliseconds);
  if (count < 0) {
    if (errno == EINTR || errno == EAGAIN) {
      woken = true;  // a signal came: look at the wake-up pipe
      return Input::None;
    }
    return Input::Closed;
  }
  woken = (ready[1].revents & POLLIN) != 0;
  if ((ready[0].revents & POLLIN) != 0) return Input::Bytes;
  if ((ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return Input::Closed;
  return Input::None;
}

void TtyTerminal::ReadInput(Input state) {
  if (state == Input::Bytes) {
    std::array<std::uint8_t, ReadChunk> bytes{};
    const ssize_t count = read(devices_.Input, bytes.data(), bytes.size());
    if (count > 0) {
      for (ssize_t i = 0; i < count; ++i) decoder_.Feed(bytes[static_cast<std::size_t>(i)]);
      escape_.Update(decoder_.Waiting());
      return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  }
  if (state == Input::None) return;
  // End of input or a hang-up: no key can come any more. A pending Esc still counts.
  ended_ = true;
  decoder_.Timeout();
  escape_.Update(decoder_.Waiting());
}

// Ctrl+Z: hand the terminal back, stop, and on resume take it again and repaint.
void TtyTerminal::Suspend() {
  if (handlers_.StopIgnored()) return;
  Flush();
  RestoreTerminal();
  StopProcess();  // the process stops here until it is continued
  Resume();
}

void TtyTerminal::Present(const Frame& frame) {
  wanted_ = frame;
  policy_.FramePresented();
}

void TtyTerminal::Bell() {
  policy_.BellRung();
}

std::optional<Key> TtyTerminal::NextKey() {
  while (const auto key = decoder_.Next()) {
    if (key->Kind == KeyKind::Control && key->Code == SuspendKey) {
      Suspend();
      continue;
    }
    if (policy_.Small()) {
      NoticeKey(*key);  // nothing typed at the notice reaches the program
      continue;
    }
    return key;
  }
  return std::nullopt;
}

void TtyTerminal::NoticeKey(const Key& key) {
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
    WriteAll(devices_.Output, ResizeRequest.data(), ResizeRequest.size());
  }
}

Key TtyTerminal::ReadKey() {
  for (;;) {
    if (const auto key = NextKey()) return *key;
    if (ended_) return Key{KeyKind::EndOfInput, 0};

    // The first poll does not wait: bytes already there (a paste, a key held down, keys typed
    // ahead) are decoded before anything is drawn, so that the screen is drawn once for all of
    // them, unless drawing has been put off for too long already.
    bool woken = false;
    Input input = Poll(0, woken);
    if (woken) TakeWakeSignals();
    if (input != Input::None && policy_.ReadKeysFirst()) {
      ReadInput(input);
      continue;
    }

    // Nothing is waiting: bring the terminal up to date, then the second poll sleeps until a key
    // or a signal comes. In the middle of a sequence it sleeps only until the escape deadline;
    // once that has passed, what was begun stands alone (a lone Esc is the Esc key). A wake-up
    // (a resize, a resume) does not move the deadline.
    Flush();
    input = Poll(escape_.PollTimeout(), woken);
    if (woken) TakeWakeSignals();
    if (input != Input::None) {
      ReadInput(input);
    } else if (escape_.Expired()) {
      decoder_.Timeout();
      escape_.Update(decoder_.Waiting());
    }
  }
}

void TtyTerminal::DiscardTypeAhead() {
  if (inputIsTerminal_) tcflush(devices_.Input, TCIFLUSH);
  decoder_.Discard();
  escape_.Update(false);
}

void TtyTerminal::Pause(std::chrono::milliseconds duration) {
  Flush();
  if (duration.count() <= 0) return;
  timespec remaining{static_cast<std::time_t>(duration.count() / 1000),
                     static_cast<long>(duration.count() % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

}  // namespace zentharo
