// How many bytes the renderer sends for the main menu (a full paint, and the echo of one typed
// character), next to a lower bound computed from the frame, and how long rendering takes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/program_end.h"
#include "shell/run_program.h"
#include "terminal/colours.h"
#include "terminal/cp437.h"
#include "terminal/scripted_terminal.h"
#include "terminal/vt_renderer.h"

namespace zentharo {
namespace {

struct MenuFrames {
  Frame Menu{};    // the main menu waiting for the selection
  Frame Echoed{};  // the same after "3" was typed
  int Reads = 0;
};

// Runs the program on the keys ENTER (past the title screen) and "3", keeping the screen shown
// at the second read (the menu) and the third (the menu with the 3 echoed).
MenuFrames CaptureMenu() {
  ScriptedTerminal terminal({{Key{KeyKind::Enter, 0}, Key{KeyKind::Character, '3'}}});
  MenuFrames frames;
  terminal.BeforeRead = [&frames](const Frame& shown, const Key&) {
    ++frames.Reads;
    if (frames.Reads == 2) frames.Menu = shown;
    if (frames.Reads == 3) frames.Echoed = shown;
  };
  Console console(terminal);
  try {
    RunProgram(console);
  } catch (const ProgramEnded&) {
  }
  return frames;
}

std::size_t Digits(int number) {
  return number >= 100 ? 3 : number >= 10 ? 2 : 1;
}

std::size_t ColourParameterLength(bool foreground, int colour, ColourMode mode) {
  switch (mode) {
    case ColourMode::TrueColour: {
      const Rgb rgb = PcColour(colour);
      return 7 + Digits(rgb.Red) + Digits(rgb.Green) + Digits(rgb.Blue);  // 38;2;r;g;b
    }
    case ColourMode::Palette256:
      return 5 + Digits(Palette256Of(colour));  // 38;5;n
    case ColourMode::Ansi16:
      break;
  }
  (void)foreground;
  return 2;  // 3n, 9n or 4n
}

// The shortest SGR that changes the colours from `from` to `to` (-1: not set yet).
std::size_t ShortestSgr(int from, int to, ColourMode mode) {
  if (from == to) return 0;
  std::size_t length = 3;  // ESC [ ... m
  int parameters = 0;
  if (from < 0 || (from & 0x0F) != (to & 0x0F)) {
    length += ColourParameterLength(true, to & 0x0F, mode);
    ++parameters;
  }
  if (from < 0 || ((from >> 4) & 7) != ((to >> 4) & 7)) {
    length += ColourParameterLength(false, (to >> 4) & 7, mode);
    ++parameters;
  }
  if ((from < 0 ? 0 : from & 0x80) != (to & 0x80)) {
    length += (to & 0x80) != 0 ? 1 : 2;
    ++parameters;
  }
  return length + static_cast<std::size_t>(parameters - 1);
}

std::size_t ShortestCup(int row, int column) {
  if (row == 1 && column == 1) return 3;    // ESC [ H
  if (column == 1) return 3 + Digits(row);  // ESC [ r H
  return 4 + Digits(row) + Digits(column);  // ESC [ r ; c H
}

std::size_t GlyphLength(std::uint8_t code, bool utf8) {
  if (!utf8) return 1;
  const char32_t c = code == 0 ? U' ' : Cp437ToUnicode(code);
  return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

// The bound for a full paint: the clearing "ESC[0m ESC[2J", one byte per ASCII cell (the UTF-8
// length of other glyphs), the shortest SGR at each change of colours, the shortest CUP to the
// start of each row (nothing wraps), and the cursor: a CUP, its shape and ESC[?25h.
std::size_t PaintBound(const Frame& frame, const RenderOptions& options) {
  std::size_t bound = 9;
  int colours = -1;
  for (int row = 1; row <= Frame::Rows; ++row) {
    bound += ShortestCup(row, 1);
    for (int column = 1; column <= Frame::Columns; ++column) {
      const Cell& cell = frame.At(row, column);
      bound += ShortestSgr(colours, cell.Attribute, options.Colours);
      colours = cell.Attribute;
      bound += GlyphLength(cell.Code, options.Utf8);
    }
  }
  if (frame.Cursor != CursorShape::Hidden) {
    bound += ShortestCup(frame.CursorRow, std::min(frame.CursorColumn, Frame::Columns)) + 5 + 6;
  }
  return bound;
}

const char* ModeName(ColourMode mode) {
  switch (mode) {
    case ColourMode::TrueColour:
      return "24-bit";
    case ColourMode::Palette256:
      return "256";
    case ColourMode::Ansi16:
      return "16";
  }
  return "?";
}

void PrintSizes(const MenuFrames& frames) {
  if (frames.Reads < 3) {
    std::printf("The program did not reach the menu's read (%d reads): no sizes.\n", frames.Reads);
    return;
  }
  std::printf("%-8s %-6s %-5s %10s %10s %7s %10s %10s\n", "colours", "glyphs", "erase", "paint",
              "bound", "ratio", "echo", "bound");
  for (const bool utf8 : {true, false}) {
    for (const bool erase : {true, false}) {
      for (const ColourMode mode :
           {ColourMode::TrueColour, ColourMode::Palette256, ColourMode::Ansi16}) {
        const RenderOptions options{mode, utf8, erase};
        VtRenderer renderer(options);
        std::string paint;
        renderer.Render(frames.Menu, paint);
        std::string echo;
        renderer.Render(frames.Echoed, echo);
        const std::size_t bound = PaintBound(frames.Menu, options);
        std::printf("%-8s %-6s %-5s %10zu %10zu %7.3f %10zu %10d\n", ModeName(mode),
                    utf8 ? "UTF-8" : "ASCII", erase ? "ECH" : "no", paint.size(), bound,
                    static_cast<double>(paint.size()) / static_cast<double>(bound), echo.size(), 1);
      }
    }
  }
  std::printf("\n");
}

const MenuFrames& Frames() {
  static const MenuFrames frames = CaptureMenu();
  return frames;
}

void FullRepaint(benchmark::State& state) {
  const auto mode = static_cast<ColourMode>(state.range(0));
  VtRenderer renderer(RenderOptions{mode, true, true});
  std::string out;
  out.reserve(1 << 16);
  for (auto _ : state) {
    out.clear();
    renderer.Invalidate();
    renderer.Render(Frames().Menu, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(FullRepaint)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode");

void OneCellDiff(benchmark::State& state) {
  VtRenderer renderer(RenderOptions{ColourMode::TrueColour, true, true});
  std::string out;
  out.reserve(1 << 16);
  renderer.Render(Frames().Menu, out);
  bool echoed = false;
  for (auto _ : state) {
    out.clear();
    echoed = !echoed;
    renderer.Render(echoed ? Frames().Echoed : Frames().Menu, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(OneCellDiff);

}  // namespace
}  // namespace zentharo

int main(int argc, char** argv) {
  zentharo::PrintSizes(zentharo::Frames());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
