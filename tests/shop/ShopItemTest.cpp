/*
 * Exercises buying in the shop: a test fills the saved progress, makes an item tied by name to a
 * saved level and usually to a price table, buys through it, and reads gold, level and discounts
 * back from the same save. Items also answer messages sent through PuppetMaster::caller(), which
 * is how sections, consumables and the overclock reset are reached here. Save values are mostly
 * written before the item is made; where a test changes them afterwards, it may need
 * UpdateMe(true) before the item shows the change.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HeapProbe.h"
#include "ShopFixture.h"
#include "data/CharacterStats.h"
#include "data/ShopStats.h"
#include "engine/Log.h"

namespace {

class ShopItemTest : public ShopFixture {
  protected:
    GameObject* main = nullptr;
    void SetUp() override {
        ShopFixture::SetUp();
        main = Section("mainShop");
    }
};

// One purchase attempt: the save before it, whether it goes through, and the save after it. Gold
// is 64-bit because one row holds 5000000000, more than a 32-bit integer can carry.
struct BuyCase {
    const char* what;
    int level;
    int64_t golds;
    std::vector<float> discounts;
    bool bought;
    int64_t goldsAfter;
    int levelAfter;
};

// "bounciness" on the first tier: 1500 for the first level, 12750 for the second, nine levels.
TEST_F(ShopItemTest, BuyPaysTheDiscountedPriceOrRefuses) {
    // The rows sit on either side of the price. One 75% discount leaves 1500 * 0.25 = 375, so 375
    // buys and 374 does not. Two leave 0.25 * 0.25 = 6.25%, which is rounded to a 94% discount, so
    // the price is 1500 * 0.06 = 90. The last row has plenty of gold, so only the level cap can
    // refuse it.
    const std::vector<BuyCase> cases = {
        {"exact gold", 0, 1500, {}, true, 0, 1},
        {"one short", 0, 1499, {}, false, 1499, 0},
        {"second level", 1, 20000, {}, true, 20000 - 12750, 2},
        {"one 75% discount", 0, 375, {0.75f}, true, 0, 1},
        {"discounted, one short", 0, 374, {0.75f}, false, 374, 0},
        {"two 75% discounts make 94%", 0, 90, {0.75f, 0.75f}, true, 0, 1},
        {"at the top without overclock", 9, 5000000000, {}, false, 5000000000, 9},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        progress().bounciness = c.level;
        progress().golds = c.golds;
        progress().discounts.clear();
        // Indexing the map creates the entry, so it is skipped for rows without discounts. An
        // empty list left there would make the count check below fail on a refused row.
        if (!c.discounts.empty()) progress().discounts["bounciness"] = c.discounts;
        plexStats().spent = 0;
        ShopItem* item = MakeItem(main, "bounciness", "pricesMCTier1");
        EXPECT_EQ(item->TryToBuy(), c.bought);
        EXPECT_EQ(progress().golds, c.goldsAfter);
        EXPECT_EQ(progress().bounciness, c.levelAfter);
        // On a refusal both sides are zero, so this also checks that a failed attempt records no
        // spending.
        EXPECT_EQ(plexStats().spent, c.golds - c.goldsAfter);
        // A discount serves one purchase only.
        EXPECT_EQ(progress().discounts.count("bounciness") == 0, c.bought || c.discounts.empty());
        // A purchase asks for a save through this static flag and a refusal does not. It is
        // lowered by hand so that one row's purchase can't show up in the next.
        EXPECT_EQ(FPI::saveMe, c.bought);
        FPI::saveMe = false;
        // The item is switched off, destroyed and given a frame to go, so the next row's item for
        // the same level doesn't share the shop with it.
        item->gameObject()->SetActive(false);
        GameObject::Destroy(item->gameObject());
        Frame();
    }
}

// The kept shares multiply, then the discount is rounded to a whole percent: 1 - 0.25 * 0.25 =
// 0.9375 becomes 0.94, and 1000 costs 60. Without the rounding the price would come to 62.5.
TEST_F(ShopItemTest, DiscountsCombineIntoAWholePercentage) {
    ShopItem* item = MakeItem(main, "bounciness", "", [](ShopItem& i) { i.costs = {1000}; });
    EXPECT_EQ(item->neededMoney(), 1000);
    ShopItem::AddDiscount("bounciness", 0.75f);
    EXPECT_EQ(item->neededMoney(), 250);
    ShopItem::AddDiscount("bounciness", 0.75f);
    EXPECT_FLOAT_EQ(item->discount(), 0.94f);
    EXPECT_EQ(item->neededMoney(), 60);
}

// A purchase drops the item's discounts; the list it dropped, with its room, takes the next
// item's discounts, so discount cards dealt after a discounted purchase allocate nothing. The
// save holds the same lists as with fresh ones.
TEST_F(ShopItemTest, DiscountsDealtAfterADiscountedPurchaseAllocateNothing) {
    progress().golds = 1'000'000;
    ShopItem* bought = MakeItem(main, "bounciness", "pricesMCTier1");
    ShopItem* next = MakeItem(main, "oil", "", [](ShopItem& i) { i.costs = {1000}; });
    // Four entries give the list room for at least four, more than the three that "oil" receives
    // later.
    for (float d : {0.1f, 0.2f, 0.3f, 0.4f}) ShopItem::AddDiscount("bounciness", d);
    ASSERT_TRUE(bought->TryToBuy());
    ASSERT_EQ(progress().discounts.count("bounciness"), 0u);
    // Counted only after the purchase, so what the first discounts and the purchase allocate stays
    // out of the difference.
    const uint64_t before = HeapProbe::ThreadCount();
    for (float d : {0.5f, 0.5f, 0.5f}) ShopItem::AddDiscount("oil", d);
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
    const std::map<std::string, std::vector<float>> expected = {{"oil", {0.5f, 0.5f, 0.5f}}};
    EXPECT_EQ(progress().discounts, expected);
    // Three halvings combine to 0.875; 87.5% rounds to 88%, which leaves 12% of 1000, or 120.
    EXPECT_EQ(next->neededMoney(), 120) << "three halvings keep 12.5%, rounded half to even";
    EXPECT_EQ(bought->neededMoney(), bought->cost) << "the bought item keeps no discount";
}

// Level 9 is the end of the regular table. With buffedOut set and overclockLevel at 2, three more
// levels can be bought, at 3, 3.5 and 4 billion, and overclockPrice counts the purchases that
// raise the price.
TEST_F(ShopItemTest, OverclockLevelsSellAtTheEscalatingPriceUntilTheCycleAllows) {
    progress().buffedOut = true;
    progress().overclockLevel = 2;
    progress().speedometer = 9;
    progress().golds = 20000000000;
    ShopItem* item =
        MakeItem(main, "speedometer", "pricesSpeedometer", [](ShopItem& i) { i.overclockable = true; });
    ASSERT_TRUE(item->canOverclock());
    EXPECT_EQ(item->cost, 3000000000);
    ASSERT_TRUE(item->TryToBuy());
    EXPECT_EQ(progress().overclockPrice, 1);
    EXPECT_EQ(item->cost, 3500000000);
    ASSERT_TRUE(item->TryToBuy());
    ASSERT_TRUE(item->TryToBuy());
    EXPECT_EQ(progress().speedometer, 12);
    EXPECT_TRUE(item->isMaxMaxLevel());
    // 20 billion less the 10.5 billion spent leaves 9.5 billion, so it is the level cap that
    // refuses here and not a lack of gold.
    EXPECT_FALSE(item->TryToBuy());
    EXPECT_EQ(progress().golds, 20000000000 - 3000000000 - 3500000000 - 4000000000);

    // The echo asks whether a reset is due, and the call then performs it: the level falls back to
    // 9 and the price count to 0, after which the same question is answered with no.
    EXPECT_TRUE(PuppetMaster::caller().Echo("MustResetOverclock"));
    PuppetMaster::caller().Call("ResetOnNewRift");
    EXPECT_EQ(progress().speedometer, 9);
    EXPECT_EQ(progress().overclockPrice, 0);
    EXPECT_FALSE(PuppetMaster::caller().Echo("MustResetOverclock"));
}

// Going from 8 to 9 still uses the table's price, so overclockPrice stays 0 and the next level is
// offered at the unraised 3 billion.
TEST_F(ShopItemTest, BuyingTheLastRegularLevelDoesNotRaiseTheOverclockPrice) {
    progress().buffedOut = true;
    progress().speedometer = 8;
    progress().golds = 2000000000;
    ShopItem* item =
        MakeItem(main, "speedometer", "pricesSpeedometer", [](ShopItem& i) { i.overclockable = true; });
    ASSERT_TRUE(item->TryToBuy());
    EXPECT_EQ(progress().overclockPrice, 0);
    EXPECT_EQ(item->cost, 3000000000);
}

// buffedOut is not set here, so an overclockable item with overclockLevel 2 still stops at 9.
TEST_F(ShopItemTest, WithoutBuyOutTheTopIsTheLastTableLevelAtItsPrice) {
    progress().speedometer = 9;
    progress().overclockLevel = 2;
    ShopItem* item =
        MakeItem(main, "speedometer", "pricesSpeedometer", [](ShopItem& i) { i.overclockable = true; });
    EXPECT_TRUE(item->isMaxMaxLevel());
    EXPECT_EQ(item->cost, ShopStats::pricesSpeedometer.back());
}

TEST_F(ShopItemTest, ConsumableTakesOneTokenPerUnitUpToNinetyNine) {
    progress().chiliBomb = 98;
    progress().popTarts = 1;
    progress().golds = 0;
    auto* item = MakeItem<ConsumableButton>(main, "chiliBomb", "chili",
                                            [](ConsumableButton& i) { i.consumable = true; });
    // The item answers to its own stat name, and exactly one does.
    EXPECT_EQ(PuppetMaster::caller().Echo<Handle<ShopItem>>("chiliBomb").size(), 1u);
    ASSERT_TRUE(item->TryToBuy());
    EXPECT_EQ(progress().chiliBomb, 99);
    EXPECT_EQ(progress().popTarts, 0);
    EXPECT_EQ(progress().golds, 0);
    EXPECT_TRUE(item->isMaxMaxLevel());
    // Dropping the count to 50 takes the item away from its cap of 99, so the refusal below can
    // only come from the missing token. UpdateMe lets the item take in the changed save first.
    progress().chiliBomb = 50;
    item->UpdateMe(true);
    EXPECT_FALSE(item->TryToBuy()) << "no token left";
    EXPECT_EQ(progress().chiliBomb, 50);
}

TEST_F(ShopItemTest, BuyingAnOpponentWithNoFullHealthLeavesTheSavedHealthAlone) {
    // A saved current opponent that no row of the tables names, bought through an item that
    // names it too: there is no share to keep, and no NaN to save.
    progress().curOpponent = 7;
    progress().golds = 1000000;
    progress().curOpponentHealth = 5;
    ShopItem* item = MakeItem(main, "opponent2", "opponent2", [](ShopItem& i) { i.opponentNum = 7; });
    ASSERT_TRUE(item->TryToBuy());
    EXPECT_FLOAT_EQ(progress().curOpponentHealth, 5);
}

TEST_F(ShopItemTest, BuyingTheCurrentOpponentKeepsItsShareOfHealth) {
    progress().curOpponent = 1;
    progress().opponent2 = 1;
    progress().golds = 1000000;
    // Full health depends on the saved opponent2 level, so it has to be read before the purchase
    // raises that level.
    const float before = CharacterStats::opponentHealth();
    progress().curOpponentHealth = before / 2.0f;
    ShopItem* item = MakeItem(main, "opponent2", "opponent2", [](ShopItem& i) { i.opponentNum = 1; });
    ASSERT_TRUE(item->TryToBuy());
    const float after = CharacterStats::opponentHealth();
    // If full health did not change, a saved health left untouched would pass the next check as
    // well.
    ASSERT_NE(after, before);
    EXPECT_FLOAT_EQ(progress().curOpponentHealth, after / 2.0f);
}

TEST_F(ShopItemTest, TutorialPickIsFreeButNeverDrivesGoldNegative) {
    FPI& frontEnd = FrontEnd();
    frontEnd.firstOpponentTuto = true;
    progress().golds = 40;
    plexStats().spent = 0;
    ShopItem* other = MakeItem(main, "bounciness", "pricesMCTier1");
    ShopItem* item = MakeItem(main, "opponent2", "opponent2", [](ShopItem& i) { i.opponentNum = 1; });
    EXPECT_FALSE(other->canBeBought());
    ASSERT_TRUE(item->TryToBuy());
    // The pick goes through with just 40 gold: the balance stops at 0, and spent grows by the 40
    // actually taken.
    EXPECT_EQ(progress().golds, 0);
    EXPECT_EQ(plexStats().spent, 40);
    EXPECT_FALSE(frontEnd.firstOpponentTuto);  // the pick ends the tutorial
}

TEST_F(ShopItemTest, LockedItemsHideTheirTitleAndLateOnesStayOutOfTheAdvancement) {
    progress().gummyBoost = 0;
    progress().strength = 3;
    ShopItem* late = MakeItem(main, "gummyBoost", "pricesGummyBoost", [](ShopItem& i) {
        i.availableVariable = "gummyBoostAvailable";
        i.title = {"Boost"};
    });
    ShopItem* strength = MakeItem(main, "strength", "pricesMCTier2",
                                  [](ShopItem& i) { i.availableVariable = "isStrengthUnlocked"; });
    EXPECT_FALSE(late->isAvailable);
    EXPECT_EQ(late->curTitle(), "??????");
    // OnCheckBought gives levels bought in x and levels on offer in y. The locked gummyBoost adds
    // nothing to either, while strength, whose flag this test never sets, still counts as 3 of 9.
    EXPECT_EQ(late->OnCheckBought().x, 0.0f);
    EXPECT_EQ(late->OnCheckBought().y, 0.0f);
    EXPECT_EQ(strength->OnCheckBought().x, 3.0f);
    EXPECT_EQ(strength->OnCheckBought().y, 9.0f);
    // The advancement follows the flag at once, without an UpdateMe; the title is checked only
    // after one.
    progress().gummyBoostAvailable = true;
    EXPECT_EQ(late->OnCheckBought().y, 1.0f);
    late->UpdateMe(true);
    EXPECT_EQ(late->curTitle(), "Boost");
}

// 1500 is exactly the first price, so the item is affordable. The plain echo covers every section,
// and the one ending in a section name is answered only for that section.
TEST_F(ShopItemTest, SectionEchoesAnswerPerSection) {
    progress().golds = 1500;
    MakeItem(main, "bounciness", "pricesMCTier1");
    Caller& bus = PuppetMaster::caller();
    EXPECT_TRUE(bus.Echo("checkCanBeBought"));
    EXPECT_TRUE(bus.Echo("checkCanBeBoughtmainShop"));
    EXPECT_FALSE(bus.Echo("checkCanBeBoughtenemyShop"));
    EXPECT_EQ(bus.Echo<Handle<ShopItem>>("getAvailableDiscounts").size(), 1u);
}

TEST_F(ShopItemTest, NamesThatBindNothingAreLoggedAtCreationAndNeverCrash) {
    // Capture has to start before the item is made, because the names are looked up, and their
    // failures logged, during creation.
    LogCapture log;
    ShopItem* item =
        MakeItem(main, "noSuchLevel", "noSuchTable", [](ShopItem& i) { i.availableVariable = "noSuchFlag"; });
    EXPECT_TRUE(log.Contains("noSuchLevel"));
    EXPECT_TRUE(log.Contains("noSuchTable"));
    EXPECT_TRUE(log.Contains("noSuchFlag"));
    EXPECT_TRUE(log.Contains("noSuchLevel not converted"));
    progress().golds = 100;
    item->UpdateMe(true);
    item->Buy();
    EXPECT_EQ(item->level, 0);
}

// The return value is the number of levels gained: 9 - 3 = 6. A saved level of 11 is already past
// the table's 9, so it gains 0 and is kept, not pulled down to 9.
TEST_F(ShopItemTest, UpgradeToMaxNeverLowersTheLevel) {
    progress().bounciness = 3;
    ShopItem* item = MakeItem(main, "bounciness", "pricesMCTier1");
    EXPECT_EQ(item->UpgradeToMax(), 6);
    EXPECT_EQ(progress().bounciness, 9);
    progress().bounciness = 11;
    EXPECT_EQ(item->UpgradeToMax(), 0);
    EXPECT_EQ(progress().bounciness, 11);
}

}  // namespace
