/*
 * Asks for values on the calculator screens and repeats each question until the answer is accepted
 * or asks for the menu. AskValue and AskCapacitanceValue share RunCycle, which draws the rows,
 * reads the field, converts and stores the answer, and has RefusalOf test it. AskCapacitance runs
 * the unit stage first and passes its unit on to the value stage. ReadField leaves the field's
 * colours in force, so its callers set the panel's colours again before printing.
 */
#include "entry/entry_field.h"

#include <cmath>
#include <limits>
#include <string>

#include "numbers/decimal_scale.h"
#include "numbers/extended.h"
#include "numbers/number_format.h"
#include "console/text_functions.h"
#include "numbers/text_to_number.h"

namespace zentharo {

namespace {

// Paints a blue input field and reads one answer typed into it.
std::string ReadField(Console& console, int row, int column, int width) {
  console.SetColour(palette::Field);
  console.PrintLineAt(row, column, RepeatChar(width, ' '));
  console.MoveCursor(row, column + 1);
  return console.ReadAnswer("");
}

// An answer whose first character is M or m asks for the main menu; an empty one never does.
bool AsksForMenu(std::string_view answer) {
  return !answer.empty() && UpperCase(answer.substr(0, 1)) == "M";
}

// The padded refusal of a number beyond the single range: as long as the field's negative
// message, so it covers the same part of the message row.
std::string TooLargeMessage(const EntryField& field) {
  std::string message(NumberTooLarge);
  // Only lengthens: the 18 characters of NumberTooLarge get 12 blanks beside a 30-character
  // negative message, and a shorter one cuts nothing.
  if (message.size() < field.NegativeMessage.size())
    message.resize(field.NegativeMessage.size(), ' ');
  return message;
}

// The message of the first test that refuses the stored value, or nullopt when it is accepted.
bool Refuses(const FurtherTest& test, float stored, float earlier) {
  switch (test.Refuses) {
    case Comparison::GreaterThan:
      return stored > earlier;
    case Comparison::EqualTo:
      return stored == earlier;
  }
  return false;
}

std::optional<std::string> RefusalOf(const EntryField& field, float stored, float earlier) {
  // Tested first, because positive infinity would pass the zero and negative tests, and negative
  // infinity would be reported as merely negative.
  if (!std::isfinite(stored)) return TooLargeMessage(field);
  if (field.ZeroMessage && stored == 0) return std::string(*field.ZeroMessage);
  // Without a zero message 0 gets past this test too, and goes on to the further tests.
  if (stored < 0) return std::string(field.NegativeMessage);
  for (const FurtherTest& test : field.FurtherTests) {
    if (Refuses(test, stored, earlier)) return std::string(test.Message);
  }
  return std::nullopt;
}

// The unit word of the capacitance value stage and where it goes.
struct UnitWordPlace {
  int Row = 0;
  int Column = 0;
  CapacitanceUnit Unit = CapacitanceUnit::Picofarads;
};

float ConvertAndStore(std::string_view answer, const std::optional<UnitWordPlace>& scaled) {
  const double converted = TextToNumber(answer);
  if (!scaled) return StoreSingle(converted);
  // The scale is applied before the value is narrowed, so a scaled answer is not rounded to a
  // single twice: 47 picofarads is stored as 47 times ten to the -12.
  const Extended scale = PowerOfTen(ScaleExponent(scaled->Unit));
  return StoreExtendedSingle(Extended(converted) * scale);
}

EntryOutcome RunCycle(Console& console, const EntryField& field, float& destination, float earlier,
                      const std::optional<UnitWordPlace>& scaled) {
  for (;;) {
    console.SetColour(palette::Panel);
    for (const AskRow& row : field.AskRows)
      console.PrintLineAt(row.Row, field.PanelColumn, row.Text);
    // Printed after the ask rows, since the question drawn among them would wipe the word out.
    if (scaled) console.PrintLineAt(scaled->Row, scaled->Column, UnitWord(scaled->Unit));

    const std::string answer =
        ReadField(console, field.FieldRow, field.FieldColumn, field.FieldWidth);
    console.SetColour(palette::Panel);
    // Checked before the conversion, so a menu request does not itself write to the destination.
    if (AsksForMenu(answer)) return EntryOutcome{EntryResult::MenuRequested, 0};

    // Stored before it is tested: after a refusal the destination holds the refused value until
    // the next answer replaces it, and keeps it if that answer asks for the menu. Callers should
    // rely on it only after Accepted.
    destination = ConvertAndStore(answer, scaled);
    const std::optional<std::string> refusal = RefusalOf(field, destination, earlier);
    if (!refusal) return EntryOutcome{EntryResult::Accepted, destination};
    // The next pass draws the ask rows again, which clears the message and the prompt from the
    // rows they cover.
    ShowRetryMessage(console, *refusal, field.MessageRow(), field.RetryPrompt, field.RetryRow(),
                     field.PanelColumn);
  }
}

}  // namespace

int ScaleExponent(CapacitanceUnit unit) {
  return unit == CapacitanceUnit::Picofarads ? -12 : -6;
}

std::string_view UnitWord(CapacitanceUnit unit) {
  return unit == CapacitanceUnit::Picofarads ? "picofarads" : "microfarads";
}

EntryOutcome AskValue(Console& console, const EntryField& field, float& destination,
                      float earlier) {
  return RunCycle(console, field, destination, earlier, std::nullopt);
}

UnitOutcome AskCapacitanceUnit(Console& console, const CapacitanceUnitStage& stage) {
  for (;;) {
    console.SetColour(palette::Panel);
    console.PrintLineAt(stage.QuestionRow, stage.PanelColumn, stage.Question);
    console.PrintLineAt(stage.QuestionRow + 1, stage.PanelColumn, stage.Selection);

    const std::string answer =
        ReadField(console, stage.QuestionRow, stage.UnitFieldColumn, UnitFieldWidth);
    console.SetColour(palette::Panel);
    // An empty answer gives an empty text here, which matches no letter and so leads to the retry
    // message.
    const std::string first = LowerCase(LeftChars(answer, 1));
    if (first == "p") return UnitOutcome{EntryResult::Accepted, CapacitanceUnit::Picofarads};
    if (first == "u") return UnitOutcome{EntryResult::Accepted, CapacitanceUnit::Microfarads};
    // The unit returned here carries no choice; callers must look at the result first.
    if (first == "m") return UnitOutcome{EntryResult::MenuRequested, CapacitanceUnit::Picofarads};

    // The message covers the question and the prompt covers the selection line; the next pass
    // prints both again.
    ShowRetryMessage(console, stage.UnitMessage, stage.QuestionRow, stage.UnitRetryPrompt,
                     stage.QuestionRow + 1, stage.PanelColumn);
  }
}

EntryOutcome AskCapacitanceValue(Console& console, const EntryField& field, float& destination,
                                 const CapacitanceUnitStage& stage, CapacitanceUnit unit) {
  // The earlier value is fixed at 0, so any further tests of a capacitance field compare with 0.
  return RunCycle(console, field, destination, 0,
                  UnitWordPlace{stage.QuestionRow, stage.UnitFieldColumn, unit});
}

EntryOutcome AskCapacitance(Console& console, const CapacitanceUnitStage& stage,
                            const EntryField& valueField, float& destination) {
  const UnitOutcome unit = AskCapacitanceUnit(console, stage);
  // Leaving at the unit stage skips the value stage, so the destination is untouched.
  if (unit.MenuRequested()) return EntryOutcome{EntryResult::MenuRequested, 0};
  return AskCapacitanceValue(console, valueField, destination, stage, unit.Unit);
}

void ShowRetryMessage(Console& console, std::string_view message, int messageRow,
                      std::string_view retryPrompt, int retryRow, int panelColumn) {
  console.Beep();
  console.PrintLineAt(messageRow, panelColumn, message);
  console.MoveCursor(retryRow, panelColumn);
  // Waiting for an answer keeps the message on the screen until the user has responded.
  console.ReadAnswer(retryPrompt);
}

}  // namespace zentharo
