/*
 * Feeds a renderer's bytes to libvterm and aborts the process at the first difference from the
 * frame they should have drawn. Emulator.Write must have taken a frame's bytes before
 * CheckTerminal is called for it; CheckBytes looks at the raw bytes alone and needs no terminal.
 * CheckTerminal tests the counters gathered by the callbacks, then compares the cells and last the
 * cursor. Frames count rows and columns from 1 and libvterm from 0, so the two are converted where
 * they meet.
 */
#pragma once

// libvterm as the terminal a renderer's bytes are checked on, and the checks themselves.
#include <vterm.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "terminal/cp437.h"
#include "terminal/frame.h"
#include "terminal/vt_renderer.h"

namespace zentharo::fuzzing {

// The PC palette, the xterm 256-colour entries nearest to it and the ANSI number of each PC
// colour, written out here so the check does not lean on the renderer's own tables.
constexpr std::array<std::uint32_t, 16> PcRgb{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// Entries 0 to 15 are avoided because terminals let users recolour them. PC colour 4, 0xAA0000,
// maps to 124, which is 16 + 36 * 3: red level 3 (0xAF), no green, no blue.
constexpr std::array<int, 16> Nearest256{16,  19, 34, 37, 124, 127, 130, 248,
                                         240, 63, 83, 87, 203, 207, 227, 231};
// PC numbers hold blue in bit 0 and red in bit 2, ANSI numbers the reverse, so those bits swap: PC
// 6 (binary 110) becomes ANSI 3 (011).
constexpr std::array<int, 8> AnsiOfPc{0, 4, 2, 6, 1, 5, 3, 7};

// Row and column 0 mean that the failure belongs to no particular cell, as real positions start at
// 1.
[[noreturn]] inline void Fail(const char* what, int frame, int row = 0, int column = 0) {
  std::fprintf(stderr, "%s, frame %d, row %d, column %d\n", what, frame, row, column);
  std::abort();
}

// An 80x25 libvterm terminal with autowrap off, recording what a screen cannot show: the cursor's
// visibility and shape, scrolling, bells and sequences it does not know.
class Emulator {
 public:
  Emulator() : vt_(vterm_new(Frame::Rows, Frame::Columns)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // libvterm keeps the pointer to this table, so it must outlive the constructor; being static,
    // it serves every Emulator, and the user pointer tells them apart.
    static const VTermScreenCallbacks callbacks = [] {
      VTermScreenCallbacks c{};
      c.settermprop = &Emulator::SetTermProp;
      c.bell = [](void* user) {
        ++static_cast<Emulator*>(user)->Bells;
        return 1;
      };
      // libvterm calls this for a line pushed off the top of the screen, which is how a scroll is
      // noticed.
      c.sb_pushline = [](int, const VTermScreenCell*, void* user) {
        ++static_cast<Emulator*>(user)->Scrolls;
        return 1;
      };
      return c;
    }();
    // These run only for input libvterm has no handling for; returning 1 marks it as dealt with.
    static const VTermParserCallbacks unknown = [] {
      VTermParserCallbacks c{};
      c.control = [](unsigned char, void* user) {
        ++static_cast<Emulator*>(user)->Unknown;
        return 1;
      };
      c.escape = [](const char*, std::size_t, void* user) {
        ++static_cast<Emulator*>(user)->Unknown;
        return 1;
      };
      c.csi = [](const char*, const long[], int, const char*, char, void* user) {
        ++static_cast<Emulator*>(user)->Unknown;
        return 1;
      };
      return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_set_unrecognised_fallbacks(screen_, &unknown, this);
    // The reset makes the screen usable and already calls SetTermProp, so the callbacks are
    // registered first. The fields below have their initial values by then.
    vterm_screen_reset(screen_, 1);
    // The reset turns autowrap on, so this has to follow it.
    Write("\x1b[?7l");
  }
  ~Emulator() { vterm_free(vt_); }
  // libvterm holds this object's address as the user pointer and the destructor frees vt_, so a
  // copy would count into the wrong object and free twice.
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // Writes the bytes; at each ECH ("CSI n X") first checks that the pen does not blink: a
  // terminal erases in its background colour only, so an erase cannot paint blinking blanks.
  void Write(std::string_view bytes) {
    // The first byte not yet given to libvterm.
    std::size_t from = 0;
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
         at = bytes.find("\x1b[", at + 1)) {
      std::size_t end = at + 2;
      while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
      // Other sequences, and one cut off by the end of the bytes, stay pending for a later write.
      // In "CSI 0;5m" the digits stop at the semicolon, so it is passed over here.
      if (end == bytes.size() || bytes[end] != 'X') continue;
      // The pen is known only once everything before the erase has been processed. For
      // "\x1b[5m\x1b[4X" the first 4 bytes go in, the pen then blinks and the count rises to 1;
      // the erase itself follows with the next write.
      vterm_input_write(vt_, bytes.data() + from, at - from);
      from = at;
      VTermValue blink{};
      vterm_state_get_penattr(vterm_obtain_state(vt_), VTERM_ATTR_BLINK, &blink);
      if (blink.boolean != 0) ++BlinkingErases;
    }
    vterm_input_write(vt_, bytes.data() + from, bytes.size() - from);
    vterm_screen_flush_damage(screen_);
  }
  // Takes a row and column counted from 1, as Frame::At does.
  VTermScreenCell CellAt(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }
  // Counted from 0, unlike the arguments of CellAt.
  VTermPos Cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }

  // These describe the whole life of the terminal. Nothing here sets the counters back, so one
  // scroll or bell makes every later CheckTerminal fail too.
  bool CursorVisible = true;
  int Shape = VTERM_PROP_CURSORSHAPE_BLOCK;
  int Bells = 0;
  int Scrolls = 0;
  int Unknown = 0;
  int BlinkingErases = 0;

 private:
  // Static because libvterm takes a plain function pointer. It returns 1 for properties it does
  // not record as well, since libvterm drops a change that the callback declines.
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<Emulator*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->CursorVisible = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORSHAPE) self->Shape = value->number;
    return 1;
  }

  // Owned, and freed in the destructor; screen_ belongs to it and goes with it.
  VTerm* vt_;
  VTermScreen* screen_;
};

// A default colour is refused even if its RGB value matches, because a real terminal would show
// its own theme's colour there.
inline bool IsRgb(const VTermColor& colour, std::uint32_t rgb) {
  return VTERM_COLOR_IS_RGB(&colour) && !VTERM_COLOR_IS_DEFAULT_FG(&colour) &&
         !VTERM_COLOR_IS_DEFAULT_BG(&colour) && colour.rgb.red == (rgb >> 16) &&
         colour.rgb.green == ((rgb >> 8) & 0xFF) && colour.rgb.blue == (rgb & 0xFF);
}

inline bool IsIndex(const VTermColor& colour, int index) {
  return VTERM_COLOR_IS_INDEXED(&colour) && !VTERM_COLOR_IS_DEFAULT_FG(&colour) &&
         !VTERM_COLOR_IS_DEFAULT_BG(&colour) && colour.indexed.idx == index;
}

// Takes a PC colour from 0 to 15, which indexes the tables directly.
inline bool ShowsColour(const VTermColor& colour, int pc, bool foreground, ColourMode mode) {
  switch (mode) {
    case ColourMode::TrueColour:
      return IsRgb(colour, PcRgb[static_cast<std::size_t>(pc)]);
    case ColourMode::Palette256:
      return IsIndex(colour, Nearest256[static_cast<std::size_t>(pc)]);
    case ColourMode::Ansi16:
      break;
  }
  // Bright foregrounds use entries 8 to 15: PC 12 gives 12 & 7 = 4, ANSI 1, then index 9. A
  // background never gets the 8 added.
  const int ansi = AnsiOfPc[static_cast<std::size_t>(pc & 7)];
  return IsIndex(colour, foreground && pc >= 8 ? 8 + ansi : ansi);
}

// Whether the cell shows the glyph: a blank as an empty cell or a lone space, any other glyph as
// exactly that one character.
inline bool ShowsGlyph(const VTermScreenCell& got, char32_t glyph) {
  // An erased cell holds 0 and a written blank holds a space; both look alike. A nonzero second
  // character would be a combining mark.
  if (glyph == U' ') return got.chars[0] == 0 || (got.chars[0] == U' ' && got.chars[1] == 0);
  return got.chars[0] == glyph && got.chars[1] == 0;
}

// Whether the cell carries an attribute the PC console cannot show.
inline bool HasForeignAttribute(const VTermScreenCell& got) {
  // Bold counts as foreign because brightness must come from the colour index or RGB value. Blink
  // is left to CheckCell, as the console does have it.
  return got.attrs.bold != 0 || got.attrs.underline != 0 || got.attrs.italic != 0 ||
         got.attrs.reverse != 0 || got.attrs.strike != 0 || got.attrs.font != 0;
}

// The attribute byte holds the foreground in bits 0 to 3, the background in bits 4 to 6 and blink
// in bit 7: 0x9E is foreground 14 on background 1, blinking.
inline void CheckCell(const Emulator& terminal, const Cell& want, const RenderOptions& options,
                      int index, int row, int column) {
  const VTermScreenCell got = terminal.CellAt(row, column);
  const char32_t glyph = options.Utf8 ? zentharo::Cp437ToUnicode(want.Code)
                                      : static_cast<char32_t>(zentharo::Cp437ToAscii(want.Code));
  if (!ShowsGlyph(got, glyph)) Fail("wrong glyph", index, row, column);
  if (got.width != 1) Fail("cell not one column wide", index, row, column);
  if (!ShowsColour(got.fg, want.Attribute & 0x0F, true, options.Colours)) {
    Fail("wrong foreground", index, row, column);
  }
  if (!ShowsColour(got.bg, (want.Attribute >> 4) & 0x07, false, options.Colours)) {
    Fail("wrong background", index, row, column);
  }
  if ((got.attrs.blink != 0) != ((want.Attribute & 0x80) != 0)) {
    Fail("wrong blink", index, row, column);
  }
  if (HasForeignAttribute(got)) Fail("an attribute the console does not have", index, row, column);
}

inline void CheckCursor(const Emulator& terminal, const Frame& frame, int index) {
  if (frame.Cursor == CursorShape::Hidden) {
    // A hidden cursor's position and shape cannot be seen, so they are not compared.
    if (terminal.CursorVisible) Fail("cursor shown", index);
    return;
  }
  if (!terminal.CursorVisible) Fail("cursor hidden", index);
  const VTermPos cursor = terminal.Cursor();
  // A frame's cursor may stand past column 80, but a terminal without autowrap holds it on the
  // last column: 81 becomes 80, which is libvterm's 79.
  const int column = frame.CursorColumn > Frame::Columns ? Frame::Columns : frame.CursorColumn;
  if (cursor.row != frame.CursorRow - 1 || cursor.col != column - 1) {
    Fail("cursor misplaced", index, cursor.row + 1, cursor.col + 1);
  }
  const int shape = frame.Cursor == CursorShape::Block ? VTERM_PROP_CURSORSHAPE_BLOCK
                                                       : VTERM_PROP_CURSORSHAPE_UNDERLINE;
  if (terminal.Shape != shape) Fail("wrong cursor shape", index);
}

inline void CheckShown(const Emulator& terminal, const Frame& frame, const RenderOptions& options,
                       int index) {
  for (int row = 1; row <= Frame::Rows; ++row) {
    for (int column = 1; column <= Frame::Columns; ++column) {
      CheckCell(terminal, frame.At(row, column), options, index, row, column);
    }
  }
  CheckCursor(terminal, frame, index);
}

inline void CheckBytes(std::string_view bytes, bool utf8, int index) {
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0xC3 is negative and would pass for a control byte
    // without this cast.
    const auto byte = static_cast<std::uint8_t>(c);
    if ((byte < 0x20 || byte == 0x7F) && byte != 0x1B && byte != '\r' && byte != '\n' &&
        byte != '\b') {
      Fail("a control byte sent", index);
    }
    if (byte >= 0x80 && !utf8) Fail("a byte above ASCII sent to an ASCII terminal", index);
  }
}

// After the bytes for a frame: the terminal did nothing it should not have, and shows the frame.
inline void CheckTerminal(const Emulator& terminal, const Frame& frame,
                          const RenderOptions& options, int index) {
  // The counters come before the cells so that a scroll is reported as such, and not as the wrong
  // glyphs it leaves behind.
  if (terminal.Scrolls != 0) Fail("the terminal scrolled", index);
  if (terminal.Bells != 0) Fail("the bell rang", index);
  if (terminal.Unknown != 0) Fail("a sequence libvterm does not know", index);
  if (terminal.BlinkingErases != 0) Fail("blanks erased with a blinking pen", index);
  CheckShown(terminal, frame, options, index);
}

}  // namespace zentharo::fuzzing
