#include "terminal/placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentharo::placement_tests {
namespace {

TEST(Placement, CentredInALargerWindowAndFoldedInOneOf24Rows) {
  struct Case {
    int Rows, Columns;
    Placement Expected;
  };
  const std::vector<Case> cases = {
      {25, 80, {0, 0, 0, true}},     // the console's own size
      {40, 120, {7, 20, 0, false}},  // 15 rows and 40 columns over, shared
      {30, 100, {2, 10, 0, false}},  // an odd row over goes below
      {26, 81, {0, 0, 0, false}},    // one more of each: below and to the right
      {25, 82, {0, 1, 0, false}},    {24, 80, {0, 0, 19, true}},  // a row short: the fold given
      {24, 120, {0, 20, 19, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceConsole(c.Rows, c.Columns, 19), c.Expected) << c.Columns << "x" << c.Rows;
  }
}

TEST(Placement, TooSmallBelow80x24) {
  EXPECT_FALSE(TooSmall(24, 80));
  EXPECT_FALSE(TooSmall(25, 80));
  EXPECT_TRUE(TooSmall(23, 80));
  EXPECT_TRUE(TooSmall(24, 79));
  EXPECT_TRUE(TooSmall(0, 0));
}

// A frame with text on every row, in white on blue, and the cursor on row `cursor`.
Frame FullFrame(int cursor) {
  Frame frame;
  for (int row = 1; row <= Frame::Rows; ++row) {
    for (int column = 1; column <= Frame::Columns; ++column) {
      frame.At(row, column) = Cell{static_cast<std::uint8_t>('a' + row % 26), 0x1F};
    }
  }
  frame.CursorRow = cursor;
  frame.Cursor = CursorShape::Underline;
  return frame;
}

void Blank(Frame& frame, int row, std::uint8_t attribute) {
  for (int column = 1; column <= Frame::Columns; ++column) {
    frame.At(row, column) = Cell{' ', attribute};
  }
}

TEST(Placement, TheLowestRowThatShowsNothingIsFolded) {
  Frame frame = FullFrame(10);
  Blank(frame, 3, 0x1F);
  Blank(frame, 20, 0x1F);
  EXPECT_EQ(FoldedRow(frame, frame, 0), 20);
  // Blanks whose foregrounds differ look alike; a blinking blank shows its background alone.
  frame.At(20, 5).Attribute = 0x1E;
  frame.At(20, 6).Attribute = 0x9F;
  EXPECT_EQ(FoldedRow(frame, frame, 0), 20);
  // A second background shows.
  frame.At(20, 7).Attribute = 0x4F;
  EXPECT_EQ(FoldedRow(frame, frame, 0), 3);
  // Nor is the cursor's row folded, hidden or not.
  frame.CursorRow = 3;
  EXPECT_EQ(FoldedRow(frame, frame, 0), 1);
  frame.Cursor = CursorShape::Hidden;
  EXPECT_EQ(FoldedRow(frame, frame, 0), 1);
  // A NUL cell is blank too.
  Blank(frame, 25, 0x07);
  frame.At(25, 40).Code = 0;
  EXPECT_EQ(FoldedRow(frame, frame, 0), 25);
}

TEST(Placement, TheFoldedRowStaysWhileItShowsNothing) {
  Frame frame = FullFrame(10);
  Blank(frame, 5, 0x1F);
  Blank(frame, 22, 0x1F);
  EXPECT_EQ(FoldedRow(frame, frame, 5), 5) << "a lower blank row does not move it";
  frame.At(5, 1).Code = 'x';
  EXPECT_EQ(FoldedRow(frame, frame, 5), 22) << "once it shows something, it moves";
  frame.CursorRow = 22;
  EXPECT_EQ(FoldedRow(frame, frame, 22), 1) << "nor does it keep the cursor's row";
}

TEST(Placement, WithNoRowThatShowsNothingRow1UnlessTheCursorOrAChangeIsOnIt) {
  const Frame before = FullFrame(10);
  Frame frame = before;
  EXPECT_EQ(FoldedRow(frame, before, 0), 1);
  frame.At(1, 30).Code = '#';
  EXPECT_EQ(FoldedRow(frame, before, 0), 25) << "a change on row 1";
  EXPECT_EQ(FoldedRow(frame, frame, 25), 25) << "row 25 stays while nothing comes to it";
  EXPECT_EQ(FoldedRow(frame, frame, 0), 1) << "with none folded before, row 1 again";
  Frame moved = frame;
  moved.At(25, 2).Code = '#';
  EXPECT_EQ(FoldedRow(moved, frame, 25), 1) << "a change on row 25 brings it back";
  Frame cursor = FullFrame(1);
  EXPECT_EQ(FoldedRow(cursor, cursor, 0), 25) << "the cursor on row 1";
  cursor.CursorRow = 25;
  EXPECT_EQ(FoldedRow(cursor, cursor, 25), 1) << "the cursor comes to row 25";
  Frame both = FullFrame(25);
  both.At(1, 3).Code = '#';
  EXPECT_EQ(FoldedRow(both, FullFrame(25), 0), 1)
      << "a change on row 1 and the cursor on row 25: the change is folded, not the cursor";
}

}  // namespace
}  // namespace zentharo::placement_tests
