#pragma once

#include <cstdint>

// Counts heap allocations made by this program (global operator new is replaced in
// AllocCounter.cpp), so a benchmark can report allocations per iteration of a steady loop.
namespace AllocCounter {
uint64_t Count();
// The calling thread's alone (a frame's, not the writer thread's beside it).
uint64_t ThreadCount();
}  // namespace AllocCounter
