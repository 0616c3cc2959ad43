/*
 * Builds new strings from byte texts without changing the input, and without using the locale for
 * letter case.
 */
#include "console/text_functions.h"

namespace zentharo {

std::string RepeatChar(int count, std::uint8_t code) {
  // A negative count gives an empty text; cast directly, it would become a huge size.
  std::string text(count > 0 ? static_cast<std::size_t>(count) : 0, static_cast<char>(code));
  return text;
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string LeftChars(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, n));
}

}  // namespace zentharo
