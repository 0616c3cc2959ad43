#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zentharo {

// One character cell of the 80x25 console: a code page 437 character code and a PC attribute byte
// (bit 7 blink, bits 4-6 background, bits 0-3 foreground).
struct Cell {
  std::uint8_t Code = ' ';
  std::uint8_t Attribute = 0x07;
  // A blank or NUL: the cell shows its background alone.
  constexpr bool Blank() const { return Code == ' ' || Code == 0; }
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : std::uint8_t { Hidden, Underline, Block };

// Everything the terminal has to show: the cells, and where and how the cursor is drawn.
// Rows and columns are 1-based. CursorColumn may be 81 (past the end of a row); it is shown at 80.
struct Frame {
  static constexpr int Rows = 25;
  static constexpr int Columns = 80;
  static constexpr std::size_t CellCount = std::size_t{Rows} * Columns;

  std::array<Cell, CellCount> Cells{};
  int CursorRow = 1;
  int CursorColumn = 1;
  CursorShape Cursor = CursorShape::Hidden;

  // The index in Cells of a cell.
  static std::size_t IndexOf(int row, int column) {
    return static_cast<std::size_t>(row - 1) * Columns + static_cast<std::size_t>(column - 1);
  }
  Cell& At(int row, int column) { return Cells[IndexOf(row, column)]; }
  const Cell& At(int row, int column) const { return Cells[IndexOf(row, column)]; }
  friend bool operator==(const Frame&, const Frame&) = default;
};

}  // namespace zentharo
