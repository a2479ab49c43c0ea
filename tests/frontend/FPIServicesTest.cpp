/*
 * Exercises the controller where it meets outside services: the support mail, the platform's
 * sign-in and achievements, and the multiplier offer, along with the card burst and the occasion
 * checks. A fresh local games service is installed for each test, so sign-in can be made to
 * succeed or fail and its calls counted. Sign-in and the burst play out over frames, so those
 * tests call the handler, run frames and then look at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ShopScreenFixture.h"
#include "data/PlexStats.h"
#include "data/Settings.h"
#include "engine/App.h"
#include "engine/GamesServices.h"
#include "engine/World.h"
#include "framework/DeviceID.h"
#include "services/PlexivaneGameObject.h"
#include "shop/StoreCards.h"
#include "ui/UIControl.h"

namespace {
class FPIServicesTest : public ShopScreenFixture {
  protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        auto local = std::make_unique<LocalGamesServices>();
        // Install takes ownership, so the plain pointer is taken first. It is valid until
        // GamesServices::Reset in TearDown.
        platform = local.get();
        GamesServices::Install(std::move(local));
    }
    void TearDown() override {
        GamesServices::Reset();
        PlexivaneGameObject::servicesSettings = {};
        ShopScreenFixture::TearDown();
    }
    LocalGamesServices* platform = nullptr;
};
}  // namespace

TEST_F(FPIServicesTest, TheSupportMailCarriesTheVersionAndDeviceButNeverTheSave) {
    PlexivaneGameObject::servicesSettings.supportAddress = "help@example.org";
    App::Clear();
    // An easily recognised amount, saved before the mail is made, so that any part of the save in
    // the copied text would be found by the searches below.
    progress().golds = 424242;
    SaveObject::Save();
    fpi().SupportEmailUs(nullptr);
    const std::string& copied = App::clipboard();
    EXPECT_NE(copied.find("12"), std::string::npos);
    EXPECT_NE(copied.find(DeviceID::id()), std::string::npos);
    EXPECT_EQ(copied.find("424242"), std::string::npos);
    EXPECT_EQ(copied.find("golds"), std::string::npos);
    ASSERT_EQ(App::openedUrls().size(), 1u);
    EXPECT_EQ(App::openedUrls().front(), "mailto:help@example.org");
}

TEST_F(FPIServicesTest, SigningInUploadsMarksTheBoughtOutShopAndOpensTheAchievements) {
    platform->signInSucceeds = true;
    // The achievement is already complete on the platform while the local save says otherwise;
    // signing in has to carry it over into previouslyBuffedOut.
    platform->platformAchievements = {{"12_BuffedOut", 100.0, true}};
    progress().previouslyBuffedOut = false;
    fpi().OpenGameServices(nullptr);
    Frame(40);
    EXPECT_FALSE(SaveObject::Get<Settings>()->notRegistered);
    EXPECT_TRUE(progress().previouslyBuffedOut);
    EXPECT_EQ(platform->achievementsUIShown, 1);
}

TEST_F(FPIServicesTest, AFailedSignInOnlyRecordsThatThePlayerIsNotRegistered) {
    platform->signInSucceeds = false;
    fpi().OpenGameServices(nullptr);
    Frame(40);
    EXPECT_TRUE(SaveObject::Get<Settings>()->notRegistered);
    // The achievements page opens only after a successful sign-in, so a refusal must not leave it
    // requested.
    EXPECT_EQ(platform->achievementsUIShown, 0);
}

TEST_F(FPIServicesTest, TheCardBurstThrowsEightSparklesAndGivesControlBack) {
    int sparkles = 0;
    Templates::Register("ui/cardSparkles", [&] {
        ++sparkles;
        return GameObject::Create("cardSparkles");
    });
    GameObject* card = Element("burstCard");
    fpi().BigSplosion(UI::Get("burstCard"));
    EXPECT_FALSE(UIControl::canControl);
    // The sparkles come spread over frames: two by frame 17 while the card is enlarged, all eight
    // by frame 29. Control returns later, by frame 49, when the card is back at its normal size.
    Frame(17);
    EXPECT_EQ(sparkles, 2);
    EXPECT_GT(card->transform().localScale().x, 1.5f);
    Frame(12);
    EXPECT_EQ(sparkles, 8);
    EXPECT_FALSE(UIControl::canControl);
    Frame(20);
    EXPECT_TRUE(UIControl::canControl);
    EXPECT_NEAR(card->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(FPIServicesTest, OccasionPredicatesFollowTheOccasion) {
    Master::occasion = "halloween";
    EXPECT_TRUE(fpi().IsInHalloween());
    EXPECT_FALSE(fpi().IsInHoliday());
    Master::occasion = "holiday";
    EXPECT_TRUE(fpi().IsInHoliday());
    // Clearing the occasion also keeps the holiday from carrying over into a later test.
    Master::occasion.clear();
    EXPECT_FALSE(fpi().IsInHalloween());
}

// The multiplier screen of the game's own pages: its first card is offered to a first charge;
// taking it sets the multiplier to 3, and every card up to that step then reads as seen.
TEST_F(FPIServicesTest, TheMultiplierScreenOffersItsFirstCardAndTakingItMarksEveryStepUpToThreeSeen) {
    PlexStats& stats = *SaveObject::Get<PlexStats>();
    // No launches, a multiplier of 1 and firstCharge set make up the state in which the lowest
    // card is the only one on offer.
    stats.NL = 0;
    stats.NLM = 1.0f;
    stats.firstCharge = true;
    fpi().ShowAdMultScreen(nullptr);
    Frame(20);
    ASSERT_TRUE(Shown("sc_adMultScreen"));
    std::vector<AdMultCard*> cards =
        UI::GetPage("sc_adMultScreen")->gameObject()->GetComponentsInChildren<AdMultCard>(true);
    ASSERT_GE(cards.size(), 2u);
    // Children come in hierarchy order, which need not follow the multiplier, and the checks below
    // take index 0 as the lowest card.
    std::sort(cards.begin(), cards.end(), [](AdMultCard* a, AdMultCard* b) { return a->myMult < b->myMult; });
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(cards[i]->myMult);
        EXPECT_EQ(cards[i]->IsAvailable(), i == 0);
        if (i > 0) {
            EXPECT_NEAR(cards[i]->myMult - cards[i - 1]->myMult, AdMultCard::steps, 1e-4f);
        }
        // Asserted here because the last loop uses the "seen" child without checking it again.
        ASSERT_NE(cards[i]->transform().Find("seen"), nullptr);
        ASSERT_NE(cards[i]->transform().Find("price/cantbuyShade"), nullptr);
    }
    UIButton* take = cards[0]->gameObject()->GetComponentInChildren<UIButton>(true);
    ASSERT_NE(take, nullptr);
    Press(take->gameObject()->name());
    EXPECT_FLOAT_EQ(stats.NLM, 3.0f);
    // Taking the first card raises the multiplier but grants no launches.
    EXPECT_EQ(stats.NL, 0);
    for (AdMultCard* card : cards) {
        SCOPED_TRACE(card->myMult);
        EXPECT_EQ(card->IsSeen(), card->myMult <= 3.0f);
        // The mark has to be refreshed on the cards that were not pressed as well, since one
        // purchase can change several of them.
        EXPECT_EQ(card->transform().Find("seen")->gameObject()->activeSelf(), card->IsSeen());
    }
}
