#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

// A row of icons (the heroes, the ring opponents): one sprite child per slot.
class DisplayItems : public Component {
  public:
    // The icon of each item by index.
    std::vector<std::string> icons;

    // Shows the items in order, the first full size and the rest small, then the knocked-out
    // ones marked as such; slots left over are hidden.
    void UpdateMe(const std::vector<int>& items, const std::vector<int>* knockedOut = nullptr);

    std::string TypeName() const override { return "DisplayItems"; }
};
