/*
 * Hooks a scripted terminal's reads to save the screen and bell count at each answer's first key.
 */
#include "support/answer_starts.h"

namespace zentharo::testing {

void RecordPrompts(ScriptedTerminal& terminal, Prompts& prompts) {
  // `starts` lives in the closure, so each call starts afresh.
  terminal.BeforeRead = [&terminal, &prompts, starts = AnswerStarts{}](const Frame& shown,
                                                                       const Key& next) mutable {
    if (!starts.Next(next)) return;
    prompts.Shown.push_back(shown);
    prompts.BellsBefore.push_back(terminal.Bells());
  };
}

}  // namespace zentharo::testing
