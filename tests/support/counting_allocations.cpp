// The replacement operator new and delete, every form of them, that count allocations. A library
// of its own, so that no caller is compiled with them (GCC takes free() inlined after new for a
// mismatch).
#include "support/counting_allocations.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

std::atomic<long> Allocations{0};

void* Allocate(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// An aligned block is cut from a larger plain one, whose address is kept just before it, since
// not every C library has aligned_alloc (Windows' has not) and every one has malloc and free.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  void* const block = std::malloc(size + align + sizeof(void*));
  if (block == nullptr) throw std::bad_alloc();
  void* aligned = static_cast<unsigned char*>(block) + sizeof(void*);
  std::size_t room = size + align;
  std::align(align, size, aligned, room);  // moves it on by less than `align`
  static_cast<void**>(aligned)[-1] = block;
  return aligned;
}

void FreeAligned(void* p) {
  if (p != nullptr) std::free(static_cast<void**>(p)[-1]);
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateAligned(size, a);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t /*size*/) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t /*size*/) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t /*alignment*/) noexcept {
  FreeAligned(p);
}
void operator delete[](void* p, std::align_val_t /*alignment*/) noexcept {
  FreeAligned(p);
}
void operator delete(void* p, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
  FreeAligned(p);
}
void operator delete[](void* p, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
  FreeAligned(p);
}

namespace zentharo::testing {

long AllocationsSoFar() {
  return Allocations.load(std::memory_order_relaxed);
}

}  // namespace zentharo::testing
