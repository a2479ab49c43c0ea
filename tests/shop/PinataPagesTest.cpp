#include <gtest/gtest.h>

#include "data/PlexStats.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "frontend/FrontEndFixture.h"
#include "shop/Loto.h"
#include "shop/Mod.h"
#include "shop/PinataCard.h"
#include "shop/PinataPage.h"
#include "shop/PrizeComponentTypes.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {

class PinataPagesTest : public FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        ResetStatics();
        LogCapture log;
        GameObject* pack = Templates::Instantiate("ui/PinataPages");
        for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
        ASSERT_NE(pack, nullptr);
        Frame();
    }
    void TearDown() override {
        FrontEndFixture::TearDown();
        ResetStatics();
    }
    // A pinata left on screen would make the next test's menus ignore their page closings.
    static void ResetStatics() {
        Loto::isSuper = false;
        Loto::bigBunch = false;
        Loto::pinataShown = false;
        PinataPage::isSuper = false;
    }
};

TEST_F(PinataPagesTest, StandInPinataPageDealsSevenCardsFromItsPlaces) {
    Loto& loto = *fpi().loto;
    SaveObject::Get<PlexStats>()->nP = 1;
    loto.BeginPinata(false);
    UIPage* stage = UI::GetPage("sc_pinata", false);
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->isShown());
    EXPECT_TRUE(Loto::isSuper);
    loto.BeginPinata(false);
    for (const Handle<PinataCard>& card : loto.bonusTickets) {
        ASSERT_TRUE(card);
        EXPECT_FALSE(card->gameObject()->activeSelf());
    }
    // The last hit bursts it; the stand-in page has no clip to wait for, so the cards come at once.
    for (int i = 0; i < Loto::kHitsToBurst; ++i) loto.HitPinata();
    Frame(30);
    for (const Handle<PinataCard>& card : loto.bonusTickets) {
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->gameObject()->activeSelf());
        EXPECT_NE(card->face, PinataCard::Face::none);
    }
    EXPECT_EQ(loto.prevPrizes.size(), 7u);
    EXPECT_EQ(SaveObject::Get<PlexStats>()->nP, 0);
}

TEST_F(PinataPagesTest, GlitchListBuildsOneRowPerGlitch) {
    UIPage* shop = UI::GetPage("sc_modShop", false);
    ASSERT_NE(shop, nullptr);
    shop->Show();
    Frame();
    EXPECT_EQ(shop->gameObject()->GetComponentsInChildren<ModEntry>(true).size(), Mod::mods().size());
}

TEST_F(PinataPagesTest, PinataAfterAnAdvertKeepsThePinatasWaiting) {
    SaveObject::Get<PlexStats>()->nP = 2;
    UIPage* page = UI::GetPage("pop_getPinata", false);
    ASSERT_NE(page, nullptr);
    page->Show();
    Frame();
    PinataPage* pinata = page->gameObject()->GetComponent<PinataPage>();
    ASSERT_NE(pinata, nullptr);
    pinata->continueAfterAd();
    Frame(25);
    EXPECT_EQ(SaveObject::Get<PlexStats>()->nP, 2);
    EXPECT_TRUE(Loto::pinataShown);
    EXPECT_TRUE(UI::GetPage("sc_pinata", false)->isShown());
}

}  // namespace
