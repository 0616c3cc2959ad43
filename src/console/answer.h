#pragma once

#include <optional>
#include <string_view>

namespace zentharo {

// The answer held in a typed line, or nullopt when the line must be typed again ("Redo from
// start"). Leading blanks (spaces, tabs) are skipped; a double quote opens an answer that runs to
// the next double quote or the end of the line, as typed, and only blanks may follow it; otherwise
// the answer runs to the end of the line less its trailing spaces, and a comma refuses the line.
// The result views `line`.
std::optional<std::string_view> ExtractAnswer(std::string_view line);

}  // namespace zentharo
