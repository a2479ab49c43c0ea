/*
 * Checks the list of pool preloads: which optional sections an occasion name and the genie flag
 * bring in, in what order the rows come, and that the table behind them is sound. The first two
 * tests look at the rows put together by For(), while the last walks the raw Sections() whatever
 * their condition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "run/PoolPreloadList.h"

namespace {
bool Has(const std::vector<PoolPreload>& rows, std::string_view path) {
    return std::any_of(rows.begin(), rows.end(), [&](const PoolPreload& r) { return r.path == path; });
}

// Position of the first row with this path, or −1 when there is none.
int Index(const std::vector<PoolPreload>& rows, std::string_view path) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].path == path) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST(PoolPreloadList, OccasionAndGenieSectionsJoinOnlyWhenInForce) {
    struct Case {
        const char* occasion;
        bool genie;
        bool easter, halloween, holiday, genieParts;
    };
    // Occasion and genie are independent inputs: the halloween row turns both on and expects both
    // sets of rows. A name without a section, such as "birthday", adds nothing and is no error.
    const Case cases[] = {
        {"", false, false, false, false, false},
        {"easter", false, true, false, false, false},
        {"halloween", true, false, true, false, true},
        {"holiday", false, false, false, true, false},
        {"birthday", false, false, false, false, false},
        {"jellygenie", false, false, false, false, false},  // a glitch name is no occasion
    };
    for (const Case& c : cases) {
        const auto rows = PoolPreloadList::For(c.occasion, c.genie);
        EXPECT_EQ(Has(rows, "enemies/NyanEaster"), c.easter) << c.occasion;
        EXPECT_EQ(Has(rows, "enemies/02_particles/NyanPartEasterHat"), c.easter) << c.occasion;
        EXPECT_EQ(Has(rows, "enemies/NyanHalloween"), c.halloween) << c.occasion;
        EXPECT_EQ(Has(rows, "enemies/NyanHoliday"), c.holiday) << c.occasion;
        EXPECT_EQ(Has(rows, "enemies/02_particles/GenieHand"), c.genieParts) << c.occasion;
        // A row outside the optional sections, expected for every case, so an unknown occasion
        // still yields the common list.
        EXPECT_TRUE(Has(rows, "MainCharEffects/SpeedLineFX")) << c.occasion;
    }
}

TEST(PoolPreloadList, VariantsSitInTheirPlaceOfTheOrder) {
    // Both conditions are on, so a seasonal and a genie row can be placed against common rows in
    // one list.
    const auto rows = PoolPreloadList::For("holiday", true);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::string(rows.front().path), "enemies/01_base/basic1");
    EXPECT_EQ(rows.front().count, 40);
    EXPECT_EQ(std::string(rows.back().path), "MainCharEffects/SpeedLineFX");
    EXPECT_EQ(rows.back().count, 50);
    const int honey = Index(rows, "enemies/HoneyPot");
    const int nyan = Index(rows, "enemies/NyanHoliday");
    const int barrel = Index(rows, "enemies/02_particles/BarrelPart");
    const int genie = Index(rows, "enemies/02_particles/GeniePart");
    const int single = Index(rows, "enemies/02_particles/BarrelSinglePart");
    // Common and optional rows alternate here: HoneyPot, the holiday row, BarrelPart, the genie
    // row, BarrelSinglePart. Optional rows added at the end of the list would break this order.
    EXPECT_LT(honey, nyan);
    EXPECT_LT(nyan, barrel);
    EXPECT_LT(barrel, genie);
    EXPECT_LT(genie, single);
}

TEST(PoolPreloadList, EveryPathIsNamedOnceAndCountsArePositive) {
    std::vector<std::string> seen;
    for (const PoolPreloadSection& section : PoolPreloadList::Sections()) {
        for (const PoolPreload& row : section.rows) {
            EXPECT_GT(row.count, 0) << row.path;
            seen.emplace_back(row.path);
        }
    }
    // Sorting puts equal paths side by side, which adjacent_find relies on.
    std::sort(seen.begin(), seen.end());
    // Two occasions share the plain Nyan gummy part; nothing else repeats.
    const auto repeated = std::adjacent_find(seen.begin(), seen.end());
    // Must stop the test on failure, since the next lines read through the iterator and step past
    // it.
    ASSERT_NE(repeated, seen.end());
    EXPECT_EQ(*repeated, "enemies/02_particles/NyanPartGummy");
    // The iterator marks the first of the equal pair, so + 2 starts the second search behind both.
    EXPECT_EQ(std::adjacent_find(repeated + 2, seen.end()), seen.end());
}
