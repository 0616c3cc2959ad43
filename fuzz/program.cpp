// The whole program on the scripted terminal, typed at with the keys of the input (one key a byte;
// NUL ends a burst of type-ahead, so the break path's discard has something to drop). The run is
// bounded by the keys: once they are used up every read gives the end of input, and the program
// must end on the first such read. For one input in eight (by its length, which also chooses the
// options) the frame shown also goes through a VT renderer to libvterm before every 16th read
// and at the end, as a terminal is painted that was sent only some of the frames; rendering is
// what costs most in a run, so a painted run renders no more often. Throughout:
//  - the program ends only by ProgramEnded, with the status of a quit, an end of input or a break;
//  - before every read and every bell the terminal has been shown the console's model;
//  - every frame shown keeps its cursor on the 25x80 screen (column 81 past the end of a row), with
//    a shape the console has, and the current colours in range;
//  - no cell ever holds a control code (the screens draw none, and typed ones are never entered);
//  - the bells the console counts are the bells the terminal rang, and pauses stay short;
//  - when painted, the renderer's bytes are sound, and libvterm shows the frame (checked every 64
//    reads and at the end).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_end.h"
#include "fuzz_keys.h"
#include "shell/run_program.h"
#include "terminal/scripted_terminal.h"
#include "terminal/vt_renderer.h"
#include "vterm_checks.h"

namespace {

using zentharo::Console;
using zentharo::CursorShape;
using zentharo::Frame;
using zentharo::Key;
using zentharo::KeyKind;
using zentharo::RenderOptions;
using zentharo::ScriptedTerminal;
using zentharo::VtRenderer;

// Frame equality by memcmp: the cells are plain bytes, and this check runs before every read.
bool SameFrame(const Frame& a, const Frame& b) {
  return std::memcmp(a.Cells.data(), b.Cells.data(), sizeof a.Cells) == 0 &&
         a.CursorRow == b.CursorRow && a.CursorColumn == b.CursorColumn && a.Cursor == b.Cursor;
}

[[noreturn]] void Fail(const char* what, long reads) {
  std::fprintf(stderr, "%s, after %ld keys read\n", what, reads);
  std::abort();
}

// A scripted terminal that checks the console's use of it.
class CheckingTerminal : public ScriptedTerminal {
 public:
  CheckingTerminal(std::vector<Burst> bursts, bool paint, RenderOptions options)
      : ScriptedTerminal(std::move(bursts)), options_(options), renderer_(options) {
    if (paint) {
      emulator_.emplace(Frame::Rows, Frame::Columns, true);
      zentharo::fuzzing::StartTerminal(*emulator_);
    }
  }

  void Watch(const Console& console) { console_ = &console; }

  void Present(const Frame& frame) override {
    CheckFrame(frame);
    ScriptedTerminal::Present(frame);
  }
  void Bell() override {
    CheckShownModel("a bell before the model was shown");
    ScriptedTerminal::Bell();
  }
  Key ReadKey() override {
    CheckShownModel("a read before the model was shown");
    if (KeysRead() % 16 == 0) Send(KeysRead() % 64 == 0);
    if (endsRead_ > 0) Fail("a read after the end of input", KeysRead());
    const Key key = ScriptedTerminal::ReadKey();
    if (key.Kind == KeyKind::EndOfInput) ++endsRead_;
    return key;
  }
  void Pause(std::chrono::milliseconds duration) override {
    if (duration < std::chrono::milliseconds{0} || duration > std::chrono::seconds{2}) {
      Fail("a pause out of bounds", KeysRead());
    }
    ScriptedTerminal::Pause(duration);
  }

  long EndsRead() const { return endsRead_; }

  // Paints the frame last shown, as a terminal does before it waits or rings, and perhaps checks
  // the terminal against it.
  void Send(bool check) {
    if (!emulator_) return;
    std::string out;
    renderer_.Render(Shown(), out);
    zentharo::fuzzing::CheckBytes(out, options_.Utf8, static_cast<int>(KeysRead()));
    emulator_->Feed(out);
    if (check) {
      zentharo::fuzzing::CheckTerminal(*emulator_, Shown(), options_, static_cast<int>(KeysRead()));
    }
  }

 private:
  void CheckShownModel(const char* what) const {
    if (console_ != nullptr && !SameFrame(Shown(), console_->Display().Contents())) {
      Fail(what, KeysRead());
    }
  }

  void CheckFrame(const Frame& frame) const {
    if (frame.CursorRow < 1 || frame.CursorRow > Frame::Rows || frame.CursorColumn < 1 ||
        frame.CursorColumn > Frame::Columns + 1) {
      Fail("the cursor left the screen", KeysRead());
    }
    if (frame.Cursor != CursorShape::Hidden && frame.Cursor != CursorShape::Underline &&
        frame.Cursor != CursorShape::Block) {
      Fail("a cursor shape the console does not have", KeysRead());
    }
    for (const auto& cell : frame.Cells) {
      if (cell.Code < 0x20) Fail("a control code on the screen", KeysRead());
    }
    if (console_ == nullptr) return;
    const auto& screen = console_->Display();
    if (screen.CursorRow() < 1 || screen.CursorRow() > Frame::Rows || screen.CursorColumn() < 1 ||
        screen.CursorColumn() > Frame::Columns + 1) {
      Fail("the model's cursor left the screen", KeysRead());
    }
    if (screen.Foreground() < 0 || screen.Foreground() > 31 || screen.Background() < 0 ||
        screen.Background() > 15) {
      Fail("current colours out of range", KeysRead());
    }
  }

  const Console* console_ = nullptr;
  long endsRead_ = 0;
  RenderOptions options_;
  VtRenderer renderer_;
  std::optional<zentharo::fuzzing::EmulatedTerminal> emulator_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptedTerminal::Burst> bursts(1);
  std::size_t keys = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      bursts.emplace_back();
      continue;
    }
    const Key key = zentharo::fuzzing::KeyOfByte(data[i]);
    if (key.Kind == KeyKind::EndOfInput) break;  // the script ends here
    bursts.back().push_back(key);
    ++keys;
  }

  RenderOptions options;
  options.Colours = static_cast<zentharo::ColourMode>(size / 8 % 3);
  options.Utf8 = size / 24 % 2 == 0;
  options.EraseCharacters = size / 48 % 2 == 0;
  CheckingTerminal terminal(std::move(bursts), size % 8 == 0, options);
  Console console(terminal);
  terminal.Watch(console);
  int status = -1;
  try {
    zentharo::RunProgram(console);
  } catch (const zentharo::ProgramEnded& ended) {
    status = ended.Status;
  }

  terminal.Send(true);
  const long reads = terminal.KeysRead();
  if (reads > static_cast<long>(keys)) Fail("more keys read than typed", reads);
  if (status != zentharo::ExitAfterQuit && status != zentharo::ExitInputEnded &&
      status != zentharo::ExitAfterBreak) {
    Fail("an exit status the program does not have", reads);
  }
  if (status == zentharo::ExitInputEnded && terminal.EndsRead() != 1) {
    Fail("ended for the end of input without reading it", reads);
  }
  if (terminal.Bells() != console.BellCount()) Fail("bells lost or added", reads);
  if (terminal.Presentations() > 4 * (reads + terminal.EndsRead()) + 16) {
    Fail("more frames shown than the keys explain", reads);
  }
  const Frame& final = console.Display().Contents();
  if (final.CursorRow < 1 || final.CursorRow > Frame::Rows || final.CursorColumn < 1 ||
      final.CursorColumn > Frame::Columns + 1) {
    Fail("the cursor ended off the screen", reads);
  }
  return 0;
}
