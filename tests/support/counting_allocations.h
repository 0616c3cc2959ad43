#pragma once

// The program's operator new and delete, replaced by linking zentharo_counting_allocations, so
// that a test or a benchmark can count allocations: how many have been made since it started.
namespace zentharo::testing {
long AllocationsSoFar();
}  // namespace zentharo::testing
