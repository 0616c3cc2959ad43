/*
 * Turns a screenshot file into rows of 0xRRGGBB pixels, whatever byte order, channel masks or row
 * padding it was stored with. ReadPicture loads the whole file, chooses a reader by the leading
 * bytes and puts the path before the error that a reader leaves. Both readers check the sizes in
 * the header against the bytes at hand before they touch a pixel, so their loops need no bounds
 * checks. The colour helpers compare and print single pixels.
 */
#include "picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace zentharo::pixels {

bool Near(Colour a, Colour b, int tolerance) {
  return std::abs(Red(a) - Red(b)) <= tolerance && std::abs(Green(a) - Green(b)) <= tolerance &&
         std::abs(Blue(a) - Blue(b)) <= tolerance;
}

// Eight characters hold '#', six digits and the terminating null. The mask drops anything above
// the low 24 bits, so the text always fits: 0x0000AA gives "#0000aa".
std::string HexColour(Colour colour) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
  return text.data();
}

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t BigEndian32(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// The 8-bit value of the channel that `mask` selects in `pixel`.
int Channel(std::uint32_t pixel, std::uint32_t mask) {
  // An empty mask would make the shift 32 and the maximum 0, so both the shift and the division
  // below depend on this return.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t maximum = mask >> shift;
  // Stretches the channel to 0 to 255: with mask 0xF800 the shift is 11 and the maximum 31, so a
  // stored 31 gives 255 and a stored 15 gives 123.
  return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
}

// The fields of an XWD header that the reader uses, by their index among its 25 32-bit words.
enum XwdField : std::size_t {
  HeaderSize = 0,
  FileVersion = 1,
  PixmapFormat = 2,
  Width = 4,
  Height = 5,
  ByteOrder = 7,
  BitsPerPixel = 11,
  BytesPerLine = 12,
  VisualClass = 13,
  RedMask = 14,
  GreenMask = 15,
  BlueMask = 16,
  ColourCount = 19,
};
constexpr std::size_t XwdHeaderWords = 25;
constexpr std::size_t XwdColourBytes = 12;
constexpr std::uint32_t XwdVersion = 7;
constexpr std::uint32_t ZPixmap = 2;
constexpr std::uint32_t TrueColor = 4;
constexpr std::uint32_t DirectColor = 5;

// The size test comes first because the version is read from the second word. It also covers all
// 25 words, which ReadXwd relies on when it reads fields without checking.
bool IsXwd(const Bytes& bytes) {
  return bytes.size() >= XwdHeaderWords * 4 && BigEndian32(bytes, FileVersion * 4) == XwdVersion;
}

std::optional<Picture> ReadXwd(const Bytes& bytes, std::string& error) {
  const auto field = [&](XwdField which) { return BigEndian32(bytes, which * 4); };
  const std::uint32_t bitsPerPixel = field(BitsPerPixel);
  if (field(PixmapFormat) != ZPixmap || (bitsPerPixel != 24 && bitsPerPixel != 32) ||
      (field(VisualClass) != TrueColor && field(VisualClass) != DirectColor)) {
    error = "not a TrueColor picture of 24 or 32 bits a pixel";
    return std::nullopt;
  }
  Picture picture;
  // A size above the range of int turns negative here and is refused by the check below.
  picture.Width = static_cast<int>(field(Width));
  picture.Height = static_cast<int>(field(Height));
  const std::size_t bytesPerLine = field(BytesPerLine);
  // The pixels follow the header, whose stated size includes the window's name, and the colour
  // map. A header of 107 bytes with 256 colours puts them at 107 + 256 * 12 = 3179.
  const std::size_t start = std::size_t{field(HeaderSize)} + field(ColourCount) * XwdColourBytes;
  const std::size_t pixelBytes = bitsPerPixel / 8;
  // A line may be longer than its pixels need, as padding, but not shorter. The sum is done in
  // std::size_t, so that large header values do not wrap at 32 bits.
  if (picture.Width <= 0 || picture.Height <= 0 ||
      bytesPerLine < static_cast<std::size_t>(picture.Width) * pixelBytes ||
      start + bytesPerLine * static_cast<std::size_t>(picture.Height) > bytes.size()) {
    error = "cut short";
    return std::nullopt;
  }
  const bool mostFirst = field(ByteOrder) == 1;
  picture.Pixels.reserve(static_cast<std::size_t>(picture.Width) *
                         static_cast<std::size_t>(picture.Height));
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine +
                             static_cast<std::size_t>(x) * pixelBytes;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < pixelBytes; ++i) {
        // Takes the most significant byte first in either order: the bytes 33 22 11 00, stored
        // least significant first, are read from the last back and give 0x00112233.
        const std::uint32_t byte = bytes[at + (mostFirst ? i : pixelBytes - 1 - i)];
        pixel = pixel << 8 | byte;
      }
      const auto red = static_cast<Colour>(Channel(pixel, field(RedMask)));
      const auto green = static_cast<Colour>(Channel(pixel, field(GreenMask)));
      const auto blue = static_cast<Colour>(Channel(pixel, field(BlueMask)));
      picture.Pixels.push_back(red << 16 | green << 8 | blue);
    }
  }
  return picture;
}

// The next number of a PPM header, skipping blanks and comments; -1 when there is none.
int PpmNumber(const Bytes& bytes, std::size_t& at) {
  while (at < bytes.size()) {
    if (bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n') ++at;
    } else if (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r') {
      ++at;
    } else {
      break;
    }
  }
  // `at` stays on the character that is no digit, so after one failure the following calls return
  // -1 as well.
  if (at >= bytes.size() || bytes[at] < '0' || bytes[at] > '9') return -1;
  int number = 0;
  // Stops once the number has reached a million, so it is at most 9,999,999 and cannot overflow an
  // int.
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && number < 1'000'000) {
    number = number * 10 + (bytes[at++] - '0');
  }
  return number;
}

std::optional<Picture> ReadPpm(const Bytes& bytes, std::string& error) {
  // Starts after the "P6" that ReadPicture has already matched.
  std::size_t at = 2;
  Picture picture;
  picture.Width = PpmNumber(bytes, at);
  picture.Height = PpmNumber(bytes, at);
  const int maximum = PpmNumber(bytes, at);
  ++at;  // the one blank after the maximum
  // Computed before the sizes are checked. A -1 from PpmNumber makes it meaningless, but the check
  // below refuses the size before it uses the count.
  const std::size_t count =
      static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height);
  if (picture.Width <= 0 || picture.Height <= 0 || maximum <= 0 || maximum > 255 ||
      at + count * 3 > bytes.size()) {
    error = "not a binary PPM of 8 bits a channel, or cut short";
    return std::nullopt;
  }
  picture.Pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i, at += 3) {
    const auto scale = [&](std::size_t offset) {
      // Scales by the file's own maximum: with a maximum of 15, a byte of 7 becomes 7 * 255 / 15 =
      // 119.
      return static_cast<Colour>(bytes[at + offset] * 255 / maximum);
    };
    picture.Pixels.push_back(scale(0) << 16 | scale(1) << 8 | scale(2));
  }
  return picture;
}

}  // namespace

std::optional<Picture> ReadPicture(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  file.seekg(0, std::ios::end);
  // tellg gives -1 on failure. Taken as 0, it leaves an empty buffer, which matches neither form
  // and ends in an error.
  Bytes bytes(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::optional<Picture> picture;
  if (bytes.size() > 2 && bytes[0] == 'P' && bytes[1] == '6') {
    picture = ReadPpm(bytes, error);
  } else if (IsXwd(bytes)) {
    picture = ReadXwd(bytes, error);
  } else {
    error = "neither an X window dump nor a binary PPM";
  }
  if (!picture) error = path + ": " + error;
  return picture;
}

}  // namespace zentharo::pixels
