#pragma once

#include <memory>

#include "terminal/terminal.h"

namespace zentharo {

// The exit statuses of a start that could not go on: the terminal (or console) cannot be used,
// or memory ran out, which is said in the one line below.
inline constexpr int ExitNotATerminal = 3;
inline constexpr int ExitOutOfMemory = 1;
inline constexpr char OutOfMemoryLine[] = "zentharo: out of memory\n";

// Runs the program on the terminal until it ends and gives the exit status: the program's own
// (selection 7, the break key, the end of input), the size notice's, or 1 when memory ran out,
// with one line on standard error once the terminal has been handed back. The terminal is
// destroyed (handed back) before this returns.
int RunOnTerminal(std::unique_ptr<Terminal> terminal);

}  // namespace zentharo
