#pragma once

#include <memory>
#include <string>
#include "engine/ComponentTypes.h"

#include "engine/Component.h"

// A friend's record of the friends leaderboard: who, and how far they got.
struct FacebookEntry {
    std::string name;
    std::string score;  // the score with thousands commas
    int scoreInt = 0;   // the best distance, in hundreds of world units
    std::string id;
    bool isMe = false;
    int rank = 0;
};

// Ties an object (a leaderboard row, a friend's peg) to the friend it shows; the widgets below
// it read the record from here.
class FacebookEntryLink : public Component {
  public:
    std::shared_ptr<const FacebookEntry> entry;

    std::string TypeName() const override { return "FacebookEntryLink"; }
};

inline const bool kFacebookEntryLinkComponentType =
    ComponentTypes::Register<FacebookEntryLink>("FacebookEntryLink");
