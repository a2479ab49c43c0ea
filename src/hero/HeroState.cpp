#include "engine/StateOwner.h"
#include "hero/MainChar.h"

// What the hero's class keeps between frames, with the values a fresh process starts with; the
// class reaches it through its usual static name.
struct HeroState {
    // The hero in play; none between play sessions.
    Handle<MainChar> mainCharInstance;
    // The hook's aiming wedge; its room is made by the first hero.
    std::vector<FakeCollider*> aimZone;
};

namespace {
StateOwner<HeroState> owner;
}  // namespace

Handle<MainChar>& MainChar::instance = owner.state.mainCharInstance;
std::vector<FakeCollider*>& MainChar::aimZone_ = owner.state.aimZone;
