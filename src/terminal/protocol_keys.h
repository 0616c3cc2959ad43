#pragma once

#include <optional>

namespace zentharo {

// The modifiers of xterm's modifier parameter (kitty's keyboard protocol uses the same): 1 plus a
// bit set of 1 Shift, 2 Alt, 4 Ctrl; a parameter of 1 or none is no modifier.
struct KeyModifiers {
  bool Shift = false;
  bool Alt = false;
  bool Ctrl = false;
};
constexpr KeyModifiers ModifiersOf(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return KeyModifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}
// The parameter of these modifiers, as a terminal writes it after a key's number.
constexpr int ModifierParameter(KeyModifiers held) {
  return 1 + (held.Shift ? 1 : 0) + (held.Alt ? 2 : 0) + (held.Ctrl ? 4 : 0);
}

// What a keyboard protocol's key report stands for, as the legacy bytes of the same key would:
// kitty's "CSI code ; modifiers u" and xterm's modifyOtherKeys "CSI 27 ; modifiers ; code ~",
// sent by a terminal left in those modes by an earlier program. The modifiers are xterm's (1 plus
// 1 Shift, 2 Alt, 4 Ctrl; others are ignored): Ctrl with a letter is its control byte, Shift
// gives the shifted text (as on a US keyboard), Alt is an Esc before the key.
struct ProtocolKey {
  bool Escape = false;     // Alt: an Esc before the key
  char32_t Character = 0;  // the key as a legacy terminal sends it: a control byte or a character
};

// The key, or nothing for one the console has no use for (kitty's codes of keys such as Caps
// Lock or a lone modifier, a code that is no character).
std::optional<ProtocolKey> ProtocolKeyOf(int code, int modifiers);

}  // namespace zentharo
