// The program on a Windows console: the command line as on POSIX (its arguments taken as UTF-16
// from Windows and turned into UTF-8), then the shell on the console.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/standard_streams.h"
#include "run_on_terminal.h"
#include "win/console_terminal.h"
#include "win/win32_console.h"

namespace {

// The command line's arguments in UTF-8, the program's name first.
std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 0; i < count; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string argument(size > 0 ? static_cast<std::size_t>(size) : 1U, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), size, nullptr, nullptr);
    argument.resize(argument.size() - 1);  // the terminating NUL
    arguments.push_back(std::move(argument));
  }
  LocalFree(wide);
  return arguments;
}

}  // namespace

int main() {
  // The command line's texts end their lines with LF alone, as on every platform.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const std::vector<std::string> arguments = Arguments();
  std::vector<const char*> pointers;
  pointers.reserve(arguments.size());
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  zentharo::StandardStreams streams;
  if (const auto asked =
          zentharo::ReadCommandLine(static_cast<int>(pointers.size()), pointers.data(), streams);
      !asked.Run) {
    return asked.Status;
  }
  zentharo::Win32Console console;
  std::string error;
  std::unique_ptr<zentharo::ConsoleTerminal> terminal;
  try {
    terminal =
        zentharo::ConsoleTerminal::Open(error, console, std::getenv("WT_SESSION") != nullptr);
  } catch (const std::bad_alloc&) {
    std::fputs(zentharo::OutOfMemoryLine, stderr);
    return zentharo::ExitOutOfMemory;
  }
  if (!terminal) {
    std::fprintf(stderr, "zentharo: %s\n", error.c_str());
    return zentharo::ExitNotATerminal;
  }
  return zentharo::RunOnTerminal(std::move(terminal));
}
