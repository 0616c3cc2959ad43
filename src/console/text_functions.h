#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentharo {

// Texts are strings of code page 437 bytes.
std::string RepeatChar(int count, std::uint8_t code);
// Change only the ASCII letters.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// The first n characters, or the whole text when it is shorter.
std::string LeftChars(std::string_view text, std::size_t n);

// The code page 437 double-line box characters.
namespace box {
inline constexpr std::uint8_t TopLeft = 201;
inline constexpr std::uint8_t TopRight = 187;
inline constexpr std::uint8_t Vertical = 186;
inline constexpr std::uint8_t BottomLeft = 200;
inline constexpr std::uint8_t BottomRight = 188;
inline constexpr std::uint8_t Horizontal = 205;
}  // namespace box

}  // namespace zentharo
