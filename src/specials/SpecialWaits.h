#pragma once

#include <memory>

#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "specials/MainCharState.h"

// Waits and updates of a special on the hero's puppet that call back into the state. They hold
// the state weakly and do nothing once it has finished, so a special's timers never act on the
// hero after another state has taken over.
namespace SpecialWaits {

// The step is a template argument rather than a captured member pointer: the hook then holds
// only the state's id, which fits in its callable's own room, so a special's waits allocate
// nothing however often they are set.
template <auto Step, class S>
void Wait(S* state, int ticks, Tag tag) {
    Puppet* puppet = MainCharState::pup.Get();
    if (puppet == nullptr) return;
    const StateRef self = state->ref();
    puppet->WaitToDo(
        [self] {
            std::shared_ptr<MainCharState> s = self.Lock();
            if (s != nullptr && !s->finished()) (static_cast<S*>(s.get())->*Step)();
        },
        ticks, tag, UpdatePhase::Fixed);
}

template <auto Step, class S>
void Update(S* state, Tag tag, UpdatePhase phase, int limit = -1) {
    Puppet* puppet = MainCharState::pup.Get();
    if (puppet == nullptr) return;
    const StateRef self = state->ref();
    auto action = [self] {
        std::shared_ptr<MainCharState> s = self.Lock();
        if (s != nullptr && !s->finished()) (static_cast<S*>(s.get())->*Step)();
    };
    if (limit >= 0)
        puppet->SetLimitedUpdate(action, tag, limit, phase);
    else
        puppet->SetUpdate(action, tag, phase);
}

// A run-bus handler that reaches the state while it runs; its identity lets the state cancel it.
template <auto Step, class S>
Handler<void()> On(S* state) {
    const StateRef self = state->ref();
    return Handler<void()>(
        [self] {
            std::shared_ptr<MainCharState> s = self.Lock();
            if (s != nullptr && !s->finished()) (static_cast<S*>(s.get())->*Step)();
        },
        HandlerIdentity{state, detail::FunctionKey<Step>()});
}

// A wait on the hero's puppet that outlives the special (an immunity to clear, a marker to
// release).
template <class F>
void Later(int ticks, F action) {
    if (Puppet* puppet = MainCharState::pup.Get()) puppet->WaitToDo(std::move(action), ticks);
}

// A special that can end with the hero stopped inside a cake door puts it back before the door
// once the end has settled, three ticks on.
inline void CheckDoorAfterEnd(MainChar* hero) {
    Handle<MainChar> me(hero);
    Later(3, [me] {
        if (MainChar* h = me.Get()) h->CheckIfFinishedOnDoor();
    });
}

}  // namespace SpecialWaits
