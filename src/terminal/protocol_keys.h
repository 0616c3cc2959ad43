#pragma once

#include <optional>

namespace zentharo {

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
