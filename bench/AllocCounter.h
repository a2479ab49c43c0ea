#pragma once

#include <cstdint>

// Counts heap allocations made by this program (global operator new is replaced in
// AllocCounter.cpp), so a benchmark can report allocations per iteration of a steady loop.
namespace AllocCounter {
uint64_t Count();
}  // namespace AllocCounter
