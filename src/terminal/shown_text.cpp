#include "terminal/shown_text.h"

namespace zentharo {

namespace {

bool IsContinuation(unsigned char byte) {
  return byte >= 0x80 && byte <= 0xbf;
}

// The length of the well-formed UTF-8 sequence at the start of the text (shortest form, no
// surrogates, at most U+10FFFF) and its code point; 0 when the first byte does not start one.
int DecodeUtf8(std::string_view text, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  int length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    codePoint = lead & 0x1fU;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    codePoint = lead & 0x0fU;
    if (lead == 0xe0) low = 0xa0;   // shorter forms exist
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    codePoint = lead & 0x07U;
    if (lead == 0xf0) low = 0x90;   // shorter forms exist
    if (lead == 0xf4) high = 0x8f;  // past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < static_cast<std::size_t>(length)) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(static_cast<std::size_t>(i));
    if (!IsContinuation(next)) return 0;
    codePoint = (codePoint << 6U) | (next & 0x3fU);
  }
  return length;
}

// Printable: not a C0 or C1 control or DEL, not a line or paragraph separator, not a
// direction control (which reorders the text around it), not a noncharacter.
bool IsPrintable(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return false;
  if (c == 0x2028 || c == 0x2029) return false;
  if (c == 0x061c || c == 0x200e || c == 0x200f) return false;
  if ((c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069)) return false;
  if ((c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffeU) == 0xfffeU) return false;
  return true;
}

}  // namespace

std::string ShownText(std::string_view text, bool utf8) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    char32_t codePoint = 0;
    const int length = DecodeUtf8(text, codePoint);
    if (length == 0 || (!utf8 && length > 1)) {
      shown += '?';
      text.remove_prefix(1);
      continue;
    }
    const auto size = static_cast<std::size_t>(length);
    if (IsPrintable(codePoint)) {
      shown += text.substr(0, size);
    } else {
      shown += '?';
    }
    text.remove_prefix(size);
  }
  return shown;
}

}  // namespace zentharo
