#pragma once

#include <string>
#include <string_view>

#include "terminal/frame.h"

namespace zentharo {

// A picture of the 80x25 console as SVG: every cell in the PC palette, the line and block
// characters drawn as lines and rectangles (so boxes join whatever the font), the other characters
// as text, and the cursor where the user would see it. The same frame always gives the same bytes.
std::string ScreenSvg(const Frame& frame, std::string_view title);

}  // namespace zentharo
