#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrontEndFixture.h"
#include "engine/GameObject.h"
#include "services/FBManager.h"
#include "services/FacebookEntry.h"

namespace {
class LeaderboardButtonsTest : public FrontEndFixture {};
}  // namespace

// The time-attack leaderboard's scroll buttons take a touch only where there is more to show:
// up once the first row is past the top friend, down while friends lie below the last row.
TEST_F(LeaderboardButtonsTest, EachScrollButtonIsAvailableOnlyWhereThereIsMoreToShow) {
    GS::FBManager* manager = GS::FBManager::instance.Get();
    if (manager == nullptr) {
        manager = GameObject::Create("FBManager")->AddComponent<GS::FBManager>();
        Frame();  // the manager is found from its first frame on
    }
    ASSERT_EQ(GS::FBManager::instance.Get(), manager);
    manager->facebookEntries.clear();
    for (int i = 0; i < 25; ++i)
        manager->facebookEntries.push_back(
            std::make_shared<FacebookEntry>("friend" + std::to_string(i), std::to_string(i * 10), "id"));
    ASSERT_NE(UI::GetPage("sc_timeAttackDebrief"), nullptr);
    UIButton* up = UI::GetButton("btUpLeaderboard", false);
    UIButton* down = UI::GetButton("btDownLeaderboard", false);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    struct Case {
        int index;
        bool up;
        bool down;
    };
    for (const Case c : {Case{0, false, true}, Case{5, true, true}, Case{15, true, false}}) {
        SCOPED_TRACE(c.index);
        LeaderboardEntry::ShowWithFirstIndex(c.index);
        LeaderboardEntry::CanScrollUp();
        LeaderboardEntry::CanScrollDown();
        EXPECT_EQ(up->available(), c.up);
        EXPECT_EQ(down->available(), c.down);
    }
    manager->facebookEntries.clear();
    LeaderboardEntry::ShowWithFirstIndex(0);
}
