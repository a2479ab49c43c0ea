/*
 * Checks the plain data behind a cake: packing a buried asset into one integer, counting the dots
 * left in a section's mask, repairing and checking saved grids, and carrying them through the save
 * text. It all works on values alone, so these tests need no engine fixture and run no frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/Progress.h"
#include "entities/CakeGrid.h"
#include "framework/SaveText.h"

namespace {

TEST(CakeGridTest, AssetCodesPlaceXInTheTenThousandsAndClampEveryField) {
    struct Case {
        int kind;
        double x, y;
        int32_t code;
    };
    // The code is kind * 100000000 + x * 10000 + y with fractions dropped, so kind 0 at (1234.7,
    // 567.9) gives 1234 * 10000 + 567 = 12340567.
    const Case cases[] = {
        {0, 1234.7, 567.9, 12340567},    {1, 0, 99, 100000100},  // a y below 100 is kept as 100
        {2, -50, 5000, 200003800},                               // x never below 0, y never above 3800
        {1, 31350000.0, 200, 199990200},                         // a far rift's x stays in its four digits
        {2, 1e300, 1e300, 299993800},                            // no overflow, whatever the size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CakeGrid::EncodeAsset(c.kind, c.x, c.y), c.code) << c.x;
        const auto decoded = CakeGrid::DecodeAsset(c.code);
        ASSERT_TRUE(decoded.has_value()) << c.code;
        EXPECT_EQ(decoded->kind, c.kind);
    }
}

TEST(CakeGridTest, CodesNoPlacementMakesAreRefused) {
    // Among these, 300000100 would be kind 3, 12340050 has a y of 50, under the lowest 100, and
    // 12343801 has a y one above the highest 3800.
    for (int64_t code : {int64_t{-1}, int64_t{300000100}, int64_t{12340050}, int64_t{12343801},
                         int64_t{2147483647}, int64_t{-2147483647 - 1}}) {
        EXPECT_FALSE(CakeGrid::DecodeAsset(code).has_value()) << code;
    }
}

TEST(CakeGridTest, PercentCountsTheDotsLeft) {
    // -1 marks a section never touched and counts as whole, just like the full mask; clearing one
    // of the 56 bits leaves 55 / 56.
    EXPECT_FLOAT_EQ(CakeGrid::Percent(-1), 1);
    EXPECT_FLOAT_EQ(CakeGrid::Percent(CakeGrid::kWholeSection), 1);
    EXPECT_FLOAT_EQ(CakeGrid::Percent(0), 0);
    EXPECT_FLOAT_EQ(CakeGrid::Percent(CakeGrid::kWholeSection & ~int64_t{1 << 4}), 55.0f / 56.0f);
}

TEST(CakeGridTest, RepairKeepsTheRowsThatFitAndPadsWithUntouchedSections) {
    CakeGrid::Grid grid;
    grid.resize(3);
    grid[0].assign({5, 6});
    grid[1].assign({7, 8, 9, 10, 11});
    grid[2].assign({12});
    // Returns true because it changed the grid: the third row is dropped, and the first is padded
    // from two cells to four with -1.
    EXPECT_TRUE(CakeGrid::RepairGrid(grid, 2, 4));
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0], (Array<int64_t>{{5, 6, -1, -1}}));
    EXPECT_EQ(grid[1].size(), 5u);  // a longer row stays as it is
    EXPECT_EQ(CakeGrid::CheckSavedDoor(grid, {}, 2, 4), "");

    CakeGrid::Grid ragged;
    ragged.resize(2);
    ragged[0].assign({1, 2, 3});
    ragged[1].assign({1});  // only the first row is measured, so this one stays short
    EXPECT_FALSE(CakeGrid::RepairGrid(ragged, 2, 3));
    // The check measures every row, so it reports the short one that the repair passed over.
    EXPECT_EQ(CakeGrid::CheckSavedDoor(ragged, {}, 2, 3), "row 1 is too short");
}

TEST(CakeGridTest, SavedDoorCheckNamesTheFirstThingNoCakeMakes) {
    CakeGrid::Grid grid;
    grid.resize(1);
    grid[0].assign({-1, 0});
    EXPECT_EQ(CakeGrid::CheckSavedDoor(grid, {12340567}, 1, 2), "");
    // A section has 56 dots, in bits 0 to 55, so bit 60 can stand for none of them.
    grid[0][1] = int64_t{1} << 60;
    EXPECT_EQ(CakeGrid::CheckSavedDoor(grid, {}, 1, 2), "row 0 holds a mask no cake makes");
    // Put right again because the check names only the first problem, and the mask would hide the
    // asset code.
    grid[0][1] = 0;
    EXPECT_EQ(CakeGrid::CheckSavedDoor(grid, {400000000}, 1, 2), "asset code 400000000 names no asset");
    EXPECT_EQ(CakeGrid::CheckSavedDoor(grid, {}, 2, 2), "the grid has the wrong number of rows");
}

TEST(CakeGridTest, MasksAbove2To53SurviveTheSaveText) {
    Progress progress;
    // Doubles of this size are 8 apart, so a detour through one would turn this value into
    // 72057594037927928.
    const int64_t big = CakeGrid::kWholeSection & ~(int64_t{1} << 3);  // 72057594037927927
    // Door 0 stays empty on purpose: it must come back as an empty door and not shift door 1 down.
    progress.doors.resize(2);
    progress.doors[1].resize(1);
    progress.doors[1][0].assign({big, -1, 0, CakeGrid::kWholeSection});
    progress.doorAssets = {{}, {12340567, 200003800}};
    const std::string text = SaveText::Write(progress);
    Progress back;
    SaveText::Read(text, back);
    ASSERT_EQ(back.doors.size(), 2u);
    EXPECT_TRUE(back.doors[0].empty());
    ASSERT_EQ(back.doors[1].size(), 1u);
    EXPECT_EQ(back.doors[1][0], progress.doors[1][0]);
    EXPECT_EQ(back.doorAssets, progress.doorAssets);
}

}  // namespace
