#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "pty/pty_program.h"
#include "support/screen_compare.h"
#include "support/utf8.h"
#include "terminal/frame.h"
#include "terminal/key.h"
#include "terminal/key_decoder.h"

namespace zentharo::pty {

using testing::CompareScreen;
using testing::Comparison;
using testing::CursorCheck;
using testing::DescribeColour;
using testing::ExpectedGlyph;
using testing::ScreenStyle;
using testing::ShowsColour;
using testing::StyleName;
using testing::Utf8Of;

// The bytes a terminal sends for the keys that terminals send in different forms. The defaults
// are xterm's in its normal cursor-key mode.
struct Keyboard {
  std::string Name = "xterm";
  std::string Home = "\x1b[H";
  std::string End = "\x1b[F";
  std::string CtrlLeft = "\x1b[1;5D";
  std::string CtrlRight = "\x1b[1;5C";
  std::string CtrlHome = "\x1b[1;5H";
  std::string CtrlEnd = "\x1b[1;5F";
};

// The bytes a terminal sends for a key (characters in UTF-8, or as their Latin-1 byte when the
// terminal does not speak UTF-8).
std::string BytesOf(const Key& key, bool utf8, const Keyboard& keyboard = {});

// One thing sent to the program.
struct Step {
  std::string Bytes;      // what the terminal sends
  std::vector<Key> Keys;  // the keys the model is typed for them
  bool Settle = true;     // the program settles after them and its screen is compared
  // When not zero, the first byte is sent alone and the rest this long after it.
  std::chrono::milliseconds Gap{0};
};

// What to send to the program, and what the model is typed for it.
class SessionPlan {
 public:
  explicit SessionPlan(bool utf8) : utf8_(utf8), decoder_(utf8) {}

  // Keys typed one at a time, each sent as the keyboard sends it.
  void Keys(const std::vector<Key>& keys, const Keyboard& keyboard = {});
  // A key script (tools/key_script.h), typed one key at a time.
  void Script(std::string_view script, const Keyboard& keyboard = {});
  // Bytes sent in one go, then a pause: the model is typed what a key decoder makes of them,
  // timing out at the end as the program's does when nothing follows.
  void Burst(std::string_view bytes);
  // Bytes sent as fast as the program takes them, in pieces that each end between two keys (so
  // a pause between pieces cannot cut a key in two); the program settles after the last.
  void Stream(std::string_view bytes, std::size_t piece = 256);
  // Bytes sent in two parts, the first byte alone and the rest `gap` later (a sequence split by a
  // slow link); the model is typed `keys`.
  void Split(std::string_view bytes, std::chrono::milliseconds gap, const std::vector<Key>& keys);

  const std::vector<Step>& Steps() const { return steps_; }
  std::size_t Size() const { return steps_.size(); }

 private:
  std::vector<Key> Decode(std::string_view bytes, bool timeOut);

  bool utf8_;
  KeyDecoder decoder_;  // follows the program's decoder through every byte sent
  std::vector<Step> steps_;
};

// What the model shows at a moment of the session.
struct Checkpoint {
  Frame Shown{};
  long Bells = 0;
};

// The program run on the scripted terminal with the plan's keys.
struct ModelRun {
  Checkpoint Start;                                  // the first screen, before any key
  std::vector<std::optional<Checkpoint>> AfterStep;  // after each step that settles
  bool Quit = false;  // the program ended by itself, before its keys ran out
  int Status = -1;
  Frame Final{};
  long Bells = 0;
  std::size_t KeysGiven = 0;
  std::size_t KeysRead = 0;
};
ModelRun RunModel(const std::vector<Step>& steps);

// Plays a plan on the program in the terminal and compares the emulator's screen with the model
// at every step that settles: all cells, the cursor and the bells.
class SessionRunner {
 public:
  SessionRunner(PtyProgram& program, const SessionPlan& plan, ScreenStyle style, std::string name);
  ~SessionRunner();
  SessionRunner(const SessionRunner&) = delete;
  SessionRunner& operator=(const SessionRunner&) = delete;

  const ModelRun& Model() const { return model_; }
  // The model took every key (a key after the program ended would make the plan meaningless).
  ::testing::AssertionResult ModelTookEveryKey() const;
  // Waits for the first screen.
  ::testing::AssertionResult Start();
  // Plays the steps up to (not including) `end`, or all.
  ::testing::AssertionResult PlayTo(std::size_t end);
  ::testing::AssertionResult PlayAll() { return PlayTo(steps_.size()); }
  // The whole plan: the model took every key, the first screen came and every step played.
  ::testing::AssertionResult PlayWhole();
  // After a resize or a resume: waits until the terminal shows the model's current screen again.
  ::testing::AssertionResult ShowsCurrent(long switchesBefore, const std::string& what);
  // The model quit: the program ends with its status and leaves its last screen, and the
  // terminal is handed back.
  ::testing::AssertionResult EndsAsModel();
  const Checkpoint& Current() const { return *current_; }

 private:
  enum class Bells { Exact, Coalesced };
  ::testing::AssertionResult Reach(const Checkpoint& checkpoint, long switchesBefore, Bells bells,
                                   const std::string& what);

  PtyProgram& program_;
  std::vector<Step> steps_;
  ScreenStyle style_;
  std::string name_;
  ModelRun model_;
  std::size_t next_ = 0;
  const Checkpoint* current_ = nullptr;
  long shownBells_ = 0;  // the terminal's bells at the current checkpoint
  int screens_ = 0;
  long cells_ = 0;
};

// What the program sends to clear the screen just before it hands the terminal back, and to set
// and reset the terminal's cursor colour.
inline constexpr std::string_view ClearToDefault = "\x1b[H\x1b[2J";
inline constexpr std::string_view SetCursorColour = "\x1b]12;rgb:";
inline constexpr std::string_view ResetCursorColour = "\x1b]112";

// The user's screen is back as it was before the program (or, on a terminal without an alternate
// screen, cleared in the default colours).
::testing::AssertionResult ScreenAsBefore(PtyProgram& program);
// The last cursor colour set is the PC colour of the foreground of the frame's cell under the
// cursor (nothing is asked of a terminal without an alternate screen, the Linux console).
::testing::AssertionResult CursorColourOf(PtyProgram& program, const Frame& frame);

// rxvt-unicode and st keep the last cursor colour set: OSC 112 does not give them theirs back.
inline bool IgnoresOsc112(std::string_view term) {
  return term.starts_with("rxvt") || term == "st" || term.starts_with("st-");
}
// The terminal's own cursor colour is given back: the colour it answered when it answered one,
// else OSC 112 after the last colour set, or, where OSC 112 is ignored, no colour ever set.
::testing::AssertionResult CursorColourBack(PtyProgram& program);

// After the program ended: the user's screen is back (ScreenAsBefore), the terminal's own cursor
// colour is put back (CursorColourBack), the terminal's modes are those it had before, the
// cursor is shown with the terminal's own shape (what it had before where the terminal answered
// the program's queries, else libvterm's default: a blinking block), autowrap is on again.
::testing::AssertionResult TerminalHandedBack(PtyProgram& program);
// The frame's cells were shown, and a visible cursor stood where the frame had it, just before the
// program handed the terminal back.
::testing::AssertionResult LeftShowing(PtyProgram& program, const Frame& frame, ScreenStyle style);

// The terminal shows the notice of a terminal of `rows` by `columns`: blue from corner to corner,
// the needed and the actual size in its words, the cursor hidden.
bool ShowsSizeNotice(const EmulatedTerminal& screen, int rows, int columns);

// The emulator's screen as text, for failure messages.
std::string ScreenDump(const EmulatedTerminal& screen);

// The style a launch gives: 24-bit, 256 or 16 colours, and UTF-8 or not.
Launch LaunchFor(ScreenStyle style);

}  // namespace zentharo::pty
