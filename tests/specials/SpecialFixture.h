#pragma once

#include <memory>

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

    // Lets taps through without waiting out the special's lock.
    static void Tap(MainCharState& state) {
        MainCharState::canControl = true;
        state.OnClickInside();
    }
};
