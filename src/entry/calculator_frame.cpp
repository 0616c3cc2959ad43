/*
 * Paints the fixed parts of a calculator screen, setting each colour before the output that uses
 * it; the title bar goes first because the help bar's line end scrolls it up.
 */
#include "entry/calculator_frame.h"

#include "entry/title_bar.h"

namespace zentharo {

namespace {

constexpr int TitleBarRow = 2;
constexpr int HelpBarRow = 25;

}  // namespace

void ShowCalculatorFrame(Console& console, std::string_view panelTitle, int row, int column) {
  console.SetColour(palette::Screen);
  console.ClearScreen();
  console.SetColour(palette::Bar);
  console.PrintLineAt(TitleBarRow, 1, TitleBar);
  console.PrintLineAt(HelpBarRow, 1, CalculatorHelpBar);
  console.SetColour(palette::PanelTitle);
  console.PrintLineAt(row, column, panelTitle);
}

}  // namespace zentharo
