#include "numbers/text_to_number.h"

#include <cstdint>
#include <limits>

#include "numbers/decimal_scale.h"

namespace zentharo {

namespace {

// Only this many leading significant digits of the mantissa are used; later ones are dropped
// without rounding (they still move the point). Nineteen digits always fit a 64-bit integer.
constexpr int SignificantDigits = 19;

// Exponent digits stop accumulating here, so a long exponent never overflows. Any number whose
// exponent reaches this far is an infinity or zero already.
constexpr std::int64_t ExponentLimit = 100000;

// Blanks skipped before the number, and blanks ignored between two characters of the number.
constexpr bool IsLeadingBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
constexpr bool IsInnerBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// mantissa * 10^scale, rounded once to the extended format and then to double.
double Scale(std::uint64_t mantissa, std::int64_t scale) {
  // 1 <= mantissa < 10^19: from 10^309 on the value is past every double, and below 10^-324
  // it is under half the smallest denormal.
  if (scale >= 309) return std::numeric_limits<double>::infinity();
  if (scale <= -324 - SignificantDigits) return 0.0;
  return ScaleToDouble(mantissa, static_cast<int>(scale));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(c | 0x20);
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

int OctalDigit(char c) {
  return c >= '0' && c <= '7' ? c - '0' : -1;
}

// The &H (hexadecimal), &O and bare & (octal) forms; `p` stands after the ampersand. Blanks end
// this form. A value up to FFFF is a 16-bit two's-complement number (&HFFFF = -1); a larger one
// is a 32-bit two's-complement number of its low 32 bits. So more than eight hexadecimal or
// eleven octal digits keep only the low 32 bits (&H1FFFFFFFF = -1, &H100000000 = 0), and a
// value above FFFF stays 32-bit even when its low 32 bits are small (&H10000FFFF = 65535).
double AmpersandNumber(const char* p, const char* end) {
  bool hexadecimal = false;
  if (p != end && (*p | 0x20) == 'h') {
    hexadecimal = true;
    ++p;
  } else if (p != end && (*p | 0x20) == 'o') {
    ++p;
  }
  const unsigned shift = hexadecimal ? 4 : 3;
  std::uint64_t value = 0;
  bool beyond32Bits = false;
  for (; p != end; ++p) {
    const int digit = hexadecimal ? HexDigit(*p) : OctalDigit(*p);
    if (digit < 0) break;
    value = (value << shift) | static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) {
      beyond32Bits = true;
      value &= 0xFFFFFFFFu;
    }
  }
  if (!beyond32Bits && value <= 0xFFFFu) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The digits of a decimal number, read as a whole number, and the power of ten of the last one.
struct Mantissa {
  std::uint64_t Digits = 0;
  std::int64_t Scale = 0;
  bool AnyDigit = false;
};

// Digits with at most one point, blanks between them ignored, from `p`, which is left at the first
// character that cannot continue them. Only the first significant digits count; the later ones
// still place the point.
Mantissa ReadMantissa(const char*& p, const char* end) {
  Mantissa mantissa;
  int significant = 0;
  bool point = false;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit < 10) {
      mantissa.AnyDigit = true;
      if (significant < SignificantDigits) {
        if (mantissa.Digits != 0 || digit != 0) {
          mantissa.Digits = mantissa.Digits * 10 + digit;
          ++significant;
        }
        if (point) --mantissa.Scale;
      } else if (!point) {
        ++mantissa.Scale;
      }
    } else if (*p == '.' && !point) {
      point = true;
    } else if (!IsInnerBlank(*p)) {
      break;
    }
  }
  return mantissa;
}

// The exponent after its letter: blanks, an optional sign, digits with blanks between them; `p` is
// left after it.
std::int64_t ReadExponent(const char*& p, const char* end) {
  while (p != end && IsInnerBlank(*p)) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  std::int64_t exponent = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit < 10) {
      if (exponent < ExponentLimit) exponent = exponent * 10 + digit;
    } else if (!IsInnerBlank(*p)) {
      break;
    }
  }
  return negative ? -exponent : exponent;
}

// The decimal form, from its first character: sign, digits with at most one point, exponent.
double DecimalNumber(const char* p, const char* end) {
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  } else if (*p == '\r') {
    return 0.0;  // a carriage return is ignored inside a number only, not before it
  }

  const Mantissa mantissa = ReadMantissa(p, end);
  std::int64_t scale = mantissa.Scale;  // the power of ten of the mantissa's last digit
  if (p != end && ((*p | 0x20) == 'e' || (*p | 0x20) == 'd')) {
    ++p;
    scale += ReadExponent(p, end);
  }
  // Whatever follows ("!", "#", "%", "&", "@" or anything else) ends the number.

  if (!mantissa.AnyDigit) return 0.0;
  if (mantissa.Digits == 0) return negative ? -0.0 : 0.0;
  const double magnitude = Scale(mantissa.Digits, scale);
  return negative ? -magnitude : magnitude;
}

}  // namespace

double TextToNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && IsLeadingBlank(*p)) ++p;
  if (p == end) return 0.0;
  if (*p == '&') return AmpersandNumber(p + 1, end);
  return DecimalNumber(p, end);
}

}  // namespace zentharo
