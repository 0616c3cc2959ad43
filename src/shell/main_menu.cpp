/*
 * Paints the menu page from fixed texts and positions, and shows a separate notice for a refused
 * selection. The selection goes back as ReadAnswer gives it; converting and judging it is left to
 * the caller. Nothing is kept between calls, so each call paints the whole page again, and some
 * later prints cover parts of earlier ones, which makes their order matter.
 */
#include "shell/main_menu.h"

#include <array>
#include <string_view>

#include "console/text_functions.h"
#include "entry/title_bar.h"
#include "shell/drawing.h"

namespace zentharo {

namespace {

constexpr std::string_view SelectionHint =
    "                 Make a selection from the MAIN MENU then <ENTER>.              ";
constexpr std::string_view MenuHeading = "                      MAIN MENU                     ";

struct MenuLine {
  int Row;
  std::string_view Text;
};

constexpr std::array<MenuLine, 12> MenuLines{{
    {8, " (1) Calculate an RC time constant.                   "},
    {9, " (2) Calculate an RL time constant.                   "},
    {10, " (3) Calculate instantanious voltage drops,           "},
    {11, "     and current for a time in an RC dc circuit.      "},
    {12, " (4) Calculate instantanious voltage drops,           "},
    {13, "     and current for a time in an RL dc circuit.      "},
    {14, " (5) Calculate instantanious time for a voltage       "},
    {15, "     drop across the resistance of an RL dc circuit.  "},
    {16, " (6) Calculate instantanious time for a voltage       "},
    {17, "     drop across the resistance of a RC dc circuit.   "},
    {18, " (7) Quit this program.                               "},
    {20, "     Selection is                                     "},
}};

constexpr std::string_view SelectionError = "You must select from 1 to 7 from the MAIN MENU";
constexpr std::string_view ReturnPrompt = "Press <ENTER> to return to the MAIN MENU.";

constexpr int BoxLeft = 13;
constexpr int BoxRight = 66;
// The lines run from column 14 to 66, so the last one lands on BoxRight and the right corner has
// to be printed over it.
constexpr int BoxHorizontals = 53;
constexpr int PanelWidth = 55;
constexpr int ShadowColumn = 67;

}  // namespace

void ShowMainMenu(Console& console, std::string& menuChoice) {
  console.SetColour(palette::Screen);
  console.ClearScreen();

  console.SetColour(palette::Bar);
  // Seen on row 1 in the end, because of the scroll below.
  console.PrintLineAt(2, 1, TitleBar);
  // The line end after this bar scrolls rows 1 to 24 up one line; what follows is drawn after it.
  console.PrintLineAt(25, 1, SelectionHint);

  console.SetColour(palette::Box);
  DrawBoxEdge(console, 5, BoxLeft, BoxHorizontals, BoxRight, box::TopLeft, box::TopRight);
  const std::string side = RepeatChar(1, box::Vertical);
  console.PrintLineAt(6, BoxLeft, side);
  console.PrintLineAt(6, BoxRight, side);
  console.PrintLineAt(6, BoxLeft + 1, MenuHeading);
  DrawBoxEdge(console, 7, BoxLeft, BoxHorizontals, BoxRight, box::BottomLeft, box::BottomRight);

  console.SetColour(palette::Panel);
  const std::string panelRow(PanelWidth, ' ');
  // Blanks 55 wide from column 13 reach column 67, which the shadow printed next takes over on
  // these rows.
  for (int row = 19; row <= 21; ++row) console.PrintLineAt(row, BoxLeft, panelRow);

  console.SetColour(palette::Shadow);
  for (int row = 6; row <= 21; ++row) console.PrintLineAt(row, ShadowColumn, "  ");
  // Columns 14 to 68, ending level with the two-column shadow at 67 and 68.
  console.PrintLineAt(22, BoxLeft + 1, panelRow);

  console.SetColour(palette::Panel);
  for (const auto& line : MenuLines) console.PrintLineAt(line.Row, BoxLeft, line.Text);

  console.SetColour(palette::Field);
  // Columns 31 to 33 lie inside the row 20 text, so the field has to follow the menu lines; the
  // cursor then waits in its middle column.
  console.PrintLineAt(20, 31, "   ");
  console.MoveCursor(20, 32);
  menuChoice = console.ReadAnswer("");
}

void ShowSelectionError(Console& console) {
  console.SetColour(palette::Notice);
  console.ClearScreen();
  console.Beep();
  console.PrintLineAt(11, 16, SelectionError);
  console.MoveCursor(13, 18);
  console.ReadAnswer(ReturnPrompt);
}

}  // namespace zentharo
