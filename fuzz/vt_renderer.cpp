// The VT renderer on a run of frames made from the input (any glyphs, box lines among them, any
// attributes, the bottom-right cell and a cursor anywhere, column 81 included), with libvterm as
// the terminal. After each frame's bytes, libvterm shows every cell of the frame (glyph, colours,
// blink) and its cursor (place, visibility, shape); the bytes hold no control code but ESC, CR,
// LF and BS, nothing libvterm does not know, never erase with a blinking pen, and never scroll
// or ring; and rendering the same frame again sends nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "terminal/vt_renderer.h"
#include "vterm_checks.h"

namespace {

using zentharo::Cell;
using zentharo::ColourMode;
using zentharo::CursorShape;
using zentharo::Frame;
using zentharo::RenderOptions;
using zentharo::VtRenderer;
using zentharo::fuzzing::CheckBytes;
using zentharo::fuzzing::CheckTerminal;
using zentharo::fuzzing::EmulatedTerminal;
using zentharo::fuzzing::Fail;

Cell TakeCell(FuzzedDataProvider& input) {
  Cell cell;
  cell.Code = input.ConsumeIntegral<std::uint8_t>();
  cell.Attribute = input.ConsumeIntegral<std::uint8_t>();
  return cell;
}

// Changes the last frame by runs of cells: one cell repeated, counting codes or attributes, or
// cells taken one by one.
void Change(Frame& frame, FuzzedDataProvider& input) {
  const auto flags = input.ConsumeIntegral<std::uint8_t>();
  if ((flags & 2) != 0) frame.Cells.fill(TakeCell(input));
  const int runs = (flags >> 2) & 15;
  for (int n = 0; n < runs && input.remaining_bytes() > 0; ++n) {
    const int start = input.ConsumeIntegralInRange(0, Frame::Rows * Frame::Columns - 1);
    const int length = input.ConsumeIntegralInRange(1, 2 * Frame::Columns);
    const int style = input.ConsumeIntegralInRange(0, 3);
    Cell cell = TakeCell(input);
    for (int i = start; i < start + length && i < Frame::Rows * Frame::Columns; ++i) {
      frame.Cells[static_cast<std::size_t>(i)] = style == 3 ? TakeCell(input) : cell;
      if (style == 1) ++cell.Code;
      if (style == 2) ++cell.Attribute;
    }
  }
  frame.CursorRow = input.ConsumeIntegralInRange(1, Frame::Rows);
  frame.CursorColumn = input.ConsumeIntegralInRange(1, Frame::Columns + 1);
  frame.Cursor = static_cast<CursorShape>(input.ConsumeIntegralInRange(0, 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  RenderOptions options;
  options.Colours = static_cast<ColourMode>(input.ConsumeIntegralInRange(0, 2));
  options.Utf8 = input.ConsumeBool();
  options.EraseCharacters = input.ConsumeBool();
  VtRenderer renderer(options);
  EmulatedTerminal terminal(Frame::Rows, Frame::Columns, true);
  zentharo::fuzzing::StartTerminal(terminal);
  Frame frame{};
  for (int index = 0; index < 8 && (index == 0 || input.remaining_bytes() > 0); ++index) {
    Change(frame, input);
    if (input.ConsumeIntegralInRange(0, 15) == 0) renderer.Invalidate();
    std::string out;
    renderer.Render(frame, out);
    CheckBytes(out, options.Utf8, index);
    terminal.Feed(out);
    CheckTerminal(terminal, frame, options, index);
    std::string again;
    renderer.Render(frame, again);
    if (!again.empty()) Fail("the same frame sent again", index);
  }
  return 0;
}
