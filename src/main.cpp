#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/program_end.h"
#include "shell/run_program.h"
#include "tty/environment.h"
#include "tty/tty_terminal.h"

#ifndef ZENTHARO_VERSION
#define ZENTHARO_VERSION "unknown"
#endif

namespace {

constexpr int ExitUsage = 2;
constexpr int ExitNotATerminal = 3;

constexpr std::string_view Usage = "usage: zentharo [--help | --version]\n";

constexpr std::string_view Help =
    "\n"
    "A full-screen calculator for series RC and RL circuits switched onto a DC supply, drawn\n"
    "as an 80x25 PC colour text console. Run it without arguments in a terminal of at least\n"
    "80 columns by 25 rows, pick a calculation from the main menu and type the values at its\n"
    "prompts. Keys may come from a pipe while the screen goes to the terminal:\n"
    "  printf '\\r7\\r' | zentharo\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Exit status: 0 after selection 7, 1 when the input ends, 2 for a wrong command line,\n"
    "3 when standard output is not a terminal, 130 after Ctrl+C at a prompt, 128+N after\n"
    "signal N. The manual page zentharo(1) describes the screens and keys.\n";

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// --help and --version answer on standard output without touching the terminal; anything else
// on the command line is a usage error. Returns the exit status, or -1 to run the program.
int CommandLine(int argc, char** argv) {
  if (argc <= 1) return -1;
  const std::string_view option = argv[1];
  if (argc == 2 && option == "--help") {
    Write(stdout, Usage);
    Write(stdout, Help);
    return 0;
  }
  if (argc == 2 && option == "--version") {
    Write(stdout, "zentharo " ZENTHARO_VERSION "\n");
    return 0;
  }
  // The first argument that cannot stand where it is: an option followed by more, or anything else.
  const bool knownOption = option == "--help" || option == "--version";
  // Control bytes of the argument are shown as "?", so it cannot send escape sequences.
  std::string wrong = knownOption ? argv[2] : argv[1];
  for (char& c : wrong) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  std::fprintf(stderr, "zentharo: unexpected argument '%s'\n", wrong.c_str());
  Write(stderr, Usage);
  return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = CommandLine(argc, argv); status >= 0) return status;
  const zentharo::TtyEnvironment environment = zentharo::ReadEnvironment();
  if (!environment.Unusable.empty()) {
    std::fprintf(stderr, "zentharo: %s\n", environment.Unusable.c_str());
    return ExitNotATerminal;
  }
  std::string error;
  auto terminal = zentharo::TtyTerminal::Open(error, environment);
  if (!terminal) {
    std::fprintf(stderr, "zentharo: %s\n", error.c_str());
    return ExitNotATerminal;
  }
  zentharo::Console console(*terminal);
  try {
    zentharo::RunProgram(console);
  } catch (const zentharo::ProgramEnded& ended) {
    return ended.Status;
  } catch (const zentharo::NoticeQuit& quit) {
    return quit.Status;
  }
}
