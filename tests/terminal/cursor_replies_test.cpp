#include "terminal/cursor_replies.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentharo {
namespace {

// Only a colour of the "rgb:" form and a style number are taken from a reply, since what is taken
// is sent back to the terminal on the way out.
TEST(CursorReplies, OnlyAnRgbColourAndAStyleNumberAreTaken) {
  const std::vector<std::pair<std::string, bool>> colours = {
      {"rgb:ffff/ffff/ffff", true}, {"rgb:0/a/BC", true},   {"rgb:12/345/6789", true},
      {"rgb:fffff/0/0", false},     {"rgb:0/0", false},     {"rgb:0/0/0/0", false},
      {"rgb:0//0", false},          {"rgb:g/0/0", false},   {"rgb:0/0/0 ", false},
      {"rgba:0/0/0/0", false},      {"#ffffff", false},     {"", false},
      {"rgb:0/0/0\x1b[2J", false},  {"rgb:0/0/0;1", false}, {"RGB:0/0/0", false},
  };
  for (const auto& [reply, taken] : colours) {
    const auto colour = AnsweredCursorColour(reply);
    EXPECT_EQ(colour.has_value(), taken) << reply;
    if (colour) {
      EXPECT_EQ(*colour, reply);
    }
  }
  const std::vector<std::pair<std::string, std::optional<int>>> styles = {
      {"0 q", 0}, {"1 q", 1},   {"2 q", 2},  {"6 q", 6}, {" q", 0},   {"7 q", {}},  {"12 q", {}},
      {"2q", {}}, {"2 q ", {}}, {"a q", {}}, {"", {}},   {"2 m", {}}, {"-1 q", {}},
  };
  for (const auto& [reply, style] : styles) EXPECT_EQ(AnsweredCursorStyle(reply), style) << reply;
}

}  // namespace
}  // namespace zentharo
