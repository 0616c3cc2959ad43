#pragma once

#include <optional>
#include <string>

#include "terminal/frame.h"

namespace zentharo::pixels {

// The last screen that zentharo-screens printed in `text` (its heading with the cursor, the 25 rows
// of text, the colour map and its legend) as the frame it was printed from; nullopt with `error`
// set when the text holds no whole screen.
std::optional<Frame> ReadRunnerScreen(const std::string& text, std::string& error);

}  // namespace zentharo::pixels
