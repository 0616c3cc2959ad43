#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zentharo {

// Indexes in terminfo's table of string capabilities.
inline constexpr std::size_t CursorAddress = 10;  // cup
inline constexpr std::size_t EnterCaMode = 28;    // smcup

// A compiled terminfo entry built by hand: names "t|test", three booleans (so the numbers need a
// pad byte), two numbers, and the string capabilities given present (all others absent). The
// 32-bit format when `extended`.
inline std::vector<std::uint8_t> TerminfoEntry(bool extended,
                                               const std::vector<std::size_t>& present,
                                               std::size_t strings = 40) {
  const auto putShort = [](std::vector<std::uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  };
  const std::string names = "t|test";
  std::vector<std::uint8_t> bytes;
  putShort(bytes, extended ? 01036 : 0432);
  putShort(bytes, static_cast<int>(names.size() + 1));
  putShort(bytes, 3);
  putShort(bytes, 2);
  putShort(bytes, static_cast<int>(strings));
  putShort(bytes, 4);
  bytes.insert(bytes.end(), names.begin(), names.end());
  bytes.push_back(0);
  bytes.insert(bytes.end(), {1, 0, 1});
  if (bytes.size() % 2 != 0) bytes.push_back(0);
  for (int number = 0; number < 2; ++number) {
    putShort(bytes, 80);
    if (extended) putShort(bytes, 0);
  }
  for (std::size_t index = 0; index < strings; ++index) {
    const bool here = std::find(present.begin(), present.end(), index) != present.end();
    putShort(bytes, here ? 0 : -1);
  }
  bytes.insert(bytes.end(), {'x', 0, 0, 0});
  return bytes;
}

// Writes an entry to `path`, making the folders it needs.
inline void WriteTerminfoEntry(const std::filesystem::path& path,
                               const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zentharo
