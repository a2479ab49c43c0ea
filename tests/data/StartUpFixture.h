#pragma once

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "data/Progress.h"
#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "frontend/FrontEndAssets.h"

// A fresh save in a temporary data directory, a wall clock the test moves by hand and the
// menus' stand-in templates.
class StartUpFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("gummyslam-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Preferences::SetDirectory(dir.string());
        clockNow = 63700000000.0;  // a day in 2019
        WallClock::SetSource([this] { return clockNow; });
        RegisterSaveTemplate();
        FrontEndAssets::Register();
        SaveObject::Initialize("_save_");
        SaveObject::Load("player");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The menus' root (with its front-end controller) must not become the next test's
        // "UIRoot": a test that makes its own controller would find a second one made for it.
        Templates::Clear();
        WallClock::SetSource(nullptr);
        LocalClock::SetSource(nullptr);
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    double clockNow = 0.0;
};
