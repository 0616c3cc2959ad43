#pragma once

// The program's operator new, replaced so that a test can count allocations: how many have been
// made since the program started.
namespace zentharo::testing {
long AllocationsSoFar();
}  // namespace zentharo::testing
