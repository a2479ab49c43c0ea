#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopScreenFixture.h"
#include "data/CharacterStats.h"
#include "data/ConfigureStats.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Settings.h"
#include "data/Times.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "shop/NewGamePlusShop.h"

namespace {
class FPITimeTravelTest : public ShopScreenFixture {
  protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        progress().firstLaunch = false;
    }
    static Times& times() { return *SaveObject::Get<Times>(); }
    static PlexStats& plex() { return *SaveObject::Get<PlexStats>(); }
    static Settings& settings() { return *SaveObject::Get<Settings>(); }

    void Travel() {
        fpi().NewGamePlusActivate3(nullptr);
        Frame(10);
    }

    // With the story finished and the rift past five, the hub's time-travel entry opens the
    // page: its shop, or nullptr when the page did not come.
    NewGamePlusShop* OpenTheTimeTravelPage() {
        Progress& p = progress();
        p.reachedBag = true;
        p.rift = 6;
        p.timeTravelUnlocked = true;
        p.recipesUnlocked = true;  // no unlock popup comes over the shop
        UIPage* hub = UI::GetPage("sc_shop");
        if (hub == nullptr) return nullptr;
        hub->Show();
        Frame(kTransitionFrames);
        Press("gotoNewGamePlus");
        Frame(30);
        return Shown("sc_newGamePlusShop") ? NewGamePlusShop::inst.Get() : nullptr;
    }
};
}  // namespace

TEST_F(FPITimeTravelTest, TheNewGameKeepsTheCarriedValuesAndStartsEverythingElseAfresh) {
    Progress& p = progress();
    p.overclockLevel = 2;
    p.tokenMultiplierLevel = 1;
    p.cashMultFromNewGameLevel = 3;
    p.startingCashLevel = 2;
    p.candiesTotal = 5;
    p.candyDust = 33;
    p.candyDustThisGame = 500;
    p.recipePieces = 7;
    p.unlockedRecipes = {"cake", "pie"};
    p.characters = {"quesoroMoxen", "fauvo"};
    p.kirbyLevel = 2;
    p.bestDistance = 12345.0f;
    p.timeAttackTotalPoints = 999;
    p.reachedTimeAttack = true;
    p.currentSale = "bounciness";
    p.isRatingFlowUnlocked2 = true;
    p.buffedOut = true;
    p.rift = 7;
    p.bounciness = 5;
    p.golds = 1000000;
    p.chiliBomb = 4;
    p.willDoubleMoney = 2;
    p.isBarrelUnlocked = false;
    times().nextSale = 123.0f;
    times().flashSold = {"oil"};
    times().doubleMoneyTimeLeft = 50.0f;
    times().lastPinataTick = 4242.0;
    settings().SFXVol = 0.25f;
    settings().language = 3;
    settings().pushNotifications = false;
    plex().earn2 = 777;
    plex().nP = 2;
    plex().pb = 1;
    plex().firstCharge = true;
    plex().spent = 50;
    SaveObject::Get<ConfigureStats>()->currentChar = 2;

    Travel();

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "live" : "saved");
        const Progress& n = progress();
        EXPECT_EQ(n.ngp, 1);
        EXPECT_EQ(n.overclockLevel, 2);
        EXPECT_EQ(n.tokenMultiplierLevel, 1);
        EXPECT_EQ(n.cashMultFromNewGameLevel, 3);
        EXPECT_EQ(n.startingCashLevel, 2);
        EXPECT_EQ(n.candiesTotal, 5);
        EXPECT_EQ(n.candyDust, 33);
        EXPECT_EQ(n.candyDustThisGame, 0);
        EXPECT_EQ(n.recipePieces, 3);  // half of 7, rounded down
        EXPECT_EQ(n.unlockedRecipes, (std::vector<std::string>{"cake", "pie"}));
        EXPECT_EQ(n.characters, (std::vector<std::string>{"quesoroMoxen", "fauvo"}));
        EXPECT_EQ(n.kirbyLevel, 2);
        EXPECT_FLOAT_EQ(n.bestDistance, 12345.0f);
        EXPECT_EQ(n.timeAttackTotalPoints, 999);
        EXPECT_TRUE(n.reachedTimeAttack);
        EXPECT_EQ(n.currentSale, "bounciness");
        EXPECT_TRUE(n.isRatingFlowUnlocked2);
        EXPECT_TRUE(n.previouslyBuffedOut);
        EXPECT_FALSE(n.buffedOut);
        EXPECT_EQ(n.rift, 0);
        EXPECT_EQ(n.bounciness, 0);
        EXPECT_EQ(n.golds, CharacterStats::startingMoney(2));
        EXPECT_EQ(n.golds, 10000);
        EXPECT_EQ(n.chiliBomb, 0);
        EXPECT_EQ(n.willDoubleMoney, 0);
        EXPECT_FALSE(n.firstLaunch);
        EXPECT_TRUE(n.isBarrelUnlocked);
        EXPECT_TRUE(n.recipesSeen);
        EXPECT_TRUE(n.firstTimedPinata);
        EXPECT_FALSE(n.isAerodynamicsUnlocked);  // rift 7 with aerodynamics locked: it stays locked
        EXPECT_FLOAT_EQ(times().nextSale, 123.0f);
        EXPECT_EQ(times().flashSold, (std::vector<std::string>{"oil"}));
        EXPECT_FLOAT_EQ(times().doubleMoneyTimeLeft, 0.0f);
        EXPECT_DOUBLE_EQ(times().lastPinataTick, 0.0);
        EXPECT_FLOAT_EQ(settings().SFXVol, 0.25f);
        EXPECT_EQ(settings().language, 3);
        EXPECT_FALSE(settings().pushNotifications);
        EXPECT_EQ(plex().earn2, 777);
        EXPECT_EQ(plex().nP, 2);
        EXPECT_EQ(plex().pb, 1);
        EXPECT_FALSE(plex().firstCharge);
        EXPECT_EQ(plex().spent, 0);
        EXPECT_EQ(plex().version, 12);
        EXPECT_EQ(SaveObject::Get<MissionSave>()->numMissionsAllowed, 3);
        EXPECT_EQ(SaveObject::Get<MissionSave>()->numMissionsPicked, 3);
        EXPECT_EQ(SaveObject::Get<ConfigureStats>()->currentChar, 0);  // the chosen hero is not carried
        SaveObject::Load("player");
    }
    EXPECT_TRUE(fpi().showBig);
    EXPECT_TRUE(fpi().newGamePlussing2);
    EXPECT_FALSE(fpi().newGamePlussing);
}

TEST_F(FPITimeTravelTest, AFarRiftUnlocksAerodynamicsOnlyASecondTravelSkipsTheBigEntrance) {
    progress().rift = 14;
    progress().ngp = 1;
    Travel();
    EXPECT_TRUE(progress().isAerodynamicsUnlocked);
    EXPECT_EQ(progress().ngp, 2);
    EXPECT_FALSE(fpi().showBig);
}

TEST_F(FPITimeTravelTest, TheStoryCompletingGlitchCarriesTheFinishedStory) {
    progress().activeMods = {"autoCompleteStory"};
    progress().unlockedMods = {"autoCompleteStory"};
    progress().lastBossHealth = 50.0f;
    Travel();
    EXPECT_EQ(progress().activeMods, (std::vector<std::string>{"autoCompleteStory"}));
    EXPECT_TRUE(progress().reachedBag);
    EXPECT_FLOAT_EQ(progress().lastBossHealth, 0.0f);
}

TEST_F(FPITimeTravelTest, TheCutsceneThrowsOutTheLostPiecesSeventyTicksApart) {
    std::vector<int> spawnedAt;
    int frame = 0;
    Templates::Register("recipe_piece", [&] {
        spawnedAt.push_back(frame);
        return GameObject::Create("recipe_piece");
    });
    progress().recipePieces = 7;
    fpi().NewGamePlusActivate3(nullptr);
    EXPECT_EQ(fpi().numRecipesToLose, 4);
    for (frame = 0; frame < 900 && spawnedAt.size() < 4; ++frame) Frame();
    ASSERT_EQ(spawnedAt.size(), 4u);
    EXPECT_EQ(fpi().numRecipesToLose, -1);
    for (size_t i = 1; i < spawnedAt.size(); ++i) EXPECT_EQ(spawnedAt[i] - spawnedAt[i - 1], 70) << i;
    // The cutscene ends on the comic strip; pieces thrown out go with it.
    for (int i = 0; i < 900 && !Shown("comicStrip_begin2"); ++i) Frame();
    EXPECT_TRUE(Shown("comicStrip_begin2"));
    EXPECT_FALSE(fpi().transitingInSpace);
    Frame(2);
    EXPECT_EQ(GameObject::Find("recipe_piece"), nullptr);
}

TEST_F(FPITimeTravelTest, OneOrNoPieceLosesAtMostOne) {
    for (int pieces : {0, 1}) {
        progress().recipePieces = pieces;
        fpi().NewGamePlusActivate3(nullptr);
        EXPECT_EQ(fpi().numRecipesToLose, pieces) << pieces;
        EXPECT_EQ(progress().recipePieces, 0) << pieces;
        Frame(900);
    }
}

// The whole way a player travels, each step through the button's own bound handler: the hub's
// entry shows the time-travel shop, its travel button brings the candies in, a stripe's raise
// takes one, and once the pool is empty the travel button asks for the confirmation, whose
// yes makes the journey with the stripes written as the new game's levels.
TEST_F(FPITimeTravelTest, TheHubsEntryAndTheShopsButtonsLeadToTheJourney) {
    Progress& p = progress();
    p.reachedBag = true;
    p.rift = 6;
    p.timeTravelUnlocked = true;
    p.recipesUnlocked = true;  // no unlock popup comes over the shop
    p.glitchUnlocked = true;
    p.candiesTotal = 1;  // counted twice: two candies to place
    p.recipePieces = 5;
    p.golds = 123456;
    UIPage* hub = UI::GetPage("sc_shop");
    ASSERT_NE(hub, nullptr);
    hub->Show();
    Frame(kTransitionFrames);
    ASSERT_TRUE(Active("gotoNewGamePlus"));
    EXPECT_FALSE(Active("gotoNewGamePlusLocked"));

    Press("gotoNewGamePlus");
    Frame(30);
    ASSERT_TRUE(Shown("sc_newGamePlusShop"));
    NewGamePlusShop* shop = NewGamePlusShop::inst.Get();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(p.timeTravelSeen);

    UIButton* travel = UI::GetButton("bt_yesNewGamePlus", false);
    ASSERT_NE(travel, nullptr);
    ASSERT_TRUE(travel->Select(false));
    Frame(120);
    ASSERT_TRUE(shop->readyToShop);
    ASSERT_EQ(shop->numAvailableCandies, 2);

    Transform* raise = shop->transform().Find("newGameMoneyMult/raise");
    ASSERT_NE(raise, nullptr);
    UIButton* raiseButton = raise->gameObject()->GetComponent<UIButton>();
    for (int candy = 0; candy < 2; ++candy) {
        ASSERT_TRUE(raiseButton->Select(false)) << candy;
        Frame(2);
    }
    EXPECT_EQ(shop->numCandiesInMoneyMult, 2);
    EXPECT_EQ(shop->numAvailableCandies, 0);
    Frame(60);  // the travel button turns over to its back face
    ASSERT_TRUE(travel->Select(false));
    Frame(2);
    ASSERT_TRUE(Shown("pop_confirmNewGamePlus"));

    Press("bt_confirmNewGamePlus");
    Frame(10);
    EXPECT_EQ(progress().ngp, 1);
    EXPECT_EQ(progress().cashMultFromNewGameLevel, 2);
    EXPECT_EQ(progress().candiesTotal, 1);
    EXPECT_EQ(progress().recipePieces, 2);
    EXPECT_EQ(progress().rift, 0);
    EXPECT_FALSE(progress().reachedBag);
    EXPECT_EQ(progress().golds, CharacterStats::startingMoney(progress().startingCashLevel));
}

namespace {
std::string TextOf(Transform& root, std::string_view path) {
    Transform* t = root.Find(path);
    TextMesh* mesh = t != nullptr ? t->gameObject()->GetComponent<TextMesh>() : nullptr;
    return mesh != nullptr ? mesh->text() : "(no text at " + std::string(path) + ")";
}

int CandiesInFlight() {
    int flying = 0;
    for (const auto& object : World::Get().objects())
        if (const Puppet* puppet = object->GetComponent<Puppet>();
            object->name() == "currencyCandy" && puppet != nullptr && !puppet->pooled)
            ++flying;
    return flying;
}
}  // namespace

// The page as the player sees it: each stripe's level and what it gives, the dust display, the
// candies of the bar flying one by one to the pool and counted there as they land, the sign
// that asks for them and, once every candy is placed, the sign that the journey is ready.
TEST_F(FPITimeTravelTest, ThePageShowsItsFiguresFliesTheCandiesInAndSaysWhenItIsReady) {
    Progress& p = progress();
    p.glitchUnlocked = true;
    p.candiesTotal = 2;  // counted twice, less the one on the starting cash: three to place
    p.startingCashLevel = 1;
    p.candyDustThisGame = 40;
    NewGamePlusShop* shop = OpenTheTimeTravelPage();
    ASSERT_NE(shop, nullptr);
    Transform& page = shop->transform();
    EXPECT_EQ(TextOf(page, "newGameStartMoney/centerMe/level"), "1");
    EXPECT_EQ(TextOf(page, "newGameStartMoney/effect"), UI::spacify(CharacterStats::startingMoney(1)));
    EXPECT_EQ(TextOf(page, "newGameMoneyMult/centerMe/level"), "0");
    EXPECT_EQ(TextOf(page, "newGameMoneyMult/effect"), "x1.5");
    EXPECT_EQ(TextOf(page, "newGameTokenMult/effect"), "x8");
    EXPECT_EQ(TextOf(page, "candidustZone/CenterMe2/candyBase"), "40");
    EXPECT_EQ(TextOf(page, "centerMe/availableCandies"), "0");
    EXPECT_TRUE(Active("timeTravelUnwrap"));
    EXPECT_FALSE(Active("readyToTimeTravel"));

    UIButton* travel = UI::GetButton("bt_yesNewGamePlus", false);
    ASSERT_NE(travel, nullptr);
    ASSERT_TRUE(travel->Select(false));
    Frame(4);
    EXPECT_GE(CandiesInFlight(), 1) << "the candies do not fly to the pool";
    EXPECT_EQ(shop->numAvailableCandies, 0) << "a candy landed before it flew";
    int frame = 0;
    for (; frame < 240 && shop->numAvailableCandies < 3; ++frame) Frame(1);
    EXPECT_LT(frame, 90) << "the candies took the flight's time-out, not the flight";
    ASSERT_EQ(shop->numAvailableCandies, 3);
    Frame(10);
    EXPECT_EQ(CandiesInFlight(), 0);
    EXPECT_EQ(TextOf(page, "centerMe/availableCandies"), "3");
    ASSERT_TRUE(shop->readyToShop);
    EXPECT_TRUE(Active("timeTravelUnwrap"));
    EXPECT_FALSE(Active("readyToTimeTravel"));

    UIButton* raise =
        shop->transform().Find("newGameMoneyMult/raise")->gameObject()->GetComponent<UIButton>();
    for (int candy = 0; candy < 3; ++candy) {
        ASSERT_TRUE(raise->Select(false)) << candy;
        Frame(2);
    }
    Frame(60);
    EXPECT_EQ(TextOf(page, "newGameMoneyMult/centerMe/level"), "3");
    EXPECT_EQ(TextOf(page, "newGameMoneyMult/effect"), "x3");
    EXPECT_EQ(TextOf(page, "centerMe/availableCandies"), "0");
    EXPECT_FALSE(Active("timeTravelUnwrap"));
    EXPECT_TRUE(Active("readyToTimeTravel"));
}

// The time-travel page's handle goes with the page: a reset then leaves the game as a fresh
// process holds it, whatever a session before had shown.
TEST_F(FPITimeTravelTest, TheTimeTravelPageForgetsItselfWhenItGoes) {
    NewGamePlusShop* shop = OpenTheTimeTravelPage();
    ASSERT_NE(shop, nullptr);
    Object::Destroy(shop->gameObject());
    Frame(2);
    EXPECT_EQ(NewGamePlusShop::inst.id(), ObjectId{});
}
