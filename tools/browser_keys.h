#pragma once

#include <string>

#include "key_script.h"

namespace zentharo {

// The keys of a script as a browser test presses them, one a line: "key NAME" for a key by its
// name in the browser's key tables (Enter, ArrowLeft, Control+KeyB, F1, ...), "text C" for a
// character (in UTF-8), and "pause" where a burst of type-ahead ends.
std::string BrowserKeys(const KeyScript& script);

}  // namespace zentharo
