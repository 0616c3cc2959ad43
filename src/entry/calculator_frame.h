#pragma once

#include <string_view>

#include "console/console.h"

namespace zentharo {

// The help bar every calculator screen shows on row 25 while it asks.
inline constexpr std::string_view CalculatorHelpBar =
    "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ";
static_assert(CalculatorHelpBar.size() == 80);

// The frame of a calculator screen: all in the screen colour, the title bar at row 2 and the help
// bar at row 25 (the line end after the help bar scrolls the title bar to row 1 and leaves row 24
// in the bar colour), then the panel title at (row, column). Leaves the panel title's colours in
// force.
void ShowCalculatorFrame(Console& console, std::string_view panelTitle, int row, int column);

}  // namespace zentharo
