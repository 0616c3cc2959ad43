// Heap allocations and time per keystroke while an answer is being read. Every global operator
// new is counted; the count taken from the first key of a line to the moment ENTER is asked for
// must stay 0 (the text, the echo bookkeeping and the screen are all fixed in size).

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "key_script.h"
#include "support/counting_allocations.h"

namespace {

using zentharo::Frame;
using zentharo::Key;
using zentharo::KeyKind;

std::vector<Key> LineKeys(std::string_view script) {
  std::string error;
  const auto parsed = zentharo::ParseKeyScript(script, error);
  std::vector<Key> keys;
  if (parsed) {
    for (const auto& burst : parsed->Bursts) keys.insert(keys.end(), burst.begin(), burst.end());
  }
  return keys;
}

// Serves the same line (its last key ENTER) again and again, and counts the allocations made
// while its keys were being handled.
class LoopTerminal : public zentharo::Terminal {
 public:
  explicit LoopTerminal(std::vector<Key> line) : line_(std::move(line)) {}

  void Present(const Frame& frame) override { shown_ = frame; }
  void Bell() override {}
  void DiscardTypeAhead() override {}
  void Pause(std::chrono::milliseconds /*duration*/) override {}
  Key ReadKey() override {
    if (next_ == 0) startCount_ = zentharo::testing::AllocationsSoFar();
    const Key key = line_[next_];
    if (key.Kind == KeyKind::Enter) {
      keyAllocations_ += zentharo::testing::AllocationsSoFar() - startCount_;
      keys_ += static_cast<long>(line_.size()) - 1;
      next_ = 0;
    } else {
      ++next_;
    }
    return key;
  }

  long KeyAllocations() const { return keyAllocations_; }
  long Keys() const { return keys_; }

 private:
  std::vector<Key> line_;
  std::size_t next_ = 0;
  long startCount_ = 0;
  long keyAllocations_ = 0;
  long keys_ = 0;
  Frame shown_{};
};

void ReadLines(benchmark::State& state, std::string_view script, int row, int column) {
  LoopTerminal terminal(LineKeys(script));
  zentharo::Console console(terminal);
  console.SetColour(15, 1);
  console.ClearScreen();
  for (auto _ : state) {
    console.MoveCursor(row, column);
    benchmark::DoNotOptimize(console.ReadAnswer(""));
  }
  state.counters["keys"] = static_cast<double>(terminal.Keys());
  state.counters["allocs_per_key"] =
      static_cast<double>(terminal.KeyAllocations()) / static_cast<double>(terminal.Keys());
  state.counters["time_per_key"] =
      benchmark::Counter(static_cast<double>(terminal.Keys()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (terminal.KeyAllocations() != 0) state.SkipWithError("a keystroke allocated");
}

// Plain typing of 60 characters, wrapping from row 24 (which scrolls).
void BM_Typing(benchmark::State& state) {
  ReadLines(state, std::string(60, '5') + "\r", 24, 40);
}

// A long wrapped line edited at its start, so every key rewrites the whole tail; words, cuts,
// tabs, beeps and the length limit.
void BM_Editing(benchmark::State& state) {
  const std::string script = std::string(250, 'a') + "<Tab><Up>b<Home><Ins>xy<Del><BS><CtrlRight>" +
                             "<End><CtrlLeft><CtrlEnd><Home>zz<Esc>12 34<Left><Left><Ins>9\r";
  ReadLines(state, script, 25, 70);
}

}  // namespace

BENCHMARK(BM_Typing);
BENCHMARK(BM_Editing);
BENCHMARK_MAIN();
