#pragma once

#include <string>

#include "console/console.h"

namespace zentharo {

// Draws the main menu and reads the selection into `menuChoice`. Leaves colours 15 on 1 in force.
void ShowMainMenu(Console& console, std::string& menuChoice);

// The blue screen for a selection that is not 1 to 7; returns after ENTER.
void ShowSelectionError(Console& console);

}  // namespace zentharo
