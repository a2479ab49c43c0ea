#include "effects/Cameraman.h"

#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "framework/Puppet.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

PlanarCamera* Cameraman::camera() const {
    return gameObject()->GetComponent<PlanarCamera>();
}

Puppet* Cameraman::puppet() const {
    Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject()->GetComponentInParent<Puppet>() : nullptr;
}

void Cameraman::Awake() {
    inst = this;
    GameMaster::SessionInitialize();
    if (GameHelper* helper = GameHelper::instance.Get()) helper->camera = this;
}

void Cameraman::OnDestroy() {
    if (inst == this) inst.Reset();
}
