#include "terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentharo {
namespace {

// The notice's words, in order, whatever the wrapping.
std::string Words(const std::vector<std::string>& lines) {
  std::string words;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!words.empty()) words += ' ';
    words += line;
  }
  return words;
}

struct SizeCase {
  int Rows;
  int Columns;
  std::size_t Widest;  // the longest line there may be
};

TEST(SizeNotice, WrappedToFitSayingTheSizesAndTheWaysOn) {
  const std::vector<SizeCase> cases = {
      {24, 80, 64}, {25, 79, 64}, {20, 40, 38}, {10, 30, 28}, {3, 20, 20}, {24, 12, 12},
  };
  for (const SizeCase& c : cases) {
    const std::string name = std::to_string(c.Columns) + "x" + std::to_string(c.Rows);
    const std::vector<std::string> lines = SizeNoticeLines(c.Rows, c.Columns);
    for (const std::string& line : lines) EXPECT_LE(line.size(), c.Widest) << name << ": " << line;
    const std::string words = Words(lines);
    if (c.Columns >= 20) {
      // Wide enough for every word: the text is whole.
      EXPECT_EQ(words, "Zentharo needs a terminal of at least 80x24; this one is " + name +
                           ". Enlarge the window and the full screen appears at once. Or press R "
                           "to ask the terminal to resize itself to 80x25 (some terminals ignore "
                           "this). Press Q, Esc or Ctrl+C to quit.")
          << name;
    }
  }
}

TEST(SizeNotice, ParagraphsApartWhenThereIsRoomAndTogetherWhenNot) {
  const std::vector<std::string> roomy = SizeNoticeLines(24, 80);
  EXPECT_EQ(roomy.size(), 8u);  // four paragraphs of one line or two, three empty lines between
  EXPECT_EQ(std::count(roomy.begin(), roomy.end(), std::string()), 3);
  const std::vector<std::string> tight = SizeNoticeLines(5, 40);
  EXPECT_EQ(std::count(tight.begin(), tight.end(), std::string()), 0);
}

TEST(SizeNotice, PaintsEveryCellInBlueWithTheLinesCentred) {
  const std::string bytes = SizeNoticeBytes(24, 80, ColourMode::TrueColour);
  EXPECT_TRUE(bytes.starts_with("\x1b[0m\x1b[38;2;255;255;255;48;2;0;0;170m\x1b[?25l")) << bytes;
  for (int row = 1; row <= 24; ++row) {
    EXPECT_NE(bytes.find("\x1b[" + std::to_string(row) + ";1H"), std::string::npos) << row;
  }
  EXPECT_EQ(bytes.find("\x1b[25;1H"), std::string::npos);
  // A line of 31 characters in 80 columns starts after 24 blanks.
  EXPECT_NE(
      bytes.find(std::string(24, ' ') + "Press Q, Esc or Ctrl+C to quit." + std::string(25, ' ')),
      std::string::npos);
  EXPECT_TRUE(
      SizeNoticeBytes(24, 80, ColourMode::Palette256).starts_with("\x1b[0m\x1b[38;5;231;48;5;19m"));
  EXPECT_TRUE(SizeNoticeBytes(24, 80, ColourMode::Ansi16).starts_with("\x1b[0m\x1b[97;44m"));
}

// However many cells a window has, the notice's bytes are bounded by its text: past what any
// screen holds, the blue is erased in and only the lines are written.
TEST(SizeNotice, BoundedByItsTextInAWindowOfAnySize) {
  for (const auto& [rows, columns] : {std::pair{65535, 79}, std::pair{23, 65535}}) {
    const std::string bytes = SizeNoticeBytes(rows, columns, ColourMode::TrueColour);
    EXPECT_LT(bytes.size(), 4096U) << rows << "x" << columns;
    EXPECT_NE(bytes.find("\x1b[2J"), std::string::npos);
    for (const std::string& line : SizeNoticeLines(rows, columns)) {
      EXPECT_NE(bytes.find(line), std::string::npos) << line;
    }
    EXPECT_NE(bytes.find(std::to_string(columns) + "x" + std::to_string(rows)), std::string::npos);
  }
}

}  // namespace
}  // namespace zentharo
