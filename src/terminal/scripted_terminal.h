#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "terminal/terminal.h"

namespace zentharo {

// A terminal whose keys come from a script and whose screen is only remembered: the program runs
// on it unchanged, in tests and in the screen runner. A script is a list of bursts of keys; keys of
// one burst count as typed ahead together, so discarding type-ahead drops the rest of the burst.
class ScriptedTerminal : public Terminal {
 public:
  using Burst = std::vector<Key>;

  ScriptedTerminal() = default;
  explicit ScriptedTerminal(std::vector<Burst> bursts) : bursts_(std::move(bursts)) {}

  void Type(const Burst& keys);  // adds keys to the current (last) burst
  void StartBurst();             // later keys are typed after a pause

  void Present(const Frame& frame) override;
  void Bell() override { ++bells_; }
  Key ReadKey() override;
  void DiscardTypeAhead() override;
  void Pause(std::chrono::milliseconds duration) override { paused_ += duration; }

  // What the terminal was last shown.
  const Frame& Shown() const { return shown_; }
  long Bells() const { return bells_; }
  long Presentations() const { return presentations_; }
  long KeysRead() const { return keysRead_; }
  std::chrono::milliseconds Paused() const { return paused_; }
  bool ScriptFinished() const;

  // Called with the frame shown just before each key is read (the screen runner prints from it).
  std::function<void(const Frame&, const Key& next)> BeforeRead;

 private:
  std::vector<Burst> bursts_{Burst{}};
  std::size_t burst_ = 0;
  std::size_t position_ = 0;
  Frame shown_{};
  long bells_ = 0;
  long presentations_ = 0;
  long keysRead_ = 0;
  std::chrono::milliseconds paused_{0};
};

}  // namespace zentharo
