/*
 * Compares the in-place sort with std::stable_sort over several sizes and key ranges, then counts
 * heap allocations during a sort. An entry's second value is its starting place, which the
 * comparison ignores, so full equality with the library's result also proves that equal keys kept
 * their order.
 */
#include "engine/StableSortInPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "HeapProbe.h"
#include "engine/Random.h"

namespace {
using Entry = std::pair<int, int>;  // a key, and the place the entry came in
bool KeyLess(const Entry& a, const Entry& b) {
    return a.first < b.first;
}

TEST(StableSortInPlaceTest, OrdersAsTheLibrarysStableSortDoes) {
    Random::InitState(11);
    for (int size : {0, 1, 2, 3, 7, 40}) {
        for (int keys : {1, 3, 100}) {
            std::vector<Entry> entries;
            for (int i = 0; i < size; ++i) entries.emplace_back(Random::Range(0, keys), i);
            std::vector<Entry> expected = entries;
            std::stable_sort(expected.begin(), expected.end(), KeyLess);
            StableSortInPlace(entries.begin(), entries.end(), KeyLess);
            EXPECT_EQ(entries, expected) << size << " entries, " << keys << " keys";
        }
    }
}

TEST(StableSortInPlaceTest, TakesNoMemory) {
    std::vector<Entry> entries;
    // The keys run 0, 2, 4, 1, 3 and repeat, which gives many ties out of order.
    for (int i = 0; i < 30; ++i) entries.emplace_back((i * 7) % 5, i);
    // Counted from here because filling the vector allocates too.
    const uint64_t before = HeapProbe::Count();
    StableSortInPlace(entries.begin(), entries.end(), KeyLess);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), KeyLess));
}
}  // namespace
