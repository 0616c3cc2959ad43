// The VT renderer against libvterm, without a terminal: for many random pairs of frames, the bytes
// rendered for the change, applied by libvterm to the first frame, give the second.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "support/emulated_terminal.h"
#include "support/screen_compare.h"
#include "terminal/placement.h"
#include "terminal/vt_renderer.h"

namespace zentharo::pty {
namespace {

using testing::CompareScreen;
using testing::EmulatedTerminal;
using testing::ScreenStyle;

// What the program's terminal sends before its first paint: autowrap off, the whole screen the
// scrolling region, origin mode off.
constexpr std::string_view ScreenModes = "\x1b[?7l\x1b[r\x1b[?6l";

class RandomFrames {
 public:
  explicit RandomFrames(unsigned seed) : random_(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Box lines and blocks often, blanks and code 0 often, any other code now and then.
  std::uint8_t Code() {
    const int kind = Between(0, 9);
    if (kind < 4) return static_cast<std::uint8_t>(Between(179, 223));
    if (kind < 6) return ' ';
    if (kind == 6) return 0;
    return static_cast<std::uint8_t>(Between(0, 255));
  }
  std::uint8_t Attribute() { return static_cast<std::uint8_t>(Between(0, 255)); }
  Cell AnyCell() { return Cell{Code(), Attribute()}; }

  void Cursor(Frame& frame) {
    constexpr CursorShape shapes[] = {CursorShape::Hidden, CursorShape::Underline,
                                      CursorShape::Block};
    frame.Cursor = shapes[Between(0, 2)];
    frame.CursorRow = Between(1, Frame::Rows);
    frame.CursorColumn = Between(1, Frame::Columns + 1);
  }

  Frame Whole() {
    Frame frame;
    for (auto& cell : frame.Cells) cell = AnyCell();
    Cursor(frame);
    return frame;
  }

  // The next frame: a change of one of the kinds screens make.
  Frame Change(Frame frame) {
    switch (Between(0, 7)) {
      case 0:
        return Whole();
      case 1:  // a few cells anywhere
        for (int n = Between(1, 12); n > 0; --n)
          frame.At(Between(1, 25), Between(1, 80)) = AnyCell();
        break;
      case 2: {  // a run of blanks in one colour, steady or blinking, to the end of the row or not
        const int row = Between(1, Frame::Rows);
        const int first = Between(1, Frame::Columns);
        const int last = Between(0, 1) == 0 ? Frame::Columns : Between(first, Frame::Columns);
        const Cell blank{' ', Attribute()};
        for (int column = first; column <= last; ++column) frame.At(row, column) = blank;
        break;
      }
      case 3: {  // a cleared screen in one colour with a line of text on it
        const Cell blank{' ', Attribute()};
        for (auto& cell : frame.Cells) cell = blank;
        const int row = Between(1, Frame::Rows);
        const std::uint8_t attribute = Attribute();
        for (int column = Between(1, 40); column <= Between(41, 80); ++column) {
          frame.At(row, column) = Cell{static_cast<std::uint8_t>(Between(32, 126)), attribute};
        }
        break;
      }
      case 4:  // the bottom-right cell, and the cells before it
        frame.At(25, 80) = AnyCell();
        if (Between(0, 1) == 0) frame.At(25, 79) = AnyCell();
        if (Between(0, 1) == 0) frame.At(24, 80) = AnyCell();
        break;
      case 5: {  // an echo: characters written in one colour, the cursor after them
        const int row = Between(1, Frame::Rows);
        const int column = Between(1, Frame::Columns);
        const std::uint8_t attribute = Attribute();
        int c = column;
        for (; c <= Frame::Columns && c < column + Between(1, 6); ++c) {
          frame.At(row, c) = Cell{static_cast<std::uint8_t>(Between(32, 126)), attribute};
        }
        frame.CursorRow = row;
        frame.CursorColumn = c;
        frame.Cursor = CursorShape::Underline;
        return frame;
      }
      case 6:  // the same cells, the cursor elsewhere or changed
        break;
      default:  // nothing at all changes
        return frame;
    }
    Cursor(frame);
    return frame;
  }

 private:
  std::mt19937 random_;
};

// Renders the frame onto the terminal and compares what it then shows with the frame.
::testing::AssertionResult RenderedAndShown(VtRenderer& renderer, EmulatedTerminal& terminal,
                                            const Frame& frame, ScreenStyle style) {
  std::string bytes;
  renderer.Render(frame, bytes);
  terminal.Feed(bytes);
  const auto comparison = CompareScreen(terminal, frame, style);
  if (comparison.Same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << comparison.Differences << " differences:" << comparison.Report;
}

struct RendererCase {
  const char* Name;
  RenderOptions Options;
};

void PrintTo(const RendererCase& c, std::ostream* out) {
  *out << c.Name;
}

class RendererRoundTrip : public ::testing::TestWithParam<RendererCase> {};

TEST_P(RendererRoundTrip, BytesForEachChangeTurnTheFirstFrameIntoTheSecond) {
  const RenderOptions options = GetParam().Options;
  const ScreenStyle style{options.Colours, options.Utf8};
  constexpr int Trials = 40;
  constexpr int ChangesPerTrial = 15;
  long pairs = 0;
  for (int trial = 0; trial < Trials; ++trial) {
    RandomFrames random(static_cast<unsigned>(1000 + trial));
    EmulatedTerminal terminal(Frame::Rows, Frame::Columns, options.Utf8);
    terminal.Feed(ScreenModes);
    VtRenderer renderer(options);
    Frame frame = random.Whole();
    for (int change = 0; change <= ChangesPerTrial; ++change) {
      if (change > 0 && random.Between(0, 9) == 0) {
        // What the terminal shows is lost (a resize, a resume after other output).
        terminal.Feed("\x1b[5;5H\x1b[1;7;44mjunk\x1b[?25h\x1b[2 q\x1b[9;1H\x1b[3K");
        renderer.Invalidate();
      }
      const Frame next = change == 0 ? frame : random.Change(frame);
      ASSERT_TRUE(RenderedAndShown(renderer, terminal, next, style))
          << "trial " << trial << ", change " << change;
      frame = next;
      ++pairs;
    }
  }
  std::printf("[  figures ] %s: %ld random frame changes round-tripped through libvterm\n",
              GetParam().Name, pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Options, RendererRoundTrip,
    ::testing::Values(RendererCase{"TrueColour", {ColourMode::TrueColour, true, true}},
                      RendererCase{"Palette256", {ColourMode::Palette256, true, true}},
                      RendererCase{"Ansi16", {ColourMode::Ansi16, true, true}},
                      RendererCase{"Ascii", {ColourMode::Ansi16, false, true}},
                      RendererCase{"TrueColourNoErase", {ColourMode::TrueColour, true, false}},
                      RendererCase{"Palette256NoErase", {ColourMode::Palette256, true, false}},
                      RendererCase{"Ansi16NoErase", {ColourMode::Ansi16, true, false}},
                      RendererCase{"AsciiTrueColour", {ColourMode::TrueColour, false, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The console placed in windows of other sizes: centred in larger ones, with a row folded away in
// one of 24 rows (the fold chosen as the terminal chooses it). The comparison works out where the
// console should stand from the window's size alone, and that a folded row showed nothing.
struct WindowCase {
  const char* Name;
  int Rows;
  int Columns;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << c.Name;
}

class RendererPlaced : public ::testing::TestWithParam<WindowCase> {};

TEST_P(RendererPlaced, EveryChangeShowsTheConsoleWhereItStands) {
  const WindowCase& window = GetParam();
  const RenderOptions options{ColourMode::TrueColour, true, true};
  const ScreenStyle style{options.Colours, options.Utf8};
  for (int trial = 0; trial < 20; ++trial) {
    RandomFrames random(static_cast<unsigned>(5000 + trial));
    EmulatedTerminal terminal(window.Rows, window.Columns, options.Utf8);
    terminal.Feed(ScreenModes);
    VtRenderer renderer(options);
    Frame shown = random.Whole();
    int folded = 0;
    for (int change = 0; change <= 15; ++change) {
      Frame next = change == 0 ? shown : random.Change(shown);
      // Rows that show nothing now and then, as screens have them.
      if (random.Between(0, 2) == 0) {
        const int row = random.Between(1, Frame::Rows);
        const auto attribute = static_cast<std::uint8_t>(random.Between(0, 7) << 4);
        for (int column = 1; column <= Frame::Columns; ++column)
          next.At(row, column) = {' ', attribute};
      }
      if (window.Rows < Frame::Rows) folded = FoldedRow(next, shown, folded);
      renderer.Place(PlaceConsole(window.Rows, window.Columns, folded));
      ASSERT_TRUE(RenderedAndShown(renderer, terminal, next, style))
          << "trial " << trial << ", change " << change;
      shown = next;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, RendererPlaced,
                         ::testing::Values(WindowCase{"Rows24", 24, 80},
                                           WindowCase{"Window120x40", 40, 120},
                                           WindowCase{"OneMoreEachWay", 26, 81},
                                           WindowCase{"Wider24", 24, 101}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zentharo::pty
