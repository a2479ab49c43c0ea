#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"

// The player's saved settings.
struct Settings : public Component {
    float BGMVol = 0.0f;  // music volume, 0 to 1 (category "BGMMaster")
    float SFXVol = 0.0f;  // effects volume, 0 to 1 (category "SFXMaster")
    // Index in the front end's list of languages; -1 (or an index beyond the list) means not
    // chosen, and the device's language is taken.
    int language = -1;
    int quality = 5;                // graphics quality; details switch off below thresholds of their own
    bool pushNotifications = true;  // local notifications are wanted
    bool notRegistered = false;     // the player declined the games-services sign-in

    bool IsBehaviour() const override { return false; }
};

const StructFields& FieldsOf(const Settings*);
