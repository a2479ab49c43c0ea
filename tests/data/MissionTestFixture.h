#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "data/FPM.h"
#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSave.h"
#include "data/Progress.h"
#include "engine/Clock.h"
#include "engine/GamesServices.h"
#include "framework/SaveObject.h"

// Every mission test starts with an empty registry, unbound lists, a wall clock it steps by
// hand and a fresh games-services platform.
class MissionFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MissionMaster2::ResetAll();
        FPM::ResetAll();
        GamesServices::Reset();
        now = 1000.0;
        WallClock::SetSource([this] { return now; });
    }
    void TearDown() override {
        MissionMaster2::ResetAll();
        FPM::ResetAll();
        GamesServices::Reset();
        WallClock::SetSource(nullptr);
        EngineFixture::TearDown();
    }

    // A fresh save; its mission lists are the ones Bind hands over.
    MissionSave& MakeSave() {
        GameObject* go = GameObject::Create("save");
        go->AddComponent<SaveObject>();
        go->AddComponent<Progress>();
        SaveObject::saveName = "test";
        return *go->AddComponent<MissionSave>();
    }
    MissionSave* Saved() {
        return SaveObject::instance() != nullptr ? SaveObject::Get<MissionSave>() : nullptr;
    }

    // Binds the fixture's lists, as a load of the save does.
    void Bind() {
        if (MissionSave* save = Saved()) {
            MissionMaster2::StartWithLoadedLists(save->activeMissions, save->finishedIds, save->unlocks);
        } else {
            MissionMaster2::StartWithLoadedLists(active, finished, unlocks);
        }
    }
    std::vector<Mission2DataRef>& Active() { return Saved() ? Saved()->activeMissions : active; }
    std::vector<std::string>& Unlocks() { return Saved() ? Saved()->unlocks : unlocks; }
    std::vector<std::string>& Finished() { return Saved() ? Saved()->finishedIds : finished; }

    // A saved record, as a save text would bring it.
    static Mission2DataRef Record(const std::string& id, Mission2State state, int slot, float progress = 0) {
        auto r = std::make_shared<Mission2Data>();
        r->id = id;
        r->state = state;
        r->_slotIndex = slot;
        r->progress = progress;
        return r;
    }

    // Counts the events raised on a mission's (or its slot's) bus.
    struct Events {
        int updates = 0;
        int activates = 0;
        int deactivates = 0;
        int collected = 0;
    };
    void Watch(Mission2& mission, Events& events) {
        listens.push_back(mission.caller().Listen("UpdateProgress", [&events] { ++events.updates; }));
        listens.push_back(mission.caller().Listen("activate", [&events] { ++events.activates; }));
        listens.push_back(mission.caller().Listen("deactivate", [&events] { ++events.deactivates; }));
        listens.push_back(mission.caller().Listen("Collected", [&events] { ++events.collected; }));
    }

    // Advances the wall clock and runs one frame (the end-of-frame loop ticks once).
    void Tick(double seconds) {
        now += seconds;
        Frame();
    }

    double now = 1000.0;
    std::vector<Mission2DataRef> active;
    std::vector<std::string> finished;
    std::vector<std::string> unlocks;
    std::vector<Listener> listens;
};
