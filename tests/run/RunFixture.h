#pragma once

#include "data/Master.h"
#include "data/Progress.h"
#include "data/StartUpFixture.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "run/GameMaster.h"
#include "run/RunScenes.h"

// A booted game (fresh save, menus' stand-ins, the run's scenes) with a pinned random source.
class RunFixture : public StartUpFixture {
  protected:
    void SetUp() override {
        // Templates a test registers must not leak into the next one.
        Templates::Clear();
        StartUpFixture::SetUp();
        RunScenes::Register();
        Random::InitState(1234);
        Master::MandatoryInitialize();
    }

    static Progress& progress() { return *SaveObject::Get<Progress>(); }

    // Begins a session and steps until the level scene has initialised it; the frames it took.
    static int BeginAndLoad(int limit = 20) {
        GameMaster::BeginSession();
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (GameMaster::ingame) return frame;
        }
        return -1;
    }
};
