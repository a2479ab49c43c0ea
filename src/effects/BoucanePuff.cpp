/*
 * Starts one-shot effects when their object receives OnInstantiate. The puff and the flash reset
 * the sprite's scale, run tweens on the puppet and pool the object from the last tween's
 * completion; the burst starter only fires the explosion and leaves pooling to others.
 */
#include "effects/BoucanePuff.h"

#include "effects/NormalParticleExplosion.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"

namespace {
// The sprite's own scale as a tween target, safe once the sprite is gone.
std::function<Vector3()> GetScale(Handle<Sprite> s) {
    return [s] { return s.Get() != nullptr ? s->scale() : Vector3{0, 0, 0}; };
}
std::function<void(Vector3)> SetScale(Handle<Sprite> s) {
    return [s](Vector3 v) {
        if (Sprite* sprite = s.Get()) sprite->SetScale(v);
    };
}

// The puppet is looked up when the tween completes, so an object destroyed meanwhile is simply
// skipped.
std::function<void()> PoolOf(GameObject* go) {
    Handle<GameObject> held = go;
    return [held] {
        if (GameObject* g = held.Get())
            if (Puppet* p = g->GetComponent<Puppet>()) p->Pool();
    };
}
}  // namespace

bool BoucanePuff::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    Sprite* sprite = gameObject()->GetComponent<Sprite>();
    Puppet* p = gameObject()->GetComponent<Puppet>();
    // The message counts as handled even when a part is missing, but then nothing plays and
    // nothing is pooled.
    if (sprite == nullptr || p == nullptr) return true;
    sprite->SetScale({0, 0, 0});
    Handle<Sprite> s = sprite;
    // The shrink waits 0.35 seconds and lasts 0.2, so it ends at 0.55 together with the spin,
    // whose completion pools the puff. Changing one time without the other would cut the shrink
    // short or leave an invisible puff waiting.
    p->Tween("popMe",
             {::Tween::To(GetScale(s), SetScale(s), Vector3{0.33f, 0.33f, 1}, 0.2f).SetEase(Ease::OutBack),
              ::Tween::To(GetScale(s), SetScale(s), Vector3{0, 0, 0}, 0.2f).SetDelay(0.35f),
              TransformTweens::LocalRotate(transform(), {0, 0, -360}, 0.55f, RotateMode::FastBeyond360)
                  .SetEase(Ease::OutQuad)
                  .OnComplete(PoolOf(gameObject()))});
    return true;
}

bool Smack::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    Sprite* sprite = gameObject()->GetComponent<Sprite>();
    Puppet* p = gameObject()->GetComponent<Puppet>();
    if (sprite == nullptr || p == nullptr) return true;
    // The last play left the scale at 2, so a reused flash must be set small again.
    sprite->SetScale({0.25f, 0.25f, 1});
    Handle<Sprite> s = sprite;
    p->Tween("tween", {::Tween::To(GetScale(s), SetScale(s), Vector3{2, 2, 0}, 0.11f)
                           .SetEase(Ease::Linear)
                           .OnComplete(PoolOf(gameObject()))});
    return true;
}

bool AutoExplode::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    if (NormalParticleExplosion* burst = gameObject()->GetComponent<NormalParticleExplosion>())
        burst->explode(transform().position());
    return true;
}
