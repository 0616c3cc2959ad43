#include "terminal/cursor_replies.h"

namespace zentharo {

namespace {

constexpr int MostHexDigits = 4;
constexpr int LargestStyle = 6;  // a steady bar

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// One component: one to four hexadecimal digits, then `end` (or the end of the text).
bool TakeComponent(std::string_view& text, char end) {
  int digits = 0;
  while (!text.empty() && IsHexDigit(text.front())) {
    text.remove_prefix(1);
    ++digits;
  }
  if (digits == 0 || digits > MostHexDigits) return false;
  if (end == '\0') return text.empty();
  if (text.empty() || text.front() != end) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<std::string_view> AnsweredCursorColour(std::string_view reply) {
  constexpr std::string_view Prefix = "rgb:";
  if (!reply.starts_with(Prefix)) return std::nullopt;
  std::string_view rest = reply.substr(Prefix.size());
  if (!TakeComponent(rest, '/') || !TakeComponent(rest, '/') || !TakeComponent(rest, '\0')) {
    return std::nullopt;
  }
  return reply;
}

std::optional<int> AnsweredCursorStyle(std::string_view reply) {
  // One digit and " q"; an empty number is style 0 as in the request it answers.
  if (reply == " q") return 0;
  if (reply.size() != 3 || !reply.ends_with(" q")) return std::nullopt;
  const int style = reply.front() - '0';
  if (style < 0 || style > LargestStyle) return std::nullopt;
  return style;
}

}  // namespace zentharo
