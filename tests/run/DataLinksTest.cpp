#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>

#include "data/GameLinks.h"

namespace {

using Entry = void (*)();
constexpr std::size_t kEntries = sizeof(GameLinks) / sizeof(Entry);
static_assert(sizeof(GameLinks) % sizeof(Entry) == 0, "the table holds nothing but function pointers");

std::array<Entry, kEntries> EntriesOf(const GameLinks& links) {
    std::array<Entry, kEntries> entries{};
    std::memcpy(entries.data(), &links, sizeof(GameLinks));
    return entries;
}

}  // namespace

// An entry still at its default would have the save, stats and missions answer that question
// as if no game were running, in this program and in every other one that links the game (the
// filling is linked into all of them, not left to whichever objects a program happens to use).
TEST(DataLinksTest, EveryEntryIsFilledBeforeAnyTestRuns) {
    const std::array<Entry, kEntries> filled = EntriesOf(gameLinks);
    const std::array<Entry, kEntries> defaults = EntriesOf(GameLinks{});
    for (std::size_t i = 0; i < kEntries; ++i) {
        EXPECT_NE(filled[i], defaults[i]) << "entry " << i << " of GameLinks is never filled";
    }
}
