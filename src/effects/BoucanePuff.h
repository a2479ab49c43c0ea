#pragma once

#include "engine/Component.h"

// One-shot effects that go with explosions. Each starts when its object is taken from its pool
// and returns the object to the pool when its tweens end.

// A smoke puff: pops up, spins a turn and a bit, shrinks away.
class BoucanePuff : public Component {
  public:
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "BoucanePuff"; }
};

// A hit flash that grows in a tenth of a second.
class Smack : public Component {
  public:
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "Smack"; }
};

// Fires the scripted burst on its object where the object stands.
class AutoExplode : public Component {
  public:
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "AutoExplode"; }
};
