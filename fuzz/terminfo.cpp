// ParseTerminfo on any bytes, read from a buffer of exactly their size (so a read past the end is
// caught by AddressSanitizer). The answer follows from the standard part of an entry alone:
//  - it is given exactly when the bytes start with a header of either magic number whose counts
//    are not negative and are long enough to hold the names, the booleans, the pad byte that puts
//    the numbers on an even offset, the numbers (16 or 32 bits by the magic) and the string
//    offsets; a capability is present when its string offset is in the table and not negative;
//  - what follows the string offsets (the string table, the extended capabilities part, anything)
//    changes nothing: the same bytes cut there, or with more bytes after them, give the same
//    answer.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "tty/terminfo.h"

namespace {

using zentharo::ParseTerminfo;
using zentharo::TerminalCapabilities;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The little-endian signed 16-bit number at `offset`, or nullopt past the end.
std::optional<std::int64_t> Short(std::span<const std::uint8_t> bytes, std::int64_t offset) {
  if (offset < 0 || offset + 2 > static_cast<std::int64_t>(bytes.size())) return std::nullopt;
  const auto index = static_cast<std::size_t>(offset);
  const std::int64_t value = bytes[index] + 256 * bytes[index + 1];
  return value >= 32768 ? value - 65536 : value;
}

struct Expected {
  std::optional<TerminalCapabilities> Answer;
  std::int64_t End = 0;  // where the string offsets end, when the answer is given
};

Expected Expect(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12) return {};  // the header: six numbers of 16 bits
  std::array<std::int64_t, 5> header{};
  for (std::size_t i = 0; i < header.size(); ++i) {
    header.at(i) = *Short(bytes, static_cast<std::int64_t>(2 * i));
  }
  const auto [magic, names, booleans, numbers, strings] = header;
  if (magic != 0432 && magic != 01036) return {};
  if (names < 0 || booleans < 0 || numbers < 0 || strings < 0) return {};
  std::int64_t start = 12 + names + booleans;
  if (start % 2 != 0) ++start;
  start += numbers * (magic == 01036 ? 4 : 2);
  const std::int64_t end = start + 2 * strings;
  if (end > static_cast<std::int64_t>(bytes.size())) return {};
  const auto present = [&, count = strings](std::int64_t index) {
    return index < count && *Short(bytes, start + 2 * index) >= 0;
  };
  return {TerminalCapabilities{present(10), present(28)}, end};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto answer = ParseTerminfo(bytes);
  const Expected expected = Expect(bytes);
  if (answer != expected.Answer) Fail("an answer the standard part does not give");
  if (!answer) return 0;

  const auto end = static_cast<std::size_t>(expected.End);
  // A copy of exactly the standard part, so that a read beyond it is caught.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(end));
  if (ParseTerminfo(cut) != answer) Fail("the bytes after the string offsets changed the answer");
  std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
  longer.insert(longer.end(), {0xff, 0xff, 0x00, 0x80});
  if (ParseTerminfo(longer) != answer) Fail("bytes added at the end changed the answer");
  return 0;
}
