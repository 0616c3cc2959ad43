#pragma once

#include "console/console.h"

namespace zentharo {

// The title screen: two boxes on cyan with the program's name and description; waits for ENTER.
void ShowTitleScreen(Console& console);

}  // namespace zentharo
