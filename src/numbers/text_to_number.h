#pragma once

#include <string_view>

namespace zentharo {

// The numeric value of a typed answer: the leading number of the text, 0 when there is none.
// Never fails: whatever cannot continue the number ends it.
double TextToNumber(std::string_view text);

}  // namespace zentharo
