#pragma once

#include <array>
#include <cstdint>

namespace zentharo {

// One character cell of the 80x25 console: a code page 437 character code and a PC attribute byte
// (bit 7 blink, bits 4-6 background, bits 0-3 foreground).
struct Cell {
  std::uint8_t Code = ' ';
  std::uint8_t Attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : std::uint8_t { Hidden, Underline, Block };

// Everything the terminal has to show: the cells, and where and how the cursor is drawn.
// Rows and columns are 1-based. CursorColumn may be 81 (past the end of a row); it is shown at 80.
struct Frame {
  static constexpr int Rows = 25;
  static constexpr int Columns = 80;

  std::array<Cell, Rows * Columns> Cells{};
  int CursorRow = 1;
  int CursorColumn = 1;
  CursorShape Cursor = CursorShape::Hidden;

  Cell& At(int row, int column) {
    return Cells[static_cast<std::size_t>((row - 1) * Columns + (column - 1))];
  }
  const Cell& At(int row, int column) const {
    return Cells[static_cast<std::size_t>((row - 1) * Columns + (column - 1))];
  }
  friend bool operator==(const Frame&, const Frame&) = default;
};

}  // namespace zentharo
