#include "run_on_terminal.h"

#include <cstdio>
#include <new>

#include "console/console.h"
#include "console/program_end.h"
#include "shell/run_program.h"
#include "terminal/vt_terminal.h"

namespace zentharo {

int RunOnTerminal(std::unique_ptr<Terminal> terminal) {
  try {
    Console console(*terminal);
    RunProgram(console);
  } catch (const ProgramEnded& ended) {
    return ended.Status;
  } catch (const NoticeQuit& quit) {
    return quit.Status;
  } catch (const std::bad_alloc&) {
    // The terminal is handed back first, so that the line is seen on the user's screen.
    terminal.reset();
    std::fputs(OutOfMemoryLine, stderr);
    return ExitOutOfMemory;
  }
}

}  // namespace zentharo
