/*
 * Turns the program's arguments into a decision to run or to end with a status. ReadCommandLine
 * goes through all the arguments before anything is written, remembering the text asked for; the
 * first unacceptable argument goes to Refuse, and a remembered text goes to Answer at the end. All
 * output passes through CommandLineOutput, so the logic touches no stream itself.
 */
#include "cli/command_line.h"

#include "terminal/shown_text.h"

#ifndef ZENTHARO_VERSION
// A definition given by the build must be a string literal too, since Version joins it to its
// neighbours.
#define ZENTHARO_VERSION "unknown"
#endif

namespace zentharo {

namespace {

// At most 80 columns a line: the program itself needs an 80-column terminal.
constexpr std::string_view Help =
    "Usage: zentharo [-h | --help | -V | --version]\n"
    "\n"
    "A full-screen calculator for series RC and RL circuits switched onto a DC\n"
    "supply, drawn as an 80x25 PC colour text console. Run it without arguments in\n"
    "a terminal of at least 80 columns by 24 rows, pick a calculation from the main\n"
    "menu and type the values at its prompts. Keys may come from a pipe while the\n"
    "screen goes to the terminal:\n"
    "  printf '\\r7\\r' | zentharo\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "  --             end of the options (no arguments may follow)\n"
    "\n"
    "Exit status: 0 after selection 7 (or Q or Esc at the notice of a small\n"
    "window), 1 when the input ends (or memory runs out, or this text cannot be\n"
    "written), 2 for a wrong command line, 3 when there is no usable terminal\n"
    "(standard output is not one, or TERM is unset, dumb or cannot move the\n"
    "cursor), 130 after Ctrl+C (also at the notice, or at the notice after it),\n"
    "128+N after signal N.\n"
    "The manual page zentharo(1) describes the screens and keys.\n";

constexpr std::string_view Version =
    "zentharo " ZENTHARO_VERSION
    "\n"
    "Copyright (c) 2026 The Zentharo developers\n"
    "MIT licence: free to use, copy, change and share; there is NO WARRANTY.\n";

// Begins with the full stop that ends the sentence Refuse has built.
constexpr std::string_view TryHelp = ". Try 'zentharo --help' for more information.\n";

bool IsHelp(std::string_view argument) {
  return argument == "-h" || argument == "--help";
}

bool IsVersion(std::string_view argument) {
  return argument == "-V" || argument == "--version";
}

// The program does not run whether or not the write succeeds; only the status differs.
CommandLineOutcome Answer(std::string_view text, CommandLineOutput& output) {
  const std::string error = output.Out(text);
  if (error.empty()) return CommandLineOutcome{false, 0};
  output.Err("zentharo: cannot write to standard output: " + ShownText(error, output.ShowsUtf8()) +
             "\n");
  return CommandLineOutcome{false, ExitWriteError};
}

// One line on standard error: an option the program does not know, or an argument where none
// may stand (an operand, a second option, anything after "--").
CommandLineOutcome Refuse(std::string_view argument, bool optionsEnded, CommandLineOutput& output) {
  // A lone "-" is too short to be an option. "-x" is unrecognized, but "-x" after "--" and a
  // second "--help" are unexpected arguments.
  const bool unknownOption = !optionsEnded && argument.size() > 1 && argument[0] == '-' &&
                             !IsHelp(argument) && !IsVersion(argument);
  std::string line = "zentharo: ";
  line += unknownOption ? "unrecognized option '" : "unexpected argument '";
  // The argument is the user's own text, so it is quoted in the form ShownText gives it, as is the
  // system's error text in Answer.
  line += ShownText(argument, output.ShowsUtf8());
  line += "'";
  line += TryHelp;
  output.Err(line);
  return CommandLineOutcome{false, ExitUsage};
}

}  // namespace

CommandLineOutcome ReadCommandLine(std::span<const char* const> arguments,
                                   CommandLineOutput& output) {
  // Empty also means that neither was asked for, which works because both texts are non-empty.
  std::string_view text;  // the help or the version, once one is asked for
  bool optionsEnded = false;
  for (const char* const raw : arguments) {
    const std::string_view argument = raw;
    // Only the first "--" is accepted; a second one finds optionsEnded set and is refused.
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && text.empty() && IsHelp(argument)) {
      text = Help;
    } else if (!optionsEnded && text.empty() && IsVersion(argument)) {
      text = Version;
    } else {
      // "--help extra" ends here with the usage status, and no help is printed.
      return Refuse(argument, optionsEnded, output);
    }
  }
  // Reached with no arguments or with "--" alone.
  if (text.empty()) return CommandLineOutcome{true, 0};
  return Answer(text, output);
}

CommandLineOutcome ReadCommandLine(int argc, const char* const* argv, CommandLineOutput& output) {
  // A program may be started with no arguments at all, not even its name.
  if (argc <= 1) return ReadCommandLine(std::span<const char* const>{}, output);
  // Skips the program's name; argc is at least 2 here, so the span is never empty.
  return ReadCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)),
                         output);
}

}  // namespace zentharo
