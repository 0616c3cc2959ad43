/*
 * Runs a program's output bytes through libvterm and reads the resulting screen back for tests.
 * Feed hands the bytes to Write; while libvterm parses them it calls back into the object, which
 * records the cursor, reverse video and mouse settings and counts bells, scrolled lines and
 * unknown sequences. Cells and the cursor's position are not kept here: they are asked of libvterm
 * on each call and shifted from its 0-based positions to 1-based ones. Replies wait in libvterm's
 * output buffer and in answers_, and reading them uses them up.
 */
#include "support/emulated_terminal.h"

#include <algorithm>
#include <array>

#include "support/utf8.h"

namespace zentharo::testing {

namespace {

EmulatedTerminal& Self(void* user) {
  return *static_cast<EmulatedTerminal*>(user);
}

}  // namespace

EmulatedTerminal::EmulatedTerminal(int rows, int columns, bool utf8)
    : rows_(rows), columns_(columns), vt_(vterm_new(rows, columns)) {
  vterm_set_utf8(vt_, utf8 ? 1 : 0);
  screen_ = vterm_obtain_screen(vt_);
  // One table serves every emulator, since the object arrives as the user pointer. It is static
  // because libvterm keeps the pointer to it.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = &EmulatedTerminal::OnTermProp;
    c.bell = [](void* user) {
      ++Self(user).bells_;
      return 1;
    };
    c.sb_pushline = [](int, const VTermScreenCell*, void* user) {
      ++Self(user).scrolls_;
      return 1;
    };
    return c;
  }();
  static const VTermParserCallbacks unknown = [] {
    VTermParserCallbacks c{};
    c.control = [](unsigned char, void* user) {
      ++Self(user).unknown_;
      return 1;
    };
    c.escape = [](const char*, std::size_t, void* user) {
      ++Self(user).unknown_;
      return 1;
    };
    c.csi = [](const char*, const long[], int, const char*, char, void* user) {
      ++Self(user).unknown_;
      return 1;
    };
    // libvterm knows no cursor colour; the query of it is answered here when a colour is given.
    c.osc = [](const char* command, std::size_t length, void* user) {
      auto& self = Self(user);
      // An unknown OSC does not raise unknown_, unlike the controls, escapes and CSI sequences
      // above.
      if (std::string_view(command, length) == "12;?" && self.cursorColour_) {
        self.answers_ += self.DrainOutput();  // libvterm's answers to what came before, first
        self.answers_ += "\x1b]12;" + *self.cursorColour_ + "\x1b\\";
      }
      return 1;
    };
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_set_unrecognised_fallbacks(screen_, &unknown, this);
  // Gives libvterm its second buffer; without it a switch to the alternate screen would be
  // refused.
  vterm_screen_enable_altscreen(screen_, 1);
  // Comes after the callbacks are set, so that the cursor properties the reset gives reach
  // OnTermProp.
  vterm_screen_reset(screen_, 1);
}

EmulatedTerminal::~EmulatedTerminal() {
  // Frees the screen as well, which belongs to vt_.
  vterm_free(vt_);
}

int EmulatedTerminal::OnTermProp(VTermProp property, VTermValue* value, void* user) {
  auto& self = Self(user);
  switch (property) {
    case VTERM_PROP_CURSORVISIBLE:
      self.visible_ = value->boolean != 0;
      break;
    case VTERM_PROP_CURSORBLINK:
      self.blink_ = value->boolean != 0;
      break;
    case VTERM_PROP_CURSORSHAPE:
      self.shape_ = value->number;
      break;
    case VTERM_PROP_REVERSE:
      self.reverse_ = value->boolean != 0;
      break;
    case VTERM_PROP_MOUSE:
      self.mouse_ = value->number;
      break;
    default:
      break;
  }
  // libvterm takes a new value only on a non-zero return, so properties not recorded here are
  // accepted too.
  return 1;
}

// Cuts the bytes before each ECH, so that libvterm has applied everything earlier when the pen is
// read. With "ab", ESC[5m, "cd", ESC[3X, the first sequence ends in m and is passed over; the
// second, at offset 8, has the 8 bytes before it written, and the pen then blinks, so the erase
// counts. An ECH is noticed only when it lies whole within one call.
void EmulatedTerminal::Feed(std::string_view bytes) {
  std::size_t from = 0;
  for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    if (end == bytes.size() || bytes[end] != 'X') continue;
    Write(bytes.substr(from, at - from));
    from = at;
    VTermValue blink{};
    vterm_state_get_penattr(vterm_obtain_state(vt_), VTERM_ATTR_BLINK, &blink);
    if (blink.boolean != 0) ++blinkingErases_;
  }
  Write(bytes.substr(from));
  vterm_screen_flush_damage(screen_);
}

void EmulatedTerminal::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t taken = vterm_input_write(vt_, bytes.data(), bytes.size());
    // Stops when libvterm takes nothing, or the loop would never end.
    if (taken == 0) break;
    bytes.remove_prefix(taken);
  }
}

void EmulatedTerminal::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
}

EmulatedTerminal::CellView EmulatedTerminal::At(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  const auto& attrs = cell.attrs;
  // Blink stays apart from these because CompareScreen expects it in some cells and the others in
  // none.
  const bool other = attrs.bold != 0 || attrs.underline != 0 || attrs.italic != 0 ||
                     attrs.reverse != 0 || attrs.strike != 0 || attrs.font != 0;
  return CellView{cell.chars[0],    cell.fg, cell.bg,
                  attrs.blink != 0, other,   cell.chars[0] != 0 && cell.chars[1] != 0,
                  cell.width};
}

std::string EmulatedTerminal::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    const char32_t glyph = At(row, column).Glyph;
    text += Utf8Of(glyph == 0 ? U' ' : glyph);
  }
  return text;
}

EmulatedTerminal::Picture EmulatedTerminal::TakePicture() const {
  // The type goes into the text because it also holds the default-colour flags: a default colour
  // differs from the same RGB value set explicitly. An explicit red of 170 reads "0:170,0,0".
  const auto colour = [](const VTermColor& c) {
    return std::to_string(c.type) + ":" +
           (VTERM_COLOR_IS_INDEXED(&c)
                ? std::to_string(c.indexed.idx)
                : std::to_string(c.rgb.red) + "," + std::to_string(c.rgb.green) + "," +
                      std::to_string(c.rgb.blue));
  };
  Picture picture;
  for (int row = 1; row <= rows_; ++row) {
    auto& cells = picture.Cells.emplace_back();
    for (int column = 1; column <= columns_; ++column) {
      const CellView cell = At(row, column);
      cells.push_back(Utf8Of(cell.Glyph == 0 ? U' ' : cell.Glyph) + " " + colour(cell.Foreground) +
                      " " + colour(cell.Background) + (cell.Blink ? " blink" : "") +
                      (cell.OtherAttributes ? " other" : ""));
    }
  }
  picture.CursorRow = CursorRow();
  picture.CursorColumn = CursorColumn();
  return picture;
}

bool EmulatedTerminal::SamePicture(const Picture& a, const Picture& b) {
  if (a.CursorRow != b.CursorRow || a.CursorColumn != b.CursorColumn) return false;
  // Of a 24-row and a 25-row picture, the last row of the larger is not compared.
  const std::size_t rows = std::min(a.Cells.size(), b.Cells.size());
  for (std::size_t row = 0; row < rows; ++row) {
    const std::size_t columns = std::min(a.Cells[row].size(), b.Cells[row].size());
    for (std::size_t column = 0; column < columns; ++column) {
      if (a.Cells[row][column] != b.Cells[row][column]) return false;
    }
  }
  return true;
}

bool EmulatedTerminal::Cleared() const {
  for (int row = 1; row <= rows_; ++row) {
    for (int column = 1; column <= columns_; ++column) {
      const CellView cell = At(row, column);
      // The colours must carry libvterm's default flag; an explicit colour of the same value does
      // not pass.
      if ((cell.Glyph != 0 && cell.Glyph != U' ') || !VTERM_COLOR_IS_DEFAULT_FG(&cell.Foreground) ||
          !VTERM_COLOR_IS_DEFAULT_BG(&cell.Background)) {
        return false;
      }
    }
  }
  return true;
}

int EmulatedTerminal::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.row + 1;
}

int EmulatedTerminal::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.col + 1;
}

bool EmulatedTerminal::ProbeAutowrap() {
  // On 80 columns X lands at 1,80. With autowrap on, Y goes to 2,1; with it off, Y overwrites X
  // and row 2 stays as it was.
  Feed("\x1b[1;" + std::to_string(columns_) + "HXY");
  return At(2, 1).Glyph == U'Y';
}

std::string EmulatedTerminal::DrainOutput() {
  std::array<char, 256> sent{};
  std::string output;
  for (;;) {
    const std::size_t count = vterm_output_read(vt_, sent.data(), sent.size());
    if (count == 0) return output;
    output.append(sent.data(), count);
  }
}

std::string EmulatedTerminal::TakeAnswers() {
  // answers_ goes first: it holds what was drained before the cursor colour was answered, and what
  // libvterm still has came later.
  std::string answers = std::move(answers_) + DrainOutput();
  answers_.clear();
  // The answers are dropped only after draining, so they cannot turn up in a later read.
  if (!answering_) answers.clear();
  return answers;
}

std::string EmulatedTerminal::ClickAndFocusReports() {
  // Throws away waiting answers so that only the reports are returned; a test that wants those
  // answers must take them first.
  DrainOutput();
  if (mouse_ != VTERM_PROP_MOUSE_NONE) {
    // Row 4 and column 9 count from 0, so the report names row 5, column 10.
    vterm_mouse_move(vt_, 4, 9, VTERM_MOD_NONE);
    vterm_mouse_button(vt_, 1, true, VTERM_MOD_NONE);
    vterm_mouse_button(vt_, 1, false, VTERM_MOD_NONE);
  }
  vterm_state_focus_in(vterm_obtain_state(vt_));
  return DrainOutput();
}

std::string EmulatedTerminal::ClickReportWhenTracking() {
  // Feeding the mode makes libvterm call OnTermProp, which sets mouse_ and so lets the click
  // through. Tracking is off afterwards, even if it was on before.
  Feed("\x1b[?1000h");
  std::string report = ClickAndFocusReports();
  Feed("\x1b[?1000l");
  return report;
}

}  // namespace zentharo::testing
