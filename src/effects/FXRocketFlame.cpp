/*
 * Animates and places small effects, looking up each object they act on through a handle that may
 * have gone empty. The flame's tween runs on the parent puppet rather than on the flame, so
 * disabling the flame has to cancel it by name. The flash answers its pool's message, and the two
 * position followers copy one axis of a target on each update, keeping still without one.
 */
#include "effects/FXRocketFlame.h"

#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "framework/Puppet.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

void FXRocketFlame::Awake() {
    myPup = gameObject()->GetComponentInParent<Puppet>();
}

void FXRocketFlame::Show() {
    gameObject()->SetActive(true);
    Sprite* sprite = gameObject()->GetComponent<Sprite>();
    Puppet* p = myPup.Get();
    if (sprite == nullptr || p == nullptr) return;
    sprite->SetScale({0.2f, 5, 1});
    // The puppet runs the tween's functions on later frames, when the sprite or the flame may be
    // gone, so they capture handles instead of pointers.
    Handle<Sprite> look = sprite;
    Handle<GameObject> self = gameObject();
    auto get = [look] { return look.Get() != nullptr ? look->scale() : Vector3{1, 1, 1}; };
    auto set = [look](Vector3 v) {
        if (Sprite* s = look.Get()) s->SetScale(v);
    };
    // One group: the stretch, then the shrink after it, so the group's end hides the flame.
    p->Tween(gameObject()->name() + "scaling",
             {::Tween::To(get, set, Vector3{3, 1.5f, 1}, 0.15f).SetEase(Ease::OutQuad),
              ::Tween::To(get, set, Vector3{0.3f, 0.3f, 1}, 0.15f)
                  .SetEase(Ease::InQuad)
                  .SetDelay(0.15f)
                  .OnComplete([self] {
                      if (GameObject* go = self.Get()) go->SetActive(false);
                  })});
}

void FXRocketFlame::OnDisable() {
    // The name has to be built exactly as in Show, or the cancel would miss the running stretch
    // and shrink.
    if (Puppet* p = myPup.Get()) p->CancelTween(gameObject()->name() + "scaling");
}

bool WhiteFlashOnInstance::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    const Vector3 at = transform().position();
    Puppet::instantiate("enemies/99_misc/BigSmackExplosion", Vector3{at.x, at.y + 100, at.z - 250});
    Cameraman* cam = Cameraman::inst.Get();
    PlanarCamera* view = cam != nullptr ? cam->camera() : nullptr;
    // The smack is already spawned by now: without a camera just the flash is skipped, and the
    // message still counts as handled.
    if (view == nullptr) return true;
    const Vector3 v = view->WorldToViewportPoint(at);
    // Strictly inside the view: a viewport x of 0.5 passes, while 0, 1 or 1.2 does not.
    if (v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) {
        if (UIPage* page = UI::GetPage("WhiteFlash2")) page->Show();
    }
    return true;
}

void StayAtSameXAs::Update() {
    GameObject* other = toFollow.Get();
    if (other == nullptr) return;
    const Vector3 at = transform().position();
    transform().SetPosition({other->transform().position().x, at.y, at.z});
}

void StaySameYAs::Update() {
    GameObject* other = toFollow.Get();
    if (other == nullptr) return;
    const Vector3 at = transform().position();
    transform().SetPosition({at.x, other->transform().position().y, at.z});
}
