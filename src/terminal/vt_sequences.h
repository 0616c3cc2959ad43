#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/colours.h"

// The control sequences the VT renderer sends, each written in its shortest form, and what each
// costs in bytes, so the renderer can choose the cheaper of two ways to the same screen.
namespace zentharo::vt {

constexpr std::string_view ResetAndClear = "\x1b[0m\x1b[2J";  // SGR 0, ED 2
constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view UnderlineCursor = "\x1b[3 q";  // DECSCUSR
constexpr std::string_view BlockCursor = "\x1b[1 q";

// The colours the terminal writes in. -1 is the terminal's own default colour.
struct Pen {
  int Foreground = -1;
  int Background = -1;
  bool Blink = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The pen of a PC attribute byte: foreground in bits 0-3, background in bits 4-6, blink bit 7.
Pen PenOf(std::uint8_t attribute);

// SGR from one pen to another: only what differs, nothing when they are the same.
void AppendPenChange(const Pen& from, const Pen& to, ColourMode colours, std::string& out);
std::size_t PenChangeLength(const Pen& from, const Pen& to, ColourMode colours);

// The shortest bytes that move the cursor from where it is (if known) to (row, column): CUP, or
// VPA, CUU or CUD with CHA, CUF, CUB, BS or CR, or CR LF to the next row. Rows and columns are
// 1-based.
void AppendMove(bool known, int fromRow, int fromColumn, int row, int column, std::string& out);
std::size_t MoveLength(bool known, int fromRow, int fromColumn, int row, int column);

// ECH: erases `count` cells from the cursor in the current background; the cursor stays.
void AppendErase(int count, std::string& out);
std::size_t EraseLength(int count);

}  // namespace zentharo::vt
