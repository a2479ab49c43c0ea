/*
 * Exercises the pinata lottery from the weighted draw to the opened card. The base table in Loto
 * seeds a live table, which the save keeps as two parallel lists, and draws read and shift that
 * live copy. SetSpriteAndPrize turns a prize code into a face on a PinataCard and credits the
 * prize at that moment, so opening a card only concerns its display and the "pinataCard?" echo.
 * The tests share the static flags on Loto and the saved Progress and PlexStats, which the fixture
 * puts into a known state before each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "HeapProbe.h"
#include "data/CharacterStats.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "data/StartUpFixture.h"
#include "data/Times.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "shop/Loto.h"
#include "shop/PinataCard.h"

namespace {

class LotoTest : public StartUpFixture {
  protected:
    // The base fixture runs first, because the lines after it write into the save. The fixed seed
    // makes every run draw the same sequence. With the first launch over and ten candies owned,
    // neither of those two conditions holds a code back, so a test that wants a restriction has to
    // set it itself.
    void SetUp() override {
        StartUpFixture::SetUp();
        Random::InitState(1234);
        Loto::isSuper = false;
        Loto::bigBunch = false;
        Loto::pinataShown = false;
        progress().firstLaunch = false;
        progress().candiesTotal = 10;
    }
    // The flags are static and outlive the test, so they are cleared again here; a test that
    // leaves bigBunch set would otherwise change how cards behave in the next one.
    void TearDown() override {
        StartUpFixture::TearDown();
        Loto::isSuper = false;
        Loto::bigBunch = false;
        Loto::pinataShown = false;
    }
    static Progress& progress() { return *SaveObject::Get<Progress>(); }
    static PlexStats& plex() { return *SaveObject::Get<PlexStats>(); }

    // The base table's codes with the given weights, entry by entry.
    static void SetLiveWeights(const std::vector<float>& weights) {
        std::vector<Vector2> live;
        // A list shorter than the base table gives the remaining codes weight 0. Codes and their
        // order come from the base table, so position 6 is the chili bomb, code 3.
        for (size_t i = 0; i < Loto::bonusPercentAppear.size(); ++i)
            live.emplace_back(Loto::bonusPercentAppear[i].x, i < weights.size() ? weights[i] : 0.0f);
        FPI::SetBonusPercentAppear(live);
    }
    // The comparison is exact, which works because callers pass the same float constant that the
    // table holds, such as 0.1f. An unknown code records a failure and returns -1, a value that no
    // expected weight equals.
    static float LiveWeightOf(float code) {
        for (const Vector2& e : FPI::bonusPercentAppear())
            if (e.x == code) return e.y;
        ADD_FAILURE() << "no entry " << code;
        return -1.0f;
    }
    // The card has no child objects for its faces, so these tests can check its fields and the
    // save but nothing that is drawn.
    static PinataCard* MakeCard() {
        GameObject* object = GameObject::Create("bonusTicket");
        return object->AddComponent<PinataCard>();
    }
};

// The weights are percentages: a weight of 28 should give about 5600 of the 20000 draws. This
// relies on GetAPrize leaving the weights alone, unlike GetPrizeAndIncrementOthers, which would
// make the shares drift.
TEST_F(LotoTest, DrawsFollowTheBaseWeights) {
    Loto loto;
    std::map<float, int> seen;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++seen[loto.GetAPrize(false).x];
    for (const Vector2& entry : Loto::bonusPercentAppear) {
        const double share = static_cast<double>(seen[entry.x]) / kDraws;
        // For a share of 0.28 the standard deviation over 20000 draws is about 0.003, so 0.015
        // leaves room for chance yet still catches a misplaced weight.
        EXPECT_NEAR(share, entry.y / 100.0, 0.015) << "code " << entry.x;
    }
}

// The refill happens lazily, on the first draw that finds the lists empty. List 1 holds the codes
// and list 2 the weights at the same index, so both must be filled together.
TEST_F(LotoTest, EmptyLiveTableIsRefilledFromTheBaseTable) {
    progress().bonusPercentAppear1.clear();
    progress().bonusPercentAppear2.clear();
    Loto loto;
    loto.GetAPrize(false);
    ASSERT_EQ(progress().bonusPercentAppear1.size(), Loto::bonusPercentAppear.size());
    for (size_t i = 0; i < Loto::bonusPercentAppear.size(); ++i) {
        EXPECT_EQ(progress().bonusPercentAppear1[i], Loto::bonusPercentAppear[i].x);
        EXPECT_EQ(progress().bonusPercentAppear2[i], Loto::bonusPercentAppear[i].y);
    }
}

TEST_F(LotoTest, EligibilityDecidesWhichCodesCanBeDrawn) {
    struct Case {
        bool firstLaunch;
        int candies;
        bool noDiscount;
        std::vector<float> allowed;
    };
    // Each row isolates one rule. Refusing discounts removes the cash codes as well as 0.75, a
    // first launch removes codes 2 to 5, and 0.99 needs at least one candy.
    const std::vector<Case> cases = {
        // Nothing is eligible: the walk ends on entry 0, a cash card of size 1.
        {true, 0, true, {0.1f}},
        {true, 5, true, {0.99f}},
        {false, 0, true, {2.0f, 3.0f, 4.0f, 5.0f}},
        {true, 0, false, {0.1f, 0.2f, 0.3f, 0.75f}},
    };
    Loto loto;
    for (const Case& c : cases) {
        progress().firstLaunch = c.firstLaunch;
        progress().candiesTotal = c.candies;
        for (int i = 0; i < 300; ++i) {
            const float code = loto.GetAPrize(c.noDiscount).x;
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), code), c.allowed.end())
                << "code " << code << " first launch " << c.firstLaunch << " candies " << c.candies;
        }
    }
}

TEST_F(LotoTest, DrawnPrizeBecomesRarerAndTheOthersLikelier) {
    struct Case {
        float chiliWeight;
        float cashWeight;
        float chiliAfter;
        float cashAfter;
    };
    // Only the chili bomb (code 3, base 12) can be drawn without discounts; the small cash
    // entry (base 28) is skipped by the draw but still grows.
    const std::vector<Case> cases = {
        {20.0f, 28.0f, 12.0f, 30.25f},
        {12.0f, 0.0f, 9.0f, 2.25f},
    };
    Loto loto;
    for (const Case& c : cases) {
        // Codes given 0 cannot win this draw, but they still grow afterwards, as the check on code
        // 5 shows.
        SetLiveWeights({c.cashWeight, 0, 0, 0, 0, 0, c.chiliWeight, 0, 0});
        EXPECT_EQ(loto.GetPrizeAndIncrementOthers(true).x, 3.0f);
        // The drawn weight falls by a different route in each case: 20, above its base of 12,
        // comes back to 12, while 12, already at its base, drops to 9.
        EXPECT_FLOAT_EQ(LiveWeightOf(3.0f), c.chiliAfter);
        // An undrawn weight gains 7.5% of its base weight plus 0.15. For the small cash entry that
        // is 0.075 * 28 + 0.15 = 2.25, taking 28 to 30.25 and 0 to 2.25.
        EXPECT_FLOAT_EQ(LiveWeightOf(0.1f), c.cashAfter);
        EXPECT_FLOAT_EQ(LiveWeightOf(5.0f), 0.075f * 12.0f + 0.15f);
    }
}

// Every card of a pinata draws and moves the live weights kept in the save: past the first
// draw, the table is read and written in place.
TEST_F(LotoTest, DrawsAfterTheFirstAllocateNothing) {
    Loto loto;
    SetLiveWeights({28, 20, 7, 3, 2, 4, 12, 12, 12});
    loto.GetPrizeAndIncrementOthers(true);
    // The count is taken after the warm-up draw, and only its growth matters, so earlier
    // allocations by the fixture do not disturb the result.
    const uint64_t before = HeapProbe::ThreadCount();
    for (int card = 0; card < Loto::kCards; ++card) loto.GetPrizeAndIncrementOthers(true);
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
    EXPECT_EQ(progress().bonusPercentAppear1.size(), Loto::bonusPercentAppear.size());
    EXPECT_EQ(progress().bonusPercentAppear2.size(), Loto::bonusPercentAppear.size());
}

TEST_F(LotoTest, PendingDoubleMoneyPeriodsAddUpAtTheNextSession) {
    Times& times = *SaveObject::Get<Times>();
    int begun = 0;
    Listener l = PuppetMaster::caller().Listen("doubleMoneyBegin", Handler<void()>([&] { ++begun; }));
    // Winning the prize only raises a counter in the save; the doubled time starts when
    // BeginTwiceMoneyForRealReal spends it.
    for (int i = 0; i < 3; ++i) Loto::SetPrize(static_cast<int>(LotoRewards::twiceMoney));
    EXPECT_EQ(progress().willDoubleMoney, 3);
    times.doubleMoneyTimeLeft = 100.0f;
    times.now = 5000.0;
    Loto::BeginTwiceMoneyForRealReal();
    EXPECT_EQ(progress().willDoubleMoney, 0);
    EXPECT_EQ(begun, 3);
    // The three periods are added to the 100 seconds still running rather than replacing them. The
    // factor 60 turns the minutes of cashDoublerTime into seconds.
    EXPECT_FLOAT_EQ(times.doubleMoneyTimeLeft, 100.0f + 3.0f * CharacterStats::cashDoublerTime() * 60.0f);
    EXPECT_EQ(times.lastDoubleMoneyUpdate, 5000.0);
    // The handler holds begun by reference, so it must stop listening before this function
    // returns.
    l.Clear();
}

// Four codes are granted and three stocks are checked. Each must stand at exactly one, so no call
// may add a second unit to a stock that another call has filled.
TEST_F(LotoTest, ConsumableCodesGrantOneOfTheirStock) {
    Loto::SetPrize(3);
    Loto::SetPrize(4);
    Loto::SetPrize(5);
    Loto::SetPrize(6);
    EXPECT_EQ(progress().chiliBomb, 1);
    EXPECT_EQ(progress().fuelFajita, 1);
    EXPECT_EQ(progress().paparazziPepper, 1);
}

TEST_F(LotoTest, DiscountNobodyCanTakeBecomesAnotherPrize) {
    // No shop item answers; with no candies and on the first launch nothing from 0.9 up is
    // eligible, so the redraw deals entry 0: cash of size 1.
    progress().firstLaunch = true;
    progress().candiesTotal = 0;
    const int64_t before = progress().golds;
    Loto loto;
    PinataCard* card = MakeCard();
    // The gold is credited while the card is being dealt; the card is never opened here.
    loto.SetSpriteAndPrize(card, 0.75f);
    EXPECT_EQ(card->face, PinataCard::Face::cash);
    EXPECT_EQ(progress().golds - before, ShopStats::chestCash[0][0]);
}

TEST_F(LotoTest, CardFacesPayTheirPrize) {
    Loto loto;
    struct Case {
        float code;
        PinataCard::Face face;
        bool rare;
    };
    const std::vector<Case> cases = {
        {0.1f, PinataCard::Face::cash, false},        {0.3f, PinataCard::Face::cash, true},
        {0.99f, PinataCard::Face::candyShards, true}, {2.0f, PinataCard::Face::consumable, true},
        {3.0f, PinataCard::Face::consumable, false},
    };
    for (const Case& c : cases) {
        PinataCard* card = MakeCard();
        loto.SetSpriteAndPrize(card, c.code);
        EXPECT_EQ(card->face, c.face) << c.code;
        EXPECT_EQ(card->isRare, c.rare) << c.code;
    }
    // The totals cover all five cards: 25 dust from code 0.99, one pending period from code 2 and
    // one bomb from code 3.
    EXPECT_EQ(progress().candyDustThisGame, 25);
    EXPECT_EQ(progress().willDoubleMoney, 1);
    EXPECT_EQ(progress().chiliBomb, 1);
}

TEST_F(LotoTest, CashCardCountsOnlyTheWholeTimeTravelMultiplier) {
    struct Case {
        int newGameLevel;
        int64_t multiplier;
    };
    // Level 0 is x1.5, which pays like x1; level 1 is x2.
    for (const Case c : {Case{0, 1}, Case{1, 2}}) {
        progress().cashMultFromNewGameLevel = c.newGameLevel;
        progress().chestLevel = 0;
        const int64_t gold = progress().golds;
        const int64_t earned = plex().earn2;
        PinataCard* card = MakeCard();
        card->ShowGetMoney(3);
        // Size 3 reads column 2, since sizes count from 1, and chest level 0 selects the row. The
        // multiplier is cut to a whole number, so 1.5 pays once and 2 pays twice.
        EXPECT_EQ(card->value, ShopStats::chestCash[0][2] * c.multiplier);
        EXPECT_EQ(progress().golds - gold, card->value);
        EXPECT_EQ(plex().earn2 - earned, card->value);
        EXPECT_TRUE(card->isRare);
    }
}

TEST_F(LotoTest, BurstTakesAWaitingPinataButNeverBelowZero) {
    struct Case {
        int normal, super, normalAfter, superAfter;
    };
    // A super pinata is spent before a normal one: 2 and 1 become 2 and 0, and the next burst
    // takes a normal one. The counters move even though this Loto has no places or tickets
    // attached.
    for (const Case c : {Case{2, 1, 2, 0}, Case{2, 0, 1, 0}, Case{0, 0, 0, 0}}) {
        plex().nP = c.normal;
        plex().nSP = c.super;
        Loto loto;
        loto.FinishPinata();
        EXPECT_EQ(plex().nP, c.normalAfter);
        EXPECT_EQ(plex().nSP, c.superAfter);
    }
}

TEST_F(LotoTest, EightHitsBurstThePinataIntoSevenCardsAtTheirPlaces) {
    Loto loto;
    for (size_t i = 0; i < loto.bonusPlaces.size(); ++i) {
        GameObject* place = GameObject::Create("bonusPlace" + std::to_string(i));
        // Places stand 100 apart, so a card's x coordinate tells which place it was sent to.
        place->transform().SetPosition({100.0f * static_cast<float>(i), 50.0f, 0.0f});
        loto.bonusPlaces[i] = place;
    }
    loto.bonusPlaceStart = GameObject::Create("bonusPlaceStart");
    for (auto& ticket : loto.bonusTickets) {
        PinataCard* card = MakeCard();
        card->gameObject()->SetActive(false);
        ticket = card;
    }
    plex().nP = 1;
    // Twelve hits are sent on purpose: the count must stop at eight.
    for (int i = 0; i < 12; ++i) loto.HitPinata();
    EXPECT_EQ(loto.numHits, 8);

    loto.FinishPinata();
    // The cards are dealt and moved over several frames, so positions can only be checked after a
    // wait.
    Frame(30);
    ASSERT_EQ(loto.prevPrizes.size(), 7u);
    EXPECT_EQ(plex().nP, 0);
    for (size_t i = 0; i < loto.bonusTickets.size(); ++i) {
        PinataCard* card = loto.bonusTickets[i].Get();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->gameObject()->activeSelf());
        EXPECT_NE(card->face, PinataCard::Face::none) << "card " << i + 1;
        const Vector3 at = card->transform().position();
        // Card number n goes to place n + 3: the first ends at x 400, the second at 500.
        EXPECT_FLOAT_EQ(at.x, 100.0f * static_cast<float>(i + 4)) << "card " << i + 1;
    }
}

TEST_F(LotoTest, OpenedCardsStopWaitingAndOpenOnlyOnce) {
    Loto loto;
    std::vector<PinataCard*> cards;
    for (int i = 0; i < 2; ++i) {
        cards.push_back(MakeCard());
        loto.SetSpriteAndPrize(cards.back(), 0.1f);
    }
    // The echo is answered as long as at least one dealt card is unopened, so it must stay true
    // after the first opening and turn false after the second.
    EXPECT_TRUE(PuppetMaster::caller().Echo("pinataCard?"));
    cards[0]->Open();
    EXPECT_TRUE(PuppetMaster::caller().Echo("pinataCard?"));
    cards[1]->Open();
    EXPECT_FALSE(PuppetMaster::caller().Echo("pinataCard?"));
    cards[1]->Open();  // a second opening changes nothing
    EXPECT_TRUE(cards[1]->alreadyOPenedOnAllCards);
}

TEST_F(LotoTest, WithManyPinatasWaitingOneCardOpensThemAll) {
    plex().nP = 3;
    Loto loto;
    std::vector<PinataCard*> cards;
    for (int i = 0; i < 7; ++i) {
        cards.push_back(MakeCard());
        loto.SetSpriteAndPrize(cards.back(), 0.2f);
    }
    cards[0]->Open();
    EXPECT_TRUE(Loto::bigBunch);
    // Four frames in, some cards are still closed, and twenty frames in, none is. The others
    // follow the first card with a delay, not within the Open call.
    Frame(4);
    EXPECT_TRUE(PuppetMaster::caller().Echo("pinataCard?"));
    Frame(16);
    EXPECT_FALSE(PuppetMaster::caller().Echo("pinataCard?"));
}

}  // namespace
