/*
 * Opens the terminal in two steps: the port is taken first, and the terminal is built on it only
 * when that succeeded, with settings that depend on whether the port reports UTF-8.
 */
#include "win/console_terminal.h"

#include <utility>

namespace zentharo {

ConsoleTerminal::ConsoleTerminal(std::unique_ptr<ConsolePort> port, bool windowsTerminal)
    : ConsolePortHolder{std::move(port)},
      VtTerminal(*Port, ConsoleSettings(Port->Utf8(), windowsTerminal)) {}

std::unique_ptr<ConsoleTerminal> ConsoleTerminal::Open(std::string& error, ConsoleApi& api,
                                                       bool windowsTerminal) {
  auto port = ConsolePort::Take(api, error);
  if (!port) return nullptr;
  return std::unique_ptr<ConsoleTerminal>(new ConsoleTerminal(std::move(port), windowsTerminal));
}

}  // namespace zentharo
