#pragma once

#include <cstdint>

// Counts the heap allocations of the test program it is linked into (HeapProbe.cpp of that test
// folder replaces the global operator new), so a test can hold a path of steady play to none.
namespace HeapProbe {
uint64_t Count();
// The calling thread's allocations alone: a frame's, while a writer thread allocates beside it.
uint64_t ThreadCount();
}  // namespace HeapProbe
