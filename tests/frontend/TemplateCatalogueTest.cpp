#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CataloguePaths.h"
#include "data/Master.h"
#include "data/StartUpFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StandInLook.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"
#include "run/GameMaster.h"
#include "run/PoolPreloadList.h"
#include "run/RunScenes.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {

// Every resource path today's code asks the template registry for.
constexpr const char* kPathsTheCodeAsksFor[] = {
    "UIRoot",              // the UI root, made on the first look-up of the UI
    "ui/FrontEndPages",    // the start-up pages, through the root's links
    "ui/TitleScreenPage",  // the menus' pages, through the root's links
    "ui/HubPages",
    "ui/ComicPages",
    "ui/PausePage",
    "ui/SettingsPages",
    "ui/NewsPages",
    "ui/RunPopups",
    "ui/ShopScreenPages",  // the shop screen's popups, the store, time travel and the rating flow
    "ui/HudPages",         // the distance line and the pucks, through the root's links
    "ui/stompPuck",        // the pucks the stomp meter fills
    "ui/DebriefPage",      // the debrief's pages, popups and mission page, through the root's links
    "ui/Debrief2Page",
    "ui/DebriefTimeAttackPages",
    "ui/DebriefPopups",
    "ui/MissionPages",
    "ui/stompPuckFajita",
    "quesoroMoxen",  // the heroes the roster puts at the rope
    "fauvo",
    "reviz",
    "dovadivuv",
    "Peg",  // the distance line's pegs
    "PegCharacter",
    "PegHiDistance",
    "PegHiDistanceFB",
    "HiDistanceFieldFB",
    "candyForBar",
    "stopwatchStopTransit",  // the time attack's stopwatch, flying in and landed
    "enemies/stopwatch",
    "Doors/Door1",  // the level's cake doors
    "Doors/Door2",
    "Doors/Door3",
    "Doors/Door4",
    "Doors/Door5",
    "Doors/Door6",
    "Doors/normal_hole",  // what the doors make, bury and leave behind
    "Doors/DoorBomb",
    "Doors/DoorCash",
    "Doors/DoorChestPiece",
    "Doors/doorBreak",
    "MainCharEffects/StuckInDoorExitQM",
    "MainCharEffects/StuckInDoorExitReviz",
    "MainCharEffects/StuckInDoorExitMangoA",
    "MainCharEffects/StuckInDoorExitFauvo",
    "MainCharEffects/CashBagDoor",
    "MainCharEffects/ExplosionSoft",
    "MainCharEffects/StompInDoorBomb",
    "MainCharEffects/WhiteFlashOnInstance",
    "MainCharEffects/wizardChestBoucane",
    "MainCharEffects/stompPuckShow",  // the stomp points flying to the meter
    "MainCharEffects/quesoroStompExplosion",
    "MainCharEffects/ExplosionMid",  // the hero's blasts
    "MainCharEffects/ExplosionBig",
    "MainCharEffects/ExplosionCakeSplosion",
    "enemies/99_misc/BigSmackExplosion",
    "ui/crit",                        // the critical-hit sign of the launch
    "enemies/00_opponents/lastBoss",  // the story's last boss and what the end of a run places
    "Backgrounds/Environment6Pedestal",
    "MainCharEffects/dovadivuvForEnding",
    "MainCharEffects/revizForEnding",
    "MainCharEffects/quesoroMoxenForEnding",
    "ui/notificationStar",
    "ui/notificationStarRift",
    "ui/notificationRift",
    "ui/koScreen",
    "MainCharEffects/currency",  // the pickups: coins, cash bags and their members, popups, stars
    "MainCharEffects/CashBag",
    "MainCharEffects/CashBagDoor",
    "MainCharEffects/ManboyTotemLikeCashbag",
    "MainCharEffects/CashChest",
    "MainCharEffects/CandyWrappedLikeCashbag",
    "MainCharEffects/PinataLikeCashbag",
    "MainCharEffects/NyanEasterLikeCashbag",
    "MainCharEffects/NyanHolidayLikeCashbag",
    "MainCharEffects/NyanHalloweenLikeCashbag",
    "MainCharEffects/popup",
    "ui/notificationCandy",
    "ui/card_glow",
    "Backgrounds/HiDistanceField",  // the best-distance marker, the worm and the chest key
    "MainCharEffects/worm",
    "KeyForChest",
    "MainCharEffects/BombCardLikeCashbag",  // the homing bags
    "MainCharEffects/WormDiamond2",
    "MainCharEffects/TomatoCounter",
    "fairies/RocketFuel",  // the followers
    "fairies/ChiliBomb",
    "fairies/Pinata",
    "fairies/Tacorazzi",
    "fairies/Paypals",
    "fairies/Smack",
    "MainCharEffects/ExplosionTaco",
    "enemies/BarrelForBonus",  // the specials' pieces and their trails and bursts
    "enemies/DrillMole",
    "enemies/DrillGoldenMole",
    "enemies/FlappyChest",
    "enemies/FlappyGate",
    "enemies/FlappyGateLast",
    "enemies/99_misc/sparkleWizardParticler",
    "enemies/99_misc/pinataParticlerSuplex",
    "MainCharEffects/SplurtWizard",
    "MainCharEffects/BoucaneFirework",
    "MainCharEffects/NyanJuice",
    "MainCharEffects/NyanJuiceEaster",
    "MainCharEffects/NyanJuiceHalloween",
    "enemies/02_particles/BarrelPart",
    "enemies/02_particles/BarrelSinglePart",
    "enemies/02_particles/BarrelSingleGoldenPart",
    "enemies/02_particles/DrillPart",
    "enemies/02_particles/DrillGlassesPart",
    "enemies/02_particles/DrillMoleBigPart",
    "enemies/02_particles/DrillMoleSmallPart",
    "enemies/02_particles/FlappyWizHatPart",
    "enemies/02_particles/FlappyKeyPart",
    "enemies/02_particles/FlappyWizAllDeadPart",
    "enemies/02_particles/PinataParticleGrab",
    "enemies/02_particles/fireworkAlone",
    "enemies/02_particles/DiamondPart",
    "ui/StandInPages",  // the stand-in pages, through the root's links
    "pointer",          // the tutorial finger the front end makes on waking
    "_save_",           // the save's object (a code builder)
};

// Paths the run asks for whose components are not built yet (the gummies, the specials, the
// pickups, the bursts and the backdrops): they have no template on purpose. Strike a path out
// when its template lands, so the census holds it from then on.
constexpr std::string_view kPathsStillToCome[] = {
    // The gummies of the field, plain and special, and the run's pickups.
    "enemies/NyanEaster",
    "enemies/NyanHalloween",
    "enemies/NyanHoliday",
};

bool StillToCome(std::string_view path) {
    return std::find(std::begin(kPathsStillToCome), std::end(kPathsStillToCome), path) !=
           std::end(kPathsStillToCome);
}

// The paths the census checks: the fixed list, every row of the run's preload table that is
// not still to come and every pool the session tops up for the flight, so a preload without a template fails
// here instead of logging at run time.
std::vector<std::string> AskedFor() {
    std::vector<std::string> paths(std::begin(kPathsTheCodeAsksFor), std::end(kPathsTheCodeAsksFor));
    for (const PoolPreloadSection& section : PoolPreloadList::Sections()) {
        for (const PoolPreload& row : section.rows) {
            if (!StillToCome(row.path)) paths.emplace_back(row.path);
        }
    }
    for (const PoolPreload& row : PoolPreloadList::FlightPeaks()) paths.emplace_back(row.path);
    return paths;
}

// Lines that mean a template was wanted and not there, or there and broken.
bool IsTemplateMiss(const LogLine& line) {
    for (const char* miss : {"Cannot find asset", "No template", "No UI pack template", "Template file"}) {
        if (line.text.find(miss) != std::string::npos) return true;
    }
    return false;
}

class TemplateCatalogueTest : public StartUpFixture {};

TEST_F(TemplateCatalogueTest, EveryFileOfTheCatalogueLoadsAndInstantiatesWithALook) {
    const std::vector<std::string> paths = CataloguePaths();
    ASSERT_FALSE(paths.empty()) << "no template files under " << TemplateFiles::root();
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Each file on a fresh start-up, so no instance sees another's leftovers.
        TearDown();
        SetUp();
        LogCapture log;
        const Template* t = Templates::Load(path);
        ASSERT_NE(t, nullptr);
        GameObject* instance = t->build();
        ASSERT_NE(instance, nullptr);
        auto* look = instance->GetComponent<StandInLook>();
        ASSERT_NE(look, nullptr) << "every template carries a look for the stand-in renderer";
        EXPECT_FALSE(look->sprite.empty() && look->clip.empty());
        Frame(2);
        for (const LogLine& line : log.Lines()) EXPECT_FALSE(IsTemplateMiss(line)) << line.text;
    }
}

TEST_F(TemplateCatalogueTest, CensusEveryPathTheCodeAsksForHasATemplate) {
    for (const std::string& path : AskedFor()) EXPECT_TRUE(Templates::Exists(path)) << path;
}

TEST_F(TemplateCatalogueTest, StartUpAndEveryLinkedPageFindTheirTemplates) {
    LogCapture log;
    Master::MandatoryInitialize();
    Frame(30);
    UI* root = UI::instance();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->topmostLinks.keys.empty());
    for (const std::string& name : root->topmostLinks.keys) EXPECT_NE(UI::GetPage(name), nullptr) << name;
    Frame(2);
    for (const LogLine& line : log.Lines()) EXPECT_FALSE(IsTemplateMiss(line)) << line.text;
}

TEST_F(TemplateCatalogueTest, SessionSetUpFindsEveryTemplateThatIsNotStillToCome) {
    RunScenes::Register();
    Master::MandatoryInitialize();
    Frame(40);
    if (UIPage* title = UI::GetPage("sc_titleScreen", false)) title->Hide(true);
    Frame();
    LogCapture log;
    GameMaster::BeginSession();
    for (int frame = 0; frame < 20 && !GameMaster::ingame; ++frame) Frame();
    ASSERT_TRUE(GameMaster::ingame);
    GameMaster::caller().Call("BeginBeginGame");
    Frame(5);  // the pools warm a tick after the start
    for (const LogLine& line : log.Lines()) {
        if (!IsTemplateMiss(line)) continue;
        const size_t at = line.text.rfind(' ');
        const std::string path = at == std::string::npos ? line.text : line.text.substr(at + 1);
        EXPECT_TRUE(StillToCome(path)) << line.text;
    }
    GameMaster::EndSession();
}

}  // namespace
