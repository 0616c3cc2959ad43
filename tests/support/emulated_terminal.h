#pragma once

#include <vterm.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentharo::testing {

// A terminal emulator we did not write (libvterm), fed with every byte the program writes, read
// back cell by cell. Rows and columns are 1-based, as in Frame. Besides the cells it records what
// a screen cannot show: the cursor's visibility and shape, bells, lines scrolled off the top,
// sequences libvterm does not know, and erases made with a blinking pen.
class EmulatedTerminal {
 public:
  EmulatedTerminal(int rows, int columns, bool utf8);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  // Writes the bytes; at each ECH ("CSI n X") first notes whether the pen blinks: a terminal
  // erases in its background colour only, so an erase cannot paint blinking blanks.
  void Feed(std::string_view bytes);
  // The window changes size (before the program is told).
  void Resize(int rows, int columns);
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  struct CellView {
    char32_t Glyph = 0;  // 0 for a cell never written or erased
    VTermColor Foreground{};
    VTermColor Background{};
    bool Blink = false;
    bool OtherAttributes = false;  // bold, underline, italic, reverse, strike or another font
    bool Combined = false;         // more than one character in the cell
    int Width = 1;                 // columns the cell takes
  };
  CellView At(int row, int column) const;
  // The row as text (blanks for empty cells), for failure messages.
  std::string RowText(int row) const;
  // Everything shown, cell by cell (glyph, colours, attributes as text) and the cursor, for
  // comparing a screen with what it was before.
  struct Picture {
    std::vector<std::vector<std::string>> Cells;  // by row, then column
    int CursorRow = 1;
    int CursorColumn = 1;
  };
  Picture TakePicture() const;
  // The same cells where both pictures have them (a window may have been resized in between),
  // and the cursor in the same place.
  static bool SamePicture(const Picture& a, const Picture& b);
  // Every cell blank in the default colours.
  bool Cleared() const;

  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return visible_; }
  int CursorShape() const { return shape_; }  // VTERM_PROP_CURSORSHAPE_*
  bool CursorBlink() const { return blink_; }
  long Bells() const { return bells_; }
  long Scrolls() const { return scrolls_; }
  long UnknownSequences() const { return unknown_; }
  long BlinkingErases() const { return blinkingErases_; }
  bool ReverseVideo() const { return reverse_; }

  // What the terminal sends to the program for a click of the left button and the window taking
  // the focus (nothing while neither is reported: a terminal reports clicks only while a mouse
  // mode is set).
  std::string ClickAndFocusReports();
  // The report of a click with click tracking turned on for the probe: in the mouse encoding the
  // terminal is set to.
  std::string ClickReportWhenTracking();

  // What the terminal answers to the program's queries, taken as it goes: libvterm's own answers
  // (the device attributes, the cursor style and other settings) and, once given a colour, the
  // cursor colour. A terminal that answers nothing sends none of them.
  std::string TakeAnswers();
  void AnswerCursorColour(std::string colour) { cursorColour_ = std::move(colour); }
  void AnswerNothing() { answering_ = false; }

  // Whether autowrap is on: writes two characters from the last column of row 1 and looks where
  // the second landed. It changes the screen, so it is the last thing a test looks at.
  bool ProbeAutowrap();

 private:
  static int OnTermProp(VTermProp property, VTermValue* value, void* user);
  void Write(std::string_view bytes);
  std::string DrainOutput();  // what libvterm has sent since last asked

  int rows_;
  int columns_;
  VTerm* vt_;
  VTermScreen* screen_;
  bool visible_ = true;
  bool blink_ = true;
  bool reverse_ = false;
  int mouse_ = VTERM_PROP_MOUSE_NONE;
  int shape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
  long bells_ = 0;
  long scrolls_ = 0;
  long unknown_ = 0;
  long blinkingErases_ = 0;
  bool answering_ = true;
  std::optional<std::string> cursorColour_;
  std::string answers_;  // answers of this class's own, beside libvterm's
};

}  // namespace zentharo::testing
