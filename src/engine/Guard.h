#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Log.h"

// The one place where the engine calls into game code (lifecycle hooks, ticks, routines,
// tween callbacks, scene-loaded listeners, async template callbacks, pause and focus).
// Whatever the game throws is logged with the name of the call and the frame goes on:
// one policy, so no caller invents its own.
namespace Guard {
// Logs "Exception in <what>: <message>" (or without the message for a non-standard throw).
void Report(std::string_view what, const std::exception* error);

// Runs `call`; true when it returned normally. `what` names the call for the log line.
template <class F>
bool Call(std::string_view what, F&& call) noexcept {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const std::exception& e) {
        Report(what, &e);
    } catch (...) {
        Report(what, nullptr);
    }
    return false;
}

// The same, for a call whose name is only worth building when it throws (a type name and
// a hook, say): `describe` is called once, after the throw.
template <class Describe, class F>
bool CallNamed(Describe&& describe, F&& call) noexcept {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const std::exception& e) {
        Report(std::string(std::forward<Describe>(describe)()), &e);
    } catch (...) {
        Report(std::string(std::forward<Describe>(describe)()), nullptr);
    }
    return false;
}
}  // namespace Guard
