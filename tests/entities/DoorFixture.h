#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "entities/BasicRingOpponent.h"
#include "entities/CakePartManager.h"
#include "entities/Door.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/HeroFixture.h"

// A flying hero with a cake door of a given step parked far ahead of it, started and loaded.
class DoorFixture : public HeroFixture {
  protected:
    void TearDown() override {
        Time::timeScale = 1;
        HeroFixture::TearDown();
    }

    MainChar* Flying(const std::string& path = "quesoroMoxen", float speed = 100) {
        MainChar* hero = BeginWith(path);
        if (hero == nullptr) return nullptr;
        if (BasicRingOpponent* opponent = BasicRingOpponent::inst.Get())
            if (FakeCollider* c = opponent->coll.Get()) c->SetEnabled(false);
        hero->BeginBeginBeginGame();
        hero->y(0);
        hero->vY = 0;
        hero->generalSpeed(speed);
        return hero;
    }

    // The door of that step, out of its pool far ahead, its saved cake loaded.
    Door* MakeDoor(int step) {
        GameHelper::instance->currentStep = step;
        GameObject* go = Puppet::instantiate("Doors/Door" + std::to_string(step + 1), {1000000, 0, 0});
        if (go == nullptr) return nullptr;
        Door* door = go->GetComponent<Door>();
        Frame(2);
        return door;
    }

    // Puts the door's face `gap` units ahead of the hero.
    static void PlaceAhead(Door& door, float gap) {
        const MainChar* hero = MainChar::instance.Get();
        door.transform().SetPosition({hero->x() + gap, 0, 0});
    }
};
