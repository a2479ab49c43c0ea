#pragma once

#include <cmath>
#include <functional>
#include <memory>

#include "entities/Door.h"
#include "hero/GummyFixture.h"
#include "specials/MainCharState.h"

// A run with its hero high in the air, taken into a special through a special gummy as play
// does it.
class SpecialFixture : public GummyFixture {
  protected:
    MainChar* hero = nullptr;

    void SetUp() override {
        GummyFixture::SetUp();
        hero = Flying(1500, 100, 0);
        ASSERT_NE(hero, nullptr);
        // The specials' timings are counted in frames here; their slow motions would stretch them.
        WithoutSlowMotion();
    }

    // A gummy of the kind beside the hero, out of the hero's own contact test.
    BasicEnemy* Gummy(SpecialEnemyType kind, int priority, float dx = 40) {
        BasicEnemy* e = Take("enemies/01_base/flyingBasic1", {hero->x() + dx, hero->y(), 0});
        if (e == nullptr) return nullptr;
        e->col()->SetEnabled(false);
        e->transform().SetPosition({hero->x() + dx, hero->y(), 0});
        e->specialEffect = kind;
        e->priority = priority;
        return e;
    }

    // The special of that kind, entered from a gummy of that priority; nullptr when it did not
    // start.
    template <class T>
    T* EnterBy(SpecialEnemyType kind, int priority = 3) {
        BasicEnemy* e = Gummy(kind, priority);
        if (e == nullptr) return nullptr;
        hero->EnterSpecial(e);
        return dynamic_cast<T*>(hero->currentState.get());
    }

    template <class T>
    bool In() const {
        return dynamic_cast<const T*>(hero->currentState.get()) != nullptr;
    }

    // A cake door parked far ahead of the hero, yet counted as the door on the field for the
    // hero's door checks (it has not been announced, so nothing else reacts to it).
    Door* DoorFarAhead() {
        GameObject* go = Puppet::instantiate("Doors/Door1", {hero->x() + 100000, 0, 0});
        if (go == nullptr) return nullptr;
        Frame(2);  // it enters the field
        Door* door = go->GetComponent<Door>();
        Door::inst = door;
        return door;
    }

    // Ends the current special with the hero stopped (or not), away from the door, and tells
    // whether the hero came to stand 100 left of the door exactly when a wait of three fixed
    // ticks begun at the end ran out, and not before.
    bool PutBeforeTheDoorWhenThreeTicksRunOut(const Door& door, bool stopped) {
        const float before = door.transform().position().x - 100;
        hero->x(before - 5000);
        hero->QuitSpecial();
        hero->isDead = stopped;
        auto due = std::make_shared<bool>(false);
        MainCharState::pup->WaitToDo([due] { *due = true; }, 3);
        for (int tick = 1; tick <= 10; ++tick) {
            Frame();
            const bool placed = std::abs(hero->x() - (door.transform().position().x - 100)) < 1e-3f;
            if (placed != *due) return false;
            if (placed) return true;
        }
        return false;
    }

    // Enters the special twice (by `enter`, true once it is running) before a door far ahead:
    // ended with the hero stopped it is put before the door three ticks later, flying it is not.
    void ExpectOnlyAStoppedHeroPutBeforeTheDoor(const std::function<bool()>& enter) {
        Door* door = DoorFarAhead();
        ASSERT_NE(door, nullptr);
        for (const bool stopped : {true, false}) {
            SCOPED_TRACE(stopped ? "stopped" : "flying");
            ASSERT_TRUE(enter());
            EXPECT_EQ(PutBeforeTheDoorWhenThreeTicksRunOut(*door, stopped), stopped);
            hero->isDead = false;
        }
    }

    // Lets taps through without waiting out the special's lock.
    static void Tap(MainCharState& state) {
        MainCharState::canControl = true;
        state.OnClickInside();
    }
};
