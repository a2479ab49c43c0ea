#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "data/PlayerStatsZF.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "hero/HeroFixture.h"
#include "hero/MainChar.h"
#include "run/GameMaster.h"

// A run in flight whose end the test scripts, with a stand-in for the chili-bomb follower.
class EndOfRunFixture : public HeroFixture {
  protected:
    // The title hero past the ring, in the air at the height with the speed given.
    MainChar* Flying(float height = 300, float speed = 100, float vY = 0) {
        MainChar* hero = BeginWith("quesoroMoxen");
        if (hero == nullptr) return nullptr;
        if (BasicRingOpponent* opponent = BasicRingOpponent::inst.Get()) opponent->coll->SetEnabled(false);
        hero->BeginBeginBeginGame();
        hero->y(height);
        hero->vY = vY;
        hero->generalSpeed(speed);
        return hero;
    }

    // Counts an event of the run's bus from now on (the bus is the session's).
    static std::shared_ptr<int> CountEvent(const std::string& name) {
        auto count = std::make_shared<int>(0);
        GameMaster::caller().Listen(name, Handler<void()>([count] { ++*count; }));
        return count;
    }

    // Stands in for the chili-bomb follower: each "useBomb" reaches the hero `flight` ticks
    // later.
    static std::shared_ptr<int> ChiliFollower(int flight = 30) {
        auto sent = std::make_shared<int>(0);
        GameMaster::caller().Listen("useBomb", Handler<void()>([sent, flight] {
                                        ++*sent;
                                        if (Puppet* plays = GameMaster::allPlaysPuppet.Get())
                                            plays->WaitToDo(
                                                [] {
                                                    if (MainChar* hero = MainChar::instance.Get())
                                                        hero->EndChili();
                                                },
                                                flight);
                                    }));
        return sent;
    }

    // Frames stepped until the run is handed to the debrief; -1 when it is not within the limit.
    static int FramesUntilDebrief(const MainChar& hero, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (hero.debriefing) return frame;
        }
        return -1;
    }

    static bool RunHas(SpecialEvent event) {
        const auto& events = GameMaster::playerStats->specialEvents;
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};
