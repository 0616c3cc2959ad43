#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "console/console.h"

// The parameter-entry cycle of the calculator screens. A field's layout is constant data; where
// its value goes, and the value accepted earlier that its further tests compare with, are given
// when it is asked.
namespace zentharo {

// One row a field draws every time it is asked: a screen text, blank-padded to the panel's width,
// printed at (Row, the field's panel column). Rows of blanks wipe earlier messages and prompts.
struct AskRow {
  int Row = 0;
  std::string_view Text;
};

// The ask rows of one field, in drawing order; a field has four at the most.
class AskRowList {
 public:
  static constexpr std::size_t Capacity = 4;

  constexpr AskRowList(std::initializer_list<AskRow> rows) : count_(rows.size()) {
    std::size_t k = 0;
    for (const AskRow& row : rows) rows_.at(k++) = row;
  }

  constexpr const AskRow* begin() const { return rows_.data(); }
  constexpr const AskRow* end() const { return rows_.data() + count_; }

 private:
  std::array<AskRow, Capacity> rows_{};
  std::size_t count_ = 0;
};

// How a further test compares the stored value with the value accepted earlier.
enum class Comparison : std::uint8_t { GreaterThan, EqualTo };

// A screen's own test, made after the zero and negative tests: the value is refused with Message
// when it stands in Refuses to the earlier value (e.g. VR greater than Vs).
struct FurtherTest {
  Comparison Refuses = Comparison::GreaterThan;
  std::string_view Message;
};

// Where a refusal's message and the retry prompt go when not on the field row and the row below.
struct RefusalRows {
  int MessageRow = 0;
  int RetryRow = 0;
};

// One asked value. All texts start at PanelColumn and are printed in the panel's colours; the
// field is painted in the field's colours and the typed text starts at FieldColumn + 1.
struct EntryField {
  int PanelColumn = 0;
  AskRowList AskRows;  // drawn in this order at every ask
  int FieldRow = 0;
  int FieldColumn = 0;
  int FieldWidth = 0;
  std::optional<std::string_view> ZeroMessage;  // none: 0 is accepted
  std::string_view NegativeMessage;             // its length also pads NumberTooLarge
  std::span<const FurtherTest> FurtherTests{};  // in the order they are made
  std::string_view RetryPrompt;
  std::optional<RefusalRows> Refusal{};

  constexpr int MessageRow() const { return Refusal ? Refusal->MessageRow : FieldRow; }
  constexpr int RetryRow() const { return Refusal ? Refusal->RetryRow : FieldRow + 1; }
};

// True when every ask row of the field is `width` characters, the width of its panel.
constexpr bool AskRowsSpan(const EntryField& field, std::size_t width) {
  return std::all_of(field.AskRows.begin(), field.AskRows.end(),
                     [width](const AskRow& row) { return row.Text.size() == width; });
}

// Whether a field's cycle ended with a value or with the user asking for the main menu.
enum class EntryResult : std::uint8_t { Accepted, MenuRequested };

struct EntryOutcome {
  EntryResult Result = EntryResult::Accepted;
  float Value = 0;  // the accepted value (also in the destination); 0 after MenuRequested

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

// The one-value cycle: the ask rows, the field read; an answer beginning with M (either case)
// ends it with MenuRequested; otherwise the converted single is stored in `destination` and
// tested in this order: beyond the single range (NumberTooLarge, even where 0 is accepted), 0
// (when the field has a zero message), below 0, the further tests against `earlier`. A refused
// value gets ShowRetryMessage and the field is asked again.
EntryOutcome AskValue(Console& console, const EntryField& field, float& destination,
                      float earlier = 0);

// The unit stage: the first character of the answer, lower-cased, decides: p picofarads,
// u microfarads, m MenuRequested; anything else (an empty answer included) gets the unit message
// and retry prompt, and the unit is asked again.
UnitOutcome AskCapacitanceUnit(Console& console, const CapacitanceUnitStage& stage);

// The capacitance value stage: AskValue for `field` (whose ask rows are the question again and a
// blank row below it) with the unit's word printed at (stage.QuestionRow, stage.UnitFieldColumn)
// after the ask rows, and the converted number multiplied by 10 to the unit's exponent in
// extended precision, the product rounded once to the single stored in farads. Only the value is
// asked again after a refusal.
EntryOutcome AskCapacitanceValue(Console& console, const EntryField& field, float& destination,
                                 const CapacitanceUnitStage& stage, CapacitanceUnit unit);

// The capacitance in its two stages: the unit, then the value in that unit. MenuRequested when
// either stage is left for the main menu.
EntryOutcome AskCapacitance(Console& console, const CapacitanceUnitStage& stage,
                            const EntryField& valueField, float& destination);

// One beep; the message at (messageRow, panelColumn); one answer read with the retry prompt at
// (retryRow, panelColumn), thrown away (an M there means nothing).
void ShowRetryMessage(Console& console, std::string_view message, int messageRow,
                      std::string_view retryPrompt, int retryRow, int panelColumn);

}  // namespace zentharo
