/*
 * Paints two boxed panels with shadows, then waits for ENTER and ignores whatever was typed. Row
 * numbers are those before the last bar is printed: its line end moves everything above up one
 * row, so the band printed at row 2 is seen at row 1, and the upper box, printed on rows 5 to 8,
 * at rows 4 to 7. The bar therefore has to come last.
 */
#include "shell/title_screen.h"

#include <array>
#include <string_view>

#include "console/text_functions.h"
#include "shell/drawing.h"

namespace zentharo {

namespace {

constexpr std::string_view CompanyBand =
    "                                   VELTRANIX                                    ";
constexpr std::string_view ProgramName = "                ZENTHARO                 ";
constexpr std::string_view ContinueBar =
    "                            Press <ENTER> to continue.                          ";

// One entry per row from row 12; eight fill rows 12 to 19, and a ninth would overwrite the lower
// edge at row 20.
constexpr std::array<std::string_view, 8> Description{
    "       This program calculates the time  ", " constant for RC and R/L series dc       ",
    " circuits. It also calculates the value  ", " of the charge at each of the 5 time     ",
    " constants to it's full charge or        ", " discharge. This program can also be used",
    " to calculate the value of the charge at ", " any instant during charge or discharge. ",
};

constexpr int BoxLeft = 20;
constexpr int BoxInside = 21;
constexpr int BoxRight = 62;
// Columns 21 to 61, so here the lines stop just short of the right corner at 62.
constexpr int BoxWidth = 41;
constexpr int ShadowColumn = 63;
constexpr int ShadowRowColumn = 22;
constexpr int ShadowRowWidth = 43;

void DrawBoxSides(Console& console, int firstRow, int lastRow) {
  const std::string side = RepeatChar(1, box::Vertical);
  for (int row = firstRow; row <= lastRow; ++row) {
    console.PrintLineAt(row, BoxLeft, side);
    console.PrintLineAt(row, BoxRight, side);
  }
}

// The right strip covers columns 63 and 64 and the bottom strip columns 22 to 64, so both end at
// the same column.
void DrawShadow(Console& console, int firstRow, int lastRow, int bottomRow) {
  for (int row = firstRow; row <= lastRow; ++row) console.PrintLineAt(row, ShadowColumn, "  ");
  console.PrintLineAt(bottomRow, ShadowRowColumn, std::string(ShadowRowWidth, ' '));
}

}  // namespace

void ShowTitleScreen(Console& console) {
  console.SetColour(palette::TitleScreen);
  console.ClearScreen();

  console.SetColour(palette::Bar);
  console.PrintLineAt(2, 1, CompanyBand);
  console.SetColour(palette::BoxText);
  console.PrintLineAt(6, BoxInside, ProgramName);
  console.PrintLineAt(7, BoxInside, std::string(BoxWidth, ' '));

  console.SetColour(palette::Box);
  DrawBoxEdge(console, 5, BoxLeft, BoxWidth, BoxRight, box::TopLeft, box::TopRight);
  DrawBoxSides(console, 6, 7);
  DrawBoxEdge(console, 8, BoxLeft, BoxWidth, BoxRight, box::BottomLeft, box::BottomRight);
  DrawBoxEdge(console, 11, BoxLeft, BoxWidth, BoxRight, box::TopLeft, box::TopRight);
  DrawBoxSides(console, 12, 19);
  DrawBoxEdge(console, 20, BoxLeft, BoxWidth, BoxRight, box::BottomLeft, box::BottomRight);

  console.SetColour(palette::Shadow);
  DrawShadow(console, 6, 8, 9);
  DrawShadow(console, 12, 20, 21);

  console.SetColour(palette::BoxText);
  for (std::size_t line = 0; line < Description.size(); ++line) {
    console.PrintLineAt(12 + static_cast<int>(line), BoxInside, Description[line]);
  }

  // The line end after this bar scrolls rows 1 to 24 up one line.
  console.SetColour(palette::Bar);
  console.PrintLineAt(25, 1, ContinueBar);
  // Just after the prompt's full stop, which is in column 54.
  console.MoveCursor(25, 55);
  console.ReadAnswer("");
}

}  // namespace zentharo
