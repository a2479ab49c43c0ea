#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ShopScreenFixture.h"
#include "data/Settings.h"
#include "engine/App.h"
#include "engine/GamesServices.h"
#include "engine/World.h"
#include "framework/DeviceID.h"
#include "services/PlexivaneGameObject.h"
#include "ui/UIControl.h"

namespace {
class FPIServicesTest : public ShopScreenFixture {
  protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        auto local = std::make_unique<LocalGamesServices>();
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
    Master::occasion.clear();
    EXPECT_FALSE(fpi().IsInHalloween());
}
