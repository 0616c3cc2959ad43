#pragma once

// The checks a fuzz target makes of a renderer's bytes and of libvterm after them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "support/emulated_terminal.h"
#include "support/screen_compare.h"
#include "terminal/frame.h"
#include "terminal/vt_renderer.h"

namespace zentharo::fuzzing {

using testing::EmulatedTerminal;

[[noreturn]] inline void Fail(const char* what, int frame, const char* detail = "") {
  std::fprintf(stderr, "%s, frame %d%s\n", what, frame, detail);
  std::abort();
}

// An 80x25 terminal for the renderer, with autowrap off as the renderer leaves it.
inline void StartTerminal(EmulatedTerminal& terminal) {
  terminal.Feed("\x1b[?7l");
}

inline void CheckBytes(std::string_view bytes, bool utf8, int index) {
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if ((byte < 0x20 || byte == 0x7F) && byte != 0x1B && byte != '\r' && byte != '\n' &&
        byte != '\b') {
      Fail("a control byte sent", index);
    }
    if (byte >= 0x80 && !utf8) Fail("a byte above ASCII sent to an ASCII terminal", index);
  }
}

// After the bytes for a frame: the terminal did nothing it should not have, and shows the frame.
inline void CheckTerminal(const EmulatedTerminal& terminal, const Frame& frame,
                          const RenderOptions& options, int index) {
  if (terminal.Scrolls() != 0) Fail("the terminal scrolled", index);
  if (terminal.Bells() != 0) Fail("the bell rang", index);
  if (terminal.UnknownSequences() != 0) Fail("a sequence libvterm does not know", index);
  if (terminal.BlinkingErases() != 0) Fail("blanks erased with a blinking pen", index);
  const auto comparison =
      testing::CompareScreen(terminal, frame, testing::ScreenStyle{options.Colours, options.Utf8});
  if (!comparison.Same) Fail("libvterm does not show the frame", index, comparison.Report.c_str());
}

}  // namespace zentharo::fuzzing
