#pragma once

#include <string>
#include <vector>

#include "terminal/colours.h"

namespace zentharo {

// The notice shown while the terminal is smaller than the console: what size is needed and what
// size there is, and how to go on or leave. Pure.

// The notice's lines, each wrapped to fit `columns` (and no wider than a comfortable line), with
// an empty line between paragraphs.
std::vector<std::string> SizeNoticeLines(int rows, int columns);

// The bytes that paint the whole terminal in the console's blue with the notice centred on it in
// white, the cursor hidden. The terminal must have autowrap off.
std::string SizeNoticeBytes(int rows, int columns, ColourMode colours);

}  // namespace zentharo
