#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentharo::pixels {

// A colour as 0xRRGGBB.
using Colour = std::uint32_t;

constexpr int Red(Colour colour) {
  return static_cast<int>(colour >> 16 & 0xFF);
}
constexpr int Green(Colour colour) {
  return static_cast<int>(colour >> 8 & 0xFF);
}
constexpr int Blue(Colour colour) {
  return static_cast<int>(colour & 0xFF);
}

// Whether every channel of the two colours differs by at most `tolerance`.
bool Near(Colour a, Colour b, int tolerance);

// "#rrggbb".
std::string HexColour(Colour colour);

// A screenshot: rows of 0xRRGGBB pixels from the top left.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<Colour> Pixels;

  Colour At(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(x)];
  }
};

// The picture in an X window dump (xwd: a TrueColor ZPixmap of 24 or 32 bits a pixel, as Xvfb
// gives) or a binary PPM (P6, as grim and netpbm write), told apart by their first bytes; nullopt
// with `error` set when the file cannot be read or is in neither form.
std::optional<Picture> ReadPicture(const std::string& path, std::string& error);

}  // namespace zentharo::pixels
