// Menu choices 1 and 2: the RC and RL time-constant forms, their computation and their tables, run
// through the whole program on the scripted terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "support/scripted_run.h"
#include "terminal/scripted_terminal.h"
#include "timeconstant/time_constant_screens.h"

// A namespace of its own, so that a build that compiles a test program as one file sees no two
// helpers of one name.
namespace zentharo::time_constant_tests {
namespace {

using testing::AllAttribute;
using testing::Colours;
using testing::ProgramRun;
using testing::RowText;
using testing::RunWithTyping;
using testing::TextAt;

const std::uint8_t Grey = Colours(0, 7);
const std::uint8_t Blue = Colours(15, 1);
const std::uint8_t Cyan = Colours(0, 3);

// The answers read, in order, by one pass through a time-constant form and its table.
// RC: the resistance, the unit, the capacitance, the supply voltage; RL: resistance, inductance,
// supply voltage, and its table at the place of the RC form's fourth answer.
enum Read : std::size_t { Title, Menu, First, Second, Third, Fourth, Table };
constexpr std::size_t RlTable = Fourth;

// An 80-column row of blanks with the texts placed at their columns.
std::string Row(std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : texts) {
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  }
  return row;
}

const std::string ClosingRow =
    Row({{1, "                    Press <ENTER> to return to the MAIN MENU. "}});
const std::string TitleRow = Row({{33, "QUOR - ZENTHARO"}});

// Every row of a table screen as seen, with rows 1, 24 and 25 blue and the rest light grey.
void ExpectTableScreen(const Frame& frame, const std::vector<std::string>& rows) {
  ASSERT_EQ(rows.size(), 25u);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowText(frame, row), rows[static_cast<std::size_t>(row - 1)]) << "row " << row;
    const bool blue = row == 1 || row >= 24;
    EXPECT_TRUE(AllAttribute(frame, row, 1, 80, blue ? Blue : Grey)) << "colours of row " << row;
  }
  EXPECT_EQ(frame.CursorRow, 25);
  EXPECT_EQ(frame.CursorColumn, 63);
}

std::vector<std::string> TimeConstantRows(int firstRow,
                                          const std::vector<std::string_view>& values) {
  std::vector<std::string> rows(25, std::string(80, ' '));
  rows[0] = TitleRow;
  rows[24] = ClosingRow;
  const std::string_view labels[] = {"1 time constant=", "2 time constants=", "3 time constants=",
                                     "4 time constants=", "5 time constants="};
  for (std::size_t k = 0; k < 5; ++k) {
    const std::string line = std::string(labels[k]) + std::string(values[k]) + " seconds";
    rows[static_cast<std::size_t>(firstRow - 1) + k] = Row({{25, line}});
  }
  return rows;
}

// Values of rows 1 to 5 of the table: (resistor voltage, current, reactive voltage), as printed.
struct TableRow {
  std::string_view Resistor, Current, Reactive;
};

constexpr std::string_view RowLabels[] = {
    "At 1 time constant:", "At 2 time constants:", "At 3 time constants:", "At 4 time constants:",
    "At 5 time constants:"};

void AddValueRows(std::vector<std::string>& rows, const std::vector<TableRow>& values) {
  for (std::size_t k = 0; k < 5; ++k) {
    const std::string resistor = std::string(values[k].Resistor) + " volts";
    const std::string current = std::string(values[k].Current) + " amps";
    const std::string reactive = std::string(values[k].Reactive) + " volts";
    rows[15 + k] = Row({{2, RowLabels[k]}, {22, resistor}, {43, reactive}, {63, current}});
  }
}

// R = 1000 ohms, C = 1 microfarad, V = 10 volts; at 3 time constants 5 % of the current is left.
std::vector<std::string> RcExampleScreen() {
  auto rows = TimeConstantRows(4, {" .001", " .002", " .003", " .004", " .005"});
  rows[9] =
      Row({{3, "The voltage across the resistance, the capacitance, and the current through"}});
  rows[10] = Row({{3, "the circuit during charge and discharge is:"}});
  rows[12] = Row({{26, "VR"}, {47, "VC"}, {64, "Current"}});
  rows[13] = Row({{23, "-------"}, {45, "-------"}, {64, "-------"}});
  rows[14] =
      Row({{2, "At 0 time constant:"}, {22, " 10 volts"}, {45, "0 volts"}, {63, " .01 amps"}});
  AddValueRows(rows, {{" 3.7", " .0037", " 6.3"},
                      {" 1.4", " .0014", " 8.6"},
                      {" .5", " .0005", " 9.5"},
                      {" .2", " .0002", " 9.8"},
                      {" 9.999999E-02", " .0001", " 9.9"}});
  return rows;
}

// R = 100 ohms, L = 1 henry, V = 10 volts.
std::vector<std::string> RlExampleScreen() {
  auto rows = TimeConstantRows(4, {" .01", " .02", " .03", " .04", " .05"});
  rows[9] =
      Row({{3, "The voltage across the resistance, the inductance, and the current through"}});
  rows[10] = Row({{3, "the circuit during charge and discharge is:"}});
  rows[11] = Row({{26, "VR"}, {64, "Current"}});
  rows[12] = Row({{47, "VL"}});
  rows[13] = Row({{23, "-------"}, {45, "-------"}, {64, "-------"}});
  rows[14] = Row({{2, "At 0 time constant:"}, {23, "0 volts"}, {43, " 10 volts"}, {63, " 0 amps"}});
  AddValueRows(rows, {{" 6.3", " .063", " 3.7"},
                      {" 8.6", " .086", " 1.4"},
                      {" 9.5", " .095", " .5"},
                      {" 9.8", " .098", " .2"},
                      {" 9.9", " .099", " 9.999999E-02"}});
  return rows;
}

std::string RcRun(std::string_view answers) {
  return "\r1\r" + std::string(answers) + "\r7\r";
}
std::string RlRun(std::string_view answers) {
  return "\r2\r" + std::string(answers) + "\r7\r";
}

TEST(RcTimeConstant, ShowsTheTimeConstantsAndTheChargeTable) {
  const ProgramRun run = RunWithTyping(RcRun("1000\ru\r1\r10\r"));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Bells, 0);
  ASSERT_EQ(run.Prompts.size(), 8u);
  ExpectTableScreen(run.Prompts[Table], RcExampleScreen());
}

TEST(RlTimeConstant, ShowsTheTimeConstantsAndTheTableWithoutTheFullCurrent) {
  const ProgramRun run = RunWithTyping(RlRun("100\r1\r10\r"));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Bells, 0);
  ASSERT_EQ(run.Prompts.size(), 7u);
  ExpectTableScreen(run.Prompts[RlTable], RlExampleScreen());
}

TEST(TimeConstantTables, WithoutSupplyVoltageOnlyTheTimeConstantsAreShown) {
  {
    const ProgramRun run = RunWithTyping(RcRun("1000\ru\r1\r\r"));
    ASSERT_EQ(run.Prompts.size(), 8u);
    ExpectTableScreen(run.Prompts[Table],
                      TimeConstantRows(10, {" .001", " .002", " .003", " .004", " .005"}));
  }
  {
    const ProgramRun run = RunWithTyping(RlRun("100\r1\r0\r"));
    ASSERT_EQ(run.Prompts.size(), 7u);
    ExpectTableScreen(run.Prompts[RlTable],
                      TimeConstantRows(10, {" .01", " .02", " .03", " .04", " .05"}));
  }
}

TEST(TimeConstantTables, AResultBeyondTheSingleRangeShowsAsOverflow) {
  // 1E+30 ohms times 1E+14 farads (1E+20 microfarads) is beyond the single range.
  const ProgramRun run = RunWithTyping(RcRun("1E+30\ru\r1E+20\r\r"));
  ASSERT_EQ(run.Prompts.size(), 8u);
  ExpectTableScreen(run.Prompts[Table], TimeConstantRows(10, {" Overflow", " Overflow", " Overflow",
                                                              " Overflow", " Overflow"}));
}

TEST(RcTimeConstant, DrawsItsFormOnTheCalculatorFrame) {
  const ProgramRun run = RunWithTyping(RcRun("1000\ru\r1\r10\r"));
  ASSERT_EQ(run.Prompts.size(), 8u);
  const Frame& asked = run.Prompts[Fourth];  // the supply voltage is being asked
  EXPECT_EQ(RowText(asked, 1), TitleRow);
  EXPECT_TRUE(AllAttribute(asked, 1, 1, 80, Blue));
  EXPECT_EQ(RowText(asked, 24), std::string(80, ' '));
  EXPECT_TRUE(AllAttribute(asked, 24, 1, 80, Blue));
  EXPECT_EQ(RowText(asked, 25),
            "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ");
  EXPECT_EQ(TextAt(asked, 6, 15, 50), "                 RC TIME CONSTANT                 ");
  EXPECT_TRUE(AllAttribute(asked, 6, 15, 50, Blue));
  const std::string blanks(50, ' ');
  const std::vector<std::string> panel{
      blanks,
      " Resistance (in ohms)=  1000                      ",
      blanks,
      " Capacitance (in microfarads)=  1                 ",
      blanks,
      " For the voltage drop across the resistance at    ",
      " time-1 through time-5 enter the applied voltage  ",
      " now.  Otherwise press <ENTER> now.               ",
      blanks,
  };
  for (int row = 7; row <= 15; ++row) {
    EXPECT_EQ(TextAt(asked, row, 15, 50), panel[static_cast<std::size_t>(row - 7)]) << row;
  }
  // The blue fields: resistance (38, 11 wide), capacitance (46, 11), supply voltage (51, 6).
  EXPECT_TRUE(AllAttribute(asked, 8, 15, 23, Grey));
  EXPECT_TRUE(AllAttribute(asked, 8, 38, 11, Blue));
  EXPECT_TRUE(AllAttribute(asked, 8, 49, 16, Grey));
  EXPECT_TRUE(AllAttribute(asked, 10, 15, 31, Grey));
  EXPECT_TRUE(AllAttribute(asked, 10, 46, 11, Blue));
  EXPECT_TRUE(AllAttribute(asked, 14, 15, 36, Grey));
  EXPECT_TRUE(AllAttribute(asked, 14, 51, 6, Blue));
  EXPECT_TRUE(AllAttribute(asked, 14, 57, 8, Grey));
  EXPECT_EQ(asked.CursorRow, 14);
  EXPECT_EQ(asked.CursorColumn, 52);
  for (const int row : {2, 5, 16, 23}) EXPECT_TRUE(AllAttribute(asked, row, 1, 80, Cyan)) << row;
  EXPECT_TRUE(AllAttribute(asked, 7, 1, 14, Cyan));
  EXPECT_TRUE(AllAttribute(asked, 7, 65, 16, Cyan));
}

TEST(RlTimeConstant, DrawsItsFormOnTheCalculatorFrame) {
  const ProgramRun run = RunWithTyping(RlRun("100\r1\r10\r"));
  ASSERT_EQ(run.Prompts.size(), 7u);
  const Frame& asked = run.Prompts[Third];
  EXPECT_EQ(TextAt(asked, 6, 15, 50), "                 L\\R TIME CONSTANT                ");
  EXPECT_EQ(TextAt(asked, 8, 15, 50), " Resistance (in ohms)=  100                       ");
  EXPECT_EQ(TextAt(asked, 10, 15, 50), " Inductance (in henerys)=  1                      ");
  EXPECT_TRUE(AllAttribute(asked, 10, 41, 11, Blue));
  EXPECT_TRUE(AllAttribute(asked, 10, 15, 26, Grey));
  EXPECT_EQ(TextAt(asked, 14, 15, 50), " now.  Otherwise press <ENTER> now.               ");
}

// The answer that ends each form at each of its stages, and where the menu then appears.
struct Escape {
  std::string_view Name;
  std::string Typed;  // from the menu choice on
  std::size_t MenuRead;
};

TEST(TimeConstantForms, MAtAnyStageReturnsToTheMenuWithNoTable) {
  const std::vector<Escape> escapes{
      {"RC resistance", "1\rM\r", Second},
      {"RC resistance, lower case after blanks", "1\r   m\r", Second},
      {"RC resistance, in quotes", "1\r\"M\"\r", Second},
      {"RC unit, micro", "1\r1000\rmicro\r", Third},
      {"RC unit, M", "1\r1000\rM\r", Third},
      {"RC capacitance", "1\r1000\ru\rmenu\r", Fourth},
      {"RC supply voltage", "1\r1000\ru\r1\rM\r", Table},
      {"RC after a refusal", "1\r0\rM\rM\r", Fourth},
      {"RL resistance", "2\rm5\r", Second},
      {"RL inductance", "2\r100\rM\r", Third},
      {"RL supply voltage", "2\r100\r1\r  \"m\"\r", Fourth},
  };
  const std::string menuRow = RowText(RunWithTyping("\r7\r").Prompts[Menu], 8);
  for (const Escape& escape : escapes) {
    SCOPED_TRACE(escape.Name);
    const ProgramRun run = RunWithTyping("\r" + escape.Typed + "7\r");
    EXPECT_EQ(run.Status, 0);
    ASSERT_EQ(run.Prompts.size(), escape.MenuRead + 1);
    EXPECT_EQ(RowText(run.Prompts[escape.MenuRead], 8), menuRow) << "the main menu again";
  }
}

TEST(TimeConstantForms, TheNextChoiceStartsWithTheFlagEmpty) {
  const ProgramRun run = RunWithTyping("\r1\r1000\ru\rM\r1\r1000\ru\r1\r10\r\r7\r");
  ASSERT_EQ(run.Prompts.size(), 12u);
  ExpectTableScreen(run.Prompts[10], RcExampleScreen());
  EXPECT_EQ(run.Status, 0);
}

std::string Rc(std::string_view r, std::string_view unit, std::string_view c, std::string_view v) {
  return "\r1\r" + std::string(r) + "\r" + std::string(unit) + "\r" + std::string(c) + "\r" +
         std::string(v) + "\r\r7\r";
}

// One stage of the RC form as its question row looks while it is asked.
struct Stage {
  std::size_t Read;           // the answer read at this stage in the RC example
  int Row;                    // the question row, which is also the message row
  std::string_view Question;  // columns 15 to 64 of that row, as drawn at the ask
  int FieldColumn;
  int FieldWidth;
  std::string_view RetryPrompt;
};

constexpr std::string_view PlainRetry = " Press <ENTER> to try agian.";
const Stage ResistanceStage{.Read = First,
                            .Row = 8,
                            .Question = " Resistance (in ohms)=                            ",
                            .FieldColumn = 38,
                            .FieldWidth = 11,
                            .RetryPrompt = PlainRetry};
const Stage UnitStage{.Read = Second,
                      .Row = 10,
                      .Question = " Capacitance (in            )=                    ",
                      .FieldColumn = 32,
                      .FieldWidth = 11,
                      .RetryPrompt = " Press <ENTER> to try agian.           "};
const Stage CapacitanceStage{.Read = Third,
                             .Row = 10,
                             .Question = " Capacitance (in microfarads)=                    ",
                             .FieldColumn = 46,
                             .FieldWidth = 11,
                             .RetryPrompt = PlainRetry};
const Stage SupplyStage{.Read = Fourth,
                        .Row = 14,
                        .Question = " now.  Otherwise press <ENTER> now.               ",
                        .FieldColumn = 51,
                        .FieldWidth = 6,
                        .RetryPrompt = PlainRetry};

// The question row with the answer echoed in its field, then the message printed over it: what
// the user sees of the row while the retry prompt waits.
std::string RowAfterMessage(const Stage& stage, std::string_view typed, std::string_view message) {
  std::string row(stage.Question);
  const auto field = static_cast<std::size_t>(stage.FieldColumn - 15);
  row.replace(field, static_cast<std::size_t>(stage.FieldWidth), stage.FieldWidth, ' ');
  row.replace(field + 1, std::min(typed.size(), row.size() - field - 1), typed);
  row.resize(50);
  row.replace(0, message.size(), message);
  return row;
}

// A bad answer at one stage of the RC example, then ENTER at the retry prompt and the example's
// own answers, so the table also shows that the values accepted before stayed.
struct BadAnswer {
  const Stage* At;
  std::string Typed;
  std::string_view Message;  // with its own blanks
};

TEST(TimeConstantForms, EachBadValueIsRefusedInPlaceAndAskedAgain) {
  // The letters after a number end it; they make the echo reach past the message, which shows
  // exactly how many columns the message covers.
  const std::vector<BadAnswer> cases{
      {&ResistanceStage, "0zzzzzzzzzzzzzzzzzzzzzzz", " Must be more then 0.                  "},
      {&ResistanceStage, "", " Must be more then 0.                  "},
      {&ResistanceStage, "abc", " Must be more then 0.                  "},
      {&ResistanceStage, "1E-50zzzzzzzzzzzzzzzzzzz", " Must be more then 0.                  "},
      {&ResistanceStage, "-1zzzzzzzzzzzzzzzzzzzzzz", " Must be a positive value.              "},
      {&ResistanceStage, "1E+39zzzzzzzzzzzzzzzzzzz", " Number too large.                      "},
      {&UnitStage, "xzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", " You must type a <p> or an <u>.           "},
      {&UnitStage, "", " You must type a <p> or an <u>.           "},
      {&CapacitanceStage, "0zzzzzzzzzzzzzzzzz", " Must be more then 0.                      "},
      {&CapacitanceStage, "-1zzzzzzzzzzzzzzzz", " Must be a positive value.                 "},
      {&CapacitanceStage, "1E+45zzzzzzzzzzzzz", " Number too large.                         "},
      {&SupplyStage, "-10zzzzzzzzzzz", " Must be a positive value.                  "},
      {&SupplyStage, "1E+40zzzzzzzzz", " Number too large.                          "},
  };
  for (const BadAnswer& bad : cases) {
    const Stage& stage = *bad.At;
    SCOPED_TRACE(std::to_string(stage.Row) + ": " + bad.Typed);
    std::string answers[] = {"1000", "u", "1", "10"};
    std::string& asked = answers[stage.Read - First];
    asked.insert(0, bad.Typed + "\r\r");
    const ProgramRun run = RunWithTyping(Rc(answers[0], answers[1], answers[2], answers[3]));

    ASSERT_EQ(run.Prompts.size(), 10u);
    const Frame& retry = run.Prompts[stage.Read + 1];
    EXPECT_EQ(run.BellsBefore[stage.Read + 1], 1);
    EXPECT_EQ(run.Bells, 1);
    EXPECT_EQ(TextAt(retry, stage.Row, 15, 50), RowAfterMessage(stage, bad.Typed, bad.Message));
    const int messageLength = static_cast<int>(bad.Message.size());
    EXPECT_TRUE(AllAttribute(retry, stage.Row, 15, messageLength, Grey));
    const int retryLength = static_cast<int>(stage.RetryPrompt.size());
    EXPECT_EQ(TextAt(retry, stage.Row + 1, 15, retryLength), stage.RetryPrompt);
    EXPECT_TRUE(AllAttribute(retry, stage.Row + 1, 15, retryLength, Grey));
    EXPECT_EQ(retry.CursorRow, stage.Row + 1);
    EXPECT_EQ(retry.CursorColumn, 15 + retryLength);
    // Asked again with the question drawn whole.
    EXPECT_EQ(TextAt(run.Prompts[stage.Read + 2], stage.Row, 15, 17), stage.Question.substr(0, 17));
    ExpectTableScreen(run.Prompts[Table + 2], RcExampleScreen());
  }
}

TEST(TimeConstantForms, ARefusedCapacitanceAsksOnlyTheValueAgainWithTheUnitWordKept) {
  const ProgramRun run = RunWithTyping(Rc("1000", "p", "0\r\r1000", ""));
  ASSERT_EQ(run.Prompts.size(), 10u);
  const Frame& again = run.Prompts[6];
  EXPECT_EQ(TextAt(again, 10, 15, 50), " Capacitance (in picofarads )=                    ");
  EXPECT_EQ(TextAt(again, 11, 15, 50), std::string(50, ' '));
  EXPECT_TRUE(AllAttribute(again, 10, 32, 11, Grey));
  EXPECT_TRUE(AllAttribute(again, 10, 46, 11, Blue));
  // 1000 ohms times 1000 picofarads.
  ExpectTableScreen(run.Prompts[8], TimeConstantRows(10, {" .000001", " .000002", " .000003",
                                                          " .000004", " .000005"}));
}

TEST(TimeConstantForms, TheUnitAnswerChoosesTheUnit) {
  struct Case {
    std::string_view Unit;
    std::string_view Word;
  };
  for (const Case& c : {Case{"P", "picofarads "}, Case{"pico", "picofarads "},
                        Case{"u", "microfarads"}, Case{"uF", "microfarads"}}) {
    SCOPED_TRACE(c.Unit);
    const ProgramRun run = RunWithTyping("\r1\r1\r" + std::string(c.Unit) + "\rM\r7\r");
    ASSERT_EQ(run.Prompts.size(), 6u);
    EXPECT_EQ(TextAt(run.Prompts[Third], 10, 15, 30),
              " Capacitance (in " + std::string(c.Word) + ")=");
  }
}

TEST(TimeConstantForms, CapacitanceIsStoredScaledByItsUnit) {
  // With 1 ohm the time constant is the capacitance itself.
  struct Case {
    std::string_view Unit, Value, Printed;
  };
  for (const Case& c : {Case{"p", "1000", " 1E-09"}, Case{"u", "0.5", " .0000005"}}) {
    SCOPED_TRACE(c.Value);
    const ProgramRun run = RunWithTyping(Rc("1", c.Unit, c.Value, ""));
    ASSERT_EQ(run.Prompts.size(), 8u);
    EXPECT_EQ(TextAt(run.Prompts[Table], 10, 25, 40),
              Row({{1, "1 time constant=" + std::string(c.Printed) + " seconds"}}).substr(0, 40));
  }
}

TEST(RlTimeConstant, ANegativeInductanceIsRefusedAndAskedAgain) {
  const ProgramRun run = RunWithTyping("\r2\r100\r-1\r\r1\r10\r\r7\r");
  ASSERT_EQ(run.Prompts.size(), 9u);
  const Frame& retry = run.Prompts[4];
  EXPECT_EQ(run.BellsBefore[4], 1);
  EXPECT_EQ(TextAt(retry, 10, 15, 50),
            " Must be a positive value.               " + std::string(9, ' '));
  EXPECT_EQ(TextAt(retry, 11, 15, 28), " Press <ENTER> to try agian.");
  EXPECT_EQ(TextAt(retry, 8, 15, 50), " Resistance (in ohms)=  100                       ");
  const Frame& again = run.Prompts[5];
  EXPECT_EQ(TextAt(again, 10, 15, 50), " Inductance (in henerys)=                         ");
  EXPECT_EQ(TextAt(again, 11, 15, 50), std::string(50, ' '));
  ExpectTableScreen(run.Prompts[7], RlExampleScreen());
}

TEST(RlTimeConstant, ZeroAndTooLargeInductanceHaveTheirOwnPaddedMessages) {
  const ProgramRun run = RunWithTyping("\r2\r100\r0\r\r1E+39\r\rM\r7\r");
  ASSERT_EQ(run.Prompts.size(), 9u);
  EXPECT_EQ(TextAt(run.Prompts[4], 10, 15, 40), " Must be more then 0.                   ");
  EXPECT_EQ(TextAt(run.Prompts[6], 10, 15, 41), " Number too large.                       ");
  EXPECT_EQ(run.Bells, 2);
}

// The computing screen is drawn in the console model only: nothing is presented while it stands,
// and the table replaces it before the next read, so no screen the terminal is shown carries it.
TEST(TimeConstantTables, TheComputingScreenNeverReachesTheTerminal) {
  ScriptedTerminal terminal;
  Console console(terminal);
  TimeConstantValues values;
  values.Resistance = 1000;
  values.Capacitance = 1e-6f;
  values.SupplyVoltage = 10;
  ComputeRcTable(console, values, "");
  values.Inductance = 1;
  ComputeRlTable(console, values, "");
  EXPECT_EQ(TextAt(console.Display().Contents(), 12, 32, 16), "COMPUTING VALUES");
  EXPECT_EQ(terminal.Presentations(), 0);

  for (const std::string& typed :
       {RcRun("1000\ru\r1\r10\r"), RcRun("1000\ru\r1\r\r"), RlRun("100\r1\r10\r")}) {
    const ProgramRun run = RunWithTyping(typed);
    EXPECT_EQ(run.Status, 0);
    for (const Frame& shown : run.Prompts) {
      for (int row = 1; row <= Frame::Rows; ++row) {
        EXPECT_EQ(RowText(shown, row).find("COMPUTING"), std::string::npos) << typed;
      }
    }
  }
}

// The computation and the table on their own, with a console on no keys.
TEST(TimeConstantTables, ComputingShowsItsScreenAndTheAbandonedFormDoesNothing) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.SetColour(0, 7);
  TimeConstantValues values;
  values.Resistance = 1000;
  values.Capacitance = 1e-6f;
  values.SupplyVoltage = 10;
  ComputeRcTable(console, values, "");
  EXPECT_EQ(TextAt(console.Display().Contents(), 12, 32, 16), "COMPUTING VALUES");
  EXPECT_TRUE(AllAttribute(console.Display().Contents(), 1, 1, 80, Grey));
  // The factors are singles and every step is a single product of the stored values.
  const float fullCurrent = 10.0f / 1000.0f;
  EXPECT_EQ(values.FullCurrent, fullCurrent);
  EXPECT_EQ(values.Current[2], fullCurrent * 0.05f);
  EXPECT_EQ(values.ResistorVoltage[2], values.Current[2] * 1000.0f);
  EXPECT_EQ(values.ReactiveVoltage[2], 10.0f * 0.95f);
  EXPECT_EQ(values.TimeConstant[4], (1000.0f * 1e-6f) * 5.0f);

  const Frame before = console.Display().Contents();
  TimeConstantValues untouched;
  untouched.Resistance = 100;
  untouched.Inductance = 1;
  ComputeRlTable(console, untouched, "TRUE");
  ShowRlTable(console, untouched, "TRUE");
  ShowRcTable(console, untouched, "TRUE");
  EXPECT_EQ(untouched.TimeConstant[0], 0);
  EXPECT_EQ(console.Display().Contents(), before);
  EXPECT_EQ(terminal.KeysRead(), 0);
}

}  // namespace
}  // namespace zentharo::time_constant_tests
