// The program in a browser page: the shell on the page's terminal. When it ends (selection 7,
// Ctrl+C) the page is told the exit status and offers to start again.

#include <emscripten.h>

#include "console/console.h"
#include "console/program_end.h"
#include "shell/run_program.h"
#include "terminal/vt_terminal.h"
#include "web/web_port.h"

namespace {

// NOLINTNEXTLINE: the bridge to the page is JavaScript inside a macro
EM_JS(void, PageEnded, (int status), { Module.zentharo.ended(status); });

}  // namespace

int main() {
  zentharo::WebPort port;
  zentharo::VtTerminal terminal(port, zentharo::WebSettings());
  zentharo::Console console(terminal);
  int status = 0;
  try {
    zentharo::RunProgram(console);
  } catch (const zentharo::ProgramEnded& ended) {
    status = ended.Status;
  }
  terminal.Flush();  // the last screen, as the program left it
  PageEnded(status);
  return status;
}
