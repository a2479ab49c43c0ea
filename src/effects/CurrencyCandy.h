#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// A candy that bursts out of its source and flies to a target, running `act` when it lands.
class CurrencyCandy : public Component {
  public:
    Handle<GameObject> target;
    std::function<void()> act;

    // Starts the flight; creators set `act` afterwards.
    void init2();

    std::string TypeName() const override { return "CurrencyCandy"; }
};
