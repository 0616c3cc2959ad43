#pragma once

#include <string>

namespace zentharo::testing {

// The UTF-8 bytes of a character, written apart from the renderer's own encoder.
std::string Utf8Of(char32_t character);

}  // namespace zentharo::testing
