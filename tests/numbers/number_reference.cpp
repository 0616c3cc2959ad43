#include "numbers/number_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Written with plain character arrays so that a million calls stay quick in a sanitized debug
// build.
namespace zentharo::reference {

namespace {

// The printed body of the n digits whose first stands for 10^exponent.
std::string Body(const char* digits, int n, int exponent) {
  const int e = exponent - (n - 1);  // the power of ten of the last digit
  char body[32];
  if (e >= -7 && e <= 7 && n + e <= 7) {
    if (e >= 0) {
      std::snprintf(body, sizeof body, "%s%.*s", digits, e, "0000000");
    } else if (e >= -(n - 1)) {
      std::snprintf(body, sizeof body, "%.*s.%s", n + e, digits, digits + n + e);
    } else {
      std::snprintf(body, sizeof body, ".%.*s%s", -(n + e), "0000000", digits);
    }
  } else {
    std::snprintf(body, sizeof body, "%c%s%s%c%c%02d", digits[0], n > 1 ? "." : "", digits + 1, 'E',
                  exponent < 0 ? '-' : '+', std::abs(exponent));
  }
  return body;
}

}  // namespace

std::string FormatNumber(float value) {
  if (std::isnan(value)) return " Overflow";
  if (std::isinf(value)) return value < 0 ? "-Overflow" : " Overflow";
  if (value == 0) return " 0";

  // "d.ddddddddddddddde+XX": the value's first 16 significant digits, correctly rounded.
  char printed[40];
  std::snprintf(printed, sizeof printed, "%.15e", std::fabs(static_cast<double>(value)));
  char digits[8];  // the first seven of them
  digits[0] = printed[0];
  std::memcpy(digits + 1, printed + 2, 6);
  digits[7] = '\0';
  int exponent = std::atoi(std::strchr(printed, 'e') + 1);  // of the first digit

  // Round to 7 digits, half up, on the eighth digit.
  if (printed[8] >= '5') {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';  // all nines: 1000000, one power higher
      ++exponent;
    }
  }
  int n = 7;
  while (n > 1 && digits[n - 1] == '0') --n;
  digits[n] = '\0';
  std::string text(1, value < 0 ? '-' : ' ');
  text += Body(digits, n, exponent);
  return text;
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The &H, &O and & forms; `rest` follows the ampersand.
double Ampersand(std::string_view rest) {
  int base = 8;
  std::size_t i = 0;
  if (!rest.empty() && (rest[0] == 'H' || rest[0] == 'h')) {
    base = 16;
    i = 1;
  } else if (!rest.empty() && (rest[0] == 'O' || rest[0] == 'o')) {
    i = 1;
  }
  const char* valid = base == 16 ? "0123456789abcdefABCDEF" : "01234567";
  std::string digits;
  while (i < rest.size() && rest[i] != '\0' && std::strchr(valid, rest[i]) != nullptr) {
    if (!digits.empty() || rest[i] != '0') digits += rest[i];  // without leading zeros
    ++i;
  }

  // Whether the value exceeds FFFF, and its low 32 bits from the last 8 hexadecimal or 11
  // octal digits.
  bool large = false;
  unsigned long long low = 0;
  if (base == 16) {
    large = digits.size() > 4;
    if (digits.size() > 8) digits.erase(0, digits.size() - 8);
  } else {
    large = digits.size() > 6 || (digits.size() == 6 && digits[0] > '1');  // 177777 = FFFF
    if (digits.size() > 11) digits.erase(0, digits.size() - 11);
  }
  if (!digits.empty()) low = std::strtoull(digits.c_str(), nullptr, base) % 4294967296ULL;
  if (!large) return low >= 32768 ? static_cast<double>(low) - 65536 : static_cast<double>(low);
  return low >= 2147483648ULL ? static_cast<double>(low) - 4294967296.0 : static_cast<double>(low);
}

std::string WithoutBlanks(std::string_view text) {
  std::string compact;
  for (const char c : text) {
    if (!IsBlank(c)) compact += c;
  }
  return compact;
}

// The exponent after its letter, with `s` past the letter; beyond eight digits it only matters
// that it is huge.
long long Exponent(const char* s) {
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  while (*s == '0') ++s;
  int length = 0;
  while (IsDigit(s[length])) ++length;
  const long long exponent = length > 8    ? 100000000
                             : length == 0 ? 0
                                           : std::atoll(std::string(s, length).c_str());
  return negative ? -exponent : exponent;
}

// whole.fraction times 10^exponent with only 19 significant digits kept, rounded correctly to the
// extended format and from there to double.
double Magnitude(const std::string& whole, const std::string& fraction, long long exponent) {
  std::string all = whole + fraction;
  all.erase(0, all.find_first_not_of('0'));
  const long long dropped = all.size() > 19 ? static_cast<long long>(all.size()) - 19 : 0;
  all.resize(all.size() - static_cast<std::size_t>(dropped));
  const long long scale = exponent - static_cast<long long>(fraction.size()) + dropped;

  char decimal[64];
  std::snprintf(decimal, sizeof decimal, "%se%lld", all.c_str(), scale);
  const long double extended = std::strtold(decimal, nullptr);
  // The extended value rounded to double, again by a correctly rounding conversion, here from
  // its exact hexadecimal form; beyond the double range strtod gives the infinity.
  char hexadecimal[64];
  std::snprintf(hexadecimal, sizeof hexadecimal, "%La", extended);
  return std::strtod(hexadecimal, nullptr);
}

}  // namespace

double TextToNumber(std::string_view text) {
  const std::size_t start = std::min(text.find_first_not_of(" \t\n"), text.size());
  if (start < text.size() && text[start] == '&') return Ampersand(text.substr(start + 1));
  if (start < text.size() && text[start] == '\r') return 0;

  // Blanks inside the number are ignored, and whatever follows its end is ignored too, so the
  // number reads the same from the text with every blank taken out.
  const std::string compact = WithoutBlanks(text.substr(start));
  const char* s = compact.c_str();  // ends in '\0', which continues nothing

  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  std::string whole;
  std::string fraction;
  bool point = false;
  for (; IsDigit(*s) || (*s == '.' && !point); ++s) {
    if (*s == '.') {
      point = true;
    } else {
      (point ? fraction : whole) += *s;
    }
  }
  const bool exponentFollows = *s != '\0' && std::strchr("EeDd", *s) != nullptr;
  const long long exponent = exponentFollows ? Exponent(s + 1) : 0;
  if (whole.empty() && fraction.empty()) return 0;
  // value = whole.fraction * 10^exponent
  if ((whole + fraction).find_first_not_of('0') == std::string::npos) {
    return negative ? -0.0 : 0.0;
  }
  const double magnitude = Magnitude(whole, fraction, exponent);
  return negative ? -magnitude : magnitude;
}

}  // namespace zentharo::reference
