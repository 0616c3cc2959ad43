// A small form asked in order: a plain value, a capacitance in its two stages, and a value tested
// against the first one.
#include "entry/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry_session.h"
#include "support/scripted_run.h"

// A namespace of its own, so that a build that compiles a test program as one file sees no two
// helpers of one name.
namespace zentharo::form_tests {
namespace {

using testing::TextAt;

// Labels start in column 10 and each value's column is counted from there: " First=" fills 10 to
// 16, column 17 stays blank, and the 6-wide field starts at 18.
constexpr int Column = 10;
constexpr std::string_view Blanks = "                    ";
constexpr std::string_view Retry = " Press <ENTER>";
constexpr std::string_view TooHigh = " Above the first.";

// The zeros show which values were never stored when the form is left early.
struct Record {
  float First = 0;
  float Capacitance = 0;
  float Second = 0;
};

constexpr EntryField FirstField{
    .PanelColumn = Column,
    .AskRows = {{5, " First=             "}, {6, Blanks}},
    .FieldRow = 5,
    .FieldColumn = 18,
    .FieldWidth = 6,
    .ZeroMessage = " Zero.",
    .NegativeMessage = " Negative.",
    .RetryPrompt = Retry,
};

// This stage shares row 8 and the label with CapacitanceField. The unit is typed inside the
// brackets at column 17, the number after the label at column 31.
constexpr CapacitanceUnitStage Unit{
    .PanelColumn = Column,
    .QuestionRow = 8,
    .Question = " C (in            )=",
    .Selection = " Select <p> or <u>. ",
    .UnitFieldColumn = 17,
    .UnitMessage = " Unit?",
    .UnitRetryPrompt = Retry,
};

constexpr EntryField CapacitanceField{
    .PanelColumn = Column,
    .AskRows = {{8, " C (in            )="}, {9, Blanks}},
    .FieldRow = 8,
    .FieldColumn = 31,
    .FieldWidth = 6,
    .ZeroMessage = " Zero.",
    .NegativeMessage = " Negative.",
    .RetryPrompt = Retry,
};

// The comparison names what is refused, so a value equal to the first is accepted.
constexpr FurtherTest AtMostFirst[] = {{Comparison::GreaterThan, TooHigh}};

// Asked on row 11 and answered on row 12, like the last field of the instantaneous screens.
constexpr EntryField SecondField{
    .PanelColumn = Column,
    .AskRows = {{11, " Second, at most    "}, {12, " the first=         "}, {13, Blanks}},
    .FieldRow = 12,
    .FieldColumn = 22,
    .FieldWidth = 6,
    .ZeroMessage = " Zero.",
    .NegativeMessage = " Negative.",
    .FurtherTests = AtMostFirst,
    .RetryPrompt = Retry,
    .Refusal = RefusalRows{11, 12},
};

// The order of this array is the order of asking. Second is compared with the member that Earlier
// points to, so First has to be stored before it.
constexpr FormValue<Record> Values[] = {
    {&FirstField, &Record::First},
    {&CapacitanceField, &Record::Capacitance, &Unit},
    {.Field = &SecondField, .Destination = &Record::Second, .Earlier = &Record::First},
};
constexpr Form<Record> TestForm{" FORM ", 3, Column, Values};

TEST(AskForm, AsksEachValueInOrderIntoItsMember) {
  struct Case {
    std::string_view Typed;
    bool Completed;
    float First, Capacitance, Second;
    long Bells;
  };
  // A typed empty line answers the retry prompt: in the third case 5.5 is above 5 and rings once,
  // the empty line dismisses the message, and 4 is accepted. An answer starting with m leaves the
  // form at whichever prompt it is given.
  const std::vector<Case> cases{
      {"5\rp\r1000\r3\r", true, 5, 1e-9f, 3, 0},
      {"5\ru\r2\r5\r", true, 5, 2e-6f, 5, 0},  // equal to the first passes
      {"5\rp\r1\r5.5\r\r4\r", true, 5, 1e-12f, 4, 1},
      {"M\r", false, 0, 0, 0, 0},
      {"5\rmicro\r", false, 5, 0, 0, 0},
      {"5\rp\r0\r\rm\r", false, 5, 0, 0, 1},
      {"5\rp\r1\rM\r", false, 5, 1e-12f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    testing::EntrySession session(c.Typed);
    Record record;
    EXPECT_EQ(AskForm(session.console, TestForm, record), c.Completed);
    // Leaving the form keeps what was already accepted, so an abandoned case can still expect
    // First = 5.
    EXPECT_EQ(record.First, c.First);
    EXPECT_EQ(record.Capacitance, c.Capacitance);
    EXPECT_EQ(record.Second, c.Second);
    EXPECT_EQ(session.terminal.Bells(), c.Bells);
    ASSERT_FALSE(session.prompts.empty());
    EXPECT_EQ(TextAt(session.prompts[0], 3, Column, 6), " FORM ");
  }
}

TEST(AskForm, TheSecondValueIsRefusedAboveTheFirstOnItsOwnRows) {
  testing::EntrySession session("5\rp\r1\r6\r\r5\r");
  Record record;
  ASSERT_TRUE(AskForm(session.console, TestForm, record));
  // The six prompts are first, unit, capacitance, second (6), retry, and second again (5), which
  // puts the retry at index 4.
  ASSERT_EQ(session.prompts.size(), 6u);
  const Frame& retry = session.prompts[4];
  EXPECT_EQ(TextAt(retry, 11, Column, static_cast<int>(TooHigh.size())), TooHigh);
  EXPECT_EQ(TextAt(retry, 12, Column, static_cast<int>(Retry.size())), Retry);
  // The cursor waits just after the retry text: 10 + 14 = column 24.
  EXPECT_EQ(retry.CursorRow, 12);
  EXPECT_EQ(retry.CursorColumn, Column + static_cast<int>(Retry.size()));
}

}  // namespace
}  // namespace zentharo::form_tests
