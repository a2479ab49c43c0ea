// Session set-up and tear-down, the launch and spawn handlers and the backdrop changes.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/ConfigureStats.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/MissionPicker2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/RealTimeClock.h"
#include "data/SessionStats.h"
#include "data/Times.h"
#include "effects/Explosion.h"
#include "effects/PhysicalParticle.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "entities/CakePartManager.h"
#include "entities/Door.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "hud/DistanceLine.h"
#include "run/BasicLevel.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"
#include "run/NormalSpawner.h"
#include "run/PoolPreloadList.h"
#include "run/RunAssets.h"
#include "run/RunRoster.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

namespace {
// Room for what the level holds at once, twice over for the holes that leaving children leave.
constexpr size_t kLevelChildrenRoom = 64;
// The most tween groups a flight has registered at once, measured over long sessions of every
// hero (dovadivuv's reach 56), with room to spare.
constexpr size_t kFlightTweenGroups = 96;
// The pack of the pages shown over a run.
constexpr std::string_view kRunPopups = "ui/RunPopups";
// Room ahead on the buses, beyond what lives as a session starts: over 60 runs the game's
// peak stays within about 80 names and 1,000 listeners more than that.
constexpr int kBusNames = 256;
constexpr int kBusListeners = 2048;
// Every gummy, coin and burst out in a flight hears the clock's changes ("updateTime"): room for
// all that the pools are topped up to (some 900) at once.
constexpr size_t kClockListeners = 1024;

bool GlitchOn(const Progress* progress, std::string_view glitch) {
    if (progress == nullptr) return false;
    const auto& mods = progress->activeMods;
    return std::find(mods.begin(), mods.end(), glitch) != mods.end();
}

void HidePage(const char* name, bool instant) {
    if (UIPage* page = UI::GetPage(name, false)) page->Hide(instant);
}

// Runs a member of the run state through its handle, so a listener or wait never reaches a
// run state that has ended.
template <class F>
auto OnRun(F&& f) {
    return [f = std::forward<F>(f)](auto&&... args) {
        if (GameHelper* run = GameHelper::instance.Get()) f(*run, args...);
    };
}
}  // namespace

void GameHelper::NewSession() {
    RealTimeClock::stopDoublemoneyDecrease = false;
    MissionMaster2::BeginGameplaySession();
    // The barrel's buffer belongs to the run that filled it.
    addedSpeed = 0;

    owned_ = std::make_unique<GameHelper>();
    GameHelper& run = *owned_;
    instance = &run;
    UpdateLinkToSaveObject();
    Progress* progress = prog();
    if (progress != nullptr) RunRoster::CheckSavedIds(*progress);

    if (progress != nullptr) {
        run.color1 = progress->riftGummyColor1;
        run.color2 = progress->riftGummyColor2;
        run.color3 = progress->riftGummyColor3;
    }
    run.airColor = Random::Range(1, 20);
    run.groundColor = Random::Range(1, 14);

    UI::PreloadPage("sc_shop");
    UI::HideGroup("main", false);
    UI::HideGroup("mainBG", false);
    UI::HideGroup("hud", true);
    HidePage("hud_debriefCash", true);
    UI::HideGroup("pauseHud", true);

    PuppetMaster::WaitToDo([] { ShowMeter(); }, 25, "showMeter", GameState::Play, 0, UpdatePhase::Update);

    Caller& bus = GameMaster::caller();
    bus.Listen<float>("launch", Handler<void(float)>(OnRun([](GameHelper& r, float p) { r.OnLaunch(p); })));
    bus.Listen("BeginBeginGame", Handler<void()>(OnRun([](GameHelper& r) { r.OnBeginBeginGame(); })));
    bus.Listen("midDoor", Handler<void()>(OnRun([](GameHelper& r) { r.ChangeEnvironment(); })));
    bus.Listen("doorCovered", Handler<void()>(OnRun([](GameHelper& r) { r.ChangeEnvironment01(); })));

    run.canFinish = true;
    run.Initialize();
    run.environment = GameObject::Find("Environment1");
    Door::blockDoors = false;

    // The hero placed in the level only marks where the chosen hero stands.
    Vector3 heroPlace;
    if (MainChar* marker = heroMarker.Get()) {
        heroPlace = marker->transform().position();
        if (MainChar::instance == marker) MainChar::instance.Reset();
        heroMarker.Reset();
        Object::Destroy(marker->gameObject());
    }

    LoadOpponent();

    SessionStats* stats = GameMaster::sessionStats.Get();
    ConfigureStats* choice = SaveObject::instance() != nullptr ? SaveObject::Get<ConfigureStats>() : nullptr;
    if (stats != nullptr && !stats->overrideWithMe && progress != nullptr && choice != nullptr) {
        const int owned = static_cast<int>(progress->characters.size());
        if (choice->currentChar < 0 || choice->currentChar >= owned) {
            Log::Warning("Saved currentChar " + std::to_string(choice->currentChar) +
                         " is not an owned hero; using 0");
            choice->currentChar = 0;
        }
        stats->currentChar = RunRoster::HeroAt(*progress, choice->currentChar);
        if (GlitchOn(progress, "hurlazaSwitch")) {
            run.CycleChar2();
        } else {
            run.CycleChar();
        }
    }

    if (Times* times = time()) {
        if (times->adTime <= 0) {
            times->adTime = static_cast<float>(Random::Range(6, 14));
        } else if (times->adTime > 400) {
            times->adTime = 400;
        }
        if (times->cwTime <= 0) {
            times->cwTime = static_cast<float>(Random::Range(6, 14));
        } else if (times->cwTime > 500) {
            times->cwTime = 500;
        }
    }

    if (stats != nullptr) {
        if (GameObject* hero = RunAssets::Instantiate(stats->currentChar))
            hero->transform().SetPosition(heroPlace);
    }

    run.allPossibleActiveHatsnew.clear();
    if (GlitchOn(progress, "hatGummiesMask")) run.allPossibleActiveHatsnew.push_back("en_bs_gummy_hats_000");
    run.howManyDifferentActiveHats = static_cast<int>(run.allPossibleActiveHatsnew.size());
    run.hatSpawnPercent = 1;
    run.rainbowFlavored = GlitchOn(progress, "rainbowGummies");
    run.humanFlavored = GlitchOn(progress, "strawberryGummies");
    run.reverseScreen = GlitchOn(progress, "reverseScreen");
    genieHave = GlitchOn(progress, "jellygenie") ? 1 : 0;

    // One door of each kind waits in its pool. Pools outlive the session, so only a pool with
    // none waiting gets one: parking one more per session would pile up a door set per run.
    for (int door = 1; door <= 6; ++door) {
        const std::string path = "Doors/Door" + std::to_string(door);
        if (Puppet::GetStack(path).empty()) Puppet::preload(path);
    }
    PuppetMaster::WaitToDo([] { PreloadPools(); }, 1, std::nullopt, GameState::Generic);

    run.monitor = std::make_unique<LevelEventMonitor>();
    if (run.currentLevel) run.monitor->start(run.currentLevel->events);

    if (progress != nullptr && progress->newOpponent > 0)
        PuppetMaster::WaitToDo([] { CrushWithNewOpponent(); }, 0, std::nullopt, GameState::Play, 0,
                               UpdatePhase::Update);

    if (PlayerStatsZF* record = GameMaster::playerStats.get()) {
        const Times* times = time();
        record->doubleMoney = times != nullptr && times->doubleMoneyTimeLeft > 0;
    }
    PhysicalParticle::allParticles.clear();

    run.groundCam = GameObject::Find("undergroundCam");
    if (GameObject* cam = run.groundCam.Get()) cam->SetActive(false);

    PuppetMaster::WaitToDo([] { Audio::Play("QM3_SFX_Wrestling_Bell"); }, 5, std::nullopt,
                           GameState::Generic);
}

void GameHelper::PreloadPools() {
    // Every template file is read once a program, here at the latest: a flight that meets a
    // path for the first time then only builds it, and never parses a file in the middle of
    // a frame.
    Templates::LoadAhead("");
    const bool genie = GlitchOn(prog(), "jellygenie");
    for (const PoolPreload& row : PoolPreloadList::For(Master::occasion, genie))
        Puppet::preload(row.path, row.count, false);
    // Topped up to the peak by every instance of a pool that still lives, parked or out. One
    // still out as a session starts (in play, or carried inside a parked door) comes back to
    // its pool later: topping up by what is parked alone made one more for each of those at
    // every session start, and a long game's pools grew without end.
    // The table's paths are fixed: the map is made once and only its counts start afresh.
    static std::unordered_map<std::string_view, int> alive = [] {
        std::unordered_map<std::string_view, int> made;
        for (const PoolPreload& row : PoolPreloadList::FlightPeaks()) made.emplace(row.path, 0);
        return made;
    }();
    // Most run starts find every instance parked again: the stacks alone then show each pool
    // at its peak, and the walk over every object of the world (the run start's dearest step)
    // is spared.
    const auto parkedAtPeak = [](const PoolPreload& row) {
        return Puppet::cache.ParkedCount(row.path) >= row.count;
    };
    if (!std::ranges::all_of(PoolPreloadList::FlightPeaks(), parkedAtPeak)) {
        for (auto& entry : alive) entry.second = 0;
        for (const auto& object : World::Get().objects()) {
            const Puppet* puppet = object->GetComponent<Puppet>();
            if (puppet == nullptr || !puppet->poolPath) continue;
            if (auto it = alive.find(*puppet->poolPath); it != alive.end()) ++it->second;
        }
        for (const PoolPreload& row : PoolPreloadList::FlightPeaks()) {
            const int made = alive.find(row.path)->second;
            if (made < row.count) Puppet::preload(row.path, row.count - made, true);
        }
    }
    Puppet::ReserveTweenGroups(kFlightTweenGroups);
    Caller::ReserveRoom(kBusNames, kBusListeners);
    PuppetMaster::gameCaller().ReserveListeners("updateTime", kClockListeners);
    // A special's how-to, the tap hint and the flashes show over the flight, the how-tos for
    // the first time late in a game: they wake here, so a first showing builds nothing.
    UI::WakePagesOf(kRunPopups);
}

void GameHelper::Initialize() {
    CakePartManager::fullChart |= (uint64_t{1} << 56) - 1;
    instance = this;
    levelContainerObject = GameObject::Find("LevelMover");
    // Pickups, doors and backdrops join the level and leave it all through the flight, and
    // each door names the next backdrop.
    if (Transform* container = levelContainer()) container->ReserveChildren(kLevelChildrenRoom);
    resetHeld_.reserve(2 * kLevelChildrenRoom);
    envLoad.reserve(std::string_view("Backgrounds/Environment00").size());

    if (GameObject* backdrop = Puppet::instantiate("Backgrounds/Environment1", {0, 0, -1226})) {
        backdrop->transform().SetParent(levelContainer(), true);
        backdrop->SetName("Environment1");
    }

    if (GameObject* holder = GameObject::Find("CamContainer")) shaker = holder->GetComponent<Shaker>();
    if (Shaker* s = shaker.Get()) s->Shock(0.1f, {0, 0}, 10, 0.1f);

    // The save's refresh is heard on the global bus, which outlives sessions: one listener for all.
    const auto refresh = Bind<&GameHelper::UpdateLinkToSaveObject>();
    PuppetMaster::caller().CancelListen("SaveUpdated", refresh);
    PuppetMaster::caller().Listen("SaveUpdated", refresh);
    UpdateLinkToSaveObject();

    SessionStats* stats = GameMaster::sessionStats.Get();
    if (stats != nullptr && stats->currentLevelStats) {
        currentLevel = stats->currentLevelStats;
    } else {
        currentLevel = std::make_shared<Level1>();
    }
    setCakeCarverSlowPercent();
}

void GameHelper::ShowMeter() {
    const Progress* progress = prog();
    const bool firstLaunch = progress == nullptr || progress->firstLaunch;
    if (!firstLaunch) {
        UI::ShowGroup("pauseHud");
        if (MissionPicker2::hasMission()) {
            if (FPI* fpi = FPI::inst.Get()) fpi->missionsShown = false;
            if (UIButton* button = UI::GetButton("missionBeginning")) button->available(true);
            if (UIPage* page = UI::GetPage("missionBeginning")) page->Show(true);
            UIPage* strip = UI::GetPage("missionInHudPage");
            if (strip != nullptr) {
                if (Transform* missions = strip->transform().Find("hud_missions"))
                    missions->SetLocalPosition({-367.4663f, 263, -10});
                if (!progress->portalOpenedOnce && progress->reachedBag) {
                    strip->Hide(true);
                    strip->Show(true);
                    strip->transform().SetLocalPosition({540, -322, 10});
                } else if (!progress->clickedMissions) {
                    strip->Hide(true);
                    strip->Show(true);
                    strip->transform().SetLocalPosition({-334, -322, 10});
                    PuppetMaster::Tween(
                        "tweenMissionPage",
                        TransformTweens::LocalMove(strip->transform(), {200, -322, 10}, 0.3f).SetDelay(1.0f),
                        GameState::Play);
                }
            }
        }
        UI::ShowGroup("battleGroup");
        PuppetMaster::caller().Call("showMissionIcons");
    }
    UI::HideGroup("hud", true);
    UI::PreloadPage(progress != nullptr && progress->ngp > 0 ? "sc_debrief2" : "sc_debrief");
}

void GameHelper::OnLaunch(float /*percent*/) {
    const Progress* progress = prog();
    const bool firstLaunch = progress == nullptr || progress->firstLaunch;
    if (!firstLaunch && !isEnding) UI::ShowGroup("hud");
    UIPage* page = UI::GetPage("hud_lengthThisRun");
    if (page == nullptr) return;
    if (DistanceLine* line = page->gameObject()->GetComponentInChildren<DistanceLine>(true))
        line->InitializeSession();
    page->transform().SetLocalScale({reverseScreen ? -1.0f : 1.0f, 1, 1});
}

void GameHelper::OnBeginBeginGame() {
    PuppetMaster::WaitToDo([] { UI::HideGroup("battleGroup"); }, 10, std::nullopt, GameState::Generic);
    spawnerBasic = std::make_unique<NormalSpawner>();
    const Progress* progress = prog();
    if (progress != nullptr && progress->timeAttackOpen) StartTimeAttack();
    BeginSpawn(currentStep, 0);
}

void GameHelper::BeginSpawn(int step, float spawnFrom) {
    if (step >= 10 || !spawnerBasic || !currentLevel) return;
    const size_t pack = step < 0 ? 0 : static_cast<size_t>(step);
    // The level's end stage (and any step a rift or a bad save brings past the packs) has none.
    if (pack >= currentLevel->SpawnInfos.size()) return;
    spawnerBasic->beginSpawn(currentLevel->SpawnInfos[pack], spawnFrom);
}

void GameHelper::ChangeEnvironment0() {
    const int k = currentStep + 2;
    setCakeCarverSlowPercent();
    envLoad.assign("Backgrounds/Environment").append(std::to_string(k));
    const Template* backdrop = RunAssets::Load(envLoad);
    if (k == 13) {
        if (MainChar* hero = MainChar::instance.Get()) hero->isNowSupposedToBeInRift();
    }
    // Backdrops come from their pools and go back to them: each door of every run swaps one.
    if (backdrop == nullptr) return;
    if (GameObject* next = Puppet::instantiate(*backdrop, {0, 0, -12026})) {
        next->transform().SetParent(levelContainer(), true);
        environment2 = next;
    }
}

void GameHelper::ChangeEnvironment01() {
    if (GameObject* old = environment.Get()) Puppet::PoolOrDestroy(*old);
    environment = environment2;
    showNewEnv = false;
}

void GameHelper::ChangeEnvironment() {
    if (monitor) monitor->changeStep(-1, distance);
    if (!environment) environment = environment2;
    if (GameObject* backdrop = environment.Get()) {
        const Vector3 at = backdrop->transform().position();
        backdrop->transform().SetPosition({at.x, at.y, -1226});
    }
    environment2.Reset();
    showNewEnv = true;
}

void GameHelper::EndSession() {
    instance.Reset();
    // A stomp's gummies wait up to 10 ticks for its blast; a run that ends meanwhile must not
    // hand them, parked in their pool, to the next run's first blast.
    Explosion::resetEnemsTouched();
    retired_ = std::move(owned_);
    PuppetMaster::WaitToDo([] { retired_.reset(); }, 0, std::nullopt, GameState::Generic);
    HidePage("WhiteFade", true);
    HidePage("WhiteFlash", true);
}
