/*
 * Keeps the worm's head on its target in the late update phase and derives the facing angle from
 * how far the head moved in that pass.
 */
#include "effects/Worm.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

bool Worm::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        // A worm reused from the pool still holds the angle of its last run.
        mountAngle_ = {1, 0};
        if (Puppet* puppet = pup())
            puppet->SetUpdate([this] { Follow(); }, "wormFollow", UpdatePhase::Late, 0);
        return true;
    }
    return Base::ReceiveMessage(name, arg);
}

// With a trail of 30, a head that rises 40 gives d = (30, 40), length 50 and an angle of (0.6,
// 0.8); a still head gives (1, 0).
void Worm::Follow() {
    const GameObject* target = toFollow.Get();
    if (target == nullptr) return;
    const Vector3 from = transform().position();
    const Vector3 to = target->transform().position();
    transform().SetPosition({to.x, to.y, from.z});
    // The body sits where the head was, one trail step behind.
    const Vector2 d{kTrail + to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A head that moved back by just the trail leaves no direction, so the last angle stays.
    if (length > 0.0001f) mountAngle_ = {d.x / length, d.y / length};
}

void Worm::Explode() {
    Puppet::instantiate("MainCharEffects/EnemyExplosionSplurt", transform().position());
    toFollow.Reset();
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}
