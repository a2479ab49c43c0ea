#pragma once

#include "engine/Component.h"

class Puppet;

// The hero's rocket flame: a quick stretch and shrink, then it hides.
class FXRocketFlame : public Component {
  public:
    Handle<Puppet> myPup;

    void Show();

    std::string TypeName() const override { return "FXRocketFlame"; }

  protected:
    void Awake() override;
    void OnDisable() override;
};

// A white flash with a big smack, when taken from its pool.
class WhiteFlashOnInstance : public Component {
  public:
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "WhiteFlashOnInstance"; }
};

// Copies the x of another object into its own position every frame.
class StayAtSameXAs : public Component {
  public:
    Handle<GameObject> toFollow;
    std::string TypeName() const override { return "StayAtSameXAs"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

// Copies the y of another object into its own position every frame.
class StaySameYAs : public Component {
  public:
    Handle<GameObject> toFollow;
    std::string TypeName() const override { return "StaySameYAs"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};
