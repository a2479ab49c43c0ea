#include "effects/NotificationStar.h"

#include "effects/Cameraman.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "ui/UI.h"

void NotificationStar::ListenToNaturesCall(const std::string& natureName) {
    nature = natureName;
    isBig =
        natureName.find("Dovadivuv") != std::string::npos || natureName.find("Reviz") != std::string::npos;
    const std::string event = "nature" + natureName;
    const Handler<void()> called(Bind<&NotificationStar::OnNatureCalled>(this));
    if (Puppet* puppet = gameObject()->GetComponent<Puppet>()) {
        puppet->CancelListen(event, called);
        puppet->Listen(event, called);
        return;
    }
    GameMaster::caller().CancelListen(event, called);
    GameMaster::caller().Listen(event, called);
}

void NotificationStar::OnNatureCalled() {
    Transform& self = transform();
    self.SetParent(nullptr);
    const PlanarCamera* ui = UI::camera();
    Vector3 to = ui != nullptr ? ui->transform().position() : self.position();
    to.z += 5;
    Handle<NotificationStar> me(this);
    ::Tween move = TransformTweens::Move(self, to, 0.6f).SetEase(Ease::InQuad).OnComplete([me] {
        if (NotificationStar* star = me.Get()) star->StarFinished();
    });
    if (Puppet* puppet = gameObject()->GetComponent<Puppet>()) puppet->Tween("MoveCenter", {move});
}

void NotificationStar::StarFinished() {
    Puppet::instantiate("ui/card_glow", transform().position());
    if (Puppet* puppet = gameObject()->GetComponent<Puppet>()) {
        puppet->Pool();
        return;
    }
    Object::Destroy(gameObject());
}

void NotificationStar::TranslateToInterfaceCam() {
    const Cameraman* cam = Cameraman::inst.Get();
    const PlanarCamera* field = cam != nullptr ? cam->camera() : nullptr;
    const PlanarCamera* ui = UI::camera();
    if (field == nullptr || ui == nullptr) return;
    Vector3 viewport = field->WorldToViewportPoint(transform().position());
    const GameHelper* run = GameHelper::instance.Get();
    if (run != nullptr && run->reverseScreen) viewport.x = 1 - viewport.x;
    transform().SetPosition(ui->ViewportToWorldPoint(viewport));
}
