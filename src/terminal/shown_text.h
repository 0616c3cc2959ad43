#pragma once

#include <string>
#include <string_view>

namespace zentharo {

// A text from outside the program (an argument, the terminal's type, a file name, a system's
// message) as it may be shown on a terminal: every character that is not printable text (a byte
// outside a well-formed UTF-8 sequence, a C0 or C1 control however encoded, DEL, a line or
// paragraph separator, a direction control, a noncharacter) becomes "?". Where the terminal is
// not known to read UTF-8 (`utf8` false), every byte beyond ASCII does: in an 8-bit character set
// the bytes of a UTF-8 sequence may themselves be C1 controls.
std::string ShownText(std::string_view text, bool utf8);

}  // namespace zentharo
