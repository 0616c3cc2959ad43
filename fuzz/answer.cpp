// ExtractAnswer on any line. The answer, when there is one, is a part of the line itself, and:
//  - after leading blanks, a double quote opens an answer that holds no double quote and ends at
//    the next one or at the end of the line; the line is refused only when something other than
//    blanks follows that closing quote;
//  - otherwise the line is refused exactly when it holds a comma, and the answer is the rest of
//    the line less its trailing spaces, and reading it again gives it unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/answer.h"

namespace {

using zentharo::ExtractAnswer;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool OnlyBlanks(std::string_view text) {
  return std::ranges::all_of(text, IsBlank);
}

void Check(bool holds, const char* what, std::string_view line) {
  if (holds) return;
  std::fprintf(stderr, "%s, for the line \"%.*s\"\n", what, static_cast<int>(line.size()),
               line.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto answer = ExtractAnswer(line);

  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  const std::string_view rest = line.substr(start);

  if (answer) {
    Check(answer->data() >= line.data() &&
              answer->data() + answer->size() <= line.data() + line.size(),
          "the answer is not part of the line", line);
  }

  if (!rest.empty() && rest.front() == '"') {
    const std::string_view quoted = rest.substr(1);
    const auto close = quoted.find('"');
    const bool refused = close != std::string_view::npos && !OnlyBlanks(quoted.substr(close + 1));
    Check(answer.has_value() != refused, "a quoted answer refused or taken wrongly", line);
    if (answer) {
      Check(answer->data() == quoted.data(), "a quoted answer does not start after its quote",
            line);
      Check(answer->find('"') == std::string_view::npos, "a quoted answer holds a quote", line);
      const std::string_view after = quoted.substr(answer->size());
      Check(after.empty() || after.front() == '"', "a quoted answer stops short", line);
    }
    return 0;
  }

  const bool comma = rest.find(',') != std::string_view::npos;
  Check(answer.has_value() != comma, "a comma does not decide refusal", line);
  if (!answer) return 0;
  Check(answer->data() == rest.data(), "the answer does not start after the leading blanks", line);
  Check(answer->size() <= rest.size() &&
            rest.substr(answer->size()).find_first_not_of(' ') == std::string_view::npos,
        "more than trailing spaces cut off", line);
  Check(answer->empty() || answer->back() != ' ', "a trailing space kept", line);
  const auto again = ExtractAnswer(*answer);
  Check(again && *again == *answer, "the answer read again changes", line);
  return 0;
}
