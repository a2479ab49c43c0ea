#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerStatsZF.h"
#include "effects/Currency.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "hero/HeroFixture.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

// A play session with the hero on the rope, for the pickups that fly to it and pay the run.
class PickupFixture : public HeroFixture {
  protected:
    void SetUp() override {
        HeroFixture::SetUp();
        hero = BeginWith("quesoroMoxen");
        ASSERT_NE(hero, nullptr);
    }

    static int64_t Money() { return GameMaster::playerStats->killMoney(); }
    static Caller& Bus() { return GameMaster::caller(); }

    // Live (not pooled) objects carrying that component.
    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> live;
        for (T* t : World::Get().FindObjectsOfType<T>())
            if (Puppet* p = t->gameObject()->template GetComponent<Puppet>(); p == nullptr || !p->pooled)
                live.push_back(t);
        return live;
    }

    // Counts the raises of a run-bus event from now on.
    static std::shared_ptr<int> CountEvent(const std::string& name) {
        auto count = std::make_shared<int>(0);
        Bus().Listen(name, Handler<void()>([count] { ++*count; }));
        return count;
    }

    MainChar* hero = nullptr;
};
