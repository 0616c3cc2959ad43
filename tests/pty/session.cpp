/*
 * Plays a plan of keystrokes to a program in a pseudo-terminal and compares its screen with a
 * model: the same program code run in-process on a scripted terminal. SessionPlan turns keys or
 * raw bytes into steps that hold both the bytes to send and the keys the model is typed.
 * SessionRunner runs the model over the whole plan in its constructor, then Start and PlayTo send
 * the bytes and wait in Reach until emulator and model agree. Start has to succeed before
 * ShowsCurrent or Current is used, because both read the checkpoint that Reach stored last.
 * EndsAsModel and the free functions after it judge the ending from the bytes written and the
 * state of the terminal.
 */
#include "pty/session.h"

#include "terminal/terminal_habits.h"

#include <cstdio>
#include <map>
#include <set>

#include "console/console.h"
#include "console/program_end.h"
#include "shell/run_program.h"
#include "support/scripted_run.h"
#include "terminal/cp437.h"
#include "terminal/scripted_terminal.h"

namespace zentharo::pty {

namespace {

// The sessions, screens and cells compared in each style, over the whole test program.
struct Figures {
  long Sessions = 0;
  long Screens = 0;
  long Cells = 0;
};

// A function-local static, so the map exists from the first call on, whatever the order in which
// other statics are built. Keyed by the style's name; SessionRunner's destructor adds to it.
std::map<std::string, Figures>& Tally() {
  static std::map<std::string, Figures> tally;
  return tally;
}

// googletest runs a global environment's TearDown once after the last test, when the sessions have
// been added to the tally. With no session run, nothing is printed.
class TallyReport : public ::testing::Environment {
 public:
  void TearDown() override {
    if (Tally().empty()) return;
    std::printf("[  figures ] sessions, screens and cells compared with the model, per style:\n");
    for (const auto& [style, figures] : Tally()) {
      std::printf("[  figures ]   %-10s %4ld sessions %6ld screens %9ld cells\n", style.c_str(),
                  figures.Sessions, figures.Screens, figures.Cells);
    }
  }
};

// Registration happens as a side effect of initialising this variable, before main. googletest
// takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const ReportAtTheEnd =
    ::testing::AddGlobalTestEnvironment(new TallyReport);

// The bytes with control bytes written out, for messages.
std::string Printable(std::string_view bytes) {
  std::string text;
  for (const char c : bytes.substr(0, 48)) {
    // Through unsigned char, since a plain char may be signed: 0x9c would be negative and print as
    // more than two hex digits. As it is, ESC [ D comes out as \x1b[D.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      text += hex;
    }
  }
  // The length given is that of the whole input, not of the 48 bytes shown.
  if (bytes.size() > 48) text += "... (" + std::to_string(bytes.size()) + " bytes)";
  return text;
}

}  // namespace

// The bars at both ends of a row make its trailing blanks visible.
std::string ScreenDump(const EmulatedTerminal& screen) {
  std::string dump;
  for (int row = 1; row <= screen.Rows(); ++row) dump += "\n    |" + screen.RowText(row) + "|";
  return dump;
}

bool ShowsSizeNotice(const EmulatedTerminal& screen, int rows, int columns) {
  constexpr int Blue = 1;
  // Columns come first in the text, the reverse of the parameters: 20 rows by 60 columns reads
  // "this one is 60x20."
  const std::string sizes = "needs a terminal of at least 80x24; this one is " +
                            std::to_string(columns) + "x" + std::to_string(rows) + ".";
  // The words on the screen, one blank between each two.
  std::string words;
  for (int row = 1; row <= screen.Rows(); ++row) {
    // The blank added to each row keeps its last word apart from the first word of the next row.
    // As runs of blanks shrink to one, the sentence is found even when it is centred or wrapped
    // between words.
    for (const char c : screen.RowText(row) + " ") {
      if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
    }
  }
  // The background is sampled at two opposite corners, top left and bottom right, not over the
  // whole screen.
  return words.find(sizes) != std::string::npos && !screen.CursorVisible() &&
         ShowsColour(screen.At(1, 1).Background, Blue, ColourMode::TrueColour) &&
         ShowsColour(screen.At(rows, columns).Background, Blue, ColourMode::TrueColour);
}

std::string BytesOf(const Key& key, bool utf8, const Keyboard& keyboard) {
  switch (key.Kind) {
    case KeyKind::Character: {
      if (key.Code < 0x80) return {static_cast<char>(key.Code)};
      // Codes from 0x80 are CP437 and go by way of Unicode. For example 0x82 is U+00E9, sent as C3
      // A9 in UTF-8 or as the single byte E9. The Latin-1 form keeps just the low byte of the code
      // point, so it fits characters below U+0100.
      const char32_t glyph = Cp437ToUnicode(key.Code);
      if (utf8) return Utf8Of(glyph);
      return {static_cast<char>(glyph)};  // Latin-1
    }
    case KeyKind::Unmappable:
      return utf8 ? "\xe2\x82\xac" : "\x85";  // the euro sign; a C1 byte
    case KeyKind::Enter:
      return "\r";
    case KeyKind::Backspace:
      return "\x7f";
    case KeyKind::Delete:
      return "\x1b[3~";
    case KeyKind::Insert:
      return "\x1b[2~";
    case KeyKind::Left:
      return "\x1b[D";
    case KeyKind::Right:
      return "\x1b[C";
    case KeyKind::Up:
      return "\x1b[A";
    case KeyKind::Down:
      return "\x1b[B";
    case KeyKind::Home:
      return keyboard.Home;
    case KeyKind::End:
      return keyboard.End;
    case KeyKind::CtrlLeft:
      return keyboard.CtrlLeft;
    case KeyKind::CtrlRight:
      return keyboard.CtrlRight;
    case KeyKind::CtrlHome:
      return keyboard.CtrlHome;
    case KeyKind::CtrlEnd:
      return keyboard.CtrlEnd;
    case KeyKind::Escape:
      return "\x1b";
    case KeyKind::Tab:
      return "\t";
    case KeyKind::Function: {
      // F1 to F4 are ESC O and a letter counted on from 'O': code 1 gives P, code 4 gives S.
      if (key.Code >= 1 && key.Code <= 4)
        return std::string("\x1bO") + static_cast<char>('O' + key.Code);
      // F5 to F12 are numbered with gaps, so they need a table: code 5 takes entry 0 and sends 15,
      // code 12 takes entry 7 and sends 24. The index is not checked: Code must lie between 1 and
      // 12.
      constexpr int numbers[] = {15, 17, 18, 19, 20, 21, 23, 24};
      return "\x1b[" + std::to_string(numbers[key.Code - 5]) + "~";
    }
    case KeyKind::Control:
      return {static_cast<char>(key.Code)};
    case KeyKind::Break:
      return "\x03";
    // The end of input is not something a terminal types, so it yields no bytes.
    case KeyKind::EndOfInput:
      break;
  }
  return {};
}

// Feeds the bytes to the plan's one decoder, which keeps its state from step to step, and returns
// the keys that come out. With timeOut, a sequence still open at the end is closed as if nothing
// followed.
std::vector<Key> SessionPlan::Decode(std::string_view bytes, bool timeOut) {
  // The keys are taken as they come, as the program's loop takes them, since the decoder holds
  // only so many.
  std::vector<Key> keys;
  for (const char c : bytes) {
    decoder_.Feed(static_cast<std::uint8_t>(c));
    while (const auto key = decoder_.Next()) keys.push_back(*key);
  }
  // The timeout may itself complete keys, such as a lone ESC, so the decoder is emptied once more
  // afterwards.
  if (timeOut) decoder_.Timeout();
  while (const auto key = decoder_.Next()) keys.push_back(*key);
  return keys;
}

// Makes one settling step for each key. With a single key between two comparisons, PlayTo can
// demand the exact number of bells.
void SessionPlan::Keys(const std::vector<Key>& keys, const Keyboard& keyboard) {
  for (const Key& key : keys) {
    const std::string bytes = BytesOf(key, utf8_, keyboard);
    Decode(bytes, true);  // only to follow the program's decoder: the model is typed the key
    steps_.push_back(Step{bytes, {key}, true});
  }
}

void SessionPlan::Script(std::string_view script, const Keyboard& keyboard) {
  Keys(testing::Keys(script), keyboard);
}

void SessionPlan::Burst(std::string_view bytes) {
  // The decoder may make no key of the bytes, as with a terminal's reply. The step then adds
  // nothing to the model's input, and the program must still show the screen it showed before.
  steps_.push_back(Step{std::string(bytes), Decode(bytes, true), true});
}

void SessionPlan::Split(std::string_view bytes, std::chrono::milliseconds gap,
                        const std::vector<Key>& keys) {
  // The keys come from the caller because Decode knows nothing of the time between two bytes.
  steps_.push_back(Step{std::string(bytes), keys, true, gap});
}

// Cuts the bytes into steps of which just the last settles. The value of piece is a minimum, not a
// maximum: a cut waits until the decoder is between two keys. With 256, an arrow key whose ESC is
// byte 256 stretches the piece to 258 bytes.
void SessionPlan::Stream(std::string_view bytes, std::size_t piece) {
  std::size_t start = 0;
  std::vector<Key> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    decoder_.Feed(static_cast<std::uint8_t>(bytes[i]));
    while (const auto key = decoder_.Next()) keys.push_back(*key);
    // The last test leaves the final bytes to the step after the loop, so the settling step is
    // empty only when the whole input is.
    if (i + 1 - start >= piece && !decoder_.Waiting() && i + 1 < bytes.size()) {
      steps_.push_back(Step{std::string(bytes.substr(start, i + 1 - start)), keys, false});
      keys.clear();
      start = i + 1;
    }
  }
  // No new bytes, just the timeout: a sequence left open at the very end, such as a lone ESC,
  // gives its keys to the last step.
  const std::vector<Key> last = Decode({}, true);
  keys.insert(keys.end(), last.begin(), last.end());
  steps_.push_back(Step{std::string(bytes.substr(start)), keys, true});
}

// Runs the program in-process on the keys of the steps and records what it shows each time it
// first wants a key beyond those read so far. The callback refers to locals of this function,
// which outlive the run.
ModelRun RunModel(const std::vector<Step>& steps) {
  ModelRun run;
  std::vector<ScriptedTerminal::Burst> bursts;
  // The keys read before the program waits after each step that settles.
  std::map<std::size_t, std::vector<std::size_t>> wanted;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    bursts.push_back(steps[i].Keys);
    run.KeysGiven += steps[i].Keys.size();
    // Steps are filed under the total of keys given so far. Steps of 1, 0 and 2 keys give
    // wanted[1] = {0, 1} and wanted[3] = {2}: a step without keys shares the checkpoint of the one
    // before it.
    if (steps[i].Settle) wanted[run.KeysGiven].push_back(i);
  }
  // Sized before the run, as the callback writes by index. An entry stays empty when its step does
  // not settle or when the program ended before reaching it.
  run.AfterStep.resize(steps.size());

  ScriptedTerminal terminal(std::move(bursts));
  std::set<std::size_t> seen;
  bool inputEnded = false;
  terminal.BeforeRead = [&](const Frame& shown, const Key& next) {
    // Noted before the early return below, so the end of input is seen even when this count of
    // keys was met already.
    if (next.Kind == KeyKind::EndOfInput) inputEnded = true;
    const auto index = static_cast<std::size_t>(terminal.KeysRead());
    // The first wait at a given count makes the checkpoint; later ones at the same count do not
    // replace it.
    if (!seen.insert(index).second) return;
    const Checkpoint checkpoint{shown, terminal.Bells()};
    if (index == 0) run.Start = checkpoint;
    if (const auto found = wanted.find(index); found != wanted.end()) {
      for (const std::size_t step : found->second) run.AfterStep[step] = checkpoint;
    }
  };
  Console console(terminal);
  try {
    RunProgram(console);
  } catch (const ProgramEnded& ended) {
    run.Status = ended.Status;
  }
  // A model that never asked for a key past the script ended by itself, which EndsAsModel
  // requires.
  run.Quit = !inputEnded;
  run.Final = console.Display().Contents();
  run.Bells = terminal.Bells();
  run.KeysRead = static_cast<std::size_t>(terminal.KeysRead());
  return run;
}

// The model is run to its end here, before anything is sent. It reads steps_, so steps_ must stay
// declared before model_ in the class: members are initialised in order of declaration.
SessionRunner::SessionRunner(PtyProgram& program, const SessionPlan& plan, ScreenStyle style,
                             std::string name)
    : program_(program),
      steps_(plan.Steps()),
      style_(style),
      name_(std::move(name)),
      model_(RunModel(steps_)) {}

// Adds the session to the totals of its style, whether or not it passed; screens and cells count
// just the comparisons that succeeded.
SessionRunner::~SessionRunner() {
  Figures& figures = Tally()[StyleName(style_)];
  ++figures.Sessions;
  figures.Screens += screens_;
  figures.Cells += cells_;
  std::printf("[  session ] %s, %s: %zu steps, %d screens and %ld cells compared\n", name_.c_str(),
              StyleName(style_).c_str(), steps_.size(), screens_, cells_);
}

::testing::AssertionResult SessionRunner::ModelTookEveryKey() const {
  if (model_.KeysRead == model_.KeysGiven) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name_ << ": the model read " << model_.KeysRead << " of the " << model_.KeysGiven
         << " keys before ending with status " << model_.Status;
}

::testing::AssertionResult SessionRunner::PlayWhole() {
  // Stops at the first failure. The program's exit is not checked here; that is left to
  // EndsAsModel.
  if (auto took = ModelTookEveryKey(); !took) return took;
  if (auto started = Start(); !started) return started;
  return PlayAll();
}

::testing::AssertionResult SessionRunner::Reach(const Checkpoint& checkpoint, long switchesBefore,
                                                Bells bells, const std::string& what) {
  // Bell counts are running totals on both sides, so each is compared as the difference from the
  // last checkpoint reached. Before the first one there is nothing to subtract.
  const long modelBells = checkpoint.Bells - (current_ != nullptr ? current_->Bells : 0);
  Comparison last;
  long shownBells = 0;
  bool settled = false;
  bool ended = false;
  const bool reached = program_.WaitUntil([&] {
    // A program that has ended will not draw again, so the wait stops at once and the failure
    // gives its exit status.
    if (!program_.Running()) return ended = true;
    settled = program_.IdleSince(switchesBefore);
    if (!settled) return false;
    // A difference does not fail yet: the wait goes on, and the last comparison is kept for the
    // message should time run out.
    last = CompareScreen(program_.Screen(), checkpoint.Shown, style_);
    if (!last.Same) return false;
    shownBells = program_.Screen().Bells() - shownBells_;
    // Coalesced bells may be fewer than the model's but not absent: for 3 in the model, 1 to 3
    // pass, 0 and 4 fail. When the model rang none, none is allowed in either mode.
    if (bells == Bells::Exact || modelBells == 0) return shownBells == modelBells;
    return shownBells >= 1 && shownBells <= modelBells;
  });
  if (reached && !ended) {
    if (auto cursor = CursorColourOf(program_, checkpoint.Shown); !cursor) {
      return cursor << " (" << name_ << ", " << what << ")";
    }
    // Points into model_, which does not change after construction. It moves on success alone, so
    // after a failure the earlier checkpoint and its bell count still stand.
    current_ = &checkpoint;
    shownBells_ = program_.Screen().Bells();
    ++screens_;
    cells_ += last.Cells;
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure()
                 << name_ << " (" << StyleName(style_) << "), " << what << ": ";
  // The causes are tried in the order of the tests in the wait above, so the message names the
  // first that did not hold.
  if (ended) {
    const auto status = program_.WaitForExit(1s);
    failure << "the program ended (" << (status ? status->Describe() : "?") << ")";
  } else if (!settled) {
    failure << "the program did not settle (blocked waiting for a key, as /proc/" << program_.Pid()
            << "/syscall shows: it must be readable)";
  } else if (!last.Same) {
    failure << last.Differences << " differences from the model:" << last.Report;
  } else {
    failure << "the terminal rang " << shownBells << " bells, the model " << modelBells;
  }
  failure << "\n  the terminal shows:" << ScreenDump(program_.Screen());
  if (!program_.Errors().empty()) failure << "\n  stderr: " << program_.Errors();
  return failure;
}

::testing::AssertionResult SessionRunner::Start() {
  return Reach(model_.Start, 0, Bells::Exact, "the first screen");
}

::testing::AssertionResult SessionRunner::PlayTo(std::size_t end) {
  std::size_t stepsSince = 0;
  std::size_t keysSince = 0;
  // next_ is a member, so a later call goes on where the last one stopped. After a failure it
  // still names the step that failed.
  for (; next_ < end && next_ < steps_.size(); ++next_) {
    const Step& step = steps_[next_];
    // Taken before the bytes go out, so that Reach asks whether the program has settled since then
    // and does not accept its idleness from before the input.
    const long switches = program_.Switches();
    std::string_view bytes = step.Bytes;
    if (step.Gap.count() > 0 && !bytes.empty()) {
      if (!program_.Send(bytes.substr(0, 1))) {
        return ::testing::AssertionFailure() << name_ << ": could not send step " << next_;
      }
      // The condition never holds, so this lets the full gap pass.
      program_.WaitUntil([] { return false; }, step.Gap);
      bytes.remove_prefix(1);
    }
    if (!program_.Send(bytes)) {
      return ::testing::AssertionFailure()
             << name_ << ": could not send step " << next_ << " (" << Printable(step.Bytes) << ")";
    }
    ++stepsSince;
    keysSince += step.Keys.size();
    if (!step.Settle) continue;
    const auto& checkpoint = model_.AfterStep[next_];
    if (!checkpoint) continue;  // the model ended within this step
    // Exact needs one step with at most one key since the last comparison, as for a scripted key
    // or a reply that yields none. A stream sent in three pieces makes stepsSince 3, so its bells
    // may have merged.
    const Bells bells = stepsSince == 1 && keysSince <= 1 ? Bells::Exact : Bells::Coalesced;
    auto reached =
        Reach(*checkpoint, switches, bells,
              "after step " + std::to_string(next_) + " (" + Printable(step.Bytes) + ")");
    if (!reached) return reached;
    stepsSince = 0;
    keysSince = 0;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SessionRunner::ShowsCurrent(long switchesBefore,
                                                       const std::string& what) {
  // Measured against itself, the current checkpoint has no new bells, so the terminal must not
  // have rung since. Needs an earlier successful Start.
  return Reach(*current_, switchesBefore, Bells::Coalesced, what);
}

::testing::AssertionResult SessionRunner::EndsAsModel() {
  if (!model_.Quit) return ::testing::AssertionFailure() << name_ << ": the model did not quit";
  const auto status = program_.WaitForExit();
  if (!status) return ::testing::AssertionFailure() << name_ << ": the program did not end";
  if (!status->Exited || status->Code != model_.Status) {
    return ::testing::AssertionFailure()
           << name_ << ": the program " << status->Describe() << ", the model with status "
           << model_.Status << "\n  stderr: " << program_.Errors();
  }
  if (!program_.Errors().empty()) {
    return ::testing::AssertionFailure() << name_ << ": stderr: " << program_.Errors();
  }
  auto left = LeftShowing(program_, model_.Final, style_);
  if (!left) return left << " (" << name_ << ", " << StyleName(style_) << ")";
  ++screens_;
  // LeftShowing hands back no cell count, so a whole frame is counted.
  cells_ += long{Frame::Rows} * Frame::Columns;
  return TerminalHandedBack(program_);
}

::testing::AssertionResult LeftShowing(PtyProgram& program, const Frame& frame, ScreenStyle style) {
  // What the terminal showed just before it was handed back: everything the program wrote up to
  // its last clear, which comes just before the switch back to the user's screen.
  const std::string_view marker = ClearToDefault;
  const std::string& bytes = program.TerminalBytes();
  // The last clear is the one that matters, as the same bytes may have been sent earlier in the
  // session.
  const std::size_t leaving = bytes.rfind(marker);
  if (leaving == std::string::npos) {
    return ::testing::AssertionFailure()
           << "the terminal was never handed back (" << Printable(marker) << " was not sent)";
  }
  // The program's own emulator has already gone past this moment, so a fresh one of the same size
  // replays the bytes up to the clear.
  EmulatedTerminal shown(program.Screen().Rows(), program.Screen().Columns(), style.Utf8);
  shown.Feed(std::string_view(bytes).substr(0, leaving));
  const auto comparison = CompareScreen(shown, frame, style, CursorCheck::Ignore);
  if (!comparison.Same) {
    return ::testing::AssertionFailure()
           << "the last screen was not shown before leaving: " << comparison.Report
           << ScreenDump(shown);
  }
  // A cursor past the last column is expected on the last column, since a terminal's cursor cannot
  // stand beyond it.
  const int column = frame.CursorColumn > Frame::Columns ? Frame::Columns : frame.CursorColumn;
  // A hidden cursor is not moved (the renderer has no need to).
  if (frame.Cursor != CursorShape::Hidden &&
      (shown.CursorRow() != frame.CursorRow || shown.CursorColumn() != column)) {
    return ::testing::AssertionFailure()
           << "the cursor was left at " << shown.CursorRow() << "," << shown.CursorColumn()
           << ", not at " << frame.CursorRow << "," << column;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenAsBefore(PtyProgram& program) {
  EmulatedTerminal& screen = program.Screen();
  if (!program.Options().AlternateScreen()) {
    if (screen.Cleared() && screen.CursorRow() == 1 && screen.CursorColumn() == 1) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "without an alternate screen, the screen is not left cleared in the default "
              "colours with the cursor at the top left:"
           << ScreenDump(screen);
  }
  if (EmulatedTerminal::SamePicture(screen.TakePicture(), program.ScreenBefore())) {
    return ::testing::AssertionSuccess();
  }
  const auto now = screen.TakePicture();
  const auto& before = program.ScreenBefore();
  auto failure = ::testing::AssertionFailure()
                 << "the user's screen is not shown as it was before the program started (cursor "
                 << now.CursorRow << "," << now.CursorColumn << ", before " << before.CursorRow
                 << "," << before.CursorColumn << "):";
  // Names just the first differing cell, counted from 1. The smaller sizes bound the loops, so
  // pictures of unequal size are not read past their end.
  for (std::size_t row = 0; row < std::min(now.Cells.size(), before.Cells.size()); ++row) {
    for (std::size_t column = 0; column < std::min(now.Cells[row].size(), before.Cells[row].size());
         ++column) {
      if (now.Cells[row][column] != before.Cells[row][column]) {
        failure << "\n  at " << row + 1 << "," << column + 1 << ": " << now.Cells[row][column]
                << ", before " << before.Cells[row][column];
        return failure << ScreenDump(screen);
      }
    }
  }
  // Here the cells that both pictures share are equal, so the difference lies elsewhere, as in the
  // cursor positions given in the message.
  return failure << ScreenDump(screen);
}

::testing::AssertionResult CursorColourOf(PtyProgram& program, const Frame& frame) {
  const Launch& launch = program.Options();
  if (!launch.AlternateScreen()) return ::testing::AssertionSuccess();
  const std::string& bytes = program.TerminalBytes();
  const std::size_t start = bytes.rfind(SetCursorColour);
  // On such a terminal a colour once set could not be undone, so the right result is that none was
  // ever sent.
  if (IgnoresOsc112(launch.Term) && launch.CursorColourAnswer.empty()) {
    if (start == std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "a cursor colour was set where the terminal's own cannot be given back";
  }
  unsigned red = 256;
  unsigned green = 256;
  unsigned blue = 256;
  // Reads two hex digits for each part: ff/80/00 gives 255, 128 and 0. Four-digit parts fail at
  // the first slash and count as no colour set.
  if (start == std::string::npos || std::sscanf(bytes.c_str() + start + SetCursorColour.size(),
                                                "%2x/%2x/%2x", &red, &green, &blue) != 3) {
    return ::testing::AssertionFailure() << "no cursor colour was set";
  }
  const int column = frame.CursorColumn > Frame::Columns ? Frame::Columns : frame.CursorColumn;
  const std::uint8_t attribute = frame.At(frame.CursorRow, column).Attribute;
  // The low four bits are the text colour and the three bits from bit 4 the background: 0x1E is
  // text 14 on background 1.
  const int text = attribute & 0x0F;
  VTermColor set{};
  vterm_color_rgb(&set, static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                  static_cast<uint8_t>(blue));
  const TerminalHabits habits = HabitsFor(TerminalClues{.Term = launch.Term});
  if (frame.Cursor == CursorShape::Block && habits.Insert == InsertCursor::Contrast) {
    // A block whose colour is neither the text's nor the background's.
    const int background = (attribute >> 4) & 0x07;
    if (!ShowsColour(set, text, ColourMode::TrueColour) &&
        !ShowsColour(set, background, ColourMode::TrueColour)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the insert block is " << DescribeColour(set)
                                         << ", the colour of the text or the background";
  }
  if (ShowsColour(set, text, ColourMode::TrueColour)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the cursor colour is " << DescribeColour(set)
                                       << ", not PC colour " << text << " of the cell under it";
}

::testing::AssertionResult CursorColourBack(PtyProgram& program) {
  const Launch& launch = program.Options();
  if (!launch.AlternateScreen()) return ::testing::AssertionSuccess();  // the Linux console
  const std::string& bytes = program.TerminalBytes();
  const std::size_t set = bytes.rfind(SetCursorColour);
  if (!launch.CursorColourAnswer.empty()) {
    const std::string answered = "\x1b]12;" + launch.CursorColourAnswer;
    // The last colour set must be the answered one, digit for digit. The search is for a set that
    // begins with "rgb:", so the answer has to have that form to be found.
    if (set != std::string::npos && bytes.compare(set, answered.size(), answered) == 0) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the cursor colour the terminal answered is not put back";
  }
  const std::size_t reset = bytes.rfind(ResetCursorColour);
  if (IgnoresOsc112(launch.Term)) {
    if (set == std::string::npos && reset == std::string::npos) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "a terminal that cannot take its own colour back is given a cursor colour";
  }
  // A reset counts only if no colour was set after it. The two searches cannot mix up their
  // sequences, as "]112" does not contain "]12;".
  if (reset != std::string::npos && (set == std::string::npos || set < reset)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the terminal's own cursor colour is not put back";
}

::testing::AssertionResult TerminalHandedBack(PtyProgram& program) {
  // Gathers the failures instead of stopping at the first, so one run tells everything that was
  // not restored.
  auto failure = ::testing::AssertionFailure();
  bool failed = false;
  if (auto before = ScreenAsBefore(program); !before) {
    failure << "\n  " << before.message();
    failed = true;
  }
  if (auto colour = CursorColourBack(program); !colour) {
    failure << "\n  " << colour.message();
    failed = true;
  }
  if (!SameModes(program.ModesNow(), program.ModesBefore())) {
    failure << "\n  the terminal's modes are not those it had before";
    failed = true;
  }
  EmulatedTerminal& screen = program.Screen();
  if (!screen.CursorVisible()) {
    failure << "\n  the cursor is hidden";
    failed = true;
  }
  // libvterm, unlike xterm, saves the cursor's shape with the cursor on the alternate screen, so
  // it comes back as it was whatever the program sends.
  if (screen.CursorShape() != program.CursorShapeBefore() ||
      screen.CursorBlink() != program.CursorBlinkBefore()) {
    failure << "\n  the cursor shape is " << screen.CursorShape()
            << (screen.CursorBlink() ? " blinking" : " steady") << ", not the terminal's own";
    failed = true;
  }
  if (!screen.ProbeAutowrap()) {
    failure << "\n  autowrap is off";
    failed = true;
  }
  if (failed) return failure;
  return ::testing::AssertionSuccess();
}

// The 24-bit and 256-colour styles share a terminal type and differ in ColorTerm, which is set for
// 24-bit alone.
Launch LaunchFor(ScreenStyle style) {
  Launch launch;
  switch (style.Colours) {
    case ColourMode::TrueColour:
      launch.Term = "xterm-256color";
      launch.ColorTerm = "truecolor";
      break;
    case ColourMode::Palette256:
      launch.Term = "xterm-256color";
      break;
    case ColourMode::Ansi16:
      launch.Term = "xterm";
      break;
  }
  launch.Locale = style.Utf8 ? "C.UTF-8" : "C";
  return launch;
}

}  // namespace zentharo::pty
