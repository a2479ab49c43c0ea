/*
 * Small components that connect cameras, textures and materials. CharDisplay creates a render
 * texture when enabled, lets the camera target on its own object draw into it and shows it on
 * another object's material, then releases it when disabled. BlackToWhiteShaderManager switches
 * the shader named in a renderer's material parameters, and PotentialPostEffects adds a camera
 * effect for each active mod it has a material for.
 */
#include "hud/RenderWidgets.h"

#include <algorithm>

#include "data/Progress.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/PlanarCamera.h"
#include "engine/Renderer.h"
#include "run/GameHelper.h"
#include "ui/UI.h"

namespace {
template <class T>
T& GetOrAdd(GameObject& object) {
    // Reusing a component that is already there keeps repeated calls, such as one per enabling,
    // from stacking up copies.
    T* found = object.GetComponent<T>();
    return found != nullptr ? *found : *object.AddComponent<T>();
}
}  // namespace

const StructFields& FieldsOf(const CharDisplay*) {
    static const std::vector<FieldInfo> rows = {
        Field("isMain", &CharDisplay::isMain),
        Reference("tr", &CharDisplay::tr),
    };
    static const StructFields fields = StructFields::Of<CharDisplay>("CharDisplay", rows);
    return fields;
}

const StructFields& FieldsOf(const BlackToWhiteShaderManager*) {
    static const std::vector<FieldInfo> rows = {
        Field("blackShader", &BlackToWhiteShaderManager::blackShader),
        Field("whiteShader", &BlackToWhiteShaderManager::whiteShader),
        Reference("rend", &BlackToWhiteShaderManager::rend),
    };
    static const StructFields fields =
        StructFields::Of<BlackToWhiteShaderManager>("BlackToWhiteShaderManager", rows);
    return fields;
}

// The two lists belong together by position: Awake pairs modKeys[i] with allMaterials[i], so
// reorder them only in step.
const StructFields& FieldsOf(const PotentialPostEffects*) {
    static const std::vector<FieldInfo> rows = {
        Field("allMaterials", &PotentialPostEffects::allMaterials),
        Field("modKeys", &PotentialPostEffects::modKeys),
    };
    static const StructFields fields = StructFields::Of<PotentialPostEffects>("PotentialPostEffects", rows);
    return fields;
}

// ---- CharDisplay ----------------------------------------------------------------------------

void CharDisplay::OnEnable() {
    GameObject* picture = tr.Get();
    if (picture == nullptr) return;
    const Vector3 scale = picture->transform().localScale();
    // The picture's local scale serves as its size in pixels, and a display that is not the main
    // one uses a fifth of it: 500 by 300 becomes 100 by 60. The casts drop fractions.
    const float factor = isMain ? 1.0f : 0.2f;
    myTexture =
        RenderTextures::Create(static_cast<int>(scale.x * factor), static_cast<int>(scale.y * factor), 0, 32);
    GetOrAdd<CameraTarget>(*gameObject()).targetTexture = myTexture;
    GetOrAdd<MaterialTextures>(*picture).SetTexture(isMain ? "_MainTex" : "_CakeTex", myTexture);
}

void CharDisplay::OnDisable() {
    // The camera target lets go of the texture before it is released, so it is not left pointing
    // at a dead one. If OnEnable found no picture, myTexture is empty and there is nothing to
    // release.
    if (CameraTarget* target = gameObject()->GetComponent<CameraTarget>()) target->targetTexture.Reset();
    if (myTexture) RenderTextures::Release(myTexture);
    myTexture.Reset();
}

// ---- BlackToWhiteShaderManager --------------------------------------------------------------

void BlackToWhiteShaderManager::WhiteShader() {
    Give(whiteShader);
}

void BlackToWhiteShaderManager::BlackShader() {
    Give(blackShader);
}

void BlackToWhiteShaderManager::Give(const std::string& shader) {
    Renderer* renderer = rend.Get();
    if (renderer == nullptr) return;
    // The parameters go on the renderer's object, which need not be the one this component sits
    // on.
    GetOrAdd<MaterialParams>(*renderer->gameObject()).shader = shader;
}

// ---- PotentialPostEffects -------------------------------------------------------------------

void PotentialPostEffects::Awake() {
    // The active mods are read once, here; a change to them later does not touch the effects
    // already added.
    const Progress* progress = GameHelper::prog();
    if (progress == nullptr) return;
    const std::vector<std::string>& active = progress->activeMods;
    // Goes from the last key to the first, so with two active keys the later one's effect is added
    // before the earlier one's.
    for (size_t i = modKeys.size(); i-- > 0;) {
        if (std::find(active.begin(), active.end(), modKeys[i]) == active.end()) continue;
        // With 3 keys and 2 materials, an active key at index 2 is logged and passed over, and the
        // others still get their effects.
        if (i >= allMaterials.size()) {
            Log::Warning("PotentialPostEffects on " + gameObject()->name() + ": no material for the glitch " +
                         modKeys[i]);
            continue;
        }
        gameObject()->AddComponent<CameraPostEffectShader>()->material = allMaterials[i];
    }
}

// ---- SendMail -------------------------------------------------------------------------------

void SendMail::Start() {
    myCamera = UI::camera();
    myCollider = gameObject()->GetComponent<Collider2D>();
}

void SendMail::Update() {
    const PlanarCamera* camera = myCamera.Get();
    const Collider2D* collider = myCollider.Get();
    // Start looks both up once; a frame in which either handle is empty does nothing.
    if (camera == nullptr || collider == nullptr) return;
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        const Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
        (void)collider->OverlapPoint(world.xy());
    }
}
