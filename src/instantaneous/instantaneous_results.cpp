/*
 * Prints the results under the form and then holds the screen until the user answers the closing
 * prompt. Both result functions work alike: they set the panel colour, blank a box and write
 * labelled values into it, leaving its first and last rows empty. The caller supplies the label of
 * the reactive voltage, so one layout serves capacitor and inductor circuits.
 */
#include "instantaneous/instantaneous_results.h"

#include <limits>

#include "console/text_functions.h"

namespace zentharo::instantaneous {

namespace {

constexpr std::string_view ClosingPrompt =
    "                   Press <ENTER> to return to the MAIN MENU.                   ";
// Starting at column 1, the prompt ends at column 79 and leaves the last cell of an 80-column row
// unwritten.
static_assert(ClosingPrompt.size() == 79);
constexpr int ClosingPromptRow = 25;

// The voltage-for-time box: six rows of 54 blanks, columns 13 to 66.
constexpr int VoltageBoxTop = 17;
constexpr int VoltageBoxBottom = 22;
constexpr int VoltageBoxColumn = 13;
constexpr int VoltageBoxWidth = 54;
constexpr std::string_view AtTimeLabel = " At time";
constexpr std::string_view SecondsWord = "seconds";
constexpr std::string_view CurrentLabel = " The current is";
constexpr std::string_view AmpsWord = "amps";
constexpr std::string_view ResistorDropLabel = " The voltage drop across R is:";
constexpr std::string_view VoltsWord = "volts";

// The time-for-voltage box: five rows of 60 blanks, columns 9 to 68.
constexpr int TimeBoxTop = 17;
constexpr int TimeBoxBottom = 21;
constexpr int TimeBoxColumn = 9;
constexpr int TimeBoxWidth = 60;
constexpr std::string_view VoltageDropLabel = " For a voltage drop across the resistance of";
constexpr std::string_view AtTimeLowerLabel = " at time";
constexpr std::string_view SecondsSentenceEnd = "seconds.";
static_assert(VoltageDropLabel.size() == 44);
static_assert(AtTimeLowerLabel.size() == 8);

// Both row bounds are inclusive: 17 to 22 gives six rows. It uses the colour already set, so the
// caller must choose that first, and must print its values afterwards or the blanks would erase
// them.
void PrintBlankBox(Console& console, int top, int bottom, int column, int width) {
  const std::string blanks = RepeatChar(width, ' ');
  for (int row = top; row <= bottom; ++row) {
    console.PrintLineAt(row, column, blanks);
  }
}

}  // namespace

// Time comes first here but last in the time-for-voltage function; as all values are floats, a
// mix-up would still compile.
void ShowVoltageForTimeResults(Console& console, float time, float current, float resistorVoltage,
                               std::string_view reactiveLabel, float reactiveVoltage) {
  console.SetColour(palette::Panel);
  PrintBlankBox(console, VoltageBoxTop, VoltageBoxBottom, VoltageBoxColumn, VoltageBoxWidth);
  console.PrintResultLine(18, VoltageBoxColumn, AtTimeLabel, time, SecondsWord);
  console.PrintResultLine(19, VoltageBoxColumn, CurrentLabel, current, AmpsWord);
  console.PrintResultLine(20, VoltageBoxColumn, ResistorDropLabel, resistorVoltage, VoltsWord);
  console.PrintResultLine(21, VoltageBoxColumn, reactiveLabel, reactiveVoltage, VoltsWord);
}

// The label on row 18 fills columns 9 to 52, which leaves 16 columns of the box for the number and
// its unit.
void ShowTimeForVoltageResults(Console& console, float resistorVoltage,
                               std::string_view reactiveLabel, float reactiveVoltage, float time) {
  console.SetColour(palette::Panel);
  PrintBlankBox(console, TimeBoxTop, TimeBoxBottom, TimeBoxColumn, TimeBoxWidth);
  console.PrintResultLine(18, TimeBoxColumn, VoltageDropLabel, resistorVoltage, VoltsWord);
  console.PrintResultLine(19, TimeBoxColumn, reactiveLabel, reactiveVoltage, VoltsWord);
  console.PrintResultLine(20, TimeBoxColumn, AtTimeLowerLabel, time, SecondsSentenceEnd);
}

// The answer read is discarded, so whatever is typed before ENTER has no effect here.
void WaitAtClosingPrompt(Console& console) {
  console.SetColour(palette::Bar);
  console.MoveCursor(ClosingPromptRow, 1);
  console.ReadAnswer(ClosingPrompt);
}

}  // namespace zentharo::instantaneous
