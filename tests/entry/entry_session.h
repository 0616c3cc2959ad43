#pragma once

#include <string_view>
#include <vector>

#include "console/console.h"
#include "key_script.h"
#include "support/answer_starts.h"
#include "terminal/frame.h"
#include "terminal/scripted_terminal.h"

namespace zentharo::testing {

// A console on scripted keys that remembers the screen as it stood when each answer began.
struct EntrySession {
  explicit EntrySession(std::string_view typed) : terminal({TypedKeys(typed)}), console(terminal) {
    RecordPrompts(terminal, recorded);
  }
  ScriptedTerminal terminal;
  Console console;
  Prompts recorded;
  std::vector<Frame>& prompts = recorded.Shown;
  std::vector<long>& bellsBefore = recorded.BellsBefore;
};

}  // namespace zentharo::testing
