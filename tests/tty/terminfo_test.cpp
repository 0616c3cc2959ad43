#include "tty/terminfo.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zentharo {
namespace {

constexpr std::size_t CursorAddress = 10;  // cup, in terminfo's order of string capabilities
constexpr std::size_t EnterCaMode = 28;    // smcup

void PutShort(std::vector<std::uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// A compiled entry built by hand: names "t|test", three booleans (so the numbers need a pad byte),
// two numbers, and the string capabilities given present (all others absent).
std::vector<std::uint8_t> Entry(bool extended, const std::vector<std::size_t>& present,
                                std::size_t strings = 40) {
  const std::string names = "t|test";
  std::vector<std::uint8_t> bytes;
  PutShort(bytes, extended ? 01036 : 0432);
  PutShort(bytes, static_cast<int>(names.size() + 1));
  PutShort(bytes, 3);
  PutShort(bytes, 2);
  PutShort(bytes, static_cast<int>(strings));
  PutShort(bytes, 4);
  bytes.insert(bytes.end(), names.begin(), names.end());
  bytes.push_back(0);
  bytes.insert(bytes.end(), {1, 0, 1});
  if (bytes.size() % 2 != 0) bytes.push_back(0);
  for (int number = 0; number < 2; ++number) {
    PutShort(bytes, 80);
    if (extended) PutShort(bytes, 0);
  }
  for (std::size_t index = 0; index < strings; ++index) {
    const bool here = std::find(present.begin(), present.end(), index) != present.end();
    PutShort(bytes, here ? 0 : -1);
  }
  bytes.insert(bytes.end(), {'x', 0, 0, 0});
  return bytes;
}

struct ParseCase {
  const char* Name;
  std::vector<std::uint8_t> Bytes;
  std::optional<TerminalCapabilities> Expected;
};

TEST(Terminfo, ParsesBothFormats) {
  const std::vector<ParseCase> cases = {
      {"legacy with both", Entry(false, {CursorAddress, EnterCaMode}), {{true, true}}},
      {"legacy without smcup", Entry(false, {CursorAddress}), {{true, false}}},
      {"legacy without either", Entry(false, {1, 2, 39}), {{false, false}}},
      {"32-bit numbers with both", Entry(true, {CursorAddress, EnterCaMode}), {{true, true}}},
      {"32-bit numbers, cup only", Entry(true, {CursorAddress}), {{true, false}}},
      {"a table too short for smcup", Entry(false, {CursorAddress}, 20), {{true, false}}},
      {"not an entry", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, std::nullopt},
      {"cut short", {0x1A, 0x01, 6, 0}, std::nullopt},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseTerminfo(c.Bytes), c.Expected) << c.Name;
  std::vector<std::uint8_t> truncated = Entry(false, {CursorAddress});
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
  const auto write = [&](const std::filesystem::path& path,
                         const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  write(root / "first" / "k" / "kay", Entry(false, {CursorAddress}));
  write(root / "second" / "6b" / "kay", Entry(false, {CursorAddress, EnterCaMode}));
  write(root / "second" / "6d" / "mac", Entry(true, {CursorAddress, EnterCaMode}));
  write(root / "second" / "e" / "escape", Entry(false, {CursorAddress}));
  const std::vector<std::string> both{(root / "first").string(), (root / "second").string()};
  EXPECT_EQ(LookUpTerminfo("kay", both), (TerminalCapabilities{true, false})) << "first found";
  EXPECT_EQ(LookUpTerminfo("mac", both), (TerminalCapabilities{true, true}));
  EXPECT_EQ(LookUpTerminfo("../e/escape", both), std::nullopt) << "a path is not a type";
  EXPECT_EQ(LookUpTerminfo("e/escape", both), std::nullopt);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zentharo
