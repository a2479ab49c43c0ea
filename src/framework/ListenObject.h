#pragma once

#include <string_view>

#include "framework/Caller.h"

// A listen that a puppet made on the run's bus and keeps, so that it ends with the puppet.
// A small value: the puppet's list of them keeps its capacity, so listening and cancelling
// in steady play allocates nothing.
struct ListenObject {
    Listener signal;      // the bus's record; its callable is what the bus runs
    HandlerIdentity who;  // the handler's target and function, to find it again by name

    // Clears the callable of the bus's record: the bus skips it and drops it.
    void Delete() const { signal.Clear(); }

    // Whether this is a live listen of that name by that handler. A handler without identity
    // (a bare lambda) matches nothing.
    bool Matches(std::string_view name, const HandlerIdentity& handler) const {
        return handler.known() && who == handler && signal.hasAct() && signal.listen() == name;
    }
};
