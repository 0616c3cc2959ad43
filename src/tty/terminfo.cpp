#include "tty/terminfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

namespace zentharo {

namespace {

constexpr int LegacyMagic = 0432;     // numbers of 16 bits
constexpr int ExtendedMagic = 01036;  // numbers of 32 bits
constexpr std::size_t HeaderSize = 12;
// Indexes in the table of string capabilities.
constexpr std::size_t CursorAddress = 10;  // cup
constexpr std::size_t EnterCaMode = 28;    // smcup
// No compiled entry is larger; a larger file is not one.
constexpr std::size_t LargestEntry = 1 << 16;

int ShortAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const auto value = static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  return value;
}

// Closes the descriptor it holds.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// The bytes of the regular file at `path`, or nullopt when there is none, it cannot be read or it
// is too large for an entry. Anything else (a directory, a FIFO, a device) is not opened for
// reading at all: opened without waiting, it is only looked at, so it can neither block the start
// nor be read from.
std::optional<std::vector<std::uint8_t>> ReadEntryFile(const std::string& path) {
  const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.Descriptor() < 0 || fstat(file.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  // One byte more than an entry may hold tells a file that is too large.
  std::vector<std::uint8_t> bytes(LargestEntry + 1);
  std::size_t size = 0;
  while (size < bytes.size()) {
    const ssize_t got = read(file.Descriptor(), bytes.data() + size, bytes.size() - size);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    size += static_cast<std::size_t>(got);
  }
  if (size > LargestEntry) return std::nullopt;
  bytes.resize(size);
  return bytes;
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
      const auto bytes = ReadEntryFile(path);
      if (!bytes) continue;
      if (const auto capabilities = ParseTerminfo(*bytes)) return capabilities;
    }
  }
  return std::nullopt;
}

}  // namespace zentharo
