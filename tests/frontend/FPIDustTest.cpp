/*
 * Checks how dust is credited, turned into candies and paid out again. Credits enter through
 * addDustThisGame, which records the plain amount for the game and adds the multiplied amount to
 * the store, while updateDust sets the store to a given total. Whenever the store covers the
 * current need a candy is bought, and the need then grows. A rise of the rift credits the game's
 * dust again, up to a cap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ShopScreenFixture.h"
#include "data/CharacterStats.h"
#include "data/ShopStats.h"
#include "engine/TextMesh.h"
#include "ui/UIControl.h"

namespace {
class FPIDustTest : public ShopScreenFixture {
  protected:
    // With rift 1 and multiplier level 0 dust is credited one for one, so the amounts in the tests
    // can be read directly unless a test raises the rift.
    void SetUp() override {
        ShopScreenFixture::SetUp();
        progress().candiesTotal = 0;
        progress().candyDust = 0;
        progress().candyDustThisGame = 0;
        progress().rift = 1;
        progress().tokenMultiplierLevel = 0;
    }
};
}  // namespace

TEST_F(FPIDustTest, DustTurnsIntoACandyExactlyAtItsNeed) {
    FPI::addDustThisGame(49);
    EXPECT_EQ(progress().candyDust, 49);
    EXPECT_EQ(progress().candiesTotal, 0);
    FPI::addDustThisGame(1);
    EXPECT_EQ(progress().candyDust, 0);
    EXPECT_EQ(progress().candiesTotal, 1);
    EXPECT_EQ(progress().candyDustThisGame, 50);
}

// The credit is 559; three candies take 320 of it and leave 239, one short of the fourth.
TEST_F(FPIDustTest, OneCreditBuysEveryCandyItCoversEachAtItsOwnNeed) {
    // The first candies need 50, 100, 170 and 240.
    FPI::addDustThisGame(50 + 100 + 170 + 239);
    EXPECT_EQ(progress().candiesTotal, 3);
    EXPECT_EQ(progress().candyDust, 239);
    EXPECT_EQ(ShopStats::dustNeeded(), 240);
}

TEST_F(FPIDustTest, ATotalOfNoNumberLeavesTheDustAndNoneGoesBelowNothing) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Row {
        float total;
        int64_t dust;  // after the update, from 30
        int candies;
    };
    // The argument replaces the store and is not added to it: 45 leaves 45, not 75, and 60 buys a
    // candy for 50 and leaves 10. Totals that aren't finite change nothing, while finite negative
    // ones end at 0.
    const Row rows[] = {
        {kNaN, 30, 0}, {kInf, 30, 0}, {-kInf, 30, 0}, {-1e30f, 0, 0}, {-5, 0, 0}, {45, 45, 0}, {60, 10, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.total);
        progress().candyDust = 30;
        progress().candiesTotal = 0;
        FPI::updateDust(row.total);
        EXPECT_EQ(progress().candyDust, row.dust);
        EXPECT_EQ(progress().candiesTotal, row.candies);
    }
    // A huge total buys candies up to the dearest need and keeps the rest.
    progress().candyDust = 30;
    FPI::updateDust(1e30f);
    EXPECT_GT(progress().candiesTotal, 0);
    EXPECT_GE(progress().candyDust, 0);
    EXPECT_LT(progress().candyDust, ShopStats::dustNeeded());
}

TEST_F(FPIDustTest, DustIsCreditedTimesTheTokenMultiplier) {
    progress().rift = 3;
    FPI::addDustThisGame(10);
    EXPECT_EQ(progress().candyDustThisGame, 10);
    EXPECT_EQ(progress().candyDust, 30);
}

TEST_F(FPIDustTest, ARiftRiseCreditsThisGamesDustAgainUntilTheCap) {
    struct Case {
        int rift;  // before the rise
        int credited;
        bool overflow;  // after the rise
    };
    // The cap is 8 at level 0: the rise to 2 adds the game's dust once more, the rise to 9 adds nothing.
    for (Case c : {Case{1, 40, false}, Case{7, 40, false}, Case{8, 0, true}}) {
        SCOPED_TRACE(c.rift);
        progress().rift = c.rift;
        progress().candyDustThisGame = 40;
        // Starting from 5, a credit of 40 gives 45, still below the first need of 50, so no candy
        // is bought and the store shows the whole credit.
        progress().candyDust = 5;
        progress().candiesTotal = 0;
        FPI::addRiftThisGame(123);
        EXPECT_EQ(progress().rift, c.rift + 1);
        EXPECT_EQ(progress().candyDust, 5 + c.credited);
        EXPECT_EQ(fpi().RiftOverflow(), c.overflow);
    }
}

// The candies count 3 + 2 = 5 and the assigned levels 4 + 1 = 5, with the -1 taken as 0. Twice 5
// less 5 leaves 5 free; counting the -1 would give 6.
TEST_F(FPIDustTest, FreeCandiesCountEveryCandyTwiceAndIgnoreNegativeLevels) {
    progress().candiesTotal = 3;
    progress().timeAttackTotalLevel = 2;
    progress().overclockLevel = 4;
    progress().startingCashLevel = -1;
    progress().tokenMultiplierLevel = 1;
    EXPECT_EQ(FPI::GetAmountOfCandiesRaw(), 5);
    EXPECT_EQ(FPI::amountOfAssignedCandies(), 5);
    EXPECT_EQ(FPI::GetAmountOfFreeCandies(), 5);
}

TEST_F(FPIDustTest, TheOwedCandiesArePaidAsDustOfThisGame) {
    progress().candyGiveaway = 2;
    fpi().GiveCandy();
    EXPECT_TRUE(Shown("pop_freeCandyShard"));
    // The popup tells the dust the owed candies come back as.
    UIItem* owed = UI::Get("NumCandiesToGive", false);
    ASSERT_NE(owed, nullptr) << "the owed dust is on the popup";
    const TextMesh* owedText = owed->gameObject()->GetComponent<TextMesh>();
    ASSERT_NE(owedText, nullptr);
    EXPECT_EQ(owedText->text(), "24");
    fpi().GiveTheDust(nullptr);
    EXPECT_EQ(progress().candyGiveaway, 0);
    EXPECT_EQ(progress().candyDustThisGame, 24);
    EXPECT_EQ(progress().candyDust, 24);
    EXPECT_FALSE(UIControl::canControl);  // the time-travel shop hands control back
    // The flag is static, so it is set back by hand for whatever runs next.
    UIControl::canControl = true;
}
