#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "entities/Base.h"

// The worm body of the drill special: its head takes the position of what it follows each frame
// and the body trails behind as the field scrolls past.
class Worm : public Base {
  public:
    // The object whose position the head takes.
    Handle<GameObject> toFollow;

    // A unit vector along the worm's front: the way the head is heading.
    Vector2 mountAngle() const { return mountAngle_; }
    // Bursts the worm into a splurt and returns it to its pool.
    void Explode();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "Worm"; }

  private:
    void Follow();
    // How far the body trails behind the head on each pass while the field scrolls.
    static constexpr float kTrail = 30;
    Vector2 mountAngle_{1, 0};
};

inline const bool kWormComponentType = ComponentTypes::Register<Worm>("Worm");
