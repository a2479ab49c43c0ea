#pragma once

#include <memory>
#include <string>

#include "data/MissionMaster2.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/RunFixture.h"
#include "specials/MainCharState.h"

// A play session with a hero from its template, placed on the rope (its first frame done).
class HeroFixture : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        MainCharState::lastState.reset();
        MainCharState::canControl = false;
    }
    void TearDown() override {
        MainCharState::lastState.reset();
        GameMaster::EndSession();
        RunFixture::TearDown();
    }

    // Starts a session with the hero of that template path; nullptr when it did not come up.
    MainChar* BeginWith(const std::string& heroPath) {
        progress().characters = {heroPath};
        progress().firstLaunch = false;
        if (BeginAndLoad() < 0) return nullptr;
        Frame();
        return MainChar::instance.Get();
    }

    // Counts how often a mission trigger is raised from now on.
    static std::shared_ptr<int> CountTrigger(const std::string& trigger) {
        auto count = std::make_shared<int>(0);
        MissionMaster2::caller().Listen(trigger, Handler<void()>([count] { ++*count; }));
        return count;
    }
};
