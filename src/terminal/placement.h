#pragma once

#include "terminal/frame.h"

namespace zentharo {

// Where the 80x25 console stands in a terminal window: centred in a larger one (the surround in
// the terminal's default colours), and in a window of 24 rows with one row folded away, a row
// that shows nothing, so that the window most terminals open at runs the whole program.
struct Placement {
  int Top = 0;     // window rows above the console
  int Left = 0;    // window columns left of it
  int Folded = 0;  // the console row not shown (1 to 25), 0 for none
  // The console's last column is the window's: a write there leaves the cursor there, where
  // elsewhere it moves one column on.
  bool RightEdge = true;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The fewest rows the console is shown in.
constexpr int FewestRows = Frame::Rows - 1;

// Whether a window of this size is too small for the console (a size notice instead).
bool TooSmall(int rows, int columns);

// The placement in a window of `rows` x `columns` (at least FewestRows x 80), with `folded` as
// the folded row when the window has only FewestRows.
Placement PlaceConsole(int rows, int columns, int folded);

// The row to fold in a window of FewestRows: `current` while it still holds only blanks in one
// colour and not the cursor (so the console does not jump while it is used), else the lowest row
// that does (a hidden cursor still has its row). With none, row 1, unless the cursor or a change
// since `before` (what was last shown) is on it; then row 25 (unless the cursor is there), which
// stays folded while neither comes to it. `current` is 0 when none is folded.
int FoldedRow(const Frame& wanted, const Frame& before, int current);

}  // namespace zentharo
