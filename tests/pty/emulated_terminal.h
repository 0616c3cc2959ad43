#pragma once

#include <vterm.h>

#include <string>
#include <string_view>
#include <vector>

namespace zentharo::pty {

// A terminal emulator we did not write (libvterm), fed with every byte the program writes, read
// back cell by cell. Rows and columns are 1-based, as in Frame.
class EmulatedTerminal {
 public:
  EmulatedTerminal(int rows, int columns, bool utf8);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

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

  // Whether autowrap is on: writes two characters from the last column of row 1 and looks where
  // the second landed. It changes the screen, so it is the last thing a test looks at.
  bool ProbeAutowrap();

 private:
  static int OnTermProp(VTermProp property, VTermValue* value, void* user);
  static int OnBell(void* user);

  int rows_;
  int columns_;
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool visible_ = true;
  bool blink_ = true;
  int shape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
  long bells_ = 0;
};

// The UTF-8 bytes of a character.
std::string Utf8Of(char32_t character);

}  // namespace zentharo::pty
