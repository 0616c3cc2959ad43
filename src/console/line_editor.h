#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "terminal/key.h"

namespace zentharo {

// What one key did to the line being typed.
enum class EditEvent : std::uint8_t {
  Nothing,     // the text, the position and the mode are as they were
  Moved,       // the editing position or the insert mode changed; the text did not
  Changed,     // the text changed from EditStep::ChangedFrom on (the position may have moved too)
  Finished,    // ENTER: the line is complete
  Break,       // Ctrl+C or Ctrl+Break
  InputEnded,  // no key will ever come again
};

struct EditStep {
  EditEvent Event = EditEvent::Nothing;
  // The first index whose character changed, was removed or was added (Changed only).
  int ChangedFrom = 0;
  // The key asks for the bell: a key without an effect, or characters dropped at the length limit.
  bool Beep = false;
};

// The line editor of a typed answer: the text (at most 255 characters of code page 437), the
// editing position within it (0 to the length) and insert mode. It knows nothing of the screen;
// the console echoes what each step reports. Holds its text in place, so editing never allocates.
class LineEditor {
 public:
  static constexpr int MaxLength = 255;
  static constexpr int TabWidth = 8;

  // An empty text, position 0, overwrite mode.
  void Start();
  EditStep Apply(Key key);

  std::string_view Text() const { return {text_.data(), static_cast<std::size_t>(length_)}; }
  int Length() const { return length_; }
  int Position() const { return position_; }
  bool InsertMode() const { return insert_; }

 private:
  // Enters one character at the position, by the insert mode; false when the text is full.
  bool Enter(std::uint8_t code, EditStep& step);
  void Erase(int from, int count, EditStep& step);
  void MoveTo(int position, EditStep& step);
  void EndInsert(EditStep& step);
  EditStep Typed(std::uint8_t code);
  EditStep TabKey();
  EditStep BackspaceKey();
  EditStep DeleteKey();
  EditStep RightKey();
  EditStep Moving(int position);
  EditStep CutFrom(int from);
  EditStep ToggleInsert();
  EditStep ControlKey(std::uint8_t code);
  int PreviousWordStart() const;
  int NextWordStart() const;

  std::array<char, MaxLength> text_{};
  int length_ = 0;
  int position_ = 0;
  bool insert_ = false;
};

}  // namespace zentharo
