// Compares FormatNumber with its plain reference over all 2^32 single bit patterns, on every
// core. Prints the counts and the first mismatches; exits 1 when any value differs.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "numbers/number_format.h"
#include "numbers/number_reference.h"

namespace {

// Needs 64 bits, as 2^32 is one more than 32 bits hold. It must stay a multiple of kChunk: 4096
// chunks end exactly at kPatterns, so Work needs no bound check inside a chunk.
constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
constexpr std::uint64_t kChunk = std::uint64_t{1} << 20;
constexpr int kMismatchesShown = 20;

struct Tally {
  std::atomic<std::uint64_t> Next{0};
  std::atomic<std::uint64_t> Finite{0};
  std::atomic<std::uint64_t> Infinite{0};
  std::atomic<std::uint64_t> NotANumber{0};
  std::atomic<std::uint64_t> Mismatches{0};
  std::mutex Printing;
};

void Work(Tally& tally) {
  for (;;) {
    // Claims a chunk that no other worker gets. A worker stops at its first claim at or past the
    // end, so Next finishes above kPatterns, which its 64 bits hold.
    const std::uint64_t begin = tally.Next.fetch_add(kChunk);
    if (begin >= kPatterns) return;
    // Counted locally and added once a chunk, so the workers don't contend for the shared atomics
    // at every pattern.
    std::uint64_t finite = 0;
    std::uint64_t infinite = 0;
    std::uint64_t notANumber = 0;
    std::uint64_t mismatches = 0;
    for (std::uint64_t bits = begin; bits < begin + kChunk; ++bits) {
      const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
      if (std::isnan(value)) {
        ++notANumber;
      } else if (std::isinf(value)) {
        ++infinite;
      } else {
        ++finite;
      }
      const std::string fast = zentharo::FormatNumber(value);
      const std::string slow = zentharo::reference::FormatNumber(value);
      if (fast != slow) {
        ++mismatches;
        const std::lock_guard<std::mutex> lock(tally.Printing);
        // The shared count holds finished chunks alone, so this chunk's own is added: with 15
        // there, it prints its first five.
        if (tally.Mismatches.load() + mismatches <= kMismatchesShown) {
          std::printf("mismatch 0x%08llx (%.9g): fast \"%s\", reference \"%s\"\n",
                      static_cast<unsigned long long>(bits), static_cast<double>(value),
                      fast.c_str(), slow.c_str());
        }
      }
    }
    tally.Finite += finite;
    tally.Infinite += infinite;
    tally.NotANumber += notANumber;
    tally.Mismatches += mismatches;
  }
}

}  // namespace

int main() {
  Tally tally;
  // hardware_concurrency may return 0 when the number is unknown.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  // std::thread copies its arguments, and a Tally, with its atomics and mutex, can't be copied.
  // The joins must come before the totals are read.
  for (unsigned i = 0; i < cores; ++i) workers.emplace_back(Work, std::ref(tally));
  for (std::thread& worker : workers) worker.join();

  const std::uint64_t total = tally.Finite + tally.Infinite + tally.NotANumber;
  std::printf("threads: %u\n", cores);
  std::printf("patterns compared: %llu (finite %llu, infinite %llu, NaN %llu)\n",
              static_cast<unsigned long long>(total),
              static_cast<unsigned long long>(tally.Finite.load()),
              static_cast<unsigned long long>(tally.Infinite.load()),
              static_cast<unsigned long long>(tally.NotANumber.load()));
  std::printf("mismatches: %llu\n", static_cast<unsigned long long>(tally.Mismatches.load()));
  // The total counts too: no mismatches proves nothing if some patterns were skipped.
  return tally.Mismatches == 0 && total == kPatterns ? 0 : 1;
}
