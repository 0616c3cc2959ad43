// TextToNumber on any text. Whatever the text, the result is a number (never NaN) and the
// conversion holds these properties:
//  - a plain decimal number (sign, digits with at most one point, an exponent of up to four
//    digits, and nothing else) gives the value the C library's extended conversion gives for the
//    same text with the digits past the 19th significant one made zeros, rounded then to double;
//  - the hexadecimal and octal forms give their 16-bit or 32-bit two's-complement value;
//  - in the decimal form, blanks between the characters change nothing;
//  - letters count alike in either case.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/text_to_number.h"

namespace {

using zentharo::TextToNumber;

constexpr int SignificantDigits = 19;

bool IsLeadingBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool IsInnerBlank(char c) {
  return IsLeadingBlank(c) || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

[[noreturn]] void Fail(const char* what, std::string_view text, double got, double expected) {
  std::fprintf(stderr, "%s: \"%.*s\" gave %a, expected %a\n", what, static_cast<int>(text.size()),
               text.data(), got, expected);
  std::abort();
}

// The extended value rounded to double; from halfway between the largest double and 2^1024 on,
// the infinity.
double ToDouble(long double value) {
  if (value >= 0x1.fffffffffffff8p1023L) return HUGE_VAL;
  return static_cast<double>(value);
}

bool IsSign(char c) {
  return c == '+' || c == '-';
}

// Takes the digits and at most one point from text[i] on into canonical, each digit past the 19th
// significant one as a zero, and leaves i at the first character not taken. Returns whether there
// was a digit.
bool TakeMantissa(std::string_view text, std::size_t& i, std::string& canonical) {
  int significant = 0;
  bool point = false;
  bool anyDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
      if (c != '0' || significant > 0) ++significant;
      canonical += significant > SignificantDigits ? '0' : c;
    } else if (c == '.' && !point) {
      point = true;
      canonical += '.';
    } else {
      break;
    }
  }
  return anyDigit;
}

// Takes the exponent from text[from] to the end of the text: an E or a D, a sign, up to four
// digits. Adds it to canonical when it has a digit; returns false when the rest is not one.
bool TakeExponent(std::string_view text, std::size_t from, std::string& canonical) {
  std::size_t i = from;
  const char marker = static_cast<char>(text[i] | 0x20);
  if (marker != 'e' && marker != 'd') return false;
  ++i;
  std::string exponent = "e";
  if (i < text.size() && IsSign(text[i])) exponent += text[i++];
  const std::size_t digitsFrom = i;
  while (i < text.size() && IsDigit(text[i])) exponent += text[i++];
  if (i != text.size() || i - digitsFrom > 4) return false;
  if (i > digitsFrom) canonical += exponent;
  return true;
}

// The value of a plain decimal number text, or nullopt when the text is not one.
std::optional<double> PlainDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && IsSign(text[i])) negative = text[i++] == '-';
  std::string canonical;
  if (!TakeMantissa(text, i, canonical)) return std::nullopt;
  if (i < text.size() && !TakeExponent(text, i, canonical)) return std::nullopt;
  const double magnitude = ToDouble(std::strtold(canonical.c_str(), nullptr));
  return negative ? -magnitude : magnitude;
}

int DigitValue(char c, bool hexadecimal) {
  if (IsDigit(c)) return hexadecimal || c <= '7' ? c - '0' : -1;
  const char lower = static_cast<char>(c | 0x20);
  return hexadecimal && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The value of "&" and what follows it.
double AmpersandValue(std::string_view text) {
  bool hexadecimal = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] | 0x20) == 'h') {
    hexadecimal = true;
    ++i;
  } else if (i < text.size() && (text[i] | 0x20) == 'o') {
    ++i;
  }
  std::size_t end = i;
  while (end < text.size() && DigitValue(text[end], hexadecimal) >= 0) ++end;
  std::string digits(text.substr(i, end - i));
  digits.erase(0, digits.find_first_not_of('0'));
  // Beyond 32 bits: more than 8 hexadecimal digits, or more than 11 octal ones, or 11 whose
  // first is above 3 (octal 37777777777 is 2^32 - 1).
  const bool beyond = hexadecimal ? digits.size() > 8
                                  : digits.size() > 11 || (digits.size() == 11 && digits[0] > '3');
  const std::size_t keep = hexadecimal ? 8 : 11;
  const std::string low = digits.size() > keep ? digits.substr(digits.size() - keep) : digits;
  const auto value = static_cast<std::uint32_t>(
      low.empty() ? 0 : std::strtoull(low.c_str(), nullptr, hexadecimal ? 16 : 8) & 0xFFFFFFFFu);
  if (!beyond && value <= 0xFFFF) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = TextToNumber(text);
  if (std::isnan(value)) Fail("NaN", text, value, 0.0);

  std::size_t start = 0;
  while (start < text.size() && IsLeadingBlank(text[start])) ++start;
  const std::string_view rest = text.substr(start);

  if (!rest.empty() && rest.front() == '&') {
    const double expected = AmpersandValue(rest.substr(1));
    if (!SameBits(value, expected)) Fail("ampersand form", text, value, expected);
  } else if (const auto expected = PlainDecimal(rest)) {
    if (!SameBits(value, *expected)) Fail("decimal form", text, value, *expected);
  }

  if (!rest.empty() && rest.front() != '&' && rest.front() != '\r') {
    std::string packed;
    for (const char c : rest) {
      if (!IsInnerBlank(c)) packed += c;
    }
    const double expected = TextToNumber(packed);
    if (!SameBits(value, expected)) Fail("blanks inside the number", text, value, expected);
  }

  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const double expected = TextToNumber(upper);
  if (!SameBits(value, expected)) Fail("letter case", text, value, expected);
  return 0;
}
