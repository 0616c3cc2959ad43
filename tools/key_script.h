#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key.h"

namespace zentharo {

// A key script: what a user types, written as text. Characters stand for themselves (code page 437
// bytes), a line end is ENTER, and keys without a character are written in angle brackets:
//   <Enter> <Esc> <Tab> <BS> <Del> <Ins> <Left> <Right> <Up> <Down> <Home> <End>
//   <CtrlLeft> <CtrlRight> <CtrlHome> <CtrlEnd> <F1> ... <F12> <Ctrl+A> ... <Ctrl+Z> <Break>
//   <lt> for "<" itself, <Pause> to end a burst of type-ahead (later keys are typed after a pause).
// A line whose first character is "#" is a comment and types nothing (<hash> types "#").
struct KeyScript {
  std::vector<std::vector<Key>> Bursts{{}};
};

// The script, or nullopt with `error` naming the first unknown <name>.
std::optional<KeyScript> ParseKeyScript(std::string_view text, std::string& error);

// The keys for plain typed text: each character itself, "\r" or "\n" as ENTER.
std::vector<Key> TypedKeys(std::string_view text);

}  // namespace zentharo
