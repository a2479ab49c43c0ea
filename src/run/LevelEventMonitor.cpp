/*
 * Feeds a run's events into the field by distance. The start method merges and sorts the list,
 * then a frame update in the Play state fires whatever has come into reach, as a step change, a
 * door or a pickup. Doors gate the flow twice: a placed door sets Door::blockDoors, and the bus
 * events "nextDoor0" and "DoorBusted" take the update away and bring it back. ChangeRift swaps the
 * whole list in mid-run. The start method has to come first, as it sets the list and the helper
 * link the update reads.
 */
#include "run/LevelEventMonitor.h"

#include <algorithm>
#include <string>

#include "data/FieldStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "entities/Door.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/LevelEventItem.h"
#include "run/NormalSpawner.h"

namespace {
// Finds the monitor through the current GameHelper on each call, so the static callbacks hold no
// pointer to a monitor whose run has ended.
LevelEventMonitor* Live() {
    GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->monitor.get() : nullptr;
}

// Places a level object at its run distance, on the ground of the scrolling level.
void PlaceInLevel(GameObject& go, float distance, float currentDist) {
    // An event at 5000 placed when the run stands at 2000 lands at x 3000. The height is zeroed
    // only after parenting, so that it counts from the container and not from the world.
    go.transform().SetPosition({distance - currentDist, 0, -10});
    if (GameHelper* run = GameHelper::instance.Get()) {
        if (Transform* container = run->levelContainer()) go.transform().SetParent(container, true);
    }
    Vector3 local = go.transform().localPosition();
    local.y = 0;
    go.transform().SetLocalPosition(local);
}
}  // namespace

// Room reserved up front lets names be copied in flight without allocating. The prefix
// "DistanceRewards/" takes 16 of the 63 characters, which leaves 47 for the event type.
LevelEventMonitor::LevelEventMonitor() {
    constexpr size_t kNameRoom = 63;
    firing_.type.reserve(kNameRoom);
    rewardPath_.reserve(kNameRoom);
}

void LevelEventMonitor::RegisterUpdate() {
    PuppetMaster::SetUpdate(
        [] {
            if (LevelEventMonitor* monitor = Live()) monitor->update();
        },
        updateTag, GameState::Play, 0, UpdatePhase::Update);
}

// Cancels by the tag RegisterUpdate used, so the two must keep sharing it.
void LevelEventMonitor::RemoveUpdate() {
    PuppetMaster::GetStaticPuppet(GameState::Play)->CancelUpdate(updateTag);
}

// Works on the caller's list, not on a copy: the added events, the sort and the later erasures
// show to everyone who shares it. A null list becomes an empty one.
void LevelEventMonitor::start(LevelEventList levelEvents) {
    if (!levelEvents) levelEvents = std::make_shared<std::vector<LevelEvent>>();
    // Counted before the special events join, so they do not delay the end: with 6 events handed
    // in, changeStep ends the run at step 6 however many are added.
    ending = static_cast<int>(levelEvents->size());
    thisDoorDist = 0;
    numDoors = 0;
    const Progress* progress = GameHelper::prog();
    // The special unlocks are left out only when a progress record says this is the first launch.
    if (progress == nullptr || !progress->firstLaunch) {
        for (const LevelEvent& unlock : Level1::specialLevelEvents()) levelEvents->push_back(unlock);
    }
    // A stable sort keeps events that compare equal in their order, the level's own ahead of the
    // added ones. checkEvents relies on the sorting, as it looks only at the front.
    std::stable_sort(levelEvents->begin(), levelEvents->end(),
                     [](const LevelEvent& x, const LevelEvent& y) { return compare(x, y) < 0; });
    events = std::move(levelEvents);
    // With no door in the list nextDoorDist keeps its former value.
    if (const LevelEvent* door = findNextDoor()) nextDoorDist = static_cast<float>(door->time);
    helper = GameHelper::instance;
    if (GameObject* sky = GameObject::Find("LevelMover/SkyCloudsCottonCandy"))
        CloudSkyPosition = sky->GetComponent<BGPane>();

    RegisterUpdate();
    Caller& bus = GameMaster::caller();
    // A door taken from its pool holds the timeline until the hero breaks into it.
    bus.Listen("nextDoor0", Handler<void()>([] { RemoveUpdate(); }));
    bus.Listen("DoorBusted", Handler<void()>([] {
                   RegisterUpdate();
                   GameHelper* run = GameHelper::instance.Get();
                   if (run != nullptr && run->spawnerBasic) run->spawnerBasic->RetardSpecials();
               }));
}

void LevelEventMonitor::update() {
    if (GameHelper* run = helper.Get()) checkEvents(run->distance);
}

// Fires from the front of the list until an event lies out of reach. At speed 50 and distance
// 10000 the reach is 1500 + 3000 + 10000 = 14500, so an event at 14500 fires and one at 14501
// waits.
void LevelEventMonitor::checkEvents(float currentDist) {
    GameHelper* run = helper.Get();
    if (run == nullptr) return;
    for (;;) {
        const Progress* progress = GameHelper::prog();
        // Tested on every pass, so an open time attack holds the remaining events without dropping
        // them.
        if (progress != nullptr && progress->timeAttackOpen) return;
        if (events->empty()) return;
        const float reach = run->generalSpeed() * 30 + 3000 + currentDist;
        if (reach < static_cast<float>(events->front().time)) return;
        // Copied: firing may change the list (a rift replaces it). A door's events fire again
        // below with the copy overwritten, but nothing here reads it after that.
        firing_ = events->front();
        const LevelEvent& e = firing_;
        if (e.type != "door") {
            execute(e, currentDist);
            if (!events->empty()) events->erase(events->begin());
            continue;
        }
        if (Door::blockDoors) return;  // nothing behind a door still in the field fires either
        execute(e, currentDist);
        thisDoorDist = static_cast<float>(e.time);
        // The door must leave the list before findNextDoor runs below, or that search would return
        // the door just placed. The nested call stops at the following door because blockDoors is
        // now set; if this door was not placed, it can go on through that one too.
        if (!events->empty()) events->erase(events->begin());
        // Events close behind the door fire in the same frame, before the next door is known.
        checkEvents(currentDist);
        if (const LevelEvent* door = findNextDoor()) nextDoorDist = static_cast<float>(door->time);
        return;
    }
}

// Any type other than a step change or a door is taken as the name of a pickup, so a new pickup
// kind needs no branch here.
void LevelEventMonitor::execute(const LevelEvent& evnt, float currentDist) {
    if (evnt.type == "enterBoss" || evnt.type == LevelEvent::CHANGE_STEP) {
        changeStep(-1, static_cast<float>(evnt.time));
    } else if (evnt.type != "door") {
        spawnBonus(evnt, currentDist);
    } else {
        const MainChar* hero = MainChar::instance.Get();
        // A door that falls due while the hero is dead leaves the timeline unplaced.
        if (hero == nullptr || !hero->isDead) spawnDoor(evnt, currentDist);
    }
}

// Advances by exactly one step whatever step is passed. On reaching the ending it marks the run
// and returns before any further spawn is begun.
void LevelEventMonitor::changeStep(int /*step*/, float distance) {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return;
    run->currentStep += 1;
    if (run->currentStep == ending) {
        run->isEnding = true;
        if (MainChar* hero = MainChar::instance.Get()) hero->regularZoom = 1;
        return;
    }
    run->BeginSpawn(run->currentStep, distance + 100);
    // Sends the distance flown since the last step, so spawnDistance may move only afterwards: at
    // 9000 with the last step at 6000 it sends 3000.
    GameMaster::caller().Call("continueSpawn", run->distance - run->spawnDistance);
    run->spawnDistance = run->distance;
}

void LevelEventMonitor::spawnDoor(const LevelEvent& evnt, float currentDist) {
    const GameHelper* run = helper.Get();
    const int stage = run != nullptr ? run->currentStep : 0;
    // Steps 0 to 5 pick Door1 to Door6, and later steps stay at Door6.
    const std::string path = "Doors/Door" + std::to_string(std::clamp(stage + 1, 1, 6));
    GameObject* door = Puppet::instantiate(path);
    if (door == nullptr) return;
    PlaceInLevel(*door, static_cast<float>(evnt.time), currentDist);
    if (Door* cake = door->GetComponent<Door>()) {
        cake->forceToHave = FieldStats::doorStrength();
        cake->money = FieldStats::doorMoney();
    }
    // Reached only when a door object was made; a failed instantiate must not block the timeline,
    // as there would be no door to break.
    Door::blockDoors = true;
}

void LevelEventMonitor::spawnBonus(const LevelEvent& evnt, float currentDist) {
    rewardPath_.assign("DistanceRewards/").append(evnt.type);
    GameObject* pickup = Puppet::instantiate(rewardPath_);
    if (pickup == nullptr) return;
    PlaceInLevel(*pickup, static_cast<float>(evnt.time), currentDist);
    if (LevelEventItem* item = pickup->GetComponent<LevelEventItem>()) {
        // Set on every spawn, because OnInstantiate resets only the touched flag and a pooled
        // pickup could carry its former id.
        item->id = evnt.id;
        item->strength = evnt.strength;
    }
}

// The pointer leads into the list and goes stale when the list changes, so callers read the time
// at once.
const LevelEvent* LevelEventMonitor::findNextDoor() const {
    auto door =
        std::find_if(events->begin(), events->end(), [](const LevelEvent& e) { return e.type == "door"; });
    return door != events->end() ? &*door : nullptr;
}

void LevelEventMonitor::ChangeRift(int riftLevel) {
    // Rift 1 puts its door at 1000000; rift 3 with a multiplier of 1 puts it at 60000 + 1000000 =
    // 1060000.
    const int at = (riftLevel * 30000 - 30000) * GameHelper::riftLevelMultiplier + 1000000;
    auto riftEvents = std::make_shared<std::vector<LevelEvent>>();
    riftEvents->emplace_back(at, "door", -1);
    events = riftEvents;
    GameHelper* run = GameHelper::instance.Get();
    // The level gets the same list, not a copy, so events fired here vanish from it too.
    if (run != nullptr && run->currentLevel) run->currentLevel->events = riftEvents;
    // The rift's doors stand far apart: the filler's police ramp runs from the rift's start to
    // its one door, not from the door the run left behind.
    thisDoorDist = 0;
    nextDoorDist = static_cast<float>(at);
    // The total runs 12000 past the door, so rift 1 ends at 1012000.
    if (FPI* fpi = FPI::inst.Get()) fpi->totalDistance = static_cast<float>(at) + 12000;
    MissionMaster2::Call("setRiftDistance");
    if (MainChar* hero = MainChar::instance.Get()) hero->skyPosY = 4312;
    if (BGPane* clouds = CloudSkyPosition.Get()) clouds->initialY = 4112;
    if (Cameraman* camera = Cameraman::inst.Get()) camera->maxY = 3112;
    // A door may have removed the update before the rift began; without this call the rift's own
    // door would not appear.
    RegisterUpdate();
}

// Swaps in a new list instead of clearing the old one, which others may share. The update stays
// registered and returns at the empty test.
void LevelEventMonitor::TurnOff() {
    events = std::make_shared<std::vector<LevelEvent>>();
}
