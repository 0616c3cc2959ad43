#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zentharo {

// Where the command line's answers go: standard output and standard error in the program,
// strings in the tests.
class CommandLineOutput {
 public:
  virtual ~CommandLineOutput() = default;
  // Writes the text to standard output; gives why it could not be written, or "" when it was.
  virtual std::string Out(std::string_view text) = 0;
  // Writes the text to standard error; there is nowhere to report a failure of that.
  virtual void Err(std::string_view text) = 0;
  // Whether text beyond ASCII may be shown as UTF-8 (the locale's character set is UTF-8).
  virtual bool ShowsUtf8() = 0;
};

// What the command line asks for: run the program on the terminal, or end at once with a status.
struct CommandLineOutcome {
  bool Run = false;
  int Status = 0;
};

constexpr int ExitWriteError = 1;
constexpr int ExitUsage = 2;

// Reads the arguments after the program name. -h/--help and -V/--version write their text to
// standard output and end with status 0 (1 with a line on standard error when it could not be
// written); "--" ends the options; anything else is one line on standard error and status 2.
// No argument, or only "--", runs the program.
CommandLineOutcome ReadCommandLine(std::span<const char* const> arguments,
                                   CommandLineOutput& output);
// The same for main's argc and argv, whose first element is the program's name.
CommandLineOutcome ReadCommandLine(int argc, const char* const* argv, CommandLineOutput& output);

}  // namespace zentharo
