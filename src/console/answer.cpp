/*
 * Cuts the answer out of a typed line without copying, so the result lives only as long as the
 * line's characters.
 */
#include "console/answer.h"

namespace zentharo {

namespace {

constexpr char Quote = '"';
constexpr char Comma = ',';

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::optional<std::string_view> ExtractAnswer(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  const std::string_view rest = line.substr(start);
  // An empty or blank line is an empty answer, not a refusal.
  if (rest.empty()) return rest;

  if (rest.front() == Quote) {
    const std::string_view quoted = rest.substr(1);
    const auto close = quoted.find(Quote);
    if (close == std::string_view::npos) return quoted;
    for (const char c : quoted.substr(close + 1)) {
      if (!IsBlank(c)) return std::nullopt;
    }
    return quoted.substr(0, close);
  }

  if (rest.find(Comma) != std::string_view::npos) return std::nullopt;
  // Never npos, as rest starts with a non-blank. Trailing tabs stay.
  const auto last = rest.find_last_not_of(' ');
  return rest.substr(0, last + 1);
}

}  // namespace zentharo
