#pragma once

#include <memory>
#include <string>

#include "terminal/vt_terminal.h"
#include "win/console_api.h"
#include "win/console_port.h"

namespace zentharo {

// The port of a console terminal, held in a base of its own so that it is made before the key
// loop and outlives it: the loop's last flush is sent before the console is given back.
struct ConsolePortHolder {
  std::unique_ptr<ConsolePort> Port;
};

// The console shown on a Windows console: keys from its input records (or a pipe or a file on
// standard input), the screen on standard output, through the one key loop on the console's port.
// Opening it sets the console's modes and code page and puts it on its alternate screen;
// destroying it (and a close, logoff, shutdown or crash) gives them back and shows the user's
// screen again. Only one may be open at a time.
class ConsoleTerminal : private ConsolePortHolder, public VtTerminal {
 public:
  // Null, with `error` set to a one-line reason, when the console cannot be used (see
  // ConsolePort::Take). `windowsTerminal`: it runs in Windows Terminal.
  static std::unique_ptr<ConsoleTerminal> Open(std::string& error, ConsoleApi& api,
                                               bool windowsTerminal);

 private:
  ConsoleTerminal(std::unique_ptr<ConsolePort> port, bool windowsTerminal);
};

}  // namespace zentharo
