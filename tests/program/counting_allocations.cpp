// The replacement operator new and delete that count allocations. In a file of its own, compiled
// alone, so that no caller sees free() inlined after new (which GCC takes for a mismatch).
#include "program/counting_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> Allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

namespace zentharo::testing {

long AllocationsSoFar() {
  return Allocations.load(std::memory_order_relaxed);
}

}  // namespace zentharo::testing
