/*
 * Drives CandyBar through UpdateGauge and checks what it leaves behind: the two texts, the clipped
 * gauge, the current level and dust, the saved progress and the events it announces. MakeBar
 * builds the small object tree the bar works on, an instant update sets a starting state where a
 * test wants one, and an animated update then needs Settle before its result can be read. The
 * events map counts two PuppetMaster calls by name, so a test can tell how often a level-up or a
 * finish was announced.
 */
#include "hud/CandyBar.h"

#include <gtest/gtest.h>

#include <string>

#include "data/ShopStats.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hud/HudFixture.h"
#include "hud/UIQMPopup.h"
#include "shop/NewGamePlusShop.h"
#include "ui/UI.h"
#include "ui/UIControl.h"

namespace {

class CandyBarTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        progress().candiesTotal = 5;  // past the very first candies
        // Must follow HudFixture::SetUp, which clears every registered template.
        Templates::Register("candyForBar", [] {
            GameObject* candy = GameObject::Create("candyForBar");
            candy->AddComponent<CandyForBar>();
            return candy;
        });
        // The callbacks write to this fixture, so the listeners are kept in listens and cleared in
        // TearDown before the fixture goes away.
        for (const char* name : {"newLevel", "finishUpdateDustGauge"}) {
            listens.push_back(PuppetMaster::caller().Listen(name, [this, name] { ++events[name]; }));
        }
    }
    void TearDown() override {
        for (Listener& l : listens) l->Clear();
        // A static flag that outlives the test. One test turns it off, and later tests would start
        // without control if it stayed so.
        UIControl::canControl = true;
        HudFixture::TearDown();
    }
    CandyBar* MakeBar(bool timeAttack = false) {
        GameObject* root = GameObject::Create("CandyBarInShop");
        // The root stays inactive until its children and isTimeAttack are in place, so whatever
        // the bar does on activation finds the finished tree.
        root->SetActive(false);
        GameObject* gaugeObject = Child(root, "gauge");
        gaugeObject->AddComponent<ClippedSprite>()->SetColor({0.2f, 0.4f, 0.6f, 1});
        dust = Child(Child(gaugeObject, "CenterMe"), "dustLeft")->AddComponent<TextMesh>();
        count = Child(Child(root, "CenterMe2"), "numCandies")->AddComponent<TextMesh>();
        auto* bar = root->AddComponent<CandyBar>();
        bar->isTimeAttack = timeAttack;
        root->SetActive(true);
        return bar;
    }
    // Enough frames for every fill, level-up and candy flight to end.
    static void Settle(int frames = 400) { Frame(frames); }
    // The gauge is filled by moving its right clip edge, so this reads as a share from 0 to 1.
    float Fill(CandyBar* bar) const { return bar->gauge->clipTopRight().x; }

    std::vector<Listener> listens;
    std::map<std::string, int> events;
    TextMesh* dust = nullptr;
    TextMesh* count = nullptr;
};

TEST_F(CandyBarTest, InstantUpdateShowsTheFinalValuesWithoutALevelUp) {
    CandyBar* bar = MakeBar();
    bar->UpdateGauge(3, 1, 120, true);
    EXPECT_EQ(count->text(), "5");                           // 2 x 3 - 1
    // 120 of 240 is half the gauge, so the expected clip is 0.5.
    EXPECT_FLOAT_EQ(Fill(bar), 120.0f * 1000 / 240 / 1000);  // need of level 3 is 240
    EXPECT_EQ(dust->text(), "120 time travel exp bar desc");
    Settle(30);
    EXPECT_EQ(events["newLevel"], 0);
}

TEST_F(CandyBarTest, DustFillingTwoLevelsPlaysTwoLevelUpsThenFillsToTheTarget) {
    CandyBar* bar = MakeBar();
    bar->UpdateGauge(0, 0, 0, true);
    // From level 0 to level 2 the gauge has to fill twice before it stops at 30. Each level passed
    // announces newLevel, but the finish is announced once for the whole run.
    bar->UpdateGauge(2, 0, 30, false);
    Settle();
    EXPECT_EQ(events["newLevel"], 2);
    EXPECT_EQ(events["finishUpdateDustGauge"], 1);
    EXPECT_EQ(bar->currentLevel, 2);
    EXPECT_EQ(bar->currentDust, 30);
    // 2 x 2 - 0, by the same sum as in the instant test.
    EXPECT_EQ(count->text(), "4");
    EXPECT_FALSE(bar->busy);
    // The gauge must end with the tint MakeBar gave it.
    EXPECT_EQ(bar->gauge->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(CandyBarTest, TargetGivenDuringALevelUpIsTakenUpWhenItEnds) {
    CandyBar* bar = MakeBar();
    bar->UpdateGauge(0, 0, 0, true);
    bar->UpdateGauge(1, 0, 10, false);
    Frame(25);  // the fill has reached the need: levelling up
    // Asserted because the next call tests nothing unless the bar is still busy.
    ASSERT_TRUE(bar->busy);
    // Same level, more dust: the new target replaces the 10 without a second level-up.
    bar->UpdateGauge(1, 0, 60, false);
    Settle();
    EXPECT_EQ(bar->currentLevel, 1);
    EXPECT_EQ(bar->currentDust, 60);
    EXPECT_EQ(events["newLevel"], 1);
}

TEST_F(CandyBarTest, FirstCandiesWaitForThePopupAndLeaveOtherPopupListenersAlone) {
    // Overrides the 5 from SetUp, so the level gained here brings the first candies.
    progress().candiesTotal = 0;
    int othersHeard = 0;
    // Stands for any other part waiting on the same event. Hearing both calls shows that the bar
    // ends its own wait without clearing this one.
    Listener other = PuppetMaster::caller().Listen("finishedPopup", [&] { ++othersHeard; });
    CandyBar* bar = MakeBar();
    bar->UpdateGauge(0, 0, 0, true);
    bar->UpdateGauge(1, 0, 20, false);
    Settle();
    EXPECT_EQ(bar->currentLevel, 1);
    EXPECT_EQ(events["finishUpdateDustGauge"], 0);  // held until the popup closes
    PuppetMaster::caller().Call("finishedPopup");
    Settle(60);
    EXPECT_EQ(events["finishUpdateDustGauge"], 1);
    EXPECT_EQ(bar->currentDust, 20);
    PuppetMaster::caller().Call("finishedPopup");
    EXPECT_EQ(othersHeard, 2);
    // The callback holds a reference to a local, so it must be gone before the test returns.
    other->Clear();
}

TEST_F(CandyBarTest, FinishingTheGaugeLeavesUIControlToWhoeverTookIt) {
    progress().candiesTotal = 3;
    progress().overclockLevel = -1;
    progress().startingCashLevel = 2;
    CandyBar* bar = MakeBar();
    // Taken away before the update. A bar that handed control back on finishing would turn it on
    // again and fail the check below.
    UIControl::canControl = false;
    bar->UpdateGauge(0, 0, 10, false);
    Settle(30);
    EXPECT_EQ(events["finishUpdateDustGauge"], 1);
    EXPECT_FALSE(UIControl::canControl);
    EXPECT_EQ(NewGamePlusShop::numFreeCandies, 4);  // 2 x 3 - 2
}

TEST_F(CandyBarTest, TimeAttackLevelsUnlockTheGummyBoostAndTheSixthOpponentsOnce) {
    GameObject* popupObject = GameObject::Create("pop_forDebrief");
    popupObject->DontDestroyOnLoad();
    auto* popup = popupObject->AddComponent<UIQMPopup>();
    popup->cardText = Child(popupObject, "card")->AddComponent<TextMesh>();
    // The bar is never handed this popup. It reaches it through UI, so the popup is registered
    // before the bar is made.
    UI::AddItem(popup);

    progress().timeAttackTotalLevel = 3;
    // 100 points above the need of level 3: one level is gained and the 100 carry over to level 4.
    progress().timeAttackTotalPoints = ShopStats::PointsNeededTimeAttack(3) + 100;
    CandyBar* bar = MakeBar(true);
    bar->UpdateGauge(3, 0, 0, true);
    bar->UpdateGauge(3, 0, progress().timeAttackTotalPoints, false);
    Settle();
    EXPECT_EQ(progress().timeAttackTotalLevel, 4);
    EXPECT_EQ(progress().timeAttackTotalPoints, 100);
    EXPECT_TRUE(progress().gummyBoostAvailable);
    EXPECT_FALSE(progress().opponents6Available);
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(popup->cardText->text(), "qm gummyboost title");
    EXPECT_EQ(dust->text(), "timeattacklvl4");

    // Hidden before the second half, where the card text has to change to the opponents' title.
    popup->Hide(true);
    progress().gummyBoostAvailable = true;
    progress().timeAttackTotalLevel = 5;
    // The saved points equal the need of level 5 exactly, which is enough to reach level 6.
    progress().timeAttackTotalPoints = ShopStats::PointsNeededTimeAttack(5);
    bar->UpdateGauge(bar->currentLevel, 0, progress().timeAttackTotalPoints + 1, false);
    Settle();
    EXPECT_EQ(progress().timeAttackTotalLevel, 6);
    EXPECT_TRUE(progress().opponents6Available);
    EXPECT_EQ(popup->cardText->text(), "op fly title");
}

TEST_F(CandyBarTest, CardColourFollowsThePictureName) {
    // ui_icon_large_qm_gummy holds both qm and gummy and must come out pink, while
    // ui_icon_large_qm_luck is blue, so gummy has to win over qm.
    const struct {
        const char* image;
        const char* word;
    } cases[] = {{"ui_icon_large_gummy_barrels", "pink"}, {"ui_icon_large_qm_luck", "blue"},
                 {"ui_icon_large_consumables", "green"},  {"ui_fx_icon_stopwatch_big", "purple"},
                 {"ui_icon_large_newopponent", "orange"}, {"ui_icon_large_premium_piniatapack1", "orange"},
                 {"ui_icon_large_qm_gummy", "pink"},      {"ui_icon_large_chest", "turquoise"}};
    for (const auto& c : cases) EXPECT_EQ(UIQMPopup::CardColorOf(c.image).second, c.word) << c.image;
}

}  // namespace
