/*
 * Keeps a shadow on the ground beneath its owner, and removes objects left far behind. Awake()
 * creates or adopts the shadow and detaches it; LateUpdate() then places and fades it. Being
 * detached, the shadow doesn't share its owner's fate, so hiding, pooling and destroying are each
 * passed on by hand.
 */
#include "effects/ShadowCaster.h"

#include <algorithm>

#include "data/Settings.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "run/GameMaster.h"

namespace {
// Without settings the quality counts as 5, which is above the limit of 2 and keeps shadows on.
int Quality() {
    Settings* s = GameMaster::settings();
    return s != nullptr ? s->quality : 5;
}
}  // namespace

// With the ground at -625, an owner at -625 gives 1, at -225 gives 0.5 and at 175 or higher gives
// 0. From -650 down there is no shadow.
float ShadowCaster::AlphaAt(float ownerY, float ground) {
    if (ownerY <= -650) return 0;
    return std::clamp(1 - (ownerY - ground) / 800, 0.0f, 1.0f);
}

Sprite* ShadowCaster::shadowSprt() const {
    GameObject* shadow = tr.Get();
    return shadow != nullptr ? shadow->GetComponent<Sprite>() : nullptr;
}

void ShadowCaster::Awake() {
    // Only stops the updates; the shadow is still set up below, so a later enable() has one to
    // use.
    if (Quality() <= 2) SetEnabled(false);
    if (!ShadowOriginal.empty()) {
        if (GameObject* shadow = Templates::Instantiate(ShadowOriginal)) tr = shadow;
    }
    GameObject* shadow = tr.Get();
    if (shadow == nullptr) return;
    if (Sprite* s = shadowSprt()) {
        scl = s->scale();
        s->SetScale(scl * scale);
    }
    shadow->transform().DetachFromParent();
    const Vector3 at = shadow->transform().position();
    shadow->transform().SetPosition({transform().position().x, at.y, at.z});
}

// Multiplies the stored original scale, so factors don't pile up: 0.5 and then 2 gives double
// size.
void ShadowCaster::updateScale(float factor) {
    scale = factor;
    if (Sprite* s = shadowSprt()) s->SetScale(scl * factor);
}

void ShadowCaster::enable() {
    if (GameObject* shadow = tr.Get()) shadow->SetActive(true);
    // Quality is read again, so a setting changed since Awake() takes hold here.
    SetEnabled(Quality() > 2);
}

void ShadowCaster::disable() {
    if (GameObject* shadow = tr.Get()) shadow->SetActive(false);
    SetEnabled(false);
}

bool ShadowCaster::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnPool") return Component::ReceiveMessage(name, arg);
    // Parked out of sight until LateUpdate() next places it.
    if (GameObject* shadow = tr.Get()) shadow->transform().SetPosition({-10000, -10000, -10000});
    return true;
}

void ShadowCaster::OnDestroy() {
    if (GameObject* shadow = tr.Get()) Object::Destroy(shadow);
}

// Runs after the Update() calls, so the shadow follows this frame's position. The computed alpha
// replaces the one in `color`.
void ShadowCaster::LateUpdate() {
    GameObject* shadow = tr.Get();
    if (shadow == nullptr) return;
    const Vector3 owner = transform().position();
    shadow->transform().SetPosition({owner.x, groundLevel, owner.z + 50});
    const float alpha = AlphaAt(owner.y, groundLevel);
    if (Sprite* s = shadowSprt()) s->SetColor({color.r, color.g, color.b, alpha});
    if (Renderer* r = shadow->GetComponent<Renderer>()) r->SetEnabled(alpha > 0);
}

void RemoveIfTooFar::Update() {
    if (transform().position().x >= -2000) return;
    if (isStage) {
        // The delayed step captures nothing, as this component is destroyed long before it runs.
        GameMaster::caller().Call("stageDestroyed");
        // The stage's assets are freed once its objects are surely gone.
        PuppetMaster::WaitToDo([] { SceneManager::UnloadUnusedAssets(); }, 90);
    }
    Object::Destroy(gameObject());
}

const StructFields& FieldsOf(const ShadowCaster*) {
    static const std::vector<FieldInfo> rows = {
        Field("ShadowOriginal", &ShadowCaster::ShadowOriginal),
        Field("groundLevel", &ShadowCaster::groundLevel),
        Field("scale", &ShadowCaster::scale),
    };
    static const StructFields fields = StructFields::Of<ShadowCaster>("ShadowCaster", rows);
    return fields;
}
