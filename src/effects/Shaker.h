#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// The camera container's shake: jolts and shakes of the level camera add up on it.
class Shaker : public Component {
  public:
    // A short fading jolt. The container first settles toward its rest (its offset shrinks by a
    // fifth) so repeated jolts do not walk it away; a punch of zero still shakes a little sideways.
    void Shock(float time, Vector2 punch, int vibrato, float randomness);

    std::string TypeName() const override { return "Shaker"; }
};
