#include "cli/command_line.h"

#include <cstdint>

#ifndef ZENTHARO_VERSION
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
    "a terminal of at least 80 columns by 25 rows, pick a calculation from the main\n"
    "menu and type the values at its prompts. Keys may come from a pipe while the\n"
    "screen goes to the terminal:\n"
    "  printf '\\r7\\r' | zentharo\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "  --             end of the options (no arguments may follow)\n"
    "\n"
    "Exit status: 0 after selection 7 (or Q or Esc at the notice of a small\n"
    "window), 1 when the input ends (or this text cannot be written), 2 for a wrong\n"
    "command line, 3 when there is no usable terminal (standard output is not one,\n"
    "or TERM is unset, dumb or cannot move the cursor), 130 after Ctrl+C, 128+N\n"
    "after signal N.\n"
    "The manual page zentharo(1) describes the screens and keys.\n";

constexpr std::string_view Version =
    "zentharo " ZENTHARO_VERSION
    "\n"
    "Copyright (c) 2026 The Zentharo developers\n"
    "MIT licence: free to use, copy, change and share; there is NO WARRANTY.\n";

constexpr std::string_view TryHelp = ". Try 'zentharo --help' for more information.\n";

bool IsContinuation(unsigned char byte) {
  return byte >= 0x80 && byte <= 0xbf;
}

// The length of the well-formed UTF-8 sequence at the start of the text (shortest form, no
// surrogates, at most U+10FFFF) and its code point; 0 when the first byte does not start one.
int DecodeUtf8(std::string_view text, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  int length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    codePoint = lead & 0x1fU;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    codePoint = lead & 0x0fU;
    if (lead == 0xe0) low = 0xa0;   // shorter forms exist
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    codePoint = lead & 0x07U;
    if (lead == 0xf0) low = 0x90;   // shorter forms exist
    if (lead == 0xf4) high = 0x8f;  // past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < static_cast<std::size_t>(length)) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(static_cast<std::size_t>(i));
    if (!IsContinuation(next)) return 0;
    codePoint = (codePoint << 6U) | (next & 0x3fU);
  }
  return length;
}

// Printable: not a C0 or C1 control or DEL, not a line or paragraph separator, not a
// direction control (which reorders the text around it), not a noncharacter.
bool IsPrintable(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return false;
  if (c == 0x2028 || c == 0x2029) return false;
  if (c == 0x061c || c == 0x200e || c == 0x200f) return false;
  if ((c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069)) return false;
  if ((c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffeU) == 0xfffeU) return false;
  return true;
}

bool IsHelp(std::string_view argument) {
  return argument == "-h" || argument == "--help";
}

bool IsVersion(std::string_view argument) {
  return argument == "-V" || argument == "--version";
}

CommandLineOutcome Answer(std::string_view text, CommandLineOutput& output) {
  const std::string error = output.Out(text);
  if (error.empty()) return CommandLineOutcome{false, 0};
  output.Err("zentharo: cannot write to standard output: " +
             ShownArgument(error, output.ShowsUtf8()) + "\n");
  return CommandLineOutcome{false, ExitWriteError};
}

// One line on standard error: an option the program does not know, or an argument where none
// may stand (an operand, a second option, anything after "--").
CommandLineOutcome Refuse(std::string_view argument, bool optionsEnded, CommandLineOutput& output) {
  const bool unknownOption = !optionsEnded && argument.size() > 1 && argument[0] == '-' &&
                             !IsHelp(argument) && !IsVersion(argument);
  std::string line = "zentharo: ";
  line += unknownOption ? "unrecognized option '" : "unexpected argument '";
  line += ShownArgument(argument, output.ShowsUtf8());
  line += "'";
  line += TryHelp;
  output.Err(line);
  return CommandLineOutcome{false, ExitUsage};
}

}  // namespace

std::string ShownArgument(std::string_view argument, bool utf8) {
  std::string shown;
  shown.reserve(argument.size());
  while (!argument.empty()) {
    char32_t codePoint = 0;
    const int length = DecodeUtf8(argument, codePoint);
    if (length == 0 || (!utf8 && length > 1)) {
      shown += '?';
      argument.remove_prefix(1);
      continue;
    }
    const auto size = static_cast<std::size_t>(length);
    if (IsPrintable(codePoint)) {
      shown += argument.substr(0, size);
    } else {
      shown += '?';
    }
    argument.remove_prefix(size);
  }
  return shown;
}

CommandLineOutcome ReadCommandLine(std::span<const char* const> arguments,
                                   CommandLineOutput& output) {
  std::string_view text;  // the help or the version, once one is asked for
  bool optionsEnded = false;
  for (const char* const raw : arguments) {
    const std::string_view argument = raw;
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && text.empty() && IsHelp(argument)) {
      text = Help;
    } else if (!optionsEnded && text.empty() && IsVersion(argument)) {
      text = Version;
    } else {
      return Refuse(argument, optionsEnded, output);
    }
  }
  if (text.empty()) return CommandLineOutcome{true, 0};
  return Answer(text, output);
}

CommandLineOutcome ReadCommandLine(int argc, const char* const* argv, CommandLineOutput& output) {
  // A program may be started with no arguments at all, not even its name.
  if (argc <= 1) return ReadCommandLine(std::span<const char* const>{}, output);
  return ReadCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)),
                         output);
}

}  // namespace zentharo
