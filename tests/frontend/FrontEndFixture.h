#pragma once

#include <string>

#include "data/Master.h"
#include "data/Progress.h"
#include "data/StartUpFixture.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "run/GameMaster.h"
#include "run/RunScenes.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

// A booted game sitting on its title screen, with the run's scenes so the play flow can begin
// sessions.
class FrontEndFixture : public StartUpFixture {
  protected:
    // Enough for the transition page to cover, run its step and uncover, and for the
    // UI control it held back to come on again.
    static constexpr int kTransitionFrames = 60;

    void SetUp() override {
        Templates::Clear();
        StartUpFixture::SetUp();
        RunScenes::Register();
        Master::MandatoryInitialize();
        Frame(kTransitionFrames);
    }
    void TearDown() override {
        StartUpFixture::TearDown();
        Master::isDebug = false;
    }

    // Begins a play session from the menus and lets it come into the game.
    void BeginPlaying() {
        GameMaster::BeginSession();
        for (int frame = 0; frame < kTransitionFrames && !GameMaster::ingame; ++frame) Frame();
        ASSERT_TRUE(GameMaster::ingame);
        Frame(5);
    }

    static FPI& fpi() { return *FPI::inst; }
    static Progress& progress() { return *SaveObject::Get<Progress>(); }

    static bool Shown(const std::string& page) {
        UIPage* p = UI::GetPage(page, false);
        return p != nullptr && p->isShown();
    }

    // Presses a button of the menus the way a touch does: through its bound handler.
    static void Press(const std::string& button) {
        UIButton* b = UI::GetButton(button, false);
        ASSERT_NE(b, nullptr) << button;
        b->Invoke();
    }
};

// Each test starts in a run, the first launch's tutorial behind it.
class InRunFixture : public FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        progress().firstLaunch = false;
        BeginPlaying();
    }
};
