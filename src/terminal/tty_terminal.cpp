#include "terminal/tty_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction and sigset_t are POSIX
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/colours.h"
#include "terminal/key_decoder.h"
#include "terminal/vt_renderer.h"

namespace zentharo {

namespace {

using Clock = std::chrono::steady_clock;

// Autowrap off, and the scrolling region and origin mode at their defaults, since the renderer
// addresses the whole screen from its top-left corner.
constexpr std::string_view ScreenModes = "\x1b[?7l\x1b[r\x1b[?6l";
// What the terminal gets back on every way out: default colours, the cursor shown in the
// terminal's own shape, autowrap on.
constexpr std::string_view RestoreBytes = "\x1b[0m\x1b[?25h\x1b[0 q\x1b[?7h";
// Before the size notice: plain colours, no cursor, a cleared terminal, and autowrap on so the
// notice wraps on a narrow terminal instead of being cut off.
constexpr std::string_view NoticeStart = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J\x1b[?7h";
constexpr char SizeNotice[] =
    "Zentharo needs a terminal of %dx%d; this one is %dx%d. Please enlarge it.";
constexpr char NotATerminal[] = "standard output is not a terminal";
constexpr char AlreadyOpen[] = "the terminal is already in use";

// How long to wait after an Esc (or a cut-off sequence) for the rest of a key's bytes.
constexpr std::chrono::milliseconds EscapeWait{30};
// While keys keep arriving, drawing waits until they are taken, but never longer than this.
constexpr std::chrono::milliseconds LongestDeferral{50};
constexpr std::size_t ReadChunk = 4096;
constexpr std::uint8_t SuspendKey = 26;  // Ctrl+Z

// Signals that end the process: the terminal is put back, then the signal does what it would.
constexpr std::array<int, 9> EndingSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                           SIGBUS,  SIGFPE, SIGILL, SIGABRT};
// Of those, the ones a parent may have chosen to ignore; an ignored one stays ignored.
constexpr std::array<int, 4> IgnorableSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Signals the key loop hears of through the wake-up pipe.
constexpr std::array<int, 2> WakeSignals{SIGWINCH, SIGCONT};

// Everything a signal handler needs to put the terminal back. This is the one global of the
// program, and it cannot be avoided: a handler has no other way to reach the terminal. Saved,
// Device and Output are written only while Active is false; the running program keeps the
// atomics up to date.
struct RestoreRecord {
  termios Saved{};
  int Device = -1;
  int Output = -1;
  std::atomic<bool> Active{false};
  std::atomic<bool> Small{false};
  std::atomic<int> CursorRow{1};
  std::atomic<int> CursorColumn{1};
  std::atomic<int> WakeFd{-1};
};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "signal handlers read these");

RestoreRecord Restore;

constexpr std::size_t LeaveBytesSize = 64;

// The bytes that hand the terminal back: the cursor where the program left it (below the size
// notice when that is showing), then RestoreBytes. Async-signal-safe.
std::size_t FormatLeaveBytes(char (&buffer)[LeaveBytesSize]) {
  std::size_t length = 0;
  const auto put = [&](char c) {
    if (length < LeaveBytesSize) buffer[length++] = c;
  };
  const auto putNumber = [&](int value) {
    char digits[12];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && count < 12);
    while (count > 0) put(digits[--count]);
  };
  if (Restore.Small.load()) {
    put('\r');
    put('\n');
  } else {
    put('\x1b');
    put('[');
    putNumber(Restore.CursorRow.load());
    put(';');
    putNumber(Restore.CursorColumn.load());
    put('H');
  }
  for (const char c : RestoreBytes) put(c);
  return length;
}

// Writes all of `data`, retrying after a signal or a partial write. Async-signal-safe.
void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd ready{fd, POLLOUT, 0};
        poll(&ready, 1, -1);
        continue;
      }
      return;  // the terminal is gone; nothing more can be shown
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Puts the terminal back from a signal handler. Async-signal-safe.
void PutTerminalBack() {
  if (!Restore.Active.load()) return;
  char bytes[LeaveBytesSize];
  WriteAll(Restore.Output, bytes, FormatLeaveBytes(bytes));
  tcsetattr(Restore.Device, TCSANOW, &Restore.Saved);
}

void SetDisposition(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

// SIGTERM, SIGHUP, SIGINT, SIGQUIT and the crash signals: restore, then end by the same signal so
// the exit status is the signal's.
void OnEndingSignal(int signal) {
  PutTerminalBack();
  Restore.Active.store(false);
  SetDisposition(signal, SIG_DFL);
  raise(signal);  // delivered with the default action as soon as this handler returns
}

// SIGTSTP sent from outside: restore, stop, and on resume listen for it again. SIGCONT's handler
// has by then told the key loop to re-enter raw mode and repaint.
void OnStopSignal(int /*signal*/) {
  const int savedErrno = errno;
  PutTerminalBack();
  SetDisposition(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the process stops here
  SetDisposition(SIGTSTP, OnStopSignal);
  errno = savedErrno;
}

// SIGWINCH and SIGCONT: wake the key loop, which does the work outside the handler.
void OnWakeSignal(int signal) {
  const int savedErrno = errno;
  const int fd = Restore.WakeFd.load();
  if (fd >= 0) {
    const auto number = static_cast<unsigned char>(signal);
    if (write(fd, &number, 1) < 0) {
      // A full pipe already holds a wake-up; nothing is lost.
    }
  }
  errno = savedErrno;
}

bool IsUtf8(const char* codeset) {
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

termios RawModeOf(termios mode) {
  mode.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

enum class InputState { None, Bytes, Closed };

}  // namespace

struct TtyTerminal::State {
  State(Devices devices, int device, bool utf8, RenderOptions options)
      : Input(devices.Input),
        Output(devices.Output),
        Device(device),
        InputIsTerminal(isatty(devices.Input) == 1),
        Renderer(options),
        Decoder(utf8) {}

  int Input;
  int Output;
  int Device;  // the terminal whose modes are set: standard input if it is one, else the output
  bool InputIsTerminal;
  termios Saved{};
  termios Raw{};
  std::array<int, 2> Wake{-1, -1};
  std::vector<std::pair<int, struct sigaction>> PreviousActions;

  VtRenderer Renderer;
  KeyDecoder Decoder;
  Frame Wanted{};
  bool HaveFrame = false;
  bool Changed = false;  // Wanted differs from what was last drawn
  bool BellPending = false;
  std::optional<Clock::time_point> PendingSince;  // when the oldest undrawn change was made
  std::string Prefix;                             // mode bytes to send before the next paint
  std::string Out;

  bool Small = false;
  bool NoticeShown = false;
  int Rows = 0;
  int Columns = 0;
  bool Ended = false;

  void InstallHandlers();
  void RemoveHandlers();
  void EnterRawMode();
  void Repaint();
  void UpdateSize();
  void TakeWakeSignals();
  void Flush(std::string_view trailer = {});
  bool DeferredTooLong() const;
  InputState Poll(int timeoutMilliseconds, bool& woken);
  void ReadInput(InputState state);
  void Suspend();
  void MarkPending();
  // The next decoded key the program may have: Ctrl+Z suspends instead, and while the terminal
  // is too small every key but Break is dropped.
  std::optional<Key> NextKey();
};

void TtyTerminal::State::InstallHandlers() {
  const auto install = [&](int signal, void (*handler)(int), bool keepIgnored) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    if (keepIgnored && previous.sa_handler == SIG_IGN) return;
    PreviousActions.emplace_back(signal, previous);
    SetDisposition(signal, handler);
  };
  for (const int signal : EndingSignals) {
    const bool ignorable = std::find(IgnorableSignals.begin(), IgnorableSignals.end(), signal) !=
                           IgnorableSignals.end();
    install(signal, OnEndingSignal, ignorable);
  }
  install(SIGTSTP, OnStopSignal, true);
  for (const int signal : WakeSignals) install(signal, OnWakeSignal, false);
}

void TtyTerminal::State::RemoveHandlers() {
  for (const auto& [signal, previous] : PreviousActions) sigaction(signal, &previous, nullptr);
  PreviousActions.clear();
}

void TtyTerminal::State::EnterRawMode() {
  tcsetattr(Device, TCSADRAIN, &Raw);
  Repaint();
}

// What the terminal shows is unknown: clear and paint everything at the next flush.
void TtyTerminal::State::Repaint() {
  Prefix = ScreenModes;
  Renderer.Invalidate();
  NoticeShown = false;
  Changed = true;
  MarkPending();
}

void TtyTerminal::State::MarkPending() {
  if (!PendingSince) PendingSince = Clock::now();
}

void TtyTerminal::State::UpdateSize() {
  winsize size{};
  if (ioctl(Output, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    Rows = size.ws_row;
    Columns = size.ws_col;
    Small = Rows < Frame::Rows || Columns < Frame::Columns;
  } else {
    Small = false;  // a terminal that does not tell its size is taken to be large enough
  }
  Restore.Small.store(Small);
}

void TtyTerminal::State::TakeWakeSignals() {
  bool resized = false;
  bool resumed = false;
  std::array<unsigned char, 64> signals{};
  for (;;) {
    const ssize_t count = read(Wake[0], signals.data(), signals.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    for (ssize_t i = 0; i < count; ++i) {
      if (signals[static_cast<std::size_t>(i)] == SIGCONT) resumed = true;
      if (signals[static_cast<std::size_t>(i)] == SIGWINCH) resized = true;
    }
  }
  if (resumed) tcsetattr(Device, TCSADRAIN, &Raw);
  if (resized || resumed) {
    UpdateSize();
    Repaint();
  }
}

// Sends in one write everything the terminal has not yet been shown, the bell after it, then
// `trailer`.
void TtyTerminal::State::Flush(std::string_view trailer) {
  Out.clear();
  if (Small) {
    if (!NoticeShown) {
      std::array<char, 160> notice{};
      std::snprintf(notice.data(), notice.size(), SizeNotice, Frame::Columns, Frame::Rows, Columns,
                    Rows);
      Out += NoticeStart;
      Out += notice.data();
      Out += ScreenModes;
      NoticeShown = true;
    }
  } else if (Changed && HaveFrame) {
    Out += Prefix;
    Prefix.clear();
    Renderer.Render(Wanted, Out);
    Changed = false;
    Restore.CursorRow.store(Wanted.CursorRow);
    Restore.CursorColumn.store(Wanted.CursorColumn > Frame::Columns ? Frame::Columns
                                                                    : Wanted.CursorColumn);
  }
  if (BellPending) {
    Out += '\a';
    BellPending = false;
  }
  Out += trailer;
  PendingSince.reset();
  if (!Out.empty()) WriteAll(Output, Out.data(), Out.size());
}

bool TtyTerminal::State::DeferredTooLong() const {
  return PendingSince && Clock::now() - *PendingSince >= LongestDeferral;
}

// Waits up to the timeout (-1: for ever) for keys or a wake-up signal.
InputState TtyTerminal::State::Poll(int timeoutMilliseconds, bool& woken) {
  std::array<pollfd, 2> ready{{{Input, POLLIN, 0}, {Wake[0], POLLIN, 0}}};
  woken = false;
  const int count = poll(ready.data(), ready.size(), timeoutMilliseconds);
  if (count < 0) {
    if (errno == EINTR || errno == EAGAIN) {
      woken = true;  // a signal came: look at the wake-up pipe
      return InputState::None;
    }
    return InputState::Closed;
  }
  woken = (ready[1].revents & POLLIN) != 0;
  if ((ready[0].revents & POLLIN) != 0) return InputState::Bytes;
  if ((ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return InputState::Closed;
  return InputState::None;
}

void TtyTerminal::State::ReadInput(InputState state) {
  if (state == InputState::Bytes) {
    std::array<std::uint8_t, ReadChunk> bytes{};
    const ssize_t count = read(Input, bytes.data(), bytes.size());
    if (count > 0) {
      for (ssize_t i = 0; i < count; ++i) Decoder.Feed(bytes[static_cast<std::size_t>(i)]);
      return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  }
  if (state == InputState::None) return;
  // End of input or a hang-up: no key can come any more. A pending Esc still counts.
  Ended = true;
  Decoder.Timeout();
}

// Ctrl+Z: hand the terminal back, stop, and on resume take it again and repaint.
void TtyTerminal::State::Suspend() {
  struct sigaction ours {};
  sigaction(SIGTSTP, nullptr, &ours);
  if (ours.sa_handler == SIG_IGN) return;  // started without job control: nothing would resume it
  char bytes[LeaveBytesSize];
  const std::size_t length = FormatLeaveBytes(bytes);
  Flush(std::string_view(bytes, length));
  tcsetattr(Device, TCSADRAIN, &Saved);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, nullptr);
  raise(SIGTSTP);  // the process stops here until it is continued
  sigaction(SIGTSTP, &ours, nullptr);
  EnterRawMode();
  UpdateSize();
}

TtyTerminal::TtyTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(std::string& error) {
  return Open(error, Devices{});
}

std::unique_ptr<TtyTerminal> TtyTerminal::Open(std::string& error, Devices devices) {
  if (isatty(devices.Output) != 1) {
    error = NotATerminal;
    return nullptr;
  }
  if (Restore.Active.load()) {
    error = AlreadyOpen;
    return nullptr;
  }
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = IsUtf8(nl_langinfo(CODESET));
  RenderOptions options{ChooseColourMode(std::getenv("COLORTERM"), std::getenv("TERM")), utf8};
  // GNU screen erases characters in the terminal's default colours, not the current ones.
  if (std::getenv("STY") != nullptr) options.EraseCharacters = false;
  const int device = isatty(devices.Input) == 1 ? devices.Input : devices.Output;
  auto state = std::make_unique<State>(devices, device, utf8, options);
  if (tcgetattr(device, &state->Saved) != 0) {
    error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return nullptr;
  }
  state->Raw = RawModeOf(state->Saved);
  if (pipe2(state->Wake.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return nullptr;
  }

  Restore.Saved = state->Saved;
  Restore.Device = device;
  Restore.Output = devices.Output;
  Restore.CursorRow.store(1);
  Restore.CursorColumn.store(1);
  Restore.WakeFd.store(state->Wake[1]);
  Restore.Active.store(true);
  state->InstallHandlers();

  if (tcsetattr(device, TCSADRAIN, &state->Raw) != 0) {
    error = std::string("cannot set the terminal's modes: ") + std::strerror(errno);
    Restore.Active.store(false);
    state->RemoveHandlers();
    Restore.WakeFd.store(-1);
    close(state->Wake[0]);
    close(state->Wake[1]);
    return nullptr;
  }
  state->UpdateSize();
  state->Repaint();
  return std::unique_ptr<TtyTerminal>(new TtyTerminal(std::move(state)));
}

TtyTerminal::~TtyTerminal() {
  State& state = *state_;
  char bytes[LeaveBytesSize];
  state.Flush();  // the last frame first, so the cursor goes to where it now stands
  const std::size_t length = FormatLeaveBytes(bytes);
  WriteAll(state.Output, bytes, length);
  tcsetattr(state.Device, TCSADRAIN, &state.Saved);
  Restore.Active.store(false);
  state.RemoveHandlers();
  Restore.WakeFd.store(-1);
  close(state.Wake[0]);
  close(state.Wake[1]);
}

void TtyTerminal::Present(const Frame& frame) {
  State& state = *state_;
  state.Wanted = frame;
  state.HaveFrame = true;
  state.Changed = true;
  state.MarkPending();
}

void TtyTerminal::Bell() {
  state_->BellPending = true;
  state_->MarkPending();
}

std::optional<Key> TtyTerminal::State::NextKey() {
  while (const auto key = Decoder.Next()) {
    if (key->Kind == KeyCode::Control && key->Code == SuspendKey) {
      Suspend();
      continue;
    }
    if (Small && key->Kind != KeyCode::Break) continue;  // only Break while too small
    return key;
  }
  return std::nullopt;
}

Key TtyTerminal::ReadKey() {
  State& state = *state_;
  for (;;) {
    if (const auto key = state.NextKey()) return *key;
    if (state.Ended) return Key{KeyCode::EndOfInput, 0};

    // Bytes already waiting are taken before anything is drawn, so a paste is drawn once.
    bool woken = false;
    InputState input = state.Poll(0, woken);
    if (woken) state.TakeWakeSignals();
    if (input != InputState::None && !state.DeferredTooLong()) {
      state.ReadInput(input);
      continue;
    }

    state.Flush();
    const int timeout = state.Decoder.Waiting() ? static_cast<int>(EscapeWait.count()) : -1;
    input = state.Poll(timeout, woken);
    if (woken) {
      state.TakeWakeSignals();
      continue;
    }
    if (input == InputState::None) {
      if (timeout >= 0) state.Decoder.Timeout();
      continue;
    }
    state.ReadInput(input);
  }
}

void TtyTerminal::DiscardTypeAhead() {
  State& state = *state_;
  if (state.InputIsTerminal) tcflush(state.Input, TCIFLUSH);
  state.Decoder.Timeout();
  while (state.Decoder.Next()) {
  }
}

void TtyTerminal::Pause(std::chrono::milliseconds duration) {
  state_->Flush();
  if (duration.count() <= 0) return;
  timespec remaining{static_cast<std::time_t>(duration.count() / 1000),
                     static_cast<long>(duration.count() % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

}  // namespace zentharo
