#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CatalogueFixture.h"
#include "data/CharacterStats.h"
#include "data/Master.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StandInLook.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"
#include "run/BasicLevel.h"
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
    "",  // none left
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

// Stems the code completes at run time, each with every path it can become: a door's number,
// a backdrop's step, a level event's type, an opponent's name, a cop's costume.
std::map<std::string, std::vector<std::string>> ComposedPaths() {
    std::map<std::string, std::vector<std::string>> stems;
    for (int door = 1; door <= 6; ++door) stems["Doors/Door"].push_back("Doors/Door" + std::to_string(door));
    for (int step = 1; step <= 13; ++step)
        stems["Backgrounds/Environment"].push_back("Backgrounds/Environment" + std::to_string(step));
    for (const LevelEvent& event : Level1::allSpecialEvents()) {
        stems["DistanceRewards/"].push_back("DistanceRewards/" + event.type);
        stems["Peg"].push_back("Peg" + event.type);  // the distance line's peg of the event
    }
    for (std::string_view opponent : CharacterStats::opponents)
        stems["enemies/00_opponents/"].push_back("enemies/00_opponents/" + std::string(opponent));
    for (int costume = 0; costume <= 2; ++costume)
        stems["enemies/02_particles/StompRegenPart_0"].push_back("enemies/02_particles/StompRegenPart_0" +
                                                                 std::to_string(costume));
    return stems;
}

// Literals the scan finds that are not template paths, each with its reason.
const std::set<std::string> kNotTemplates = {
    "AudioController",            // asked only whether it exists: the audio is an engine service
    "Backgrounds/Environment00",  // the size of the longest backdrop path, reserved ahead
};

struct FoundPath {
    std::string path;
    bool stem = false;  // completed at run time (followed by `+` or an append)
    std::string where;
};

// Every resource path written in the game's source: each literal that starts with a folder of
// the catalogue, and each literal handed straight to an instantiation, a load, a pool or a peg
// of the distance line. The scan reads the code itself, so a path a new line of code asks for
// is checked from that line on.
std::vector<FoundPath> PathsInTheSource() {
    const std::filesystem::path root = TemplateFiles::root();
    const std::filesystem::path source = root.parent_path().parent_path() / "src";
    std::string folders;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        if (!folders.empty()) folders += '|';
        folders += entry.path().filename().string();
    }
    const std::regex inFolder("\"((?:" + folders + ")/[^\"\\\\]*)\"(\\s*(?:\\+|\\)\\s*\\.append))?");
    const std::regex handedOver(
        "(?:Puppet::instantiate|Pooled::instantiate|Templates::Instantiate|Templates::Load|Templates::"
        "LoadAhead|"
        "Templates::Exists|RunAssets::Load|MakePegObject)\\(\\s*\"([^\"\\\\]+)\"(\\s*\\+)?");
    std::vector<FoundPath> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.find("#include") != std::string::npos) continue;
            const std::string where = std::filesystem::relative(entry.path(), source).generic_string() + ":" +
                                      std::to_string(number);
            for (std::sregex_iterator m(line.begin(), line.end(), inFolder), end; m != end; ++m)
                found.push_back({(*m)[1].str(), (*m)[2].matched, where});
            for (std::sregex_iterator m(line.begin(), line.end(), handedOver), end; m != end; ++m)
                found.push_back({(*m)[1].str(), (*m)[2].matched, where});
        }
    }
    return found;
}

class TemplateCatalogueTest : public CatalogueFixture {};

TEST_F(TemplateCatalogueTest, EveryPathWrittenInTheSourceHasATemplate) {
    const std::vector<FoundPath> found = PathsInTheSource();
    ASSERT_GT(found.size(), 100u) << "the scan found the source folder next to " << TemplateFiles::root();
    const std::map<std::string, std::vector<std::string>> stems = ComposedPaths();
    for (const FoundPath& f : found) {
        SCOPED_TRACE(f.where);
        if (kNotTemplates.count(f.path) > 0) continue;
        if (!f.stem) {
            EXPECT_TRUE(Templates::Exists(f.path)) << f.path << " has no template";
            continue;
        }
        const auto stem = stems.find(f.path);
        ASSERT_NE(stem, stems.end()) << "the stem \"" << f.path
                                     << "\" is completed at run time; list what it becomes";
        for (const std::string& path : stem->second) EXPECT_TRUE(Templates::Exists(path)) << path;
    }
}

// Every field of a template that names a resource path (a row's template, a burst's particles,
// a ticket's card): the data asks for it as the code does, so it needs a template as well.
TEST_F(TemplateCatalogueTest, EveryPathATemplateFieldNamesHasATemplate) {
    const std::filesystem::path root = TemplateFiles::root();
    std::string folders;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        if (!folders.empty()) folders += '|';
        folders += entry.path().filename().string();
    }
    const std::regex inFolder("(?:" + folders + ")/[^/].*");
    size_t named = 0;
    for (const std::string& path : CataloguePaths()) {
        SCOPED_TRACE(path);
        std::ifstream in(root / (path + ".json"));
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(file.is_discarded());
        std::vector<const nlohmann::json*> fieldValues;
        auto walk = [&fieldValues](const nlohmann::json& object, auto& self) -> void {
            if (object.contains("components"))
                for (const nlohmann::json& component : object["components"])
                    if (component.contains("fields")) fieldValues.push_back(&component["fields"]);
            if (object.contains("children"))
                for (const nlohmann::json& child : object["children"]) self(child, self);
        };
        walk(file, walk);
        auto check = [&](const nlohmann::json& value, auto& self) -> void {
            if (value.is_string()) {
                const std::string text = value.get<std::string>();
                if (!std::regex_match(text, inFolder)) return;
                ++named;
                EXPECT_TRUE(Templates::Exists(text)) << text << " has no template";
            } else if (value.is_structured()) {
                for (const nlohmann::json& item : value) self(item, self);
            }
        };
        for (const nlohmann::json* fields : fieldValues) check(*fields, check);
    }
    EXPECT_GT(named, 0u) << "no field of the catalogue names a path";
}

// UI elements the code names that no page of the catalogue has yet: the code skips them, so
// what they show never appears. Strike a name out when its element lands, so the census holds
// it from then on.
const std::set<std::string> kElementsStillToCome = {};

// Every object name of the catalogue.
std::set<std::string> ObjectNamesOfTheCatalogue() {
    std::set<std::string> names;
    auto walk = [&names](const nlohmann::json& object, auto& self) -> void {
        if (object.contains("name")) names.insert(object["name"].get<std::string>());
        if (object.contains("children"))
            for (const nlohmann::json& child : object["children"]) self(child, self);
    };
    for (const std::string& path : CataloguePaths()) {
        std::ifstream in(std::filesystem::path(TemplateFiles::root()) / (path + ".json"));
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        if (!file.is_discarded()) walk(file, walk);
    }
    return names;
}

// Every UI element the game's source names with a literal (a page, a button, a text or a mark
// it finds in the UI's registry, shows, hides or writes on) is an object of some page, or is
// known still to come. The scan reads the code itself, like the path census.
TEST_F(TemplateCatalogueTest, EveryUIElementTheCodeNamesIsOnAPage) {
    const std::filesystem::path source =
        std::filesystem::path(TemplateFiles::root()).parent_path().parent_path() / "src";
    const std::set<std::string> names = ObjectNamesOfTheCatalogue();
    ASSERT_GT(names.size(), 100u);
    const std::regex named(
        "(?:^|[^\\w.>])(?:UI::Get(?:<\\w+>)?|UI::GetPage|UI::GetButton|UI::PointTo|UI::PreloadPage|"
        "UI::DoGetIfAvailable|ShowPage|HidePage|ShowPageNamed|PageShown|SetText|SetActive|SetButtonAvailable|"
        "MoveX|TurnCard|PopIcon|RefreshCandyGauge|Show|Hide)\\(\\s*\"([^\"\\\\]+)\"(\\s*\\+)?");
    size_t seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            for (std::sregex_iterator m(line.begin(), line.end(), named), end; m != end; ++m) {
                if ((*m)[2].matched) continue;  // a stem completed at run time ("sc_" + a recipe)
                const std::string name = (*m)[1].str();
                ++seen;
                if (names.count(name) > 0) continue;
                if (kElementsStillToCome.count(name) > 0) continue;
                ADD_FAILURE() << std::filesystem::relative(entry.path(), source).generic_string() << ":"
                              << number << " names \"" << name << "\", which no page has";
            }
        }
    }
    EXPECT_GT(seen, 100u) << "the scan found the source folder next to " << TemplateFiles::root();
    for (const std::string& name : kElementsStillToCome)
        EXPECT_EQ(names.count(name), 0u)
            << name << " is on a page now: strike it out of the names still to come";
}

class TemplateCatalogueSliceTest : public TemplateCatalogueTest, public ::testing::WithParamInterface<int> {};

TEST_P(TemplateCatalogueSliceTest, EveryFileOfTheCatalogueLoadsAndInstantiatesWithALook) {
    ForEveryTemplateBuiltAfresh(GetParam(), [&](GameObject* instance, LogCapture& log) {
        auto* look = instance->GetComponent<StandInLook>();
        ASSERT_NE(look, nullptr) << "every template carries a look for the stand-in renderer";
        EXPECT_FALSE(look->sprite.empty() && look->clip.empty());
        Frame(2);
        for (const LogLine& line : log.Lines()) EXPECT_FALSE(IsTemplateMiss(line)) << line.text;
    });
}
INSTANTIATE_TEST_SUITE_P(Slices, TemplateCatalogueSliceTest,
                         ::testing::Range(0, CatalogueFixture::kCatalogueSlices));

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
