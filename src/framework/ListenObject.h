#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Caller.h"

// A listen that a puppet made on the run's bus and keeps, so that it ends with the puppet.
// Records are reused: deleted ones go back to the pool.
class ListenObject {
  public:
    std::string listen;   // the event name
    Listener signal;      // the bus's record; its callable is what the bus runs
    HandlerIdentity who;  // the handler's target and function, to find it again by name

    // A record from the pool holding the bus's record and the name.
    static std::unique_ptr<ListenObject> Get(Listener signal, std::string_view name, HandlerIdentity who);
    // Clears the callable of the bus's record (the bus skips it and drops it at the next raise
    // of the name) and returns the record to the pool.
    static void Delete(std::unique_ptr<ListenObject> record);

    // Whether this is a live listen of that name by that handler. A handler without identity
    // (a bare lambda) matches nothing.
    bool Matches(std::string_view name, const HandlerIdentity& handler) const;

    static std::vector<std::unique_ptr<ListenObject>>& cache();
};
