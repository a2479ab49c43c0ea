#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

class BasicLevel;

// What the next play session loads. Not saved: one component, found in the scene or made
// when the play-session control starts, living as long as its object.
struct SessionStats : public Component {
    std::string currentLevel = "Gameplay";           // scene loaded for a play session
    std::shared_ptr<BasicLevel> currentLevelStats;   // a prepared level used instead of a new one
    std::string currentOpponent = "AnnouncerGummy";  // template name of the session's ring opponent
    std::string currentChar = "quesoroMoxen";        // identifier of the session's hero
    bool overrideWithMe =
        false;  // keep currentChar and currentOpponent as set instead of taking them from the save

    bool IsBehaviour() const override { return false; }
};
