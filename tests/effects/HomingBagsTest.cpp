/*
 * Checks bags and carriers that act near the hero and pay or release something at the end. Make
 * takes one from its pool just beside the hero, Go or Set starts it, and the test then steps
 * frames until it is pooled, noting when money or new bags appear. Two of them are tied to the
 * hero's doNotDie flag, which has to be lowered again when they finish, or the run could not end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PickupFixture.h"
#include "data/GummyStats.h"
#include "effects/HomingBags.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

namespace {
class HomingBagsTest : public PickupFixture {
  protected:
    template <class T>
    T* Make(const char* path) {
        GameObject* go = Puppet::instantiate(path, hero->transform().position() + Vector3{25, 0, 0});
        // A failed instantiate is passed on as null for the caller's ASSERT_NE to report.
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
};
}  // namespace

TEST_F(HomingBagsTest, TheGenieBombDropsThenHomesOntoTheHeroAndBurstsThere) {
    BombLikeCashbag* card = Make<BombLikeCashbag>("MainCharEffects/BombCardLikeCashbag");
    ASSERT_NE(card, nullptr);
    card->timeDelay = 0.15f;
    card->Go();
    // Raised by hand, so the check at the end shows that the burst lowered it.
    hero->doNotDie = true;
    auto opened = CountEvent("canFinish");
    // Fetched before the frames run, while the card still holds its bomb; its position is read
    // from this pointer after the card is pooled.
    GameObject* bomb = card->bomb.Get();
    ASSERT_NE(bomb, nullptr);
    int frames = 0;
    // Bounded, so a bomb that never bursts fails the test instead of looping for ever.
    while (!card->pup()->pooled && frames < 300) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(card->pup()->pooled) << "the card goes once its bomb has burst";
    EXPECT_LT(std::abs(bomb->transform().position().x - hero->transform().position().x), 50 + 60)
        << "the bomb burst at the hero";
    EXPECT_NE(bomb->transform().parent(), &card->transform()) << "it was dropped";
    EXPECT_FALSE(hero->doNotDie);
    EXPECT_TRUE(GameHelper::instance->canFinish);
    EXPECT_GE(*opened, 1);
}

TEST_F(HomingBagsTest, ADiamondPaysOneBurstPerDiamondThatAddUpToItsPopupThenBurstsAtTheHero) {
    progress().drill = 2;  // a mole worth enough that every burst carries coins
    WormDiamond* diamond = Make<WormDiamond>("MainCharEffects/WormDiamond2");
    ASSERT_NE(diamond, nullptr);
    diamond->posToGo = {0, 0};
    diamond->numDiamonds = 5;
    diamond->Go();
    EXPECT_TRUE(hero->doNotDie) << "the hero waits for its diamond";
    auto pops = CountEvent("goldenMolePop");
    // The total is cut to a whole number once, for all five diamonds. Each burst carries whole
    // coins, so the bursts must share out any remainder for their sum to match exactly.
    const int64_t owed = static_cast<int64_t>(std::trunc(GummyStats::moleCash() * 5 * 0.4f));
    const int64_t before = Money();
    std::vector<int> paidAt;
    int64_t last = Money();
    int frames = 0;
    while (!diamond->pup()->pooled && frames < 400) {
        Frame();
        // Lands the coins in the frame their burst happens. Without this the money would rise as
        // coins arrive, and paidAt would record flights instead of the 2-frame rhythm of the
        // bursts.
        Currency::PayEveryCoinInFlight();
        if (Money() != last) paidAt.push_back(frames);
        last = Money();
        ++frames;
    }
    ASSERT_TRUE(diamond->pup()->pooled);
    ASSERT_EQ(paidAt.size(), 5u);
    for (size_t k = 1; k < paidAt.size(); ++k) EXPECT_EQ(paidAt[k] - paidAt[k - 1], 2);
    EXPECT_EQ(Money() - before, owed);
    EXPECT_EQ(*pops, 1);
    EXPECT_FALSE(hero->doNotDie);
}

TEST_F(HomingBagsTest, ADiamondThatIsNotImportantLetsTheHeroEndItsRun) {
    WormDiamond* diamond = Make<WormDiamond>("MainCharEffects/WormDiamond2");
    ASSERT_NE(diamond, nullptr);
    diamond->isImportant = false;
    diamond->numDiamonds = 3;
    diamond->Go();
    const int64_t before = Money();
    // Long enough for the diamond to finish. Coins still in flight are then settled, so a late
    // payment could not slip past the comparison.
    Frame(120);
    EXPECT_FALSE(hero->doNotDie);
    Currency::PayEveryCoinInFlight();
    EXPECT_EQ(Money(), before) << "it pays nothing";
    diamond->isImportant = true;
}

TEST_F(HomingBagsTest, ACounterOfTwelveMakesTwoBagsFifteenTicksApartThenShrinksAway) {
    TomatoCounter* counter = Make<TomatoCounter>("MainCharEffects/TomatoCounter");
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->text.Get(), nullptr) << "the figure beside the x is a text";
    // Each bag uses up 5: 12 gives one bag, then a second, and leaves 2, which is too few for
    // another.
    counter->Set(12);
    EXPECT_EQ(counter->text->text(), "12");
    std::vector<int> bagsAt;
    size_t known = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Frame();
        size_t bags = 0;
        // The counter is itself a CashBag and turns up in the live list, so it is left out of the
        // count.
        for (CashBag* bag : Live<CashBag>())
            if (bag != counter) ++bags;
        // A frame is recorded when more bags are live than ever before, so this relies on the
        // first bag still being there when the second appears.
        if (bags > known) bagsAt.push_back(frame);
        known = std::max(known, bags);
    }
    ASSERT_EQ(bagsAt.size(), 2u);
    EXPECT_NEAR(bagsAt[1] - bagsAt[0], 15, 1);  // a wait of 15 ticks fires on the pass after them
    EXPECT_FLOAT_EQ(counter->number, 2) << "the two left over are lost";
    EXPECT_TRUE(counter->pup()->pooled);
}
