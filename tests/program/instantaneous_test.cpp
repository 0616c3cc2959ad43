// Menu choices 3 to 6: the current and voltages at a time, and the time for a voltage across the
// resistance, of RC and RL circuits, run through the whole program on the scripted terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_run.h"

namespace zentharo {
namespace {

using testing::AllAttribute;
using testing::Colours;
using testing::Padded;
using testing::ProgramRun;
using testing::RowText;
using testing::RunWithTyping;
using testing::TextAt;

const std::uint8_t Grey = Colours(0, 7);
const std::uint8_t Blue = Colours(15, 1);

constexpr int PanelColumn = 18;
constexpr std::size_t MenuRead = 1;  // Prompts[1]: the main menu after the title screen

const std::string ClosingPrompt =
    "                   Press <ENTER> to return to the MAIN MENU.                   ";

// What is typed for one visit of a screen: ENTER at the title screen, the menu choice, then the
// screen's answers.
std::string Visit(char choice, std::string_view answers) {
  return std::string("\r") + choice + "\r" + std::string(answers);
}

// The number of answers read before `typed` is used up: the index in Prompts of the next read.
std::size_t ReadsIn(std::string_view typed) {
  return static_cast<std::size_t>(std::count(typed.begin(), typed.end(), '\r'));
}

// The visit's answers, ENTER at the closing prompt, then 7 at the menu.
ProgramRun RunVisit(char choice, std::string_view answers) {
  return RunWithTyping(Visit(choice, answers) + "\r7\r");
}

// The screen at the closing prompt of a visit that got all its answers, after checking that the
// prompt is there and that ENTER then brings back the menu.
Frame ClosingScreen(const ProgramRun& run, char choice, std::string_view answers) {
  const std::size_t closing = ReadsIn(Visit(choice, answers));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Bells, 0);
  if (run.Prompts.size() != closing + 2) {
    ADD_FAILURE() << "expected " << closing + 2 << " reads, got " << run.Prompts.size();
    return Frame{};
  }
  const Frame& frame = run.Prompts[closing];
  EXPECT_EQ(TextAt(frame, 25, 1, 79), ClosingPrompt);
  EXPECT_TRUE(AllAttribute(frame, 25, 1, 79, Blue));
  EXPECT_EQ(frame.CursorRow, 25);
  EXPECT_EQ(frame.CursorColumn, 80);
  EXPECT_EQ(run.Prompts[closing + 1], run.Prompts[MenuRead]) << "the menu is not drawn again";
  return frame;
}

// Typed answers as a readable line, ENTER shown as "|", for the names of failing cases.
std::string Shown(char choice, std::string_view answers) {
  std::string shown = std::string("choice ") + choice + ": ";
  for (const char c : answers) shown += c == '\r' ? '|' : c;
  return shown;
}

// One result line: the label, the printed number (its sign character included) and a blank, the
// unit word, on a grey box row of `width` columns.
std::string ResultRow(std::string_view label, std::string_view printed, std::string_view unit,
                      int width) {
  return Padded(std::string(label) + std::string(printed) + " " + std::string(unit), width);
}

void ExpectBoxRow(const Frame& frame, int row, int column, int width, const std::string& text) {
  EXPECT_EQ(TextAt(frame, row, column, width), text) << "row " << row;
  EXPECT_TRUE(AllAttribute(frame, row, column, width, Grey)) << "colours of row " << row;
}

// ---------------------------------------------------------------------------------------------
// Worked examples and numeric edge cases: the printed forms are the figures the results must have
// (computed with the base 2.71828, not the exact e), written in the program's number form.

// A worked example: the menu choice, the answers, and the printed numbers in the order of the
// result box: time, current, VR and the reactive voltage for choices 3 and 4; VR, the reactive
// voltage and time for choices 5 and 6.
struct ExampleCase {
  char Choice;
  std::string_view Answers;
  std::array<std::string_view, 4> Printed;
};
void PrintTo(const ExampleCase& c, std::ostream* out) {
  *out << Shown(c.Choice, c.Answers);
}

void ExpectVoltageForTimeBox(const Frame& frame, std::string_view reactiveLabel,
                             const ExampleCase& c) {
  constexpr int Column = 13;
  constexpr int Width = 54;
  ExpectBoxRow(frame, 17, Column, Width, std::string(Width, ' '));
  ExpectBoxRow(frame, 18, Column, Width, ResultRow(" At time", c.Printed[0], "seconds", Width));
  ExpectBoxRow(frame, 19, Column, Width, ResultRow(" The current is", c.Printed[1], "amps", Width));
  ExpectBoxRow(frame, 20, Column, Width,
               ResultRow(" The voltage drop across R is:", c.Printed[2], "volts", Width));
  ExpectBoxRow(frame, 21, Column, Width, ResultRow(reactiveLabel, c.Printed[3], "volts", Width));
  ExpectBoxRow(frame, 22, Column, Width, std::string(Width, ' '));
}

void ExpectTimeForVoltageBox(const Frame& frame, std::string_view reactiveLabel,
                             const ExampleCase& c) {
  constexpr int Column = 9;
  constexpr int Width = 60;
  ExpectBoxRow(frame, 17, Column, Width, std::string(Width, ' '));
  ExpectBoxRow(
      frame, 18, Column, Width,
      ResultRow(" For a voltage drop across the resistance of", c.Printed[0], "volts", Width));
  ExpectBoxRow(frame, 19, Column, Width, ResultRow(reactiveLabel, c.Printed[1], "volts", Width));
  ExpectBoxRow(frame, 20, Column, Width, ResultRow(" at time", c.Printed[2], "seconds.", Width));
  ExpectBoxRow(frame, 21, Column, Width, std::string(Width, ' '));
}

// The result box of each screen: its kind and the label of the reactive voltage.
struct ResultBox {
  char Choice;
  void (*Expect)(const Frame&, std::string_view, const ExampleCase&);
  std::string_view ReactiveLabel;
};

constexpr ResultBox ResultBoxes[] = {
    {'3', ExpectVoltageForTimeBox, " The voltage drop across C is:"},
    {'4', ExpectVoltageForTimeBox, " The voltage drop across L is:"},
    {'5', ExpectTimeForVoltageBox, " the voltage drop across the inductance will be"},
    {'6', ExpectTimeForVoltageBox, " the voltage drop across the capacitance will be"},
};

class WorkedExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(WorkedExample, ShowsTheResults) {
  const ExampleCase& c = GetParam();
  const ResultBox* const box =
      std::find_if(std::begin(ResultBoxes), std::end(ResultBoxes),
                   [&c](const ResultBox& candidate) { return candidate.Choice == c.Choice; });
  ASSERT_NE(box, std::end(ResultBoxes)) << "no result box for choice " << c.Choice;
  const ProgramRun run = RunVisit(c.Choice, c.Answers);
  box->Expect(ClosingScreen(run, c.Choice, c.Answers), box->ReactiveLabel, c);
}

const ExampleCase ExampleCases[] = {
    // Choice 3, answers Vs, R, unit, C, t. t equals RC: the exact e would give 3.678794E-03 amps.
    {'3', "10\r1000\ru\r1\r.001\r", {" .001", " 3.678797E-03", " 3.678797", " 6.321203"}},
    // x = -100000: the power is 0.
    {'3', "10\r1000\ru\r1\r100\r", {" 100", " 0", " 0", " 10"}},
    // R 1E-30: x = -1E+36.
    {'3', "10\r1E-30\ru\r1\r1\r", {" 1", " 0", " 0", " 10"}},
    // VR rounds to the single just above 3: VC would be -2.384186E-07, and is shown as 0.
    {'3', "3\r10000\ru\r1\r1E-12\r", {" 1E-12", " .0003", " 3", " 0"}},
    // A capacitance of 1E+11 farads, typed in either unit, is an ordinary value.
    {'3', "10\r1\rp\r1E+23\r1\r", {" 1", " 10", " 10", " 0"}},
    {'3', "10\r1\ru\r1E+17\r1\r", {" 1", " 10", " 10", " 0"}},
    // Vs / R beyond the single range: the current overflows, and so does VR = i x R.
    {'3', "1E+38\r1E-30\ru\r1E+17\r1E-20\r", {" 1E-20", " Overflow", " Overflow", " 0"}},

    // Choice 4, answers Vs, R, L, t. t equals L/R: the exact e would give 6.321206E-02 amps and
    // VL 3.678794.
    {'4', "10\r100\r1\r.01\r", {" .01", " 6.321203E-02", " 6.321203", " 3.678797"}},
    {'4', "10\r100\r.5\r.005\r", {" .005", " 6.321203E-02", " 6.321203", " 3.678797"}},
    // x = -1000: 1 - p rounds to 1.
    {'4', "10\r100\r1\r10\r", {" 10", " .1", " 10", " 0"}},
    // VR rounds to the single just above 3: VL is shown as 0.
    {'4', "3\r21\r1\r1000\r", {" 1000", " .1428571", " 3", " 0"}},
    // The power rounds to 1: no current.
    {'4', "10\r100\r1\r1E-25\r", {" 1E-25", " 0", " 0", " 10"}},
    {'4', "10\r1E-30\r1\r1\r", {" 1", " 0", " 0", " 10"}},
    // L 1E-30: x = -1E+26.
    {'4', "10\r100\r1E-30\r1E-6\r", {" .000001", " .1", " 10", " 0"}},
    // Vs / R beyond the single range.
    {'4', "1E+38\r1E-30\r1\r1E+30\r", {" 1E+30", " Overflow", " Overflow", " 0"}},

    // Choice 5, answers Vs, R, L, VR.
    {'5', "10\r100\r.5\r5\r", {" 5", " 5", " 3.465736E-03"}},
    // VR is held as 9.98999977: exact arithmetic would give 3.453878E-02 seconds.
    {'5', "10\r100\r.5\r9.99\r", {" 9.99", " 1.000023E-02", " 3.453866E-02"}},
    // Vs - VR equals Vs at working precision: the time is a negative zero, shown with a blank.
    {'5', "1\r100\r1\r1E-30\r", {" 1E-30", " 1", " 0"}},
    // L / R beyond the single range.
    {'5', "10\r1E-30\r1E+30\r5\r", {" 5", " 5", " Overflow"}},

    // Choice 6, answers Vs, R, unit, C, VR.
    {'6', "10\r100\ru\r10\r5\r", {" 5", " 5", " 6.931472E-04"}},
    {'6', "12\r47\rp\r100\r3\r", {" 3", " 9", " 6.515584E-09"}},
    {'6', "10\r100\ru\r1\r.001\r", {" .001", " 9.999", " 9.21034E-04"}},
    // VR equal to Vs: the time is a negative zero, shown as 0 with a blank sign.
    {'6', "10\r100\ru\r1\r10\r", {" 10", " 0", " 0"}},
    // R x C beyond the single range.
    {'6', "10\r1E+30\ru\r1E+17\r5\r", {" 5", " 5", " Overflow"}},
};

INSTANTIATE_TEST_SUITE_P(Choices3To6, WorkedExample, ::testing::ValuesIn(ExampleCases));

// ---------------------------------------------------------------------------------------------
// The formulas against the closed-form solution of the circuit with the exact e, for a spread of
// ordinary circuits with x between -10 and 0. The inputs are the singles the program stores.

// The number printed after `label` on a row.
double NumberAfter(const Frame& frame, int row, std::string_view label) {
  const std::string text = RowText(frame, row);
  const std::size_t at = text.find(label);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no \"" << label << "\" on row " << row << ": " << text;
    return NAN;
  }
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// `printed` within 1e-5 of `exact`, relative to `scale`.
void ExpectClose(double printed, double exact, double scale, std::string_view what,
                 const std::string& circuit) {
  EXPECT_LE(std::fabs(printed - exact), 1e-5 * std::fabs(scale))
      << what << " of " << circuit << ": printed " << printed << ", exact " << exact;
}

std::string Typed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

float Stored(const std::string& typed) {
  return static_cast<float>(std::strtod(typed.c_str(), nullptr));
}

// Time constants of the spread: -x for each run of each circuit.
constexpr double Exponents[] = {0.03, 0.4, 1, 2.5, 5.2, 9.7};

struct RcCircuit {
  double Supply, Resistance, Capacitance;
  char Unit;  // the capacitance is typed in this unit
};

const RcCircuit RcCircuits[] = {
    {12, 4700, 2.2, 'u'}, {230, 1e6, 0.047, 'u'}, {1.5, 10, 1000, 'u'}, {5, 220, 33, 'p'}};

double Farads(const RcCircuit& c) {
  const double scale = c.Unit == 'p' ? 1e-12 : 1e-6;
  return static_cast<float>(c.Capacitance * scale);
}

std::string RcAnswers(const RcCircuit& c, const std::string& last) {
  return Typed(c.Supply) + "\r" + Typed(c.Resistance) + "\r" + c.Unit + "\r" +
         Typed(c.Capacitance) + "\r" + last + "\r";
}

struct RlCircuit {
  double Supply, Resistance, Inductance;
};

const RlCircuit RlCircuits[] = {
    {12, 4700, 0.33}, {230, 10, 2.5}, {1.5, 1e6, 0.001}, {5, 0.22, 4.7e-5}};

std::string RlAnswers(const RlCircuit& c, const std::string& last) {
  return Typed(c.Supply) + "\r" + Typed(c.Resistance) + "\r" + Typed(c.Inductance) + "\r" + last +
         "\r";
}

TEST(ClosedForm, RcVoltageForTime) {
  for (const RcCircuit& c : RcCircuits) {
    for (const double k : Exponents) {
      const double vs = static_cast<float>(c.Supply);
      const double r = static_cast<float>(c.Resistance);
      const double farads = Farads(c);
      const std::string time = Typed(k * r * farads);
      const std::string answers = RcAnswers(c, time);
      const double decay = std::exp(-Stored(time) / (r * farads));
      const ProgramRun run = RunVisit('3', answers);
      const Frame frame = ClosingScreen(run, '3', answers);
      const double i = vs / r * decay;
      ExpectClose(NumberAfter(frame, 19, "current is"), i, i, "i", answers);
      ExpectClose(NumberAfter(frame, 20, "across R is:"), vs * decay, vs * decay, "VR", answers);
      // VC is Vs less the stored VR: its error is that of VR, a part of Vs.
      ExpectClose(NumberAfter(frame, 21, "across C is:"), vs * (1 - decay), vs, "VC", answers);
    }
  }
}

TEST(ClosedForm, RlVoltageForTime) {
  for (const RlCircuit& c : RlCircuits) {
    for (const double k : Exponents) {
      const double vs = static_cast<float>(c.Supply);
      const double r = static_cast<float>(c.Resistance);
      const double l = static_cast<float>(c.Inductance);
      const std::string time = Typed(k * l / r);
      const std::string answers = RlAnswers(c, time);
      const double decay = std::exp(-r / l * Stored(time));
      const ProgramRun run = RunVisit('4', answers);
      const Frame frame = ClosingScreen(run, '4', answers);
      const double i = vs / r * (1 - decay);
      ExpectClose(NumberAfter(frame, 19, "current is"), i, i, "i", answers);
      const double vr = vs * (1 - decay);
      ExpectClose(NumberAfter(frame, 20, "across R is:"), vr, vr, "VR", answers);
      // VL is Vs less the stored VR: its error is that of VR, a part of Vs.
      ExpectClose(NumberAfter(frame, 21, "across L is:"), vs * decay, vs, "VL", answers);
    }
  }
}

TEST(ClosedForm, RlTimeForVoltage) {
  for (const RlCircuit& c : RlCircuits) {
    for (const double k : Exponents) {
      const double vs = static_cast<float>(c.Supply);
      const double r = static_cast<float>(c.Resistance);
      const double l = static_cast<float>(c.Inductance);
      const std::string voltage = Typed(vs * (1 - std::exp(-k)));
      const std::string answers = RlAnswers(c, voltage);
      const double vr = Stored(voltage);
      const ProgramRun run = RunVisit('5', answers);
      const Frame frame = ClosingScreen(run, '5', answers);
      const double t = -l / r * std::log(1 - vr / vs);
      ExpectClose(NumberAfter(frame, 20, "at time"), t, t, "t", answers);
      ExpectClose(NumberAfter(frame, 19, "inductance will be"), vs - vr, vs - vr, "VL", answers);
    }
  }
}

TEST(ClosedForm, RcTimeForVoltage) {
  for (const RcCircuit& c : RcCircuits) {
    for (const double k : Exponents) {
      const double vs = static_cast<float>(c.Supply);
      const double r = static_cast<float>(c.Resistance);
      const std::string voltage = Typed(vs * std::exp(-k));
      const std::string answers = RcAnswers(c, voltage);
      const double vr = Stored(voltage);
      const ProgramRun run = RunVisit('6', answers);
      const Frame frame = ClosingScreen(run, '6', answers);
      const double t = -r * Farads(c) * std::log(vr / vs);
      ExpectClose(NumberAfter(frame, 20, "at time"), t, t, "t", answers);
      ExpectClose(NumberAfter(frame, 19, "capacitance will be"), vs - vr, vs - vr, "VC", answers);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The form: its panel as drawn while the last value is asked.

struct FormCase {
  char Choice;
  std::string_view Answers;  // all but the last
  std::string_view Title;
  std::vector<std::string> Panel;  // rows 5 to 14, columns 18 to 60
};
void PrintTo(const FormCase& c, std::ostream* out) {
  *out << Shown(c.Choice, c.Answers);
}

// A panel row: the question, the typed answer at its input column.
std::string Asked(std::string_view question, int inputColumn, std::string_view typed) {
  std::string row(question);
  row.replace(static_cast<std::size_t>(inputColumn - PanelColumn), typed.size(), typed);
  return row;
}

const std::string Blanks(43, ' ');

class InstantaneousForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(InstantaneousForm, DrawsItsPanelOnTheCalculatorFrame) {
  const FormCase& c = GetParam();
  const ProgramRun run = RunWithTyping(Visit(c.Choice, c.Answers) + "m\r7\r");
  const std::size_t last = ReadsIn(Visit(c.Choice, c.Answers));
  ASSERT_GT(run.Prompts.size(), last);
  const Frame& frame = run.Prompts[last];
  EXPECT_EQ(RowText(frame, 1), Padded(std::string(32, ' ') + "QUOR - ZENTHARO", 80));
  EXPECT_EQ(RowText(frame, 25),
            "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ");
  EXPECT_EQ(TextAt(frame, 4, PanelColumn, 43), c.Title);
  EXPECT_TRUE(AllAttribute(frame, 4, PanelColumn, 43, Blue));
  for (int row = 5; row <= 14; ++row) {
    EXPECT_EQ(TextAt(frame, row, PanelColumn, 43), c.Panel[static_cast<std::size_t>(row - 5)])
        << "row " << row;
  }
  EXPECT_EQ(frame.CursorRow, 13);
  EXPECT_EQ(run.Bells, 0);
}

const std::string SupplyRow = Asked(" Supply voltage (in volts)=                ", 47, "10");
const std::string ResistanceRow = Asked(" Resistance (in ohms)=                     ", 42, "100");
const std::string MicrofaradsRow = Asked(" Capacitance (in microfarads)=             ", 50, "1");
const std::string InductanceRow = Asked(" Inductance (in henry's)=                  ", 45, ".5");
const std::string TimeFirst = " The time during charge you want to know   ";
const std::string TimeSecond = " voltage and current(in seconds)=          ";
const std::string VoltageFirst = " At what instantanious voltage do you want ";
const std::string VoltageSecond = " to know the time (in volts)=              ";

const FormCase FormCases[] = {
    {'3',
     "10\r100\ru\r1\r",
     "     RC INSTANTANIOUS VOLTAGE FOR TIME     ",
     {Blanks, SupplyRow, Blanks, ResistanceRow, Blanks, MicrofaradsRow, Blanks, TimeFirst,
      TimeSecond, Blanks}},
    {'4',
     "10\r100\r.5\r",
     "     RL INSTANTANIOUS VOLTAGE FOR TIME     ",
     {Blanks, SupplyRow, Blanks, ResistanceRow, Blanks, InductanceRow, Blanks, TimeFirst,
      TimeSecond, Blanks}},
    {'5',
     "10\r100\r.5\r",
     "     RL INSTANTANIOUS TIME FOR VOLTAGE     ",
     {Blanks, SupplyRow, Blanks, ResistanceRow, Blanks, InductanceRow, Blanks, VoltageFirst,
      VoltageSecond, Blanks}},
    {'6',
     "10\r100\ru\r1\r",
     "     RC INSTANTANIOUS TIME FOR VOLTAGE     ",
     {Blanks, SupplyRow, Blanks, ResistanceRow, Blanks, MicrofaradsRow, Blanks, VoltageFirst,
      VoltageSecond, Blanks}},
};

INSTANTIATE_TEST_SUITE_P(Choices3To6, InstantaneousForm, ::testing::ValuesIn(FormCases));

// ---------------------------------------------------------------------------------------------
// Every value field: where it is, its padded messages (one beep each, the same field asked again,
// whatever is typed at the retry prompt ignored), and M leaving for the menu.

struct FieldCase {
  char Choice;
  std::string_view Before;  // the answers that lead to the field
  int FieldRow, FieldColumn, FieldWidth;
  int MessageRow, RetryRow;
  std::string_view ZeroMessage, NegativeMessage, RetryPrompt;
  std::string_view TooLarge;    // a typed value beyond the single range once stored
  std::string_view AskedAgain;  // the message row once the field is asked again
  std::string_view Menu;        // an answer that leaves for the menu
};
void PrintTo(const FieldCase& c, std::ostream* out) {
  *out << Shown(c.Choice, c.Before);
}

class ValueField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ValueField, RefusesZeroNegativeAndTooLargeThenLeavesOnM) {
  const FieldCase& c = GetParam();
  const std::string prefix = Visit(c.Choice, c.Before);
  const ProgramRun run = RunWithTyping(prefix + "0\rM\r-1\r\r" + std::string(c.TooLarge) + "\rx\r" +
                                       std::string(c.Menu) + "\r7\r");
  const std::size_t asked = ReadsIn(prefix);
  ASSERT_EQ(run.Prompts.size(), asked + 8);
  EXPECT_EQ(run.Status, 0);

  const std::string tooLarge =
      Padded(" Number too large.", static_cast<int>(c.NegativeMessage.size()));
  const std::string_view messages[] = {c.ZeroMessage, c.NegativeMessage, tooLarge};
  for (std::size_t k = 0; k < 3; ++k) {
    const Frame& field = run.Prompts[asked + 2 * k];
    EXPECT_TRUE(AllAttribute(field, c.FieldRow, c.FieldColumn, c.FieldWidth, Blue)) << k;
    EXPECT_EQ(field.At(c.FieldRow, c.FieldColumn - 1).Attribute, Grey) << k;
    EXPECT_EQ(field.At(c.FieldRow, c.FieldColumn + c.FieldWidth).Attribute, Grey) << k;
    EXPECT_EQ(field.CursorRow, c.FieldRow) << k;
    EXPECT_EQ(field.CursorColumn, c.FieldColumn + 1) << k;
    EXPECT_EQ(TextAt(field, c.MessageRow, PanelColumn, 43), c.AskedAgain) << k;

    const Frame& retry = run.Prompts[asked + 2 * k + 1];
    const int length = static_cast<int>(messages[k].size());
    EXPECT_EQ(TextAt(retry, c.MessageRow, PanelColumn, length), messages[k]) << k;
    EXPECT_TRUE(AllAttribute(retry, c.MessageRow, PanelColumn, length, Grey)) << k;
    EXPECT_EQ(TextAt(retry, c.RetryRow, PanelColumn, static_cast<int>(c.RetryPrompt.size())),
              c.RetryPrompt)
        << k;
    EXPECT_EQ(retry.CursorRow, c.RetryRow) << k;
    EXPECT_EQ(retry.CursorColumn, PanelColumn + static_cast<int>(c.RetryPrompt.size())) << k;
    EXPECT_EQ(run.BellsBefore[asked + 2 * k + 1] - run.BellsBefore[asked + 2 * k], 1) << k;
  }
  EXPECT_EQ(run.Prompts[asked + 7], run.Prompts[MenuRead]) << "M does not leave for the menu";
  EXPECT_EQ(run.Bells, 3);
}

constexpr std::string_view FirstZero = " Must be more then 0.             ";
constexpr std::string_view FirstNegative = " Must be a positive value.         ";
constexpr std::string_view ShortRetry = " Press <ENTER> to try agian.";
constexpr std::string_view CapacitanceZero = " Must be more then 0.                     ";
constexpr std::string_view CapacitanceNegative = " Must be a positive value.                ";
constexpr std::string_view InductanceZero = " Must be more then 0.                     ";
constexpr std::string_view InductanceNegative = " Must be a positive value.                 ";
constexpr std::string_view LastZero = " Must be more then 0.                      ";
constexpr std::string_view LastNegative = " Must be a positive value.                 ";
constexpr std::string_view LastRetry = " Press <ENTER> to try agian.             ";

constexpr std::string_view SupplyQuestion = " Supply voltage (in volts)=                ";
constexpr std::string_view ResistanceQuestion = " Resistance (in ohms)=                     ";
constexpr std::string_view MicrofaradsQuestion = " Capacitance (in microfarads)=             ";
constexpr std::string_view PicofaradsQuestion = " Capacitance (in picofarads )=             ";
constexpr std::string_view InductanceQuestion = " Inductance (in henry's)=                  ";

// The supply voltage and the resistance, alike on every screen.
FieldCase SupplyField(char choice, std::string_view menu) {
  return {choice,         "",  6, 46, 5, 6, 7, FirstZero, FirstNegative, ShortRetry, "1E+39",
          SupplyQuestion, menu};
}
FieldCase ResistanceField(char choice, std::string_view menu) {
  return {choice,     "10\r",    8,
          41,         10,        8,
          9,          FirstZero, FirstNegative,
          ShortRetry, "-1E+39",  ResistanceQuestion,
          menu};
}

const FieldCase FieldCases[] = {
    SupplyField('3', "m"),
    ResistanceField('3', "M"),
    {'3', "10\r100\ru\r", 10, 49, 11, 10, 11, CapacitanceZero, CapacitanceNegative, ShortRetry,
     "1E+45", MicrofaradsQuestion, "menu"},
    {'3', "10\r100\rp\r", 10, 49, 11, 10, 11, CapacitanceZero, CapacitanceNegative, ShortRetry,
     "1E+51", PicofaradsQuestion, "  m5"},
    {'3', "10\r100\ru\r1\r", 13, 52, 7, 12, 13, LastZero, LastNegative, LastRetry, "1E+39",
     TimeFirst, "m"},
    SupplyField('4', "M"),
    ResistanceField('4', "m"),
    {'4', "10\r100\r", 10, 44, 14, 10, 11, InductanceZero, InductanceNegative, ShortRetry, "1E+39",
     InductanceQuestion, "Menu"},
    {'4', "10\r100\r.5\r", 13, 52, 7, 12, 13, LastZero, LastNegative, LastRetry, "1E+39", TimeFirst,
     "M"},
    SupplyField('5', "  M"),
    ResistanceField('5', "m"),
    {'5', "10\r100\r", 10, 44, 14, 10, 11, InductanceZero, InductanceNegative, ShortRetry, "1E+39",
     InductanceQuestion, "m"},
    {'5', "10\r100\r.5\r", 13, 48, 9, 12, 13, LastZero, LastNegative, LastRetry, "1E+39",
     VoltageFirst, "M"},
    SupplyField('6', "m"),
    ResistanceField('6', "M"),
    {'6', "10\r100\ru\r", 10, 49, 11, 10, 11, CapacitanceZero, CapacitanceNegative, ShortRetry,
     "1E+45", MicrofaradsQuestion, "m"},
    {'6', "10\r100\ru\r1\r", 13, 49, 9, 12, 13, LastZero, LastNegative, LastRetry, "1E+39",
     VoltageFirst, "\"m\""},
};

INSTANTIATE_TEST_SUITE_P(Choices3To6, ValueField, ::testing::ValuesIn(FieldCases));

// ---------------------------------------------------------------------------------------------
// The voltage across the resistance against the supply voltage.

struct SupplyLimitCase {
  char Choice;
  std::string_view Before;   // Vs 10 and the rest of the circuit
  std::string_view Voltage;  // refused
  std::string_view Message;
  std::string_view Time;  // printed once VR 5 is accepted
};
void PrintTo(const SupplyLimitCase& c, std::ostream* out) {
  *out << Shown(c.Choice, c.Before) << c.Voltage;
}

class SupplyLimit : public ::testing::TestWithParam<SupplyLimitCase> {};

TEST_P(SupplyLimit, RefusesTheVoltageAndKeepsTheCircuit) {
  const SupplyLimitCase& c = GetParam();
  const std::string prefix = Visit(c.Choice, c.Before);
  const ProgramRun run = RunWithTyping(prefix + std::string(c.Voltage) + "\r\r5\r\r7\r");
  const std::size_t asked = ReadsIn(prefix);
  ASSERT_EQ(run.Prompts.size(), asked + 5);
  const Frame& retry = run.Prompts[asked + 1];
  EXPECT_EQ(TextAt(retry, 12, PanelColumn, 43), c.Message);
  EXPECT_EQ(TextAt(retry, 13, PanelColumn, 41), LastRetry);
  EXPECT_EQ(run.BellsBefore[asked + 1] - run.BellsBefore[asked], 1);
  EXPECT_EQ(run.Bells, 1);
  const Frame& closing = run.Prompts[asked + 3];
  EXPECT_EQ(TextAt(closing, 20, 9, 60), ResultRow(" at time", c.Time, "seconds.", 60));
}

constexpr std::string_view MoreThanSupply = " Can't be more then supply voltage.        ";
constexpr std::string_view LessThanSupply = " Must be less than supply voltage.         ";

const SupplyLimitCase SupplyLimitCases[] = {
    // The single just above 10 (10.00000095).
    {'5', "10\r100\r.5\r", "10.000001", MoreThanSupply, " 3.465736E-03"},
    {'6', "10\r100\ru\r10\r", "10.000001", MoreThanSupply, " 6.931472E-04"},
    // VR equal to Vs would take an infinite time in an RL circuit.
    {'5', "10\r100\r.5\r", "10", LessThanSupply, " 3.465736E-03"},
};

INSTANTIATE_TEST_SUITE_P(Choices5And6, SupplyLimit, ::testing::ValuesIn(SupplyLimitCases));

// ---------------------------------------------------------------------------------------------
// The capacitance unit stage of the two RC screens.

enum class UnitAnswer { Picofarads, Microfarads, Menu, Refused };

struct UnitCase {
  std::string_view Typed;
  UnitAnswer Outcome;
};

const UnitCase UnitCases[] = {
    {"P", UnitAnswer::Picofarads},  {"pico", UnitAnswer::Picofarads},
    {"u", UnitAnswer::Microfarads}, {"UF", UnitAnswer::Microfarads},
    {"micro", UnitAnswer::Menu},    {"M", UnitAnswer::Menu},
    {"x", UnitAnswer::Refused},     {"", UnitAnswer::Refused},
};

class UnitStage : public ::testing::TestWithParam<char> {};

TEST_P(UnitStage, TheFirstLetterChoosesTheUnitOrLeaves) {
  const char choice = GetParam();
  const std::string prefix = Visit(choice, "10\r100\r");
  const std::size_t asked = ReadsIn(prefix);
  for (const UnitCase& c : UnitCases) {
    SCOPED_TRACE(std::string("unit answer \"") + std::string(c.Typed) + "\"");
    const ProgramRun run = RunWithTyping(prefix + std::string(c.Typed) + "\rm\rm\r7\r");
    ASSERT_GT(run.Prompts.size(), asked + 2);
    const Frame& unit = run.Prompts[asked];
    EXPECT_EQ(TextAt(unit, 10, PanelColumn, 43), " Capacitance (in            )=             ");
    EXPECT_EQ(TextAt(unit, 11, PanelColumn, 43), " Select <p>icofarads or <u>microfarads.    ");
    EXPECT_TRUE(AllAttribute(unit, 10, 35, 11, Blue));
    EXPECT_EQ(unit.CursorColumn, 36);

    const Frame& next = run.Prompts[asked + 1];
    switch (c.Outcome) {
      case UnitAnswer::Picofarads:
      case UnitAnswer::Microfarads:
        EXPECT_EQ(TextAt(next, 10, PanelColumn, 43),
                  c.Outcome == UnitAnswer::Picofarads ? PicofaradsQuestion : MicrofaradsQuestion);
        EXPECT_EQ(TextAt(next, 11, PanelColumn, 43), Blanks);
        EXPECT_EQ(next.CursorColumn, 50);
        EXPECT_EQ(run.BellsBefore[asked + 1], run.BellsBefore[asked]);
        break;
      case UnitAnswer::Menu:
        EXPECT_EQ(next, run.Prompts[MenuRead]);
        EXPECT_EQ(run.BellsBefore[asked + 1], run.BellsBefore[asked]);
        break;
      case UnitAnswer::Refused:
        EXPECT_EQ(TextAt(next, 10, PanelColumn, 35), " You must type a <p> or an <u>.    ");
        EXPECT_EQ(TextAt(next, 11, PanelColumn, 38), " Press <ENTER> to try agian.          ");
        EXPECT_EQ(next.CursorRow, 11);
        EXPECT_EQ(run.BellsBefore[asked + 1] - run.BellsBefore[asked], 1);
        // The m typed at the retry prompt is ignored: the unit is asked again, and m there leaves.
        EXPECT_EQ(TextAt(run.Prompts[asked + 2], 11, PanelColumn, 43),
                  " Select <p>icofarads or <u>microfarads.    ");
        ASSERT_GT(run.Prompts.size(), asked + 3);
        EXPECT_EQ(run.Prompts[asked + 3], run.Prompts[MenuRead]);
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Choices3And6, UnitStage, ::testing::Values('3', '6'));

}  // namespace
}  // namespace zentharo
