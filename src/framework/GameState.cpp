/*
 * Turns a game state into its enumerator's spelling as a view of a string literal, so the result
 * needs no owner and never expires.
 */
#include "framework/GameState.h"

std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::Generic:
            return "Generic";
        case GameState::Play:
            return "Play";
        case GameState::PlayAlternative:
            return "PlayAlternative";
        case GameState::PlayEnding:
            return "PlayEnding";
        case GameState::Interface:
            return "Interface";
        case GameState::InterfaceAlternative:
            return "InterfaceAlternative";
        case GameState::Pause:
            return "Pause";
        case GameState::PauseAlternative:
            return "PauseAlternative";
        case GameState::Unset:
            return "Unset";
        case GameState::Multi:
            return "Multi";
    }
    // Reached by a number outside the enumerators, such as 42 cast to GameState.
    return "Unknown";
}
