#pragma once

#include <string>

#include "engine/Component.h"

// The base of the small widgets that draw one aspect of the friend linked to the nearest
// FacebookEntryLink above them; a row asks each to redraw when it is given a friend.
class ShowFacebook : public Component {
  public:
    virtual void OnUpdate() {}

    std::string TypeName() const override { return "ShowFacebook"; }
};
