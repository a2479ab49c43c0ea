#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

// The saved publisher-side counters and the save version.
struct PlexStats : public Component {
    int64_t spent = 0;  // gold spent in the shops (every purchase of an upgrade item adds to it)
    int64_t earn = 0;   // gold earned by runs in total
    // Gold earned, the measure of progress; past 9,000,000,000,000,000,000 it wraps into `earn3`.
    int64_t earn2 = 0;
    int version = 0;         // save version of the text; older saves are brought up to date after loading
    int earn3 = 0;           // times `earn2` wrapped
    bool wantCloud = false;  // the cloud save is switched on
    bool LoggedInFacebook = false;  // the friends login was done
    int NL = 0;                     // launches left with the advertised money multiplier
    float NLM = 0.0f;               // that multiplier
    bool firstCharge = false;       // the advertised multiplier was charged once
    std::string lastAdAdd;          // the money-pinata count shown when that multiplier was last started
    int nP = 0;                     // pinatas won and waiting to be opened
    int nSP = 0;                    // super pinatas won and waiting to be opened
    int pb = 0;                     // starting consumables carried over a time travel
    // Ad removal: adverts are skipped and their rewards given at once. Every player has it; the
    // analytics report the flag as it stands.
    bool na = true;

    bool IsBehaviour() const override { return false; }
};

const StructFields& FieldsOf(const PlexStats*);
