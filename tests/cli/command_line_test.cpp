/*
 * Checks whether a command line lets the program run or is answered with help, the version or a
 * refusal. A table of argument lists feeds one parameterised test, which passes each list through
 * Read with a fresh RecordedOutput and compares the outcome with both recorded streams. The tests
 * after it look at the layout of the texts, a failed write, the argument form main uses and output
 * without UTF-8.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/recorded_output.h"

namespace zentharo {
namespace {

using testing::RecordedOutput;

// Calls the overload that takes the arguments alone, so the first element is already an argument
// and not the program's name. The pointers are valid only while `arguments` lives, which covers
// the call.
CommandLineOutcome Read(const std::vector<std::string>& arguments, CommandLineOutput& output) {
  std::vector<const char*> argv;
  argv.reserve(arguments.size());
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  return ReadCommandLine(argv, output);
}

// The LF that ends a text gives no extra empty line: "a\nb\n" is two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// `argument` is wanted as it is shown, not as it was passed: a row with an ESC byte gives "?" in
// its place.
std::string Refused(const std::string& what, const std::string& argument) {
  return "zentharo: " + what + " '" + argument + "'. Try 'zentharo --help' for more information.\n";
}

enum class Answer { Runs, Help, Version, Refused };

struct ArgumentCase {
  const char* Name;
  std::vector<std::string> Arguments;
  Answer Expected;
  std::string Err;  // the line on standard error when refused
};

void PrintTo(const ArgumentCase& c, std::ostream* os) {
  *os << c.Name;
}

const std::vector<ArgumentCase>& ArgumentCases() {
  // The rows fix which of the two refusals is given. A second argument that is a known option is
  // "unexpected", as in {"-h", "-h"}, while an unknown one stays "unrecognized", as in {"-h",
  // "-x"}. After "--" even "-V" is only an unexpected argument, but a "--" that follows "--help"
  // is accepted.
  static const std::vector<ArgumentCase> cases = {
      {"Nothing", {}, Answer::Runs, ""},
      {"OnlyTheEndOfOptions", {"--"}, Answer::Runs, ""},
      {"ShortHelp", {"-h"}, Answer::Help, ""},
      {"LongHelp", {"--help"}, Answer::Help, ""},
      {"ShortVersion", {"-V"}, Answer::Version, ""},
      {"LongVersion", {"--version"}, Answer::Version, ""},
      {"HelpThenEndOfOptions", {"--help", "--"}, Answer::Help, ""},
      {"EndOfOptionsThenVersion",
       {"--", "-V"},
       Answer::Refused,
       Refused("unexpected argument", "-V")},
      {"LowerCaseV", {"-v"}, Answer::Refused, Refused("unrecognized option", "-v")},
      {"UnknownLongOption",
       {"--helps"},
       Answer::Refused,
       Refused("unrecognized option", "--helps")},
      {"OptionInTheWrongCase",
       {"--Version"},
       Answer::Refused,
       Refused("unrecognized option", "--Version")},
      {"AWord", {"help"}, Answer::Refused, Refused("unexpected argument", "help")},
      {"ALoneDash", {"-"}, Answer::Refused, Refused("unexpected argument", "-")},
      {"AnEmptyArgument", {""}, Answer::Refused, Refused("unexpected argument", "")},
      {"HelpWithAnOperand",
       {"--help", "extra"},
       Answer::Refused,
       Refused("unexpected argument", "extra")},
      {"TwoOptions",
       {"--version", "--help"},
       Answer::Refused,
       Refused("unexpected argument", "--help")},
      {"TheSameOptionTwice", {"-h", "-h"}, Answer::Refused, Refused("unexpected argument", "-h")},
      {"AnOperandFirst", {"a", "--help"}, Answer::Refused, Refused("unexpected argument", "a")},
      {"EndOfOptionsTwice", {"--", "--"}, Answer::Refused, Refused("unexpected argument", "--")},
      {"AnUnknownOptionAfterHelp",
       {"-h", "-x"},
       Answer::Refused,
       Refused("unrecognized option", "-x")},
      {"AnEscapeInTheArgument",
       {"\x1b[31mred"},
       Answer::Refused,
       Refused("unexpected argument", "?[31mred")},
  };
  return cases;
}

class CommandLineArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CommandLineArguments, AreAnsweredOrRefused) {
  const ArgumentCase& c = GetParam();
  RecordedOutput output;
  const CommandLineOutcome outcome = Read(c.Arguments, output);
  switch (c.Expected) {
    case Answer::Runs:
      EXPECT_TRUE(outcome.Run);
      EXPECT_EQ(output.out, "");
      EXPECT_EQ(output.err, "");
      break;
    case Answer::Help:
      EXPECT_FALSE(outcome.Run);
      EXPECT_EQ(outcome.Status, 0);
      // rfind with a start position of 0 can match only at the very beginning, so this tests a
      // prefix; a usage line further down would not do.
      EXPECT_EQ(output.out.rfind("Usage: zentharo ", 0), 0U) << output.out;
      EXPECT_EQ(output.err, "");
      break;
    case Answer::Version:
      EXPECT_FALSE(outcome.Run);
      EXPECT_EQ(outcome.Status, 0);
      // The LF in the prefix makes the version end its line. The macro has to be a string literal
      // to be joined to its neighbours.
      EXPECT_EQ(output.out.rfind("zentharo " ZENTHARO_TEST_VERSION "\n", 0), 0U) << output.out;
      EXPECT_EQ(output.err, "");
      break;
    // A refusal leaves standard output empty, so a reader of that stream never takes the message
    // for an answer.
    case Answer::Refused:
      EXPECT_FALSE(outcome.Run);
      EXPECT_EQ(outcome.Status, 2);
      EXPECT_EQ(output.out, "");
      EXPECT_EQ(output.err, c.Err);
      break;
  }
}

// The names become part of the test names, so GoogleTest needs them unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineArguments, ::testing::ValuesIn(ArgumentCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CommandLine, HelpFitsEightyColumnsAndNamesEveryOption) {
  RecordedOutput output;
  Read({"--help"}, output);
  for (const std::string& line : Lines(output.out)) {
    EXPECT_LE(line.size(), 80U) << line;
    // A tab counts as one character in size() but can take up to eight columns, so it would defeat
    // the width check.
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
  }
  for (const char* option : {"-h, --help", "-V, --version", "--  ", "zentharo(1)"}) {
    EXPECT_NE(output.out.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, VersionGivesTheCopyrightAndTheLicence) {
  RecordedOutput output;
  Read({"--version"}, output);
  const std::vector<std::string> lines = Lines(output.out);
  // ASSERT rather than EXPECT: the indexing below would run past the end if there were fewer
  // lines.
  ASSERT_EQ(lines.size(), 3U) << output.out;
  EXPECT_EQ(lines[0], "zentharo " ZENTHARO_TEST_VERSION);
  EXPECT_EQ(lines[1], "Copyright (c) 2026 The Zentharo developers");
  EXPECT_NE(lines[2].find("MIT licence"), std::string::npos) << lines[2];
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80U) << line;
}

TEST(CommandLine, AFailedWriteIsReportedWithAStatusOfOne) {
  for (const char* option : {"--help", "-V"}) {
    // An output built with a reason fails its writes with it, and the reason must come back at the
    // end of the error line.
    RecordedOutput output("No space left on device");
    const CommandLineOutcome outcome = Read({option}, output);
    EXPECT_FALSE(outcome.Run);
    EXPECT_EQ(outcome.Status, 1) << option;
    EXPECT_EQ(output.err, "zentharo: cannot write to standard output: No space left on device\n");
  }
}

TEST(CommandLine, MainsArgumentsSkipTheProgramName) {
  const char* const argv[] = {"zentharo", "-x", nullptr};
  RecordedOutput output;
  EXPECT_EQ(ReadCommandLine(2, argv, output).Status, 2);
  EXPECT_EQ(output.err, Refused("unrecognized option", "-x"));

  // The same array with a count of 1: the "-x" behind the count must not be read, so the program
  // runs.
  RecordedOutput none;
  EXPECT_TRUE(ReadCommandLine(1, argv, none).Run);
  // Started with an empty argument vector: nothing to read, the program runs.
  const char* const empty[] = {nullptr};
  EXPECT_TRUE(ReadCommandLine(0, empty, none).Run);
  EXPECT_EQ(none.err, "");
}

TEST(CommandLine, WithoutUtf8EveryByteBeyondAsciiIsShownAsQuestionMarks) {
  RecordedOutput output;
  output.utf8 = false;
  // U+011B: its second byte, 0x9B, is CSI in an 8-bit character set.
  Read({"caf\xc3\xa9 \xc4\x9b"
        "31m"},
       output);
  EXPECT_EQ(output.err, Refused("unexpected argument", "caf?? ??31m"));
}

}  // namespace
}  // namespace zentharo
