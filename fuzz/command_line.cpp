// ReadCommandLine on any arguments: the input's bytes split at NUL into arguments, after a first
// byte that chooses whether the terminal shows UTF-8 and whether writing the help fails (and with
// what reason, taken from the first argument). Whatever the arguments:
//  - the program runs exactly when there are none or only "--", and then nothing is written;
//  - otherwise it ends with 0 after the help or the version alone on standard output, 1 when that
//    could not be written, 2 for anything else, and each failure is one line on standard error
//    that starts "zentharo: " and shows no control character (nor, where UTF-8 is not shown, any
//    byte beyond ASCII), and is well-formed UTF-8;
//  - ShownText of each argument is such text too, no longer than the argument, and shown again
//    it stays the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "support/recorded_output.h"
#include "terminal/shown_text.h"

namespace {

using zentharo::ShownText;
using zentharo::testing::RecordedOutput;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

// The length of the well-formed UTF-8 sequence at the start (by the table of well-formed byte
// sequences of the Unicode standard), 0 when there is none; the code point in `code`.
std::size_t SequenceAt(std::string_view text, char32_t& code) {
  struct Form {
    unsigned char LeadLow, LeadHigh, SecondLow, SecondHigh;
    std::size_t Length;
  };
  constexpr Form Forms[] = {
      {0x00, 0x7f, 0, 0, 1},       {0xc2, 0xdf, 0x80, 0xbf, 2}, {0xe0, 0xe0, 0xa0, 0xbf, 3},
      {0xe1, 0xec, 0x80, 0xbf, 3}, {0xed, 0xed, 0x80, 0x9f, 3}, {0xee, 0xef, 0x80, 0xbf, 3},
      {0xf0, 0xf0, 0x90, 0xbf, 4}, {0xf1, 0xf3, 0x80, 0xbf, 4}, {0xf4, 0xf4, 0x80, 0x8f, 4},
  };
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (const Form& form : Forms) {
    if (at(0) < form.LeadLow || at(0) > form.LeadHigh) continue;
    if (text.size() < form.Length) return 0;
    if (form.Length == 1) {
      code = at(0);
      return 1;
    }
    if (at(1) < form.SecondLow || at(1) > form.SecondHigh) return 0;
    code = at(0) & (0x7fU >> form.Length);
    for (std::size_t i = 1; i < form.Length; ++i) {
      if (at(i) < 0x80 || at(i) > 0xbf) return 0;
      code = code << 6U | (at(i) & 0x3fU);
    }
    return form.Length;
  }
  return 0;
}

// Well-formed UTF-8 with no C0 or C1 control, DEL, or direction control; only ASCII unless
// `utf8`.
void CheckShown(std::string_view text, bool utf8, const char* what) {
  while (!text.empty()) {
    char32_t code = 0;
    const std::size_t length = SequenceAt(text, code);
    Check(length != 0, what);
    Check(utf8 || length == 1, what);
    Check(code >= 0x20 && (code < 0x7f || code > 0x9f), what);
    Check(code != 0x200e && code != 0x200f && code != 0x061c, what);
    Check(!(code >= 0x202a && code <= 0x202e) && !(code >= 0x2066 && code <= 0x2069), what);
    text.remove_prefix(length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  const bool outFails = (data[0] & 2) != 0;
  std::vector<std::string> arguments;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (!rest.empty()) {
    const std::size_t nul = rest.find('\0');
    arguments.emplace_back(rest.substr(0, nul));
    if (nul == std::string_view::npos) break;
    rest.remove_prefix(nul + 1);
  }
  std::vector<const char*> argv;
  argv.reserve(arguments.size());
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());

  std::string failure;
  if (outFails) failure = arguments.empty() || arguments[0].empty() ? "no space" : arguments[0];
  RecordedOutput output(failure);
  output.utf8 = utf8;
  const auto outcome = zentharo::ReadCommandLine(argv, output);

  const bool onlyEnd = arguments.empty() || (arguments.size() == 1 && arguments[0] == "--");
  Check(outcome.Run == onlyEnd, "run or not run wrongly");
  if (outcome.Run) {
    Check(outcome.Status == 0 && output.out.empty() && output.err.empty(), "a run with output");
  } else if (outcome.Status == 0 || outcome.Status == zentharo::ExitWriteError) {
    Check(output.out.starts_with("Usage: zentharo") || output.out.starts_with("zentharo "),
          "neither the help nor the version");
    Check(output.out.ends_with('\n'), "the help or the version without its line end");
    Check((outcome.Status == 0) == failure.empty(), "a failed write not reported");
    Check(outcome.Status == 0 ? output.err.empty() : output.err.starts_with("zentharo: "),
          "a wrong error line after the help");
  } else {
    Check(outcome.Status == zentharo::ExitUsage, "an exit status the command line does not have");
    Check(output.out.empty(), "standard output written for a wrong command line");
  }
  if (!output.err.empty()) {
    Check(output.err.starts_with("zentharo: ") && output.err.ends_with('\n'),
          "an error line not of the program's form");
    const std::string_view line(output.err.data(), output.err.size() - 1);
    Check(line.find('\n') == std::string_view::npos, "more than one error line");
    CheckShown(line, utf8, "an error line showing what a terminal should not be sent");
  }

  for (const std::string& argument : arguments) {
    for (const bool shownUtf8 : {false, true}) {
      const std::string shown = ShownText(argument, shownUtf8);
      CheckShown(shown, shownUtf8, "an argument shown with what a terminal should not be sent");
      Check(shown.size() <= argument.size(), "an argument shown longer than it is");
      Check(ShownText(shown, shownUtf8) == shown, "an argument shown changes when shown again");
    }
  }
  return 0;
}
