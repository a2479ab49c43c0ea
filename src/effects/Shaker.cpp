#include "effects/Shaker.h"

#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"

void Shaker::Shock(float time, Vector2 punch, int vibrato, float randomness) {
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() * 0.8f);
    Vector3 strength{punch.x, punch.y, 0};
    if (punch.x == 0 && punch.y == 0) strength = {3.75f, 0, 0};
    TransformTweens::ShakePosition(t, time, strength, vibrato, randomness).SetLink(this);
}
