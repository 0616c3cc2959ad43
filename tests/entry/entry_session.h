#pragma once

#include <string_view>
#include <vector>

#include "console/console.h"
#include "terminal/frame.h"
#include "terminal/key.h"
#include "key_script.h"
#include "terminal/scripted_terminal.h"

namespace zentharo::testing {

// A console on scripted keys that remembers the screen as it stood when each answer began.
struct EntrySession {
  explicit EntrySession(std::string_view typed) : terminal({TypedKeys(typed)}), console(terminal) {
    terminal.BeforeRead = [this](const Frame& shown, const Key& next) {
      if (answerStarts) {
        prompts.push_back(shown);
        bellsBefore.push_back(terminal.Bells());
      }
      answerStarts = next.Kind == KeyCode::Enter;
    };
  }
  ScriptedTerminal terminal;
  Console console;
  std::vector<Frame> prompts;
  std::vector<long> bellsBefore;
  bool answerStarts = true;
};

}  // namespace zentharo::testing
