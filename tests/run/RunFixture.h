#pragma once

#include "data/Master.h"
#include "data/Progress.h"
#include "data/StartUpFixture.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/TimeScale.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "run/GameMaster.h"
#include "run/RunScenes.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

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
        // The front end's way to the title screen ends any session running when it arrives,
        // and leaving the title screen spends its one-off glitches: a test begins its sessions
        // as a player does, after both.
        Frame(kTitleFrames);
        if (UIPage* title = UI::GetPage("sc_titleScreen", false)) title->Hide(true);
        Frame();
    }

    static constexpr int kTitleFrames = 40;

    // Takes the level's clock away, so the run keeps full speed through every slow motion: for
    // tests that count a behaviour's own ticks in frames. The slow motion itself is tested with
    // the clock in place.
    static void WithoutSlowMotion() {
        if (GlobalClock* clock = GlobalClock::theClock.Get()) Object::DestroyImmediate(clock->gameObject());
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
