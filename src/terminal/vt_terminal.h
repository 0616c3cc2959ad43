#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/escape_timer.h"
#include "terminal/flush_policy.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal.h"
#include "terminal/terminal_habits.h"
#include "terminal/vt_port.h"
#include "terminal/vt_renderer.h"

namespace zentharo {

// Thrown by ReadKey when the user quits at the size notice (Q or Esc: status 0, Ctrl+C: 130); it
// unwinds to main, which returns Status after the terminal is handed back.
struct NoticeQuit {
  int Status = 0;
};

// How a platform's terminal is driven.
struct VtSettings {
  RenderOptions Render;
  // How long to wait for the rest of a key's bytes after an Esc.
  std::chrono::milliseconds EscapeDelay{100};
  // The program runs on the terminal's alternate screen, so the user's screen comes back on exit.
  // The screen is cleared to the default colours before it is left, so that a terminal that
  // ignores the switch is left as after `clear`.
  bool AlternateScreen = false;
  // The terminal's ways with the cursor: whether it takes a cursor colour, what gives it back its
  // own cursor, how the insert-mode cursor is coloured.
  TerminalHabits Habits{.CursorColour = false};
  // The terminal's replies come back as the input: at the start it is asked for its cursor colour
  // and style (as far as its habits allow), which are given back exactly on the way out.
  bool AskCursor = false;
  // The bell is BEL in the bytes; else the port rings it after them.
  bool BellByte = true;
  // Ctrl+Z stops the process (where the port can stop); else it is a key like another.
  bool Suspends = true;
};

// The one key loop of every platform: the console's frames drawn on a VT terminal by the renderer
// (once for all keys already typed, always before the loop blocks), the terminal's bytes decoded
// into keys with the escape deadline, the size notice while the window is too small, Ctrl+Z, and
// the bytes for entering and leaving. What only a platform can do goes through its port.
class VtTerminal : public Terminal {
 public:
  VtTerminal(VtPort& port, const VtSettings& settings);
  // The last frame is drawn (the user sees it before the platform hands the terminal back).
  ~VtTerminal() override;

  VtTerminal(const VtTerminal&) = delete;
  VtTerminal& operator=(const VtTerminal&) = delete;

  void Present(const Frame& frame) override;
  void Bell() override;
  Key ReadKey() override;
  Key ReadAnyKey() override;
  void DiscardTypeAhead() override;
  void Pause(std::chrono::milliseconds duration) override;
  // Sends in one write everything the terminal has not yet been shown, the bell after it.
  void Flush();

 private:
  void Repaint();
  void Place();
  void UpdateSize();
  void TakeWake();
  void PrepareRestore();
  void AskCursor();
  void AppendCursorColour();
  // A key typed at the size notice: R asks for a resize, Q, Esc and Ctrl+C quit.
  void NoticeKey(const Key& key);
  // Takes what a read brought: bytes decoded, or the end of input.
  void Take(const VtPort::Read& read);
  void Suspend();
  void Resume();
  // The next decoded key the program may have: Ctrl+Z suspends instead, and while the terminal
  // is too small the size notice takes every key.
  std::optional<Key> NextKey();

  VtPort& port_;
  VtSettings settings_;
  VtRenderer renderer_;
  KeyDecoder decoder_;
  FlushPolicy policy_;
  EscapeTimer escape_;
  Frame wanted_{};
  Frame shown_{};        // the frame last drawn, to see what changed
  bool placed_ = false;  // a frame has been drawn
  int folded_ = 0;       // the console row folded away in a window of 24 rows
  std::string out_;
  std::array<std::uint8_t, 4096> in_{};
  bool entered_ = false;   // the screen modes of a run (alternate screen...) have been sent
  int cursorColour_ = -1;  // the PC colour last set as the cursor's; -1 when not known
  bool asked_ = false;     // the terminal has been asked for its cursor (or is not asked)
  // The cursor is given colours: the terminal takes them, and gives its own back on the way out.
  bool cursorColours_ = false;
  std::string answeredColour_;  // the terminal's own cursor colour, as it answered; empty if not
  std::optional<int> answeredStyle_;  // its own cursor style, as it answered
  std::string resizeBack_;            // after R: what asks the terminal back to its old size
  int rows_ = 0;
  int columns_ = 0;
  bool ended_ = false;   // the input has closed
  bool anyKey_ = false;  // any key ends the wait, at the size notice as well
};

}  // namespace zentharo
