// The two other run modes (time attack and rift), the stopwatch that ends a time attack, the
// portal, and the friends' best distances along a time-attack run.
#include <algorithm>
#include <string>

#include "data/CharacterStats.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "data/SpawnStats.h"
#include "effects/Cameraman.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/TweenShortcuts.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "hud/DistanceLine.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"
#include "run/NormalSpawner.h"
#include "services/FBManager.h"
#include "ui/UI.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

namespace {
// The holiday template is the fallback: an occasion other than these two, or none at all, ends up
// there.
std::string NyanVariant() {
    if (Master::occasion == "easter") return "enemies/NyanEaster";
    if (Master::occasion == "halloween") return "enemies/NyanHalloween";
    return "enemies/NyanHoliday";
}

// Scales both ends of the option's spawn range alike, so a factor below 1 brings spawns closer
// together: 1000 to 2000 at 0.9 becomes 900 to 1800.
Vector2 Frequency(const SO& option, float scale) {
    return {option.minSpawn * scale, option.maxSpawn * scale};
}

// A spawner of a mode's set: active from the start of the run to no end.
SpecialSpawner Always(std::string path, Vector2 frequency, Vector2 height, float chance, std::string type) {
    return SpecialSpawner(std::move(path), frequency, height, chance, 0, -1, std::move(type));
}

void SetLength(const char* pageName, bool reverse) {
    UIPage* page = UI::GetPage(pageName, false);
    if (page == nullptr) return;
    if (DistanceLine* line = page->gameObject()->GetComponentInChildren<DistanceLine>(true))
        line->InitializeSession();
    // The scale is written outright rather than multiplied, so calling this again with `reverse`
    // off undoes an earlier mirroring.
    page->transform().SetLocalScale({reverse ? -1.0f : 1.0f, 1, 1});
}

// Moves the level container back a little, a tick after a mode's set-up, so the first gummies of
// the new pack stand where the player sees them come.
void NudgeContainer() {
    // The container is looked up when the timer fires, not when it is set, so a session that ends
    // in between does no harm. The move is relative: GotoRift has just put the container at x 0,
    // so it lands at -2000, while a time attack shifts it from wherever it stands.
    PuppetMaster::WaitToDo(
        [] {
            GameHelper* run = GameHelper::instance.Get();
            if (Transform* container = run != nullptr ? run->levelContainer() : nullptr)
                container->Translate({-2000, 0, 0}, Transform::Space::World);
        },
        1, std::nullopt, GameState::Play);
}
}  // namespace

std::vector<SpecialSpawner> GameHelper::TimeAttackSpawners() {
    using S = SpawnStats;
    // Read once for two rows. The genie borrows the honey pot's spacing, shortened to 0.7 * 0.8 =
    // 0.56 of it, but keeps its own spawn chance.
    const SO honeyPot = S::honeyPotSpawn();
    // The heights here are fixed. They equal the ones RiftSpawners reaches at level 12 for the
    // same enemies, so a change to one table usually concerns the other.
    return {
        Always("enemies/01_base/explosiveFlying", Frequency(S::explosiveFlyer(), 0.9f), {-225, 2650},
               S::explosiveFlyer().percentSpawn, "spdBoost"),
        Always("enemies/01_base/explosiveWalker", Frequency(S::explosiveWalker(), 0.9f), {0, 0},
               S::explosiveWalker().percentSpawn, "spdBoost"),
        Always("enemies/01_base/jetpacker", Frequency(S::balloonSpawn(), 0.9f), {-375, -275},
               S::balloonSpawn().percentSpawn, "spdBoost"),
        Always("enemies/Escalator", Frequency(S::policeGoodSpawn(), 0.9f), {-250, 1325},
               S::policeGoodSpawn().percentSpawn, "miniGame2"),
        Always("enemies/Pogo", Frequency(S::pogoSpawn(), 0.9f), {0, 0}, S::pogoSpawn().percentSpawn,
               "miniGame1"),
        Always("enemies/Barrel", Frequency(S::barrelSpawn(), 0.9f), {-200, 2050},
               S::barrelSpawn().percentSpawn, "miniGame2"),
        Always("enemies/Flappy", Frequency(S::flappySpawn(), 0.9f), {-175, 2275},
               S::flappySpawn().percentSpawn, "miniGame1"),
        Always("enemies/Drill", Frequency(S::drillSpawn(), 0.9f), {-150, 2450}, S::drillSpawn().percentSpawn,
               "miniGame2"),
        Always("enemies/HotPepper", Frequency(S::hotPepperSpawn(), 0.9f), {0, 0},
               S::hotPepperSpawn().percentSpawn, "miniGame1"),
        Always("enemies/Manboy", Frequency(S::manboySpawn(), 0.9f), {150, 150}, S::manboySpawn().percentSpawn,
               "miniGame1"),
        Always("enemies/HoneyPot", Frequency(honeyPot, 0.7f), {0, 2825}, honeyPot.percentSpawn, "soRare"),
        Always("enemies/Genie", Frequency(honeyPot, 0.7f * 0.8f), {0, 2050}, S::genieSpawn().percentSpawn,
               "soRare"),
        Always(NyanVariant(), Frequency(S::nyanSpawn(), 0.8f), {-150, 2550}, S::nyanSpawn().percentSpawn,
               "soRareHoliday"),
        // The duplicating dog takes the nyan option here, unlike in the rift.
        Always("enemies/DupliDogHoliday", Frequency(S::nyanSpawn(), 0.8f), {-150, 2550},
               S::nyanSpawn().percentSpawn, "soRareHoliday"),
    };
}

std::vector<SpecialSpawner> GameHelper::RiftSpawners(int level) {
    using S = SpawnStats;
    // Deeper rifts reach higher, up to the twelfth.
    const float a = static_cast<float>(std::min(level, 12)) / 12.0f;
    // The part of the ceiling that grows with the level, cut to a whole number. Level 3 gives a =
    // 0.25 and 187.5 becomes 187, so the drill spawns up to 187 + 1700 = 1887. From level 12 on it
    // is 750 and the drill reaches 2450.
    const float b = static_cast<float>(static_cast<int>(750 * a));
    // Does the same for rows whose growth is not 750. At level 5, up(575) is 239, which puts the
    // escalator's ceiling at 239 + 750 = 989.
    auto up = [a](float k) { return static_cast<float>(static_cast<int>(k * a)); };
    const SO honeyPot = S::honeyPotSpawn();
    // Unlike the time attack, the rift also has the two cash enemies and Kirby. The flying cash
    // enemy gets a quarter more chance than its option says, and Kirby's spacing and heights are
    // written out here, so neither the level nor an option's range changes them.
    return {
        Always("enemies/01_base/cashFlying", Frequency(S::cashFlyer(), 0.9f), {225, up(875) + 2450},
               S::cashFlyer().percentSpawn * 1.25f, "bonus"),
        Always("enemies/01_base/explosiveFlying", Frequency(S::explosiveFlyer(), 0.9f), {-225, b + 1900},
               S::explosiveFlyer().percentSpawn, "spdBoost"),
        Always("enemies/01_base/cashWalker", Frequency(S::cashWalker(), 0.9f), {0, 0},
               S::cashWalker().percentSpawn, "bonus"),
        Always("enemies/01_base/explosiveWalker", Frequency(S::explosiveWalker(), 0.9f), {0, 0},
               S::explosiveWalker().percentSpawn, "spdBoost"),
        Always("enemies/01_base/jetpacker", Frequency(S::balloonSpawn(), 0.9f), {-375, -275},
               S::balloonSpawn().percentSpawn, "spdBoost"),
        Always("enemies/Escalator", Frequency(S::policeGoodSpawn(), 0.9f), {-250, up(575) + 750},
               S::policeGoodSpawn().percentSpawn, "miniGame2"),
        Always("enemies/Pogo", Frequency(S::pogoSpawn(), 0.9f), {0, 0}, S::pogoSpawn().percentSpawn,
               "miniGame1"),
        Always("enemies/Barrel", Frequency(S::barrelSpawn(), 0.9f), {-200, up(735) + 1315},
               S::barrelSpawn().percentSpawn, "miniGame2"),
        Always("enemies/Flappy", Frequency(S::flappySpawn(), 0.9f), {-175, up(760) + 1515},
               S::flappySpawn().percentSpawn, "miniGame1"),
        Always("enemies/Drill", Frequency(S::drillSpawn(), 0.9f), {-150, b + 1700},
               S::drillSpawn().percentSpawn, "miniGame2"),
        Always("enemies/HotPepper", Frequency(S::hotPepperSpawn(), 0.9f), {0, 0},
               S::hotPepperSpawn().percentSpawn, "miniGame1"),
        Always("enemies/Manboy", Frequency(S::manboySpawn(), 0.9f), {150, 150}, S::manboySpawn().percentSpawn,
               "miniGame1"),
        Always("enemies/HoneyPot", Frequency(honeyPot, 0.7f), {0, b + 2075}, honeyPot.percentSpawn, "soRare"),
        Always("enemies/Genie", Frequency(honeyPot, 0.7f * 0.8f), {0, up(735) + 1315},
               S::genieSpawn().percentSpawn, "soRare"),
        Always("enemies/Kirby", {3000, 15000}, {1600, 2800}, S::kirbySpawn().percentSpawn, ""),
        Always(NyanVariant(), Frequency(S::nyanSpawn(), 0.8f), {-150, b + 1800}, S::nyanSpawn().percentSpawn,
               "soRareHoliday"),
        Always("enemies/DupliDogHoliday", Frequency(S::rareHolidaySpawn(), 0.8f), {-150, b + 1800},
               S::rareHolidaySpawn().percentSpawn, "soRareHoliday"),
    };
}

// The cop control rate scales only part of the last two rates; 0.0375 and 0.065 remain even at 0.
// With c = 1 they come to 0.33 and 0.3575, with c = 0.5 to 0.18375 and 0.21125.
SpawnInfoVO GameHelper::TimeAttackPack() {
    const float c = CharacterStats::copControlSpawnRate();
    return SpawnInfoVO(6, 350, 668, 0.15f, 0.2925f * c + 0.0375f, 0.2925f * c + 0.065f, {34, 53, 23});
}

SpawnInfoVO GameHelper::RiftPack(int level) {
    const float c = CharacterStats::copControlSpawnRate();
    // Counts from the first rift, so level 1 starts at the base values 290 and 560. Growth stops
    // at level 13, where they reach 350 and 668, the time attack's numbers. That is one level
    // later than the heights in RiftSpawners.
    const float m = static_cast<float>(std::min(level - 1, 12));
    // The police keep growing with the rift level, past the twelfth too.
    const float s = 0.0075f * static_cast<float>(level - 1);
    // Level 5 with c = 1 gives 310 and 596 for the second and third values, and s = 0.03 gives
    // rates of 0.0675 and 0.095.
    return SpawnInfoVO(6, 5 * m + 290, 9 * m + 560, 0.15f, s * c + 0.0375f, s * c + 0.065f, {34, 53, 23});
}

void GameHelper::StartTimeAttack() {
    currentStep = -10;
    if (monitor) monitor->TurnOff();
    // Either way the pegs get placed. With the friends already loaded it takes a short wait;
    // otherwise the load's callback sets the flag and schedules the same call. The flag is static,
    // so a later run can skip the load.
    if (facebookFriendsLoaded) {
        PuppetMaster::WaitToDo([] { PopulateTimeAttackDistanceLine(); }, 3, std::nullopt, GameState::Generic);
    } else {
        LoadFacebookFriends();
    }
    // The level gets a new list instead of an edited one, so a holder of the old pointer keeps the
    // old set. This comes before BeginSpecialSpawns, which starts the special spawns once the
    // mode's list is in place.
    if (currentLevel)
        currentLevel->specialSpawns = std::make_shared<std::vector<SpecialSpawner>>(TimeAttackSpawners());
    if (spawnerBasic) spawnerBasic->beginSpawn(TimeAttackPack(), -2000);
    NudgeContainer();
    if (spawnerBasic) spawnerBasic->BeginSpecialSpawns();
}

void GameHelper::GotoRift(int level) {
    riftLevel = level;
    distance = 0;
    // Sent before the rift's spawners are set up, so that the clearing applies to the field being
    // left and not to what the rift adds.
    GameMaster::caller().Call("ClearEverything");

    currentStep = 10;
    setCakeCarverSlowPercent();
    // Puts the container back at the origin to match the distance just zeroed. NudgeContainer
    // shifts it from here a tick later.
    if (Transform* container = levelContainer()) container->SetPosition({0, 0, 0});

    ChangeEnvironment0();
    ChangeEnvironment01();
    ChangeEnvironment();

    if (monitor) monitor->ChangeRift(level);
    if (currentLevel)
        currentLevel->specialSpawns = std::make_shared<std::vector<SpecialSpawner>>(RiftSpawners(level));
    if (MainChar* hero = MainChar::instance.Get()) hero->SwitchRift();
    spawnDistance = -1000;
    if (spawnerBasic) spawnerBasic->beginSpawn(RiftPack(level), -2000);
    NudgeContainer();
    if (spawnerBasic) spawnerBasic->BeginSpecialSpawns();
    // Restarted after the distance was zeroed, and mirrored again if this run has its screen
    // reversed.
    SetLength("hud_lengthThisRun", reverseScreen);
    // The saved rift only ever rises: with 7 saved, entering rift 3 leaves it at 7.
    if (Progress* progress = prog()) progress->rift = std::max(progress->rift, level);
    if (FPI* frontEnd = FPI::inst.Get()) frontEnd->Flash();
}

// Plays a chain of tweens on an interface marker and ends by creating the real stopwatch in the
// field. The marker grows for 0.2, travels for 0.35, bursts, swells for 0.3, and then
// SpawnStopwatch2 takes over and the marker goes back to its pool.
void GameHelper::SpawnStopwatch() {
    GameObject* marker = Puppet::instantiate("stopwatchStopTransit");
    if (marker == nullptr) return;
    // The marker starts where the logo stands, so the time attack display appears to turn into it
    // once it is hidden.
    if (UIItem* logo = UI::Get("timeAttackLogo", false))
        marker->transform().SetPosition(logo->transform().position());
    if (UIItem* hud = UI::Get("timeAttackHud", false)) hud->gameObject()->SetActive(false);

    Transform& place = marker->transform();
    place.SetLocalScale({0.5f, 0.5f, 1});
    // The callbacks run after this function has returned, so they hold a handle that can read as
    // null instead of a pointer that could dangle.
    Handle<GameObject> held(marker);
    const auto arrived = [held] {
        GameObject* go = held.Get();
        if (go == nullptr) return;
        Audio::Play("QM3_SFX_Firework_Explosion");
        const Vector3 at = go->transform().position();
        // The field point under the marker: from the interface's view into the level's.
        Vector3 p = at;
        const PlanarCamera* uiCamera = UI::camera();
        const Cameraman* cameraman = Cameraman::inst.Get();
        const PlanarCamera* levelCamera = cameraman != nullptr ? cameraman->camera() : nullptr;
        // Goes through viewport coordinates, the one space both cameras share: a marker at 0.8
        // across the interface view maps to the point 0.8 across the level view. If either camera
        // is missing, the marker's own position is used.
        if (uiCamera != nullptr && levelCamera != nullptr)
            p = levelCamera->ViewportToWorldPoint(uiCamera->WorldToViewportPoint(at));
        // The depth comes from the hero, because a point converted between two views says nothing
        // about the plane the hero runs in.
        if (const MainChar* hero = MainChar::instance.Get()) p.z = hero->transform().position().z;
        if (GameObject* smoke =
                Puppet::instantiate("MainCharEffects/wizardChestBoucane", {at.x - 100, at.y, at.z - 5}))
            smoke->layer = 5;
        Puppet::instantiate("MainCharEffects/WhiteFlashOnInstance", at);
        // The field point is captured by value before the marker swells. The stopwatch is
        // therefore spawned even if the marker has gone by the end; only the return to the pool
        // depends on it.
        TransformTweens::Scale(go->transform(), {5.2708635f, 12.421763f, 1}, 0.3f)
            .SetEase(Ease::InBack)
            .OnComplete([held, p] {
                SpawnStopwatch2(p);
                if (GameObject* done = held.Get()) {
                    if (Puppet* puppet = done->GetComponent<Puppet>()) puppet->Pool();
                }
            });
    };
    TransformTweens::Scale(place, {2, 2, 1}, 0.2f).SetEase(Ease::OutBack);
    // The delay equals the length of the growth tween, so the marker starts to travel just as it
    // reaches full size. Change the two together.
    TransformTweens::Move(place, {807.6142f, 50, -1251}, 0.35f)
        .SetEase(Ease::InOutQuad)
        .SetDelay(0.2f)
        .OnComplete(arrived);
}

void GameHelper::SpawnStopwatch2(Vector3 position) {
    const MainChar* hero = MainChar::instance.Get();
    const Vector3 heroAt = hero != nullptr ? hero->transform().position() : position;
    // Only x is taken from the given position; y and z are the hero's, which puts the stopwatch at
    // the hero's height and depth. Without a hero, the position is used whole.
    GameObject* stopwatch = Puppet::instantiate("enemies/stopwatch", {position.x, heroAt.y, heroAt.z});
    if (stopwatch == nullptr) return;
    GameHelper* run = instance.Get();
    // Parented to the container so that it scrolls towards the hero with the rest of the field.
    if (Transform* container = run != nullptr ? run->levelContainer() : nullptr)
        stopwatch->transform().SetParent(container, true);
}

void GameHelper::OpenPortal() {
    Audio::Play("QM3_SFX_Portal_Open");
    // Stops a loop left from an earlier opening before the handle is overwritten, since
    // ClosePortal can only stop the one this handle refers to.
    portalLoop.Stop();
    SoundRequest loop;
    loop.name = "QM3_SFX_Portal_Loop";
    loop.volume = 1;
    loop.delay = 0.2f;
    loop.loop = true;
    portalLoop = Audio::Play(loop);
    if (Progress* progress = prog()) {
        // The flag is read before it is set, so the switch to the play state happens only at the
        // very first opening recorded in the save. The broadcast below goes out every time, even
        // without a save.
        if (!progress->portalOpenedOnce) PuppetMaster::SetGameState(GameState::Play);
        progress->portalOpenedOnce = true;
    }
    GameMaster::caller().Call("openPortal");
}

void GameHelper::ClosePortal() {
    Audio::Play("QM3_SFX_Portal_Close");
    portalLoop.Stop();
    GameMaster::caller().Call("closePortal");
}

void GameHelper::LoadFacebookFriends() {
    // The callback captures nothing and leads to a static method, so it does not matter if the run
    // that asked has ended when the entries arrive.
    GS::FBManager::LoadLeaderboard(
        [](const std::vector<std::shared_ptr<FacebookEntry>>& entries) { OnFacebookFriendsLoaded(entries); });
}

void GameHelper::OnFacebookFriendsLoaded(const std::vector<std::shared_ptr<FacebookEntry>>& entries) {
    // Set even when the list is empty, so having no friends also counts as loaded.
    facebookFriendsLoaded = true;
    constexpr size_t kShownFriends = 10;
    std::vector<std::shared_ptr<FacebookEntry>>& shown = Debrief::inst().facebookFriends;
    // Emptied first, so a second load replaces the friends instead of adding them twice.
    shown.clear();
    for (const std::shared_ptr<FacebookEntry>& entry : entries) {
        // Counts the entries kept, not those looked at. With 15 entries and the player in third
        // place, entries 1, 2 and 4 to 11 fill the ten places.
        if (shown.size() >= kShownFriends) break;
        // The player's own entry is no friend: it takes no place among the ten.
        if (entry == nullptr || entry->isMe) continue;
        shown.push_back(entry);
        // The friend's face in the multiplier section stays out of sight until a page asks for it.
        std::weak_ptr<FacebookEntry> held = entry;
        // The timer holds the entry weakly, so it does not keep an entry alive that has been
        // dropped before it fires.
        PuppetMaster::WaitToDo(
            [held] {
                if (const std::shared_ptr<FacebookEntry> friendEntry = held.lock()) {
                    if (GameObject* face = friendEntry->GetGameObject(GS::FBManager::friendInMultSection))
                        face->SetActive(false);
                }
            },
            1, std::nullopt, GameState::Generic);
    }
    // Works from the manager's full list, not from the ten kept here, so a friend beyond the tenth
    // can still get a peg.
    PuppetMaster::WaitToDo([] { PopulateTimeAttackDistanceLine(); }, 2, std::nullopt, GameState::Generic);
}

// Relies on the manager's entries running from the highest score to the lowest: it searches
// outwards from the player's own index and takes the first friend far enough away on each side.
// Without an entry of the player's own, no pegs are placed.
void GameHelper::PopulateTimeAttackDistanceLine() {
    const GS::FBManager* friends = GS::FBManager::instance.Get();
    if (friends == nullptr || friends->myEntry == nullptr) return;
    const std::vector<std::shared_ptr<FacebookEntry>>& entries = friends->facebookEntries;
    const int i = friends->MyIndex();
    if (i < 0) return;
    const float q = static_cast<float>(friends->myEntry->scoreInt);
    // A null entry counts as a score of 0, which ends the search below and keeps it from being
    // dereferenced there.
    auto scoreAt = [&](size_t k) {
        return entries[k] != nullptr ? static_cast<float>(entries[k]->scoreInt) : 0.0f;
    };

    // Pegs only for friends clearly apart from the player's own best: 2 % below or above.
    const std::shared_ptr<FacebookEntry>* below = nullptr;
    // With a best of 1000, a friend at 990 is passed over and one at 975 is taken. A score below 1
    // ends the search, as there is nothing worth marking from there down.
    for (size_t k = static_cast<size_t>(i) + 1; k < entries.size(); ++k) {
        const float score = scoreAt(k);
        if (score < 1) break;
        if (score < 0.98f * q) {
            below = &entries[k];
            break;
        }
    }
    const std::shared_ptr<FacebookEntry>* above = nullptr;
    // The index is signed because the loop ends by going below 0. With a best of 1000, a friend at
    // 1010 is skipped and one at 1030 taken.
    for (int k = i - 1; k >= 0; --k) {
        const float score = scoreAt(static_cast<size_t>(k));
        // Both conditions must hold. With a best of 500, a friend at 3900 still gets a peg
        // although that is more than four times as far, while one at 4500 ends the search with no
        // peg above.
        if (score >= 4001 && score > 4 * q) break;  // too far ahead to chase
        if (score > 1.02f * q) {
            above = &entries[static_cast<size_t>(k)];
            break;
        }
    }
    // The pointers lead into the manager's list, so nothing may change that list between the
    // searches and these calls.
    if (below != nullptr) PlaceBestDistance(*below);
    if (above != nullptr) PlaceBestDistance(*above);
}

// Marks one friend twice: on the run-length display and as a peg in the field. Either can be
// missing without stopping the other. The entry must not be null, since its score is read
// unchecked.
void GameHelper::PlaceBestDistance(const std::shared_ptr<FacebookEntry>& entry) {
    if (DistanceLine* line = UI::Get<DistanceLine>("hud_lengthThisRun", false)) line->PlaceFBPeg(entry);
    GameObject* peg = Puppet::instantiate("HiDistanceFieldFB");
    if (peg == nullptr) return;
    GameHelper* run = instance.Get();
    if (Transform* container = run != nullptr ? run->levelContainer() : nullptr)
        peg->transform().SetParent(container, false);
    // A score point is 100 units of the container's local x, so a score of 1250 stands at 125000.
    // The position is set after parenting so that it is measured from the container's origin, not
    // the world's.
    peg->transform().SetLocalPosition({100 * static_cast<float>(entry->scoreInt), -606, -100});
}
