/*
 * Runs ExtractAnswer over a table of typed lines and compares the answer, or its absence, with the
 * expected one.
 */
#include "console/answer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zentharo {
namespace {

struct AnswerCase {
  std::string Line;
  std::optional<std::string> Answer;  // nullopt: "Redo from start"
};

TEST(ExtractAnswer, Table) {
  // Unquoted text loses outer blanks and tabs; quoted text keeps them, and only blanks may follow
  // its closing quote. A comma counts as text only inside quotes.
  const AnswerCase cases[] = {
      {"  12  ", "12"},
      {"12", "12"},
      {"a b  ", "a b"},
      {"\"a,b\"", "a,b"},
      {"  \" x y \"  ", " x y "},
      {"\"ab\"c", std::nullopt},
      {"\"ab\" ,", std::nullopt},
      {"\"ab\" \t ", "ab"},
      {"\"  ab ", "  ab "},
      {"\"", ""},
      {"\"\"", ""},
      {"1,5", std::nullopt},
      {"15,", std::nullopt},
      {",", std::nullopt},
      {"a\"b\"", "a\"b\""},
      {"", ""},
      {"     ", ""},
      {"\t \t", ""},
      {"\t\t7", "7"},
      {"\t m5", "m5"},
  };
  for (const auto& c : cases) {
    const auto answer = ExtractAnswer(c.Line);
    // Stops at a mismatch, since *c.Answer below needs a value.
    ASSERT_EQ(answer.has_value(), c.Answer.has_value()) << "line [" << c.Line << "]";
    if (answer) {
      EXPECT_EQ(std::string(*answer), *c.Answer) << "line [" << c.Line << "]";
    }
  }
}

}  // namespace
}  // namespace zentharo
