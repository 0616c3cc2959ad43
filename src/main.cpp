#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "cli/command_line.h"
#include "cli/standard_streams.h"
#include "run_on_terminal.h"
#include "tty/closed_streams.h"
#include "tty/environment.h"
#include "tty/tty_terminal.h"

int main(int argc, char** argv) {
  zentharo::StandardStreams streams;
  if (const auto asked = zentharo::ReadCommandLine(argc, argv, streams); !asked.Run) {
    return asked.Status;
  }
  // Nothing has been opened yet: the command line only writes (and a closed output fails it).
  zentharo::OpenClosedStandardStreams();
  // Reading the environment takes any failure to read a terminfo entry as no entry there; what
  // the library may still throw (no memory) ends the start here, before the terminal is touched.
  zentharo::TtyEnvironment environment;
  try {
    environment = zentharo::ReadEnvironment();
  } catch (const std::bad_alloc&) {
    std::fputs(zentharo::OutOfMemoryLine, stderr);
    return zentharo::ExitOutOfMemory;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zentharo: the environment could not be read (%s)\n", error.what());
    return zentharo::ExitNotATerminal;
  }
  if (!environment.Unusable.empty()) {
    std::fprintf(stderr, "zentharo: %s\n", environment.Unusable.c_str());
    return zentharo::ExitNotATerminal;
  }
  std::string error;
  auto terminal = zentharo::TtyTerminal::Open(error, environment);
  if (!terminal) {
    std::fprintf(stderr, "zentharo: %s\n", error.c_str());
    return zentharo::ExitNotATerminal;
  }
  return zentharo::RunOnTerminal(std::move(terminal));
}
