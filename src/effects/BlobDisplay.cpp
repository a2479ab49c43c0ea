/*
 * Fits a camera's quad to exactly what that camera sees and gives both the same texture, so the
 * camera's picture appears on the quad. Start does all of it once, choosing zoom and placement by
 * the object's name. Without a child or a camera on the object, the texture steps are skipped, but
 * the activation and zoom steps still run.
 */
#include "effects/BlobDisplay.h"

#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/PlanarCamera.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace {
PlanarCamera* GameCamera() {
    GameObject* holder = GameObject::Find("gameCamera");
    return holder != nullptr ? holder->GetComponentInChildren<PlanarCamera>(true) : nullptr;
}
}  // namespace

void BlobDisplay::Start() {
    const std::string& name = gameObject()->name();
    const bool cake = name == "cakeCam";
    const bool ground = name == "shadowCam" || name == "undergroundCam";
    // The texture is sized while the main view is zoomed the way this display will be seen.
    if (PlanarCamera* main = GameCamera()) {
        if (ground) {
            main->ZoomFactor(0.85f);
        } else if (!cake) {
            main->ZoomFactor(0.66f);
        }
    }
    Transform& me = transform();
    if (Transform* display = FindPiece(*this, "display")) {
        if (Renderer* r = display->gameObject()->GetComponent<Renderer>()) r->SetEnabled(true);
    }
    Transform* quad = me.childCount() > 0 ? me.GetChild(0) : nullptr;
    PlanarCamera* own = gameObject()->GetComponent<PlanarCamera>();
    if (quad != nullptr && own != nullptr) {
        // The view's opposite corners give its size in world units, which becomes the quad's
        // scale.
        const Vector3 lo = own->ViewportToWorldPoint({0, 0, 0});
        const Vector3 hi = own->ViewportToWorldPoint({1, 1, 0});
        const float width = hi.x - lo.x;
        const float height = hi.y - lo.y;
        quad->SetLocalScale({width, height, 1});
        if (cake) {
            me.SetLocalPosition({quad->localScale().x + 425, 0, 0});
        } else if (!ground) {
            me.SetLocalPosition({0, 0, 0});
        }
        // The texture gets a fifth of the view's size per side: a view of 2000 by 1000 makes it
        // 400 by 200.
        texture =
            RenderTextures::Create(static_cast<int>(0.2f * width), static_cast<int>(0.2f * height), 0, 32);
        CameraTarget* target = gameObject()->GetComponent<CameraTarget>();
        if (target == nullptr) target = gameObject()->AddComponent<CameraTarget>();
        target->targetTexture = texture;
        MaterialTextures* material = quad->gameObject()->GetComponent<MaterialTextures>();
        if (material == nullptr) material = quad->gameObject()->AddComponent<MaterialTextures>();
        material->SetTexture("_MainTex", texture);
    }
    // A cake door switches its camera on when it arrives.
    gameObject()->SetActive(false);
    if (!cake) gameObject()->SetActive(true);
    // Ground displays leave the main camera at 0.85; the others set it to 1, not to the zoom it
    // had before.
    if (!ground) {
        if (PlanarCamera* main = GameCamera()) main->ZoomFactor(1);
    }
}
