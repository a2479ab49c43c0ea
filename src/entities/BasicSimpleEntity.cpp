/*
 * Moves an entity by its velocity and routes its collider contacts to overridable handlers. Awake
 * caches the timeline, and OnInstantiate relies on that to choose between the scaled and the
 * unscaled update. Contacts arrive by message and pass through IsLegitTouch, then Touch, then one
 * of two Attack overloads that do nothing here, so a subclass can step in at any of these stages.
 */
#include "entities/BasicSimpleEntity.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"

void BasicSimpleEntity::Awake() {
    tm = Handle<Timeline>(time());
}

void BasicSimpleEntity::OnInstantiate() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    if (tm) {
        puppet->Listen("updateTime", Bind<&BasicSimpleEntity::updateTimeScale>(this));
        // Called once by hand because the listener reports only later changes, and the tweens need
        // the present scale now.
        updateTimeScale();
        lTimeScale = GlobalClock::Current();
        puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Update, 0);
    } else {
        puppet->SetUpdate([this] { updateNT(); }, "mainUpdate", UpdatePhase::Update, 0);
    }
}

void BasicSimpleEntity::updateTimeScale() {
    // The timeline already multiplies the global clock into its own scale; the puppet's
    // tweens follow that product.
    if (Puppet* puppet = pup()) puppet->changeTweenTimeScale(timeScale());
}

float BasicSimpleEntity::timeScale() const {
    const Timeline* timeline = tm.Get();
    return timeline != nullptr ? timeline->CurrentTimeScale() : 1.0f;
}

void BasicSimpleEntity::update() {
    // Turns the frame time into 1/60 s units: a frame of 0.033332 s at scale 0.5 gives k = 1, so a
    // `vX` of 6 moves the object by 6.
    const float k = Time::smoothDeltaTime / kFrameUnit * timeScale();
    Vector3 p = transform().position();
    transform().SetPosition({p.x + vX * k, p.y + vY * k, p.z});
}

void BasicSimpleEntity::updateNT() {
    const float k = Time::smoothDeltaTime / kFrameUnit;
    Vector3 p = transform().position();
    transform().SetPosition({p.x + vX * k, p.y + vY * k, p.z});
}

void BasicSimpleEntity::OnFakeTriggerEnter2D(FakeCollider* other) {
    if (other == nullptr) return;
    GameObject* target = other->attachedRigidbody.Get();
    // A collider attached to a body is identified by the body's object alone; its own object is
    // asked only when there is no body. With no Base found the identity becomes "none".
    Base* p = target != nullptr ? target->GetComponent<Base>() : other->gameObject()->GetComponent<Base>();
    const int layer = other->gameObject()->layer;
    static const std::string kNone = "none";
    const std::string& identity = p != nullptr ? p->colIdentity : kNone;
    if (IsLegitTouch(layer, identity, other)) Touch(layer, identity, other);
}

bool BasicSimpleEntity::IsLegitTouch(int /*layer*/, const std::string& /*colIdentity*/,
                                     FakeCollider* /*other*/) {
    return true;
}

void BasicSimpleEntity::Touch(int layer, const std::string& identity, FakeCollider* other) {
    if (layer != kContactLayer) return;
    if (identity == "none") {
        Attack(other);
        return;
    }
    // This parent search is separate from the lookup that gave `identity`, so `colliding` need not
    // be the same Base.
    Attack(other->gameObject()->GetComponentInParent<Base>(), identity);
}

void BasicSimpleEntity::Attack(Base* /*colliding*/, const std::string& /*colIdentity*/) {}

void BasicSimpleEntity::Attack(FakeCollider* /*other*/) {}

void BasicSimpleEntity::looksStraight(bool value) {
    if (value == _looksStraight) return;
    _looksStraight = value;
    // Brings an angle into 0 to 360, since fmod keeps the sign of its input: -30 becomes 330 and
    // 725 becomes 5.
    auto wrap = [](float degrees) {
        float w = std::fmod(degrees, 360.0f);
        return w < 0 ? w + 360.0f : w;
    };
    const Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({wrap(e.x), value ? 0.0f : 180.0f, wrap(e.z)});
}

bool BasicSimpleEntity::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        OnInstantiate();
        return true;
    }
    if (name == "OnFakeTriggerEnter2D") {
        Object* const* object = std::get_if<Object*>(&arg);
        // A message without a collider in it ends up as null, which the handler ignores, yet it
        // still counts as handled.
        OnFakeTriggerEnter2D(object != nullptr ? dynamic_cast<FakeCollider*>(*object) : nullptr);
        return true;
    }
    return Base::ReceiveMessage(name, arg);
}
