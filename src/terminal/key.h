#pragma once

#include <cstdint>

namespace zentharo {

// A key as the line editor sees it, after the terminal's bytes have been decoded.
enum class KeyKind : std::uint8_t {
  Character,   // a printable character; Key::Code holds its code page 437 code (32 to 255)
  Unmappable,  // a typed character that code page 437 cannot show: beeps, enters nothing
  Enter,
  Backspace,
  Delete,
  Insert,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  CtrlLeft,
  CtrlRight,
  CtrlHome,
  CtrlEnd,
  Escape,
  Tab,
  Function,    // F1 to F12; Key::Code holds the number
  Control,     // any other Ctrl+letter byte; Key::Code holds the byte (1 to 26)
  Break,       // Ctrl+C or Ctrl+Break
  EndOfInput,  // the input has closed: no key will ever come
};

struct Key {
  KeyKind Kind = KeyKind::Character;
  std::uint8_t Code = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

}  // namespace zentharo
