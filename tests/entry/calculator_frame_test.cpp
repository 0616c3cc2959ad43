// The frame every calculator screen draws first.
#include "entry/calculator_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "entry/entry_session.h"
#include "support/scripted_run.h"

namespace zentharo {
namespace {

using testing::AllAttribute;
using testing::Colours;
using testing::TextAt;

// The session gets no keys, since drawing the frame reads none. Columns count from 1 but substr
// from 0, so offset 32 is column 33 and the 15 characters of the heading end in column 47.
TEST(ShowCalculatorFrame, CyanScreenBetweenBlueBarsWithThePanelTitle) {
  testing::EntrySession session("");
  ShowCalculatorFrame(session.console, " TITLE ", 4, 18);
  const Frame& frame = session.console.Display().Contents();
  const std::uint8_t bar = Colours(15, 1);
  EXPECT_EQ(testing::RowText(frame, 1).substr(32, 15), "QUOR - ZENTHARO");
  EXPECT_TRUE(AllAttribute(frame, 1, 1, 80, bar));
  EXPECT_TRUE(AllAttribute(frame, 24, 1, 80, bar));
  EXPECT_EQ(testing::RowText(frame, 24), std::string(80, ' '));
  EXPECT_EQ(testing::RowText(frame, 25), CalculatorHelpBar);
  EXPECT_TRUE(AllAttribute(frame, 25, 1, 80, bar));
  for (int row = 2; row <= 23; ++row) {
    // Row 4 mixes two colour pairs and is checked apart: the title covers columns 18 to 24 in bar
    // colours, and the 56 cells from column 25 to 80 stay cyan.
    if (row == 4) continue;
    EXPECT_TRUE(AllAttribute(frame, row, 1, 80, Colours(0, 3))) << row;
  }
  EXPECT_EQ(TextAt(frame, 4, 18, 7), " TITLE ");
  EXPECT_TRUE(AllAttribute(frame, 4, 18, 7, bar));
  EXPECT_TRUE(AllAttribute(frame, 4, 25, 56, Colours(0, 3)));
}

}  // namespace
}  // namespace zentharo
