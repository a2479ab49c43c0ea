#include <gtest/gtest.h>

#include <string>

#include "engine/TemplateFiles.h"

#include <algorithm>
#include <string>

#include "ShopScreenFixture.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "ui/UIControl.h"

namespace {
// A key that lands on the chest a few ticks after it appears, the way the real key's flight ends.
class FPIChestKeysTest : public ShopScreenFixture {
  protected:
    // The factory both counts the flight and books its landing, so creating the key is all that
    // starts the clock. The landing looks the controller up again when it fires and does nothing
    // if it has gone by then.
    void SetUp() override {
        ShopScreenFixture::SetUp();
        Templates::Register("KeyForChest", [this] {
            ++keysFlown;
            GameObject* key = GameObject::Create("KeyForChest");
            PuppetMaster::WaitToDo(
                [] {
                    if (FPI* fpi = FPI::inst.Get()) fpi->OnSpawnKeyFinished();
                },
                kFlightTicks);
            return key;
        });
        Text("KeyText1");
    }
    static constexpr int kFlightTicks = 10;
    int keysFlown = 0;
};
}  // namespace

TEST_F(FPIChestKeysTest, TheKeyCountShowsTheWayToTheNextLevelOrMax) {
    struct Case {
        int level;
        int keys;
        const char* shown;
    };
    // The count leaves out the keys earlier levels used up: at level 2, 20 keys show as 6, so 14
    // are spent and the next level comes at 14 + 20 = 34.
    const Case cases[] = {{2, 20, "6 / 20"}, {0, 0, "0 / 0"}, {9, 200, "23 / 40"}, {10, 300, "max"}};
    for (const Case& c : cases) {
        progress().chestLevel = c.level;
        progress().numKeys = c.keys;
        fpi().ShowChestKeyStats();
        EXPECT_EQ(Text("KeyText1")->text(), c.shown) << c.level;
    }
}

TEST_F(FPIChestKeysTest, AKeyFliesHoldingTheMenusAndLevelsTheChestWhenItLands) {
    progress().chestLevel = 2;
    progress().numKeys = 34;  // the purchase's key is already counted
    fpi().SpawnKey(100, 200, 0);
    EXPECT_EQ(keysFlown, 1);
    EXPECT_FALSE(UIControl::canControl);
    EXPECT_EQ(UIButton::specialPermissions().back(), "buyButton");
    EXPECT_EQ(progress().chestLevel, 2);

    // Three ticks beyond the flight leave room for the landing to run.
    Frame(kFlightTicks + 3);
    EXPECT_TRUE(UIControl::canControl);
    // The permission given for the flight must be taken back completely, not merely be covered by
    // a later one.
    EXPECT_EQ(std::count(UIButton::specialPermissions().begin(), UIButton::specialPermissions().end(),
                         std::string("buyButton")),
              0);
    EXPECT_EQ(progress().chestLevel, 3);
    EXPECT_TRUE(Shown("pop_pinataUpgraded"));
    EXPECT_FALSE(Shown("pop_chestUnlockFirst"));
    SaveObject::Load("player");
    EXPECT_EQ(progress().chestLevel, 3);  // saved on landing
}

TEST_F(FPIChestKeysTest, AKeyWorthTwoLevelsLevelsOnceAndAsksForTheNextKey) {
    progress().chestLevel = 2;
    // Level 3 comes at 34 keys and level 4 at 54, so 60 pays for both, yet one landing raises the
    // chest by one.
    progress().numKeys = 60;
    fpi().SpawnKey(0, 0, 0);
    Frame(kFlightTicks + 3);
    EXPECT_EQ(progress().chestLevel, 3);
    EXPECT_TRUE(Shown("pop_chestUnlockFirst"));
}

TEST_F(FPIChestKeysTest, AtLevelZeroNoKeyFliesAndTheChestReachesLevelOneAtOnce) {
    progress().chestLevel = 0;
    progress().numKeys = 1;
    fpi().SpawnKey(0, 0, 0);
    EXPECT_EQ(keysFlown, 0);
    EXPECT_EQ(progress().chestLevel, 1);
    EXPECT_TRUE(UIControl::canControl);
    EXPECT_TRUE(Shown("pop_pinataUpgraded"));
}

TEST_F(FPIChestKeysTest, AtTheTopAPurchaseOnlySaves) {
    progress().chestLevel = 10;
    progress().numKeys = 999;
    // An arbitrary amount that can be recognised after the load, which shows that the purchase was
    // saved.
    progress().golds = 77;
    fpi().SpawnKey(0, 0, 0);
    EXPECT_EQ(keysFlown, 0);
    EXPECT_TRUE(UIControl::canControl);
    EXPECT_FALSE(fpi().ChestCanBeUpgraded());
    SaveObject::Load("player");
    EXPECT_EQ(progress().golds, 77);
    EXPECT_EQ(progress().chestLevel, 10);
}

TEST_F(FPIChestKeysTest, ReachingLevelTwoUnlocksTheTimedPinatas) {
    progress().chestLevel = 1;
    fpi().UpgradeChest2(nullptr);
    EXPECT_EQ(progress().chestLevel, 2);
    EXPECT_TRUE(Shown("pop_pinataTimeUnlocked"));
    EXPECT_FALSE(Shown("pop_pinataUpgraded"));
}

TEST_F(FPIChestKeysTest, AMissingKeyTemplateLandsTheKeyAtOnce) {
    // No key to fly: no template registered and none on disk.
    Templates::Clear();
    // The root belongs to TemplateFiles and not to the fixture, so it is kept here and put back
    // right after the call.
    const std::string root = TemplateFiles::root();
    TemplateFiles::SetRoot(::testing::TempDir() + "no-templates");
    progress().chestLevel = 3;
    progress().numKeys = 54;
    LogCapture log;
    fpi().SpawnKey(0, 0, 0);
    TemplateFiles::SetRoot(root);
    EXPECT_TRUE(UIControl::canControl);
    EXPECT_EQ(progress().chestLevel, 4);
    EXPECT_TRUE(log.Contains("chest key"));
}

// The hub's chest poster counts the keys as the shop's chest does, from the hub's own showing,
// beside the key a purchase's key flies to when the shop's counter is away.
TEST_F(FPIChestKeysTest, TheHubsPosterCountsTheKeysWhenTheHubShows) {
    progress().chestLevel = 2;
    progress().numKeys = 20;
    UIPage* hub = UI::GetPage("sc_hub");
    ASSERT_NE(hub, nullptr);
    hub->Show(true);
    Frame(5);
    UIItem* poster = UI::Get("KeyText2", false);
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(poster->gameObject()->GetComponent<TextMesh>()->text(), "6 / 20");
    UIItem* key = UI::Get("keySymb2", false);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->gameObject()->activeInHierarchy());
    // A shared parent is what keeps the key symbol beside its counter on the poster.
    EXPECT_EQ(key->transform().parent(), poster->transform().parent());
}
