#pragma once

#include <vector>

#include "terminal/frame.h"
#include "terminal/key.h"
#include "terminal/scripted_terminal.h"

namespace zentharo::testing {

// Tells, read by read, whether the program is starting to read an answer: its first read does, and
// so does every read after an ENTER or the break key (which starts the break path's wait).
class AnswerStarts {
 public:
  // Called with the key about to be read.
  bool Next(const Key& next) {
    const bool starts = starts_;
    starts_ = next.Kind == KeyKind::Enter || next.Kind == KeyKind::Break;
    return starts;
  }

 private:
  bool starts_ = true;
};

// The screen as shown each time an answer began to be read, and the bells heard before it.
struct Prompts {
  std::vector<Frame> Shown;
  std::vector<long> BellsBefore;
};

// Makes the terminal record into `prompts` (which must outlive the run) while the program runs.
void RecordPrompts(ScriptedTerminal& terminal, Prompts& prompts);

}  // namespace zentharo::testing
