// The parameter-entry cycle on a scripted terminal, with a small field table of its own.
#include "entry/entry_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry_session.h"
#include "support/scripted_run.h"

namespace zentharo {
namespace {

using testing::AllAttribute;
using testing::Colours;
using testing::TextAt;
using Session = testing::EntrySession;

// The two colour pairs tell the parts of a row apart: Panel for questions and messages, Field for
// the cells where an answer is typed.
const std::uint8_t Panel = Colours(0, 7);
const std::uint8_t Field = Colours(15, 1);

constexpr int Column = 10;
constexpr std::string_view Blanks = "                              ";
static_assert(Blanks.size() == 30);
// The text up to the equals sign is 18 characters, so from column 10 it ends in column 27 and the
// field starts right behind it in column 28. The blanks after it fill the row up to column 39.
constexpr std::string_view Question = " Value (in units)=            ";
static_assert(Question.size() == 30);
constexpr std::string_view ZeroMessage = " Must be more then 0.   ";           // 24
constexpr std::string_view NegativeMessage = " Must be a positive value.   ";  // 29
constexpr std::string_view AboveLimit = " Can't be more then 8.        ";
constexpr std::string_view Retry = " Press <ENTER> to try agian.";

// The limit itself is not stored here: the test names only the comparison and the message, and the
// value compared with is passed to AskValue at each call.
constexpr FurtherTest AboveLimitTest[] = {{Comparison::GreaterThan, AboveLimit}};

// The field under test: question on row 5, field at columns 28 to 35, message on row 5 and retry
// prompt on row 6 (the field row and the row below), and one further test refusing values above
// the earlier value given when it is asked (the limit).
constexpr EntryField TestField{
    .PanelColumn = Column,
    .AskRows = {{4, Blanks}, {5, Question}, {6, Blanks}},
    .FieldRow = 5,
    .FieldColumn = 28,
    .FieldWidth = 8,
    .ZeroMessage = ZeroMessage,
    .NegativeMessage = NegativeMessage,
    .FurtherTests = AboveLimitTest,
    .RetryPrompt = Retry,
};

// The same field with no zero message. Having none is what makes AskValue accept 0.
const EntryField ZeroAcceptingField = [] {
  EntryField field = TestField;
  field.ZeroMessage = std::nullopt;
  return field;
}();

// The field's first cell stays blank: the field begins in column 28 but the cursor waits in 29.
// Starting stored at -1 shows that the accepted value is written there as well as returned.
TEST(AskValue, DrawsTheQuestionAndTheFieldThenAcceptsTheValue) {
  Session session("12.5\r");
  float stored = -1;
  const float limit = 100;
  const EntryOutcome outcome = AskValue(session.console, TestField, stored, limit);

  EXPECT_FALSE(outcome.MenuRequested());
  EXPECT_EQ(outcome.Value, 12.5f);
  EXPECT_EQ(stored, 12.5f);
  ASSERT_EQ(session.prompts.size(), 1u);
  const Frame& asked = session.prompts[0];
  EXPECT_EQ(TextAt(asked, 5, Column, 18), Question.substr(0, 18));
  EXPECT_TRUE(AllAttribute(asked, 4, Column, 30, Panel));
  EXPECT_TRUE(AllAttribute(asked, 5, Column, 18, Panel));
  EXPECT_TRUE(AllAttribute(asked, 5, 28, 8, Field));
  EXPECT_TRUE(AllAttribute(asked, 5, 36, 4, Panel));
  EXPECT_EQ(asked.CursorRow, 5);
  EXPECT_EQ(asked.CursorColumn, 29);
  EXPECT_EQ(session.terminal.Bells(), 0);
  // The typed text echoes in the field's colours; the panel colours are in force afterwards.
  EXPECT_EQ(TextAt(session.console.Display().Contents(), 5, 29, 4), "12.5");
  EXPECT_TRUE(AllAttribute(session.console.Display().Contents(), 5, 29, 4, Field));
  EXPECT_EQ(session.console.Display().Attribute(), Panel);
}

// The first letter is looked at after blanks and quotes have been removed, and in either case.
// That comes before any conversion, so "M5" is no bad number: no beep, no second prompt, and
// stored keeps its 7.
TEST(AskValue, AnAnswerBeginningWithMLeavesAtOnce) {
  for (const std::string_view typed : {"m\r", "M5\r", "  menu\r", "\"M\"\r"}) {
    SCOPED_TRACE(typed);
    Session session(typed);
    float stored = 7;
    const float limit = 100;
    const EntryOutcome outcome = AskValue(session.console, TestField, stored, limit);
    EXPECT_TRUE(outcome.MenuRequested());
    EXPECT_EQ(stored, 7) << "nothing is converted or stored";
    EXPECT_EQ(session.terminal.Bells(), 0);
    EXPECT_EQ(session.prompts.size(), 1u);
  }
}

// Typed lacks the ENTER, which the test adds. Message is an owned string because one of the
// messages is padded at run time.
struct Refusal {
  std::string_view Typed;
  std::string Message;
};

// Each refused answer: one beep, its message over the question row, the retry prompt below it, the
// answer typed there ignored, and the same field asked again (here answered with 3).
TEST(AskValue, RefusesEachBadValueWithItsMessageAndAsksAgain) {
  const std::string tooLarge = testing::Padded(NumberTooLarge, 29);
  // An empty answer, "abc" and 1E-50, which is too small for a single, all become 0 and get the
  // zero message. The range test comes before the sign test, so -1E+39 is too large rather than
  // negative. The largest single is about 3.4E+38, so 3.5E+38 is already refused.
  const std::vector<Refusal> refusals{
      {"0", std::string(ZeroMessage)},
      {"", std::string(ZeroMessage)},
      {"abc", std::string(ZeroMessage)},
      {"1E-50", std::string(ZeroMessage)},
      {"-5", std::string(NegativeMessage)},
      {"8.5", std::string(AboveLimit)},
      {"1E+39", tooLarge},
      {"-1E+39", tooLarge},
      {"1E+999", tooLarge},
      {"3.5E+38", tooLarge},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.Typed);
    // Three answers: the bad value, an M for the retry prompt, and 3. The recorded prompts follow
    // the same order: first ask at 0, retry at 1, second ask at 2.
    Session session(std::string(refusal.Typed) + "\rM\r3\r");
    float stored = 0;
    const float limit = 8;
    const EntryOutcome outcome = AskValue(session.console, TestField, stored, limit);

    EXPECT_FALSE(outcome.MenuRequested()) << "the M typed at the retry prompt is ignored";
    EXPECT_EQ(stored, 3);
    ASSERT_EQ(session.prompts.size(), 3u);
    const Frame& retry = session.prompts[1];
    EXPECT_EQ(session.bellsBefore[1], 1);
    EXPECT_EQ(session.terminal.Bells(), 1);
    EXPECT_EQ(TextAt(retry, 5, Column, static_cast<int>(refusal.Message.size())), refusal.Message);
    EXPECT_TRUE(AllAttribute(retry, 5, Column, static_cast<int>(refusal.Message.size()), Panel));
    EXPECT_EQ(TextAt(retry, 6, Column, 28), Retry);
    EXPECT_EQ(retry.CursorRow, 6);
    // The retry prompt is 28 characters from column 10, so the cursor waits in column 38, directly
    // behind it.
    EXPECT_EQ(retry.CursorColumn, Column + 28);
    // Asked again: the question is drawn whole once more.
    EXPECT_EQ(TextAt(session.prompts[2], 5, Column, 30), Question);
    EXPECT_EQ(TextAt(session.prompts[2], 6, Column, 30), Blanks);
  }
}

// Only the leading number is converted, so "xyz" does not stop the range message. The echo ran
// past the 8-column field in field colours, and what lies beyond column 38 keeps both its text and
// its colours while the retry prompt waits.
TEST(AskValue, AMessageCoversOnlyItsOwnLengthOfTheQuestionRow) {
  // The answer echoes from column 29 to 45; the 29-column message covers columns 10 to 38.
  Session session("1E+39         xyz\r\r1\r");
  float stored = 0;
  const float limit = 8;
  AskValue(session.console, TestField, stored, limit);
  ASSERT_EQ(session.prompts.size(), 3u);
  const Frame& retry = session.prompts[1];
  EXPECT_EQ(TextAt(retry, 5, Column, 29), " Number too large.           ");
  EXPECT_EQ(TextAt(retry, 5, 39, 7), "    xyz");
  EXPECT_TRUE(AllAttribute(retry, 5, 39, 7, Field));
}

// ENTER alone converts to 0, which replaces the 5 in stored without a beep. In the second part,
// values too large or negative are still refused: asks are prompts 0, 2 and 4, retries 1 and 3.
TEST(AskValue, AFieldWithoutZeroMessageAcceptsZeroButStillRefusesTheRest) {
  {
    Session session("\r");
    float stored = 5;
    const float limit = 8;
    const EntryOutcome outcome = AskValue(session.console, ZeroAcceptingField, stored, limit);
    EXPECT_FALSE(outcome.MenuRequested());
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(session.terminal.Bells(), 0);
  }
  {
    Session session("1E+40\r\r-1\r\r2\r");
    float stored = 5;
    const float limit = 8;
    AskValue(session.console, ZeroAcceptingField, stored, limit);
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(session.terminal.Bells(), 2);
    ASSERT_EQ(session.prompts.size(), 5u);
    EXPECT_EQ(TextAt(session.prompts[1], 5, Column, 29), testing::Padded(NumberTooLarge, 29));
    EXPECT_EQ(TextAt(session.prompts[3], 5, Column, 29), NegativeMessage);
  }
}

// With a limit of -100 the further test would refuse 0 and -5 as well, so their own messages prove
// that it runs last. The 1 passes the first two tests and falls to the third. The final M answers
// the fourth ask, prompt 6.
TEST(AskValue, FurtherTestsComeAfterTheZeroAndNegativeTests) {
  // The further test refuses every value above -100, yet 0 and -5 get their own messages.
  Session session("0\r\r-5\r\r1\r\rM\r");
  float stored = 0;
  const float limit = -100;
  const EntryOutcome outcome = AskValue(session.console, TestField, stored, limit);
  EXPECT_TRUE(outcome.MenuRequested());
  ASSERT_EQ(session.prompts.size(), 7u);
  EXPECT_EQ(TextAt(session.prompts[1], 5, Column, 24), ZeroMessage);
  EXPECT_EQ(TextAt(session.prompts[3], 5, Column, 29), NegativeMessage);
  EXPECT_EQ(TextAt(session.prompts[5], 5, Column, 30), AboveLimit);
}

// Each comparison refuses exactly the values standing in it to the earlier value; an accepted
// value is the nearest single to the typed one.
TEST(AskValue, AFurtherTestComparesWithTheEarlierValueGivenWhenAsked) {
  struct Case {
    Comparison Refuses;
    float Earlier;
    std::string_view Typed;
    float Value;
    bool Refused;
  };
  // Singles near 5 lie about 0.0000005 apart, so 5.000001 and 4.999999 are distinct from 5. The
  // 0.1 case shows that the typed number is rounded to a single before it is compared: as a
  // double, 0.1 differs from 0.1f and would be let through.
  for (const Case& c : {Case{Comparison::GreaterThan, 5, "5", 5, false},
                        Case{Comparison::GreaterThan, 5, "5.000001", 5.000001f, true},
                        Case{Comparison::GreaterThan, 5, "4.999999", 4.999999f, false},
                        Case{Comparison::EqualTo, 5, "5", 5, true},
                        Case{Comparison::EqualTo, 5, "5.000001", 5.000001f, false},
                        Case{Comparison::EqualTo, 0.1f, "0.1", 0.1f, true}}) {
    SCOPED_TRACE(c.Typed);
    const FurtherTest tests[] = {{c.Refuses, AboveLimit}};
    EntryField field = TestField;
    field.FurtherTests = tests;
    // A refused value uses all three answers, the 1 passing each of the tests. An accepted one
    // leaves the last two unread.
    Session session(std::string(c.Typed) + "\r\r1\r");
    float stored = 0;
    const EntryOutcome outcome = AskValue(session.console, field, stored, c.Earlier);
    EXPECT_EQ(session.terminal.Bells(), c.Refused ? 1 : 0);
    EXPECT_EQ(outcome.Value, c.Refused ? 1 : c.Value);
    EXPECT_EQ(stored, outcome.Value);
  }
}

constexpr int UnitRow = 10;
// The gap after "in" is one blank and then 11 cells, columns 27 to 37, just wide enough for
// "microfarads". The unit is typed there, and its full word is shown there later.
constexpr std::string_view CapacitanceQuestion = " Capacitance (in            )=  ";
constexpr std::string_view Selection = " Select <p>icofarads or <u>microfarads.";
constexpr std::string_view UnitMessage = " You must type a <p> or an <u>. ";
constexpr std::string_view UnitRetry = " Press <ENTER> to try agian.    ";

// The unit is typed inside the question's brackets, with the selection text on the row below.
// UnitFieldColumn must match the gap in the question: 17 characters from column 10 lead to column
// 27.
const CapacitanceUnitStage Stage{
    .PanelColumn = Column,
    .QuestionRow = UnitRow,
    .Question = CapacitanceQuestion,
    .Selection = Selection,
    .UnitFieldColumn = 27,
    .UnitMessage = UnitMessage,
    .UnitRetryPrompt = UnitRetry,
};

// "micro" goes to the menu, because its first letter is M. Microfarads are chosen with u, as the
// selection text says.
TEST(AskCapacitanceUnit, TheFirstLetterInEitherCaseDecides) {
  struct Case {
    std::string_view Typed;
    bool Menu;
    CapacitanceUnit Unit;
  };
  for (const Case& c : {Case{"P\r", false, CapacitanceUnit::Picofarads},
                        Case{"pico\r", false, CapacitanceUnit::Picofarads},
                        Case{"u\r", false, CapacitanceUnit::Microfarads},
                        Case{"  uF\r", false, CapacitanceUnit::Microfarads},
                        Case{"micro\r", true, {}}, Case{"M\r", true, {}}}) {
    SCOPED_TRACE(c.Typed);
    Session session(c.Typed);
    const UnitOutcome outcome = AskCapacitanceUnit(session.console, Stage);
    EXPECT_EQ(outcome.MenuRequested(), c.Menu);
    // A menu request carries no unit, so Unit is compared only when one was chosen.
    if (!c.Menu) {
      EXPECT_EQ(outcome.Unit, c.Unit);
    }
    EXPECT_EQ(session.terminal.Bells(), 0);
    const Frame& asked = session.prompts[0];
    EXPECT_EQ(TextAt(asked, UnitRow, Column, 17), CapacitanceQuestion.substr(0, 17));
    EXPECT_EQ(TextAt(asked, UnitRow + 1, Column, 39), Selection);
    // The closing bracket and equals sign in columns 38 and 39 must keep the panel colours, which
    // shows that the field ends in column 37.
    EXPECT_TRUE(AllAttribute(asked, UnitRow, 27, UnitFieldWidth, Field));
    EXPECT_TRUE(AllAttribute(asked, UnitRow, 38, 2, Panel));
    EXPECT_EQ(asked.CursorColumn, 28);
  }
}

// An empty answer is refused here, as there is no default unit. The unit message covers the
// question row and the retry prompt the selection row, so both must be drawn again for prompt 2.
TEST(AskCapacitanceUnit, AnyOtherAnswerGetsTheUnitMessage) {
  for (const std::string_view typed : {"x\r", "\r", "5\r"}) {
    SCOPED_TRACE(typed);
    Session session(std::string(typed) + "m\rp\r");
    const UnitOutcome outcome = AskCapacitanceUnit(session.console, Stage);
    EXPECT_FALSE(outcome.MenuRequested()) << "the m typed at the retry prompt is ignored";
    EXPECT_EQ(outcome.Unit, CapacitanceUnit::Picofarads);
    EXPECT_EQ(session.terminal.Bells(), 1);
    ASSERT_EQ(session.prompts.size(), 3u);
    EXPECT_EQ(TextAt(session.prompts[1], UnitRow, Column, 32), UnitMessage);
    EXPECT_EQ(TextAt(session.prompts[1], UnitRow + 1, Column, 32), UnitRetry);
    EXPECT_EQ(TextAt(session.prompts[2], UnitRow + 1, Column, 39), Selection);
  }
}

// The second ask row is blank, so asking for the value wipes the first 30 columns of the selection
// text left by the unit stage. The field covers columns 41 to 51, past the end of the question.
constexpr EntryField CapacitanceField{
    .PanelColumn = Column,
    .AskRows = {{UnitRow, CapacitanceQuestion}, {UnitRow + 1, Blanks}},
    .FieldRow = UnitRow,
    .FieldColumn = 41,
    .FieldWidth = 11,
    .ZeroMessage = ZeroMessage,
    .NegativeMessage = NegativeMessage,
    .RetryPrompt = Retry,
};

// The typed number must not be made a single before scaling. 3E+44 is beyond the single range, yet
// in microfarads it is 3E+38 and fits. For the others, rounding both before and after scaling
// could miss the nearest single by one step.
TEST(AskCapacitanceValue, ScalesTheTypedNumberAndRoundsOnce) {
  struct Case {
    std::string_view Typed;
    CapacitanceUnit Unit;
    float Expected;
  };
  // The nearest singles to the decimal products.
  for (const Case& c : {Case{"1000\r", CapacitanceUnit::Picofarads, 1e-9f},
                        Case{"0.5\r", CapacitanceUnit::Microfarads, 5e-7f},
                        Case{"1\r", CapacitanceUnit::Microfarads, 1e-6f},
                        Case{"4.7\r", CapacitanceUnit::Picofarads, 4.7e-12f},
                        Case{"1E+23\r", CapacitanceUnit::Picofarads, 1e11f},
                        Case{"3E+44\r", CapacitanceUnit::Microfarads, 3e38f}}) {
    SCOPED_TRACE(c.Typed);
    Session session(c.Typed);
    float stored = 0;
    const EntryOutcome outcome =
        AskCapacitanceValue(session.console, CapacitanceField, stored, Stage, c.Unit);
    EXPECT_FALSE(outcome.MenuRequested());
    EXPECT_EQ(stored, c.Expected);
    EXPECT_EQ(session.terminal.Bells(), 0);
  }
}

// The zero and range tests work on the scaled value: 1E-40 is not 0 as a single, but 1E-46 rounds
// to 0, and 1E+45 becomes 1E+39.
TEST(AskCapacitanceValue, ShowsTheUnitWordAtEveryAskAndRefusesTheScaledValue) {
  // 1E-40 microfarads rounds to 0 once scaled; 1E+45 microfarads lies beyond the single range.
  Session session("1E-40\r\r1E+45\r\rM\r");
  float stored = 0;
  const EntryOutcome outcome = AskCapacitanceValue(session.console, CapacitanceField, stored, Stage,
                                                   CapacitanceUnit::Microfarads);
  EXPECT_TRUE(outcome.MenuRequested());
  EXPECT_EQ(session.terminal.Bells(), 2);
  ASSERT_EQ(session.prompts.size(), 5u);
  // Even prompts are asks and odd ones retries. A message overwrites the question row, unit word
  // included, so the word has to be filled in again at each ask, now in panel colours, since it is
  // no longer a field.
  for (const std::size_t ask : {0u, 2u, 4u}) {
    const Frame& asked = session.prompts[ask];
    EXPECT_EQ(TextAt(asked, UnitRow, Column, 30), " Capacitance (in microfarads)=");
    EXPECT_TRUE(AllAttribute(asked, UnitRow, 27, 11, Panel));
    EXPECT_EQ(TextAt(asked, UnitRow + 1, Column, 30), Blanks);
    EXPECT_TRUE(AllAttribute(asked, UnitRow, 41, 11, Field));
  }
  EXPECT_EQ(TextAt(session.prompts[1], UnitRow, Column, 24), ZeroMessage);
  EXPECT_EQ(TextAt(session.prompts[3], UnitRow, Column, 29), testing::Padded(NumberTooLarge, 29));
}

}  // namespace
}  // namespace zentharo
