#pragma once

#include <cstring>
#include <memory>

#include "engine/Engine.h"

// The one owner of a subsystem's mutable state. The state is a plain struct whose members start
// as a fresh process starts them; its owner is a namespace-scope object, so it is made before
// main, and on every engine reset it destroys the state and makes it again in the same place.
// Nothing a session wrote (a flag, a cached handle, a vector's buffer) outlives the reset, no
// member can be forgotten by a hand-written clear, and names bound to its members stay valid.
// There is no first-use registration: whether a reset clears something never depends on what ran.
template <class T>
class StateOwner {
  public:
    StateOwner() {
        Engine::AddResetHandler([this] {
            std::destroy_at(&state);
            // Zeroed first, as static storage is before a fresh process makes the state: what
            // a constructor leaves alone (a disengaged optional's room) holds no old bytes.
            std::memset(static_cast<void*>(&state), 0, sizeof(T));
            std::construct_at(&state);
        });
    }
    StateOwner(const StateOwner&) = delete;
    StateOwner& operator=(const StateOwner&) = delete;

    // Public so a static reference can bind to a member before main without running code.
    T state;
};
