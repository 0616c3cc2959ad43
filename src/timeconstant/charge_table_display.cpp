/*
 * Draws the result screen for both circuits from values that were worked out beforehand, and
 * changes none of them. ShowRcTable and ShowRlTable differ in the TableKind they hand to
 * ShowTable, which picks one of two layouts by the supply voltage, draws it in the panel colours,
 * then adds the closing bar and waits for an answer. The matching compute function must have run
 * on the same values first, since the voltages, currents and times are printed as they stand.
 */
#include <array>
#include <string_view>

#include "console/text_functions.h"
#include "entry/title_bar.h"
#include "timeconstant/time_constant_screens.h"

// The result screen of the time-constant calculators: the five time constants and, with a supply
// voltage, the table of voltages and currents at 0 to 5 time constants. The bar printed on row 25
// scrolls rows 1 to 24 up one line, so everything is seen one row above the row it is drawn at.

namespace zentharo {

namespace {

constexpr std::array<std::string_view, 5> TimeConstantLabels{
    "1 time constant=",  "2 time constants=", "3 time constants=",
    "4 time constants=", "5 time constants=",
};
constexpr std::string_view SecondsWord = "seconds";
constexpr std::string_view VoltsWord = "volts";
constexpr std::string_view AmpsWord = "amps";

constexpr std::string_view RcExplanation =
    "The voltage across the resistance, the capacitance, and the current through";
constexpr std::string_view RlExplanation =
    "The voltage across the resistance, the inductance, and the current through";
constexpr std::string_view ExplanationEnd = "the circuit during charge and discharge is:";
constexpr std::string_view ResistorHeading = "VR";
constexpr std::string_view CurrentHeading = "Current";
constexpr std::string_view CapacitorHeading = "VC";
constexpr std::string_view InductorHeading = "VL";
constexpr std::string_view HeadingRule = "-------";
constexpr std::array<std::string_view, 6> RowLabels{
    "At 0 time constant:",  "At 1 time constant:",  "At 2 time constants:",
    "At 3 time constants:", "At 4 time constants:", "At 5 time constants:",
};
constexpr std::string_view ZeroVolts = "0 volts";
// The leading blank belongs to the layout: printed at CurrentColumn (63) it puts the 0 in column
// 64, under the start of the heading and its rule.
constexpr std::string_view ZeroAmps = " 0 amps";
constexpr std::string_view ClosingPrompt =
    "                    Press <ENTER> to return to the MAIN MENU. ";
// The 62 characters are printed from column 1, so they end in column 62 and leave the rest of the
// 80-column bar for the answer. A change of wording has to keep the length or move the answer.
static_assert(ClosingPrompt.size() == 62);

constexpr int TitleBarRow = 2;
constexpr int BarRow = 25;
constexpr int TimeConstantColumn = 25;
// Five rows from here are 5 to 9, which leaves row 10 blank above the explanation on row 11.
// Without the table the same five lines start at row 11 and end at row 15.
constexpr int TimeConstantRowsWithTable = 5;
constexpr int TimeConstantRowsAlone = 11;
constexpr int ExplanationRow = 11;
constexpr int TextColumn = 3;
constexpr int HeadingRow = 14;
constexpr int RuleRow = 15;
constexpr int FirstTableRow = 16;
constexpr int LabelColumn = 2;
constexpr int ResistorColumn = 22;
constexpr int CurrentColumn = 63;
constexpr int ReactiveColumn = 43;

// What the RC and RL tables differ in.
struct TableKind {
  std::string_view Explanation;
  // The VR and Current headings share this row, while the reactive heading stays on HeadingRow. It
  // is 14 for RC, level with VC, and 13 for RL, one row above VL.
  int ResistorAndCurrentHeadingRow;
  std::string_view ReactiveHeading;
  // The row at 0 time constants needs its own function because the value arrays start at 1 time
  // constant, and because the cells that are zero differ: the reactive voltage for RC, the
  // resistor voltage and the current for RL.
  void (*DrawFirstRow)(Console&, const TimeConstantValues&);
};

// At 0 time constants the capacitor is empty: all the supply voltage lies across the resistance.
void DrawRcFirstRow(Console& console, const TimeConstantValues& values) {
  console.PrintResultLine(FirstTableRow, ResistorColumn, {}, values.SupplyVoltage, VoltsWord);
  console.PrintResultLine(FirstTableRow, CurrentColumn, {}, values.FullCurrent, AmpsWord);
  // Column 45 is where the rule of this column starts, two to the right of ReactiveColumn, so the
  // fixed text is placed by its own number and not by the constant. DrawRlFirstRow does the same
  // with column 23 for the resistor.
  console.PrintLineAt(FirstTableRow, 45, ZeroVolts);
}

// At 0 time constants no current flows yet: all the supply voltage lies across the inductance.
void DrawRlFirstRow(Console& console, const TimeConstantValues& values) {
  console.PrintLineAt(FirstTableRow, 23, ZeroVolts);
  console.PrintLineAt(FirstTableRow, CurrentColumn, ZeroAmps);
  console.PrintResultLine(FirstTableRow, ReactiveColumn, {}, values.SupplyVoltage, VoltsWord);
}

constexpr TableKind RcTable{RcExplanation, HeadingRow, CapacitorHeading, DrawRcFirstRow};
constexpr TableKind RlTable{RlExplanation, HeadingRow - 1, InductorHeading, DrawRlFirstRow};

void DrawTimeConstants(Console& console, const TimeConstantValues& values, int firstRow) {
  for (std::size_t k = 0; k < TimeConstantLabels.size(); ++k) {
    console.PrintResultLine(firstRow + static_cast<int>(k), TimeConstantColumn,
                            TimeConstantLabels[k], values.TimeConstant[k], SecondsWord);
  }
}

void DrawTable(Console& console, const TimeConstantValues& values, const TableKind& kind) {
  console.PrintLineAt(ExplanationRow, TextColumn, kind.Explanation);
  console.PrintLineAt(ExplanationRow + 1, TextColumn, ExplanationEnd);
  console.PrintLineAt(kind.ResistorAndCurrentHeadingRow, 26, ResistorHeading);
  console.PrintLineAt(kind.ResistorAndCurrentHeadingRow, 64, CurrentHeading);
  console.PrintLineAt(HeadingRow, 47, kind.ReactiveHeading);
  console.PrintLineAt(RuleRow, 23, HeadingRule);
  console.PrintLineAt(RuleRow, 64, HeadingRule);
  console.PrintLineAt(RuleRow, 45, HeadingRule);
  // Six labels fill rows 16 to 21, one more than the five entries of each value array, because the
  // label for 0 time constants comes first.
  for (std::size_t k = 0; k < RowLabels.size(); ++k) {
    console.PrintLineAt(FirstTableRow + static_cast<int>(k), LabelColumn, RowLabels[k]);
  }

  kind.DrawFirstRow(console, values);
  for (std::size_t k = 0; k < values.Current.size(); ++k) {
    // The extra 1 skips the row that DrawFirstRow has filled: k = 0, the value at 1 time constant,
    // goes to row 17, and k = 4 goes to row 21, beside the last label.
    const int row = FirstTableRow + 1 + static_cast<int>(k);
    console.PrintResultLine(row, ResistorColumn, {}, values.ResistorVoltage[k], VoltsWord);
    console.PrintResultLine(row, CurrentColumn, {}, values.Current[k], AmpsWord);
    console.PrintResultLine(row, ReactiveColumn, {}, values.ReactiveVoltage[k], VoltsWord);
  }
}

void ShowTable(Console& console, const TimeConstantValues& values,
               const std::string& entryAbandoned, const TableKind& kind) {
  // Tested before anything is drawn, so after an abandoned form the screen stays as it was and no
  // key is waited for.
  if (entryAbandoned == EntryAbandonedMark) return;

  console.SetColour(palette::Panel);
  console.ClearScreen();
  console.SetColour(palette::Bar);
  console.PrintLineAt(TitleBarRow, 1, TitleBar);

  console.SetColour(palette::Panel);
  // The same test as in ComputeTable, which leaves the currents and voltages unset when the supply
  // voltage is 0. The two must agree, or the table would show values that were not computed for
  // this entry.
  if (values.SupplyVoltage == 0) {
    DrawTimeConstants(console, values, TimeConstantRowsAlone);
  } else {
    DrawTimeConstants(console, values, TimeConstantRowsWithTable);
    DrawTable(console, values, kind);
  }

  console.SetColour(palette::Bar);
  // The bar has to come after all the other drawing: printing it moves the rows above, so a line
  // drawn later would stand one row out of step with the rest.
  console.PrintLineAt(BarRow, 1, RepeatChar(80, ' '));
  // The prompt is written over the bar just printed, so the cursor goes back to its first column.
  // The answer itself is not used; whatever it is, the screen is finished.
  console.MoveCursor(BarRow, 1);
  console.ReadAnswer(ClosingPrompt);
}

}  // namespace

void ShowRcTable(Console& console, const TimeConstantValues& values,
                 const std::string& entryAbandoned) {
  ShowTable(console, values, entryAbandoned, RcTable);
}

void ShowRlTable(Console& console, const TimeConstantValues& values,
                 const std::string& entryAbandoned) {
  ShowTable(console, values, entryAbandoned, RlTable);
}

}  // namespace zentharo
