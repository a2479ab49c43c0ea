#pragma once

#include <cstdint>
#include <string_view>

// The global state of the game; every puppet is on in some of them.
enum class GameState : int32_t {
    Generic = 0,  // a puppet of this state is on in every global state
    Play = 1,
    PlayAlternative = 2,
    PlayEnding = 3,
    Interface = 4,
    InterfaceAlternative = 5,
    Pause = 6,
    PauseAlternative = 7,
    Unset = 8,
    Multi = 9,  // a puppet of this state is on in each state of its own list
};

enum class UpdatePhase : int32_t {
    Update = 0,
    Fixed = 1,
    Late = 2,
    None = 3,
};

std::string_view GameStateName(GameState state);
