/*
 * Runs cash bags, a chest and a stomp puck through their whole lives and checks what they pay and
 * when. A bag takes its money after it leaves the pool, pops, pays in instalments as coins, shows
 * a popup with the total and goes back to its pool. Flushing the flying coins after each frame
 * dates a payment by the frame its coins were made in. Several bags also share the flag that lets
 * the run end, which opens after the last of them.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "PickupFixture.h"
#include "effects/CashBag.h"
#include "effects/Popup.h"
#include "engine/TemplateFiles.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

namespace {
class CashBagTest : public PickupFixture {
  protected:
    // The money is written after instantiate returns, so it is in place before the first frame the
    // bag lives through. Returns null when the path builds nothing; the callers assert on that.
    CashBag* Bag(const char* path, float money, Vector3 offset = {300, 200, 0}) {
        GameObject* go = Puppet::instantiate(path, hero->transform().position() + offset);
        if (go == nullptr) return nullptr;
        CashBag* bag = go->GetComponent<CashBag>();
        bag->money = money;
        return bag;
    }

    // Steps until the bags are gone, noting each frame's new cash (coins in flight included).
    std::vector<int64_t> Instalments(int frames) {
        std::vector<int64_t> paid;
        int64_t last = Money();
        for (int i = 0; i < frames; ++i) {
            Frame();
            Currency::PayEveryCoinInFlight();
            if (Money() != last) paid.push_back(Money() - last);
            last = Money();
        }
        return paid;
    }

    static std::vector<std::string> PopupTexts() {
        std::vector<std::string> texts;
        for (Popup* p : World::Get().FindObjectsOfType<Popup>())
            if (TextMesh* t = p->tM.Get()) texts.push_back(t->text());
        return texts;
    }
};
}  // namespace

TEST_F(CashBagTest, CoinsOfABagAddUpToTheFigureItsPopupShows) {
    struct Case {
        float money;
        const char* shown;
        std::vector<int64_t> instalments;
    };
    // The popup shows two fifths of the money with the fraction dropped: 1234 gives 493. The
    // running total is then truncated at each tenth of that figure: 49.3, 98.6, 147.9 and 197.2
    // pay 49, 49, 49 and 50, and the last instalment is the remaining 296. For 7 the figure is 2,
    // its tenths stay below 1, and the whole 2 comes at the end.
    const Case cases[] = {
        {1000, "400", {40, 40, 40, 40, 240}},
        {1234, "493", {49, 49, 49, 50, 296}},  // cut per instalment it paid 492
        {9999.9f, "3,999", {399, 400, 400, 400, 2400}},
        {7, "2", {2}},
        {0, "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        const int64_t before = Money();
        ASSERT_NE(Bag("MainCharEffects/CashBag", c.money), nullptr);
        EXPECT_EQ(Instalments(160), c.instalments);
        // A missing popup becomes an empty string, so it fails the comparison instead of reading
        // the back of an empty vector.
        EXPECT_EQ(PopupTexts().empty() ? std::string() : PopupTexts().back(), c.shown);
        EXPECT_EQ(Money() - before, std::accumulate(c.instalments.begin(), c.instalments.end(), int64_t{0}));
        EXPECT_TRUE(Live<CashBag>().empty()) << "the bag shrinks back into its pool";
    }
}

TEST_F(CashBagTest, InstalmentsFallOnTheFirstFifthNinthAndThirteenthPassAfterThePop) {
    CashBag* bag = Bag("MainCharEffects/CashBag", 1000);
    ASSERT_NE(bag, nullptr);
    std::vector<int> paidAt;
    int64_t last = Money();
    for (int frame = 0; frame < 160; ++frame) {
        Frame();
        Currency::PayEveryCoinInFlight();
        if (Money() != last) paidAt.push_back(frame);
        last = Money();
    }
    // Must stop the test on a wrong count, as the lines below index into the list.
    ASSERT_EQ(paidAt.size(), 5u);
    EXPECT_EQ(paidAt[1] - paidAt[0], 4);
    EXPECT_EQ(paidAt[2] - paidAt[1], 4);
    EXPECT_EQ(paidAt[3] - paidAt[2], 4);
}

TEST_F(CashBagTest, InTheInfiniteStompSpecialEachInstalmentIsCutAndTruncated) {
    hero->infiniteStomp = true;
    ASSERT_NE(Bag("MainCharEffects/CashBag", 1000), nullptr);
    // Truncation applies to each instalment alone, giving 263 in all. If the lost fractions were
    // carried over, as in an ordinary bag, the second instalment would be 27.
    EXPECT_EQ(Instalments(160), (std::vector<int64_t>{26, 26, 26, 26, 159}));
}

TEST_F(CashBagTest, TheLastOfTwoBagsAndAChestOpensTheEndOfTheRunOnceEveryCoinIsOut) {
    auto opened = CountEvent("canFinish");
    CashBag* first = Bag("MainCharEffects/CashBag", 1000);
    ASSERT_NE(first, nullptr);
    // The head start staggers the bags, so their releases fall on different frames and the first
    // one comes while others still hold the run.
    Frame(30);
    CashBag* second = Bag("MainCharEffects/CashBag", 500);
    CashBag* chest = Bag("MainCharEffects/CashChest", 2000);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(chest, nullptr);
    Frame();
    EXPECT_FALSE(GameHelper::instance->canFinish);
    EXPECT_TRUE(Bus().Echo("aBagThere"));
    // Two fifths of 1000, 500 and 2000.
    const int64_t owed = 400 + 200 + 800;
    const int64_t before = Money();
    int frame = 0;
    while (!GameHelper::instance->canFinish && frame < 400) {
        Frame();
        ++frame;
        // The frame that opens the run also raises the event, so the loop leaves before the check
        // for zero events.
        if (GameHelper::instance->canFinish) break;
        EXPECT_EQ(*opened, 0) << "no bag's release opens the run while another still holds it";
    }
    ASSERT_TRUE(GameHelper::instance->canFinish);
    EXPECT_EQ(*opened, 1);
    EXPECT_FALSE(Bus().Echo("aBagThere"));
    // What the debrief banks now: the coins that arrived and those still flying.
    Currency::PayEveryCoinInFlight();
    EXPECT_EQ(Money() - before, owed) << "every coin of the three was made before the run could end";
    // Further frames let the emptied coins land, which must not pay a second time.
    Frame(200);
    EXPECT_EQ(Money() - before, owed);
}

TEST_F(CashBagTest, ABagReusedBeforeItsReleaseFiredStillHoldsTheRun) {
    CashBag* bag = Bag("MainCharEffects/CashBag", 100);
    ASSERT_NE(bag, nullptr);
    Frame(100);  // popped and paid; its release is still 40 ticks after its pop
    // Sent back by hand while its release is still pending, so that release fires during the
    // second use and must not count for it.
    bag->pup()->Pool();
    CashBag* again = Bag("MainCharEffects/CashBag", 100);
    ASSERT_EQ(again, bag) << "the pool hands the same bag out again";
    Frame(30);  // the first use's release fires meanwhile
    EXPECT_FALSE(GameHelper::instance->canFinish);
    EXPECT_TRUE(Bus().Echo("aBagThere"));
}

TEST_F(CashBagTest, AStompPuckGivesItsPointsWhenItReachesTheMeter) {
    GameObject* go = Puppet::instantiate("MainCharEffects/stompPuckShow", hero->transform().position());
    ASSERT_NE(go, nullptr);
    go->GetComponent<StompPuckShow>()->giveStomp = 0.5f;
    Frame(3);  // the hero fills its gauge once more as its run starts
    // Emptied after those frames, otherwise the refill would hide what the puck gives.
    hero->stompPoints(0);
    Frame(30);
    EXPECT_FLOAT_EQ(hero->stompPoints(), 0) << "nothing while it flies onto the screen";
    Frame(60);
    EXPECT_TRUE(go->GetComponent<Puppet>()->pooled);
    EXPECT_FLOAT_EQ(hero->stompPoints(), 0.5f);
}

TEST_F(CashBagTest, InTimeAttackNoBagOrChestIsMade) {
    progress().timeAttackOpen = true;
    hero->receiveCashBag(&hero->transform(), 1000, {0, 0, 0});
    hero->receiveCashChest(nullptr, 1000, {0, 0, 0});
    Frame();
    // Covers both calls, since the chest carries a CashBag component too.
    EXPECT_TRUE(Live<CashBag>().empty());
    progress().timeAttackOpen = false;
}
