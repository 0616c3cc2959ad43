#include "tty/terminfo.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace zentharo {

namespace {

constexpr int LegacyMagic = 0432;     // numbers of 16 bits
constexpr int ExtendedMagic = 01036;  // numbers of 32 bits
constexpr std::size_t HeaderSize = 12;
// Indexes in the table of string capabilities.
constexpr std::size_t CursorAddress = 10;  // cup
constexpr std::size_t EnterCaMode = 28;    // smcup
constexpr std::size_t LargestEntry = 1 << 16;

int ShortAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const auto value = static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  return value;
}

}  // namespace

std::optional<TerminalCapabilities> ParseTerminfo(std::span<const std::uint8_t> entry) {
  if (entry.size() < HeaderSize) return std::nullopt;
  const int magic = ShortAt(entry, 0);
  if (magic != LegacyMagic && magic != ExtendedMagic) return std::nullopt;
  const int names = ShortAt(entry, 2);
  const int booleans = ShortAt(entry, 4);
  const int numbers = ShortAt(entry, 6);
  const int strings = ShortAt(entry, 8);
  if (names < 0 || booleans < 0 || numbers < 0 || strings < 0) return std::nullopt;
  std::size_t offset =
      HeaderSize + static_cast<std::size_t>(names) + static_cast<std::size_t>(booleans);
  offset += offset % 2;  // the numbers start on an even byte
  offset += static_cast<std::size_t>(numbers) * (magic == ExtendedMagic ? 4 : 2);
  const auto count = static_cast<std::size_t>(strings);
  if (entry.size() < offset + 2 * count) return std::nullopt;
  // A string capability is present when its offset in the string table is not negative.
  const auto present = [&](std::size_t index) {
    return index < count && ShortAt(entry, offset + 2 * index) >= 0;
  };
  return TerminalCapabilities{present(CursorAddress), present(EnterCaMode)};
}

std::optional<TerminalCapabilities> LookUpTerminfo(std::string_view term,
                                                   const std::vector<std::string>& directories) {
  if (term.empty() || term.find('/') != std::string_view::npos || term.front() == '.') {
    return std::nullopt;
  }
  std::array<char, 3> hex{};
  std::snprintf(hex.data(), hex.size(), "%02x", static_cast<unsigned char>(term.front()));
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    for (const std::string& subdirectory :
         {std::string(1, term.front()), std::string(hex.data())}) {
      std::string path = directory;
      path += '/';
      path += subdirectory;
      path += '/';
      path += term;
      std::ifstream file(path, std::ios::binary);
      if (!file) continue;
      std::vector<std::uint8_t> bytes;
      bytes.reserve(4096);
      std::istreambuf_iterator<char> it(file);
      for (const std::istreambuf_iterator<char> end; it != end && bytes.size() < LargestEntry;
           ++it) {
        bytes.push_back(static_cast<std::uint8_t>(*it));
      }
      if (const auto capabilities = ParseTerminfo(bytes)) return capabilities;
    }
  }
  return std::nullopt;
}

}  // namespace zentharo
