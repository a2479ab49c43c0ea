#pragma once

#include <iterator>
#include <utility>

// A stable sort that takes no memory: an insertion sort, for the short lists (a page's buttons,
// a layer's panels) sorted while the game plays. `std::stable_sort` asks for a buffer each time.
// Quadratic, so keep it to lists of tens.
template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto moving = std::move(*i);
        It at = i;
        for (; at != first && less(moving, *std::prev(at)); --at) *at = std::move(*std::prev(at));
        *at = std::move(moving);
    }
}
