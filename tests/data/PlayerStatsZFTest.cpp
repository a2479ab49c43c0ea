/*
 * Checks that setting the kill money sends the missions the difference from the old value, not the
 * new total.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"

namespace {

TEST(PlayerStatsZFTest, KillMoneyReportsItsChangeToTheMissions) {
    MissionMaster2::ResetAll();
    std::vector<float> increments;
    Listener listen = MissionMaster2::caller().Listen<float>(
        "moneyISUFFIX", Handler<void(float)>([&increments](float x) { increments.push_back(x); }));
    PlayerStatsZF stats;
    stats.setKillMoney(100);
    stats.setKillMoney(250);
    // Going from 250 down to 100 reports -150, so losses are passed on as well.
    stats.setKillMoney(100);
    EXPECT_EQ(stats.killMoney(), 100);
    EXPECT_EQ(increments, (std::vector<float>{100.0f, 150.0f, -150.0f}));
    MissionMaster2::ResetAll();
}

}  // namespace
