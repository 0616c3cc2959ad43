/*
 * Plays scripted keys through a forward-only cursor, burst_ and position_, and keeps the last
 * frame and running counts for inspection.
 */
#include "terminal/scripted_terminal.h"

namespace zentharo {

void ScriptedTerminal::Type(const Burst& keys) {
  bursts_.back().insert(bursts_.back().end(), keys.begin(), keys.end());
}

void ScriptedTerminal::StartBurst() {
  bursts_.emplace_back();
}

void ScriptedTerminal::Present(const Frame& frame) {
  shown_ = frame;
  ++presentations_;
}

bool ScriptedTerminal::ScriptFinished() const {
  for (std::size_t b = burst_; b < bursts_.size(); ++b) {
    // Bursts after the current one are unread, so they count from 0; empty ones leave the script
    // finished.
    if ((b == burst_ ? position_ : 0) < bursts_[b].size()) return false;
  }
  return true;
}

Key ScriptedTerminal::ReadKey() {
  while (burst_ < bursts_.size() && position_ >= bursts_[burst_].size()) {
    ++burst_;
    position_ = 0;
  }
  const Key next =
      burst_ < bursts_.size() ? bursts_[burst_][position_] : Key{KeyKind::EndOfInput, 0};
  // Runs before the counters move, so KeysRead() does not yet include `next`.
  if (BeforeRead) BeforeRead(shown_, next);
  if (next.Kind != KeyKind::EndOfInput) {
    ++position_;
    ++keysRead_;
  }
  return next;
}

void ScriptedTerminal::DiscardTypeAhead() {
  // Later bursts stay readable.
  if (burst_ < bursts_.size()) position_ = bursts_[burst_].size();
}

}  // namespace zentharo
