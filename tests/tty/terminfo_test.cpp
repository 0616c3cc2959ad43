/*
 * Checks the terminfo parser on entries built in memory, then the directory lookup against the
 * installed database and against throw-away trees under the temporary directory. Results are
 * compared as an optional pair of capabilities, cup first and smcup second, with nullopt where no
 * entry was read. The lookup tests write their files with WriteTerminfoEntry, pass the directories
 * in search order and remove the tree at the end. Candidates that could block or throw are looked
 * up in a forked child, so that a hang shows as a signal rather than a stuck test run.
 */
#include "tty/terminfo.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tty/terminfo_entry.h"

namespace zentharo {
namespace {

struct ParseCase {
  const char* Name;
  std::vector<std::uint8_t> Bytes;
  // nullopt stands for bytes that must be refused, which differs from {false, false}, a valid
  // entry with neither capability.
  std::optional<TerminalCapabilities> Expected;
};

TEST(Terminfo, ParsesBothFormats) {
  // The 20-string table holds indexes 0 to 19: cup at 10 is found, while smcup at 28 lies past the
  // end and counts as absent, not as a broken entry.
  const std::vector<ParseCase> cases = {
      {"legacy with both", TerminfoEntry(false, {CursorAddress, EnterCaMode}), {{true, true}}},
      {"legacy without smcup", TerminfoEntry(false, {CursorAddress}), {{true, false}}},
      {"legacy without either", TerminfoEntry(false, {1, 2, 39}), {{false, false}}},
      {"32-bit numbers with both",
       TerminfoEntry(true, {CursorAddress, EnterCaMode}),
       {{true, true}}},
      {"32-bit numbers, cup only", TerminfoEntry(true, {CursorAddress}), {{true, false}}},
      {"a table too short for smcup", TerminfoEntry(false, {CursorAddress}, 20), {{true, false}}},
      {"not an entry", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, std::nullopt},
      {"cut short", {0x1A, 0x01, 6, 0}, std::nullopt},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseTerminfo(c.Bytes), c.Expected) << c.Name;
  std::vector<std::uint8_t> truncated = TerminfoEntry(false, {CursorAddress});
  // The header takes 12 bytes, the names 7, the booleans 3 and the two 16-bit numbers 4, so the
  // string table starts at byte 26. Cutting at 30 leaves two of the 40 offsets the header
  // promises.
  truncated.resize(30);
  EXPECT_EQ(ParseTerminfo(truncated), std::nullopt) << "the string table is cut off";
}

// The system's own entries, with what infocmp shows of them.
struct SystemCase {
  const char* Term;
  TerminalCapabilities Expected;
};

TEST(Terminfo, SystemEntries) {
  const std::vector<std::string> system{"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  // xterm serves as the probe for an installed database; without one the test is skipped, not
  // failed.
  if (!LookUpTerminfo("xterm", system)) GTEST_SKIP() << "no terminfo entries installed";
  const std::vector<SystemCase> cases = {
      {"xterm-256color", {true, true}}, {"linux", {true, false}}, {"dumb", {false, false}},
      {"vt100", {true, false}},         {"screen", {true, true}},
  };
  for (const SystemCase& c : cases) EXPECT_EQ(LookUpTerminfo(c.Term, system), c.Expected) << c.Term;
  EXPECT_EQ(LookUpTerminfo("no-such-terminal-type", system), std::nullopt);
  EXPECT_EQ(LookUpTerminfo("", system), std::nullopt);
}

TEST(Terminfo, LooksInEachDirectoryByLetterOrHexadecimalCode) {
  const auto root =
      std::filesystem::temp_directory_path() / ("zentharo-terminfo-" + std::to_string(getpid()));
  // "kay" stands in both directories with different capabilities, so the answer tells which file
  // was read: {true, false} can only come from the first.
  WriteTerminfoEntry(root / "first" / "k" / "kay", TerminfoEntry(false, {CursorAddress}));
  WriteTerminfoEntry(root / "second" / "6b" / "kay",
                     TerminfoEntry(false, {CursorAddress, EnterCaMode}));
  // The code of 'm' is 0x6d. This entry is in the second directory alone and under the hexadecimal
  // folder alone, so finding it takes both fallbacks.
  WriteTerminfoEntry(root / "second" / "6d" / "mac",
                     TerminfoEntry(true, {CursorAddress, EnterCaMode}));
  WriteTerminfoEntry(root / "second" / "e" / "escape", TerminfoEntry(false, {CursorAddress}));
  const std::vector<std::string> both{(root / "first").string(), (root / "second").string()};
  EXPECT_EQ(LookUpTerminfo("kay", both), (TerminalCapabilities{true, false})) << "first found";
  EXPECT_EQ(LookUpTerminfo("mac", both), (TerminalCapabilities{true, true}));
  EXPECT_EQ(LookUpTerminfo("../e/escape", both), std::nullopt) << "a path is not a type";
  EXPECT_EQ(LookUpTerminfo("e/escape", both), std::nullopt);
  std::filesystem::remove_all(root);
}

// What stands where an entry is looked for first, when it is no entry to read.
struct BadCandidate {
  const char* Name;
  // Puts the obstacle at the given path. The folder above it must exist already, and nothing may
  // stand at the path itself.
  std::function<void(const std::filesystem::path&)> Make;
};

// Looks `term` up in a child process that must answer within five seconds (a blocked open would
// otherwise hang the test): whether the lookup gave `expected` and returned, without throwing.
::testing::AssertionResult LooksUpInTime(const std::string& term,
                                         const std::vector<std::string>& directories,
                                         TerminalCapabilities expected) {
  const pid_t child = fork();
  if (child == 0) {
    // SIGALRM keeps its default action here and ends the child, so the parent's waitpid needs no
    // time limit of its own.
    alarm(5);
    try {
      // The answer travels as the exit status: 0 as expected, 1 for another answer or nullopt, 2
      // for an exception. _exit keeps the child from running the test program's exit handlers or
      // flushing its copied output buffers.
      _exit(LookUpTerminfo(term, directories) == expected ? 0 : 1);
    } catch (...) {
      _exit(2);
    }
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    return ::testing::AssertionFailure() << "no child process";
  }
  if (WIFSIGNALED(status)) {
    return ::testing::AssertionFailure() << "ended by signal " << WTERMSIG(status)
                                         << (WTERMSIG(status) == SIGALRM ? " (it hung)" : "");
  }
  if (WEXITSTATUS(status) == 2) return ::testing::AssertionFailure() << "an exception";
  if (WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "another answer";
  return ::testing::AssertionSuccess();
}

TEST(Terminfo, ACandidateThatIsNoReadableEntryIsPassedOver) {
  const auto root =
      std::filesystem::temp_directory_path() / ("zentharo-candidates-" + std::to_string(getpid()));
  std::vector<std::uint8_t> tooLarge = TerminfoEntry(false, {CursorAddress});
  // 131072 bytes whose front is still a well-formed entry with cup only. Taking that front as the
  // answer would give {true, false}, not the {true, true} of the good directory.
  tooLarge.resize(std::size_t{1} << 17, 0);
  const std::vector<BadCandidate> cases = {
      {"a directory", [](const auto& path) { std::filesystem::create_directories(path); }},
      {"a FIFO", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      // Reading a process's memory at address 0 fails with EIO.
      {"a file whose read fails",
       [](const auto& path) { std::filesystem::create_symlink("/proc/self/mem", path); }},
      {"a file too large for an entry",
       [&tooLarge](const auto& path) { WriteTerminfoEntry(path, tooLarge); }},
      {"not an entry",
       [](const auto& path) {
         WriteTerminfoEntry(path, {'n', 'o', 't', ' ', 'o', 'n', 'e'});
       }},
  };
  WriteTerminfoEntry(root / "good" / "c" / "cand",
                     TerminfoEntry(false, {CursorAddress, EnterCaMode}));
  const std::vector<std::string> directories{(root / "bad").string(), (root / "good").string()};
  for (const BadCandidate& c : cases) {
    // Clears the obstacle of the round before; mkfifo, for one, fails on a path that is already
    // taken.
    std::filesystem::remove_all(root / "bad");
    std::filesystem::create_directories(root / "bad" / "c");
    c.Make(root / "bad" / "c" / "cand");
    EXPECT_TRUE(LooksUpInTime("cand", directories, TerminalCapabilities{true, true})) << c.Name;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zentharo
