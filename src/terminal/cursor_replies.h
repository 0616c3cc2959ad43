#pragma once

#include <optional>
#include <string_view>

namespace zentharo {

// What a terminal answered of its cursor, checked before anything of it is sent back: only a
// colour in the "rgb:" form of one to four hexadecimal digits per component, and only a cursor
// style number of 0 to 6, so nothing else a reply (or a paste made to look like one) holds ever
// reaches the terminal.

// The colour of an OSC 12 reply's text (what follows "12;"), or nothing.
std::optional<std::string_view> AnsweredCursorColour(std::string_view reply);
// The cursor style of a DECRQSS reply's setting (what follows "1$r", as "2 q"), or nothing.
std::optional<int> AnsweredCursorStyle(std::string_view reply);

}  // namespace zentharo
