#pragma once

#include "console/console.h"

namespace zentharo {

// The whole life of the program: the title screen, then the menu loop until selection 7. Returns
// only by throwing ProgramEnded.
[[noreturn]] void RunProgram(Console& console);

}  // namespace zentharo
