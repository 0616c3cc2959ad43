#pragma once

// The parameter-entry cycle shared by every calculator screen.
//
// A calculator screen draws its frame with ShowCalculatorFrame and then asks its values one at a
// time, in a fixed order. Each value is described by an EntryField (plain data: rows, texts, field
// position, messages, further tests and the float it is stored in) and asked by AskValue, which
// runs the one cycle every screen uses:
//
//   1. colour 0 on 7; every ask row printed at (its row, panel column) with PrintLine;
//   2. colour 15 on 1; FieldWidth blanks at (FieldRow, FieldColumn); one answer read at
//      (FieldRow, FieldColumn + 1) with an empty prompt;
//   3. colour 0 on 7;
//   4. an answer whose first character is M or m ends the cycle with MenuRequested (an empty answer
//      has no first character and never matches);
//   5. the answer converted by TextToNumber and stored into the destination as a single (for the
//      capacitance value stage, first multiplied by the unit's scale, the product rounded once);
//   6. the tests on the stored single, the first that fires refusing the value:
//        - the stored single is an infinity (the number, or the scaled capacitance, lies beyond the
//          single range; a typed number beyond the double range arrives as one): NumberTooLarge,
//          padded with blanks to the length of the field's negative message. Fields that accept 0
//          refuse it too;
//        - the value equals 0 (only when the field has a zero message);
//        - the value is below 0: the negative message;
//        - the field's further tests, in their order;
//   7. a refused value gets ShowRetryMessage (one beep, the message, the retry prompt, its answer
//      ignored) and the same field is asked again from step 1; otherwise the value is accepted.
//
// The capacitance is asked in two stages: AskCapacitanceUnit (picofarads or microfarads, described
// by a CapacitanceUnitStage) and then AskCapacitanceValue, the same cycle with the unit word
// printed inside the question's parentheses after the ask rows and the converted number scaled.
//
// Everything is drawn on the console's screen model; nothing here keeps state between calls.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace zentharo {

// One row a field draws every time it is asked: a screen text, blank-padded to the panel's width,
// printed at (Row, the field's panel column). Rows of blanks wipe earlier messages and prompts.
struct AskRow {
  int Row = 0;
  std::string_view Text;
};

// A screen's own test on the stored value of a field, made after the zero and negative tests. It
// may look at values accepted earlier (capture them by reference), e.g. VR greater than Vs:
//   FurtherTest{[&supply](float vr) { return vr > supply; }, CantBeMoreThanSupply}
// A field may have several; the first that refuses decides (e.g. "greater than" before "equal to").
struct FurtherTest {
  std::function<bool(float stored)> Refuses;  // true: the value is refused with Message
  std::string_view Message;                   // printed at the field's message row
};

// One asked value. All texts start at PanelColumn and are printed in 0 on 7; the field is painted
// in 15 on 1 and the typed text starts at FieldColumn + 1.
struct EntryField {
  int PanelColumn = 0;
  std::vector<AskRow> AskRows;  // drawn in this order at every ask
  int FieldRow = 0;
  int FieldColumn = 0;
  int FieldWidth = 0;
  int MessageRow = 0;                           // where a refusal's message goes
  int RetryRow = 0;                             // where the retry prompt is read
  std::optional<std::string_view> ZeroMessage;  // none: 0 is accepted
  std::string_view NegativeMessage;             // its length also pads NumberTooLarge
  std::vector<FurtherTest> FurtherTests;        // in the order they are made
  std::string_view RetryPrompt;
  float& Destination;  // receives every converted value; holds the accepted one at the end
};

// Whether a field's cycle ended with a value or with the user asking for the main menu.
enum class EntryResult : std::uint8_t { Accepted, MenuRequested };

struct EntryOutcome {
  EntryResult Result = EntryResult::Accepted;
  float Value = 0;  // the accepted value (also in the field's destination); 0 after MenuRequested

  bool MenuRequested() const { return Result == EntryResult::MenuRequested; }
};

// The refusal every value field makes of a number beyond the single range.
inline constexpr std::string_view NumberTooLarge = " Number too large.";

// The unit a capacitance is typed in.
enum class CapacitanceUnit : std::uint8_t { Picofarads, Microfarads };

// The power of ten of the unit (-12 or -6), and the word printed in the question's parentheses.
int ScaleExponent(CapacitanceUnit unit);
std::string_view UnitWord(CapacitanceUnit unit);  // "picofarads" or "microfarads"

// The capacitance-unit stage of one RC screen. The question's parentheses hold only blanks; the
// unit field is UnitFieldWidth columns on QuestionRow from UnitFieldColumn, inside the parentheses.
// The selection line and the unit retry prompt go on the row below the question.
struct CapacitanceUnitStage {
  int PanelColumn = 0;
  int QuestionRow = 0;
  std::string_view Question;   // " Capacitance (in            )=" with the screen's blanks
  std::string_view Selection;  // " Select <p>icofarads or <u>microfarads." with the screen's blanks
  int UnitFieldColumn = 0;     // also where the value stage prints the unit word
  std::string_view UnitMessage;  // " You must type a <p> or an <u>." with the screen's blanks
  std::string_view UnitRetryPrompt;
};

inline constexpr int UnitFieldWidth = 11;

struct UnitOutcome {
  EntryResult Result = EntryResult::Accepted;
  CapacitanceUnit Unit = CapacitanceUnit::Picofarads;  // the chosen unit when Accepted

  bool MenuRequested() const { return Result == EntryResult::MenuRequested; }
};

// The help bar every calculator screen shows on row 25 while it asks.
inline constexpr std::string_view CalculatorHelpBar =
    "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ";
static_assert(CalculatorHelpBar.size() == 80);

// The frame of a calculator screen: all cyan (0 on 3), the title bar at row 2 and the help bar at
// row 25 in 15 on 1 (the line end after the help bar scrolls the title bar to row 1 and leaves row
// 24 blue), then the panel title at (row, column) in 15 on 1. Leaves 15 on 1 in force.
void ShowCalculatorFrame(Console& console, std::string_view panelTitle, int row, int column);

// The one-value cycle for a field.
EntryOutcome AskValue(Console& console, const EntryField& field);

// The unit stage: the question and the selection line, the 11-column unit field read; the first
// character, lower-cased, decides: p picofarads, u microfarads, m MenuRequested; anything else
// (an empty answer included) gets the unit message and retry prompt, and the unit is asked again.
UnitOutcome AskCapacitanceUnit(Console& console, const CapacitanceUnitStage& stage);

// The capacitance value stage: AskValue for `field` (whose ask rows are the question again and a
// blank row below it) with the unit's word printed in 0 on 7 at (stage.QuestionRow,
// stage.UnitFieldColumn) after the ask rows, and the converted number multiplied by 10 to the
// unit's exponent in extended precision, the product rounded once to the single stored in farads.
// Only the value is asked again after a refusal.
EntryOutcome AskCapacitanceValue(Console& console, const EntryField& field,
                                 const CapacitanceUnitStage& stage, CapacitanceUnit unit);

// The capacitance in its two stages: the unit, then the value in that unit. MenuRequested when
// either stage is left for the main menu.
EntryOutcome AskCapacitance(Console& console, const CapacitanceUnitStage& stage,
                            const EntryField& valueField);

// One beep; the message at (messageRow, panelColumn); one answer read with the retry prompt at
// (retryRow, panelColumn), thrown away (an M there means nothing).
void ShowRetryMessage(Console& console, std::string_view message, int messageRow,
                      std::string_view retryPrompt, int retryRow, int panelColumn);

}  // namespace zentharo
