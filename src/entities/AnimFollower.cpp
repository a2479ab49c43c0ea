/*
 * Moves and stretches an object in step with the frame events of another object's sprite clip.
 * Start() finds the animator, hooks a callback into it and records the resting position; from then
 * on the work happens in OnFrameEvent(), once per event. An event may also end in a small random
 * tilt, played as a tween on the nearest Puppet.
 */
#include "entities/AnimFollower.h"

#include <charconv>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"

namespace {
// The event text as a number; a text that does not read as one counts as 0.
float ReadNumber(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: from_chars stops at the first character it can't use, so "1.2x"
    // parses as 1.2 but leaves `at` short of `end` and gives 0.
    return error == std::errc() && at == end ? value : 0.0f;
}
}  // namespace

void AnimFollower::Start() {
    GameObject* holder = goContainingAnim.Get();
    if (holder == nullptr) {
        Log::Info("AnimFollower on " + gameObject()->name() + ": the animation object is not set");
        return;
    }
    SpriteAnimator* animator = holder->GetComponent<SpriteAnimator>();
    if (animator == nullptr) {
        Log::Error("AnimFollower on " + gameObject()->name() + ": the clip does not exist");
        return;
    }
    anim = animator;
    // The animator may outlive this component, so the callback holds a handle and does nothing
    // once the follower is gone.
    Handle<AnimFollower> self(this);
    animator->eventTriggered = [self](const std::string& /*clip*/, int /*frame*/,
                                      const SpriteAnimator::FrameEvent& event) {
        if (AnimFollower* follower = self.Get()) follower->OnFrameEvent(event);
    };
    originalPos = transform().localPosition();
    orignalRot = 0;
}

void AnimFollower::OnFrameEvent(const SpriteAnimator::FrameEvent& event) {
    Transform& t = transform();
    if (event.text == "reset") {
        t.SetLocalPosition(originalPos);
        t.SetLocalScale({1, 1, 1});
    } else {
        // Offsets add up from event to event until a "reset" restores the start. With intValue 3,
        // text "1.1" and floatValue 0.95, y rises by 3 and the scale becomes 1.1 by 0.95.
        Vector3 p = t.localPosition();
        p.y += static_cast<float>(event.intValue);
        t.SetLocalPosition(p);
        const Vector3 s = t.localScale();
        t.SetLocalScale({event.text.empty() ? 1.0f : ReadNumber(event.text),
                         event.floatValue == 0 ? 1.0f : event.floatValue, s.z});
    }
    if (!rotateBounce) return;
    // The event float carries a tip mark in its thousandths: 1.001 tips, 1.002 does not.
    const long n = std::lrint(static_cast<double>(event.floatValue) * 1000.0);
    if (n % 10 == 1) StartRandomRot();
}

void AnimFollower::StartRandomRot() {
    Puppet* puppet = gameObject()->GetComponentInParent<Puppet>();
    if (puppet == nullptr) return;
    // The angle is drawn around the resting rotation, not the current one, so repeated tips can't
    // drift.
    const float angle = Random::Range(orignalRot - 20, orignalRot + 20);
    puppet->Tween(
        "rotateHat",
        {TransformTweens::LocalRotate(transform(), Vector3{0, 0, angle}, 0.13f).SetEase(Ease::OutBack)});
}

const StructFields& FieldsOf(const AnimFollower*) {
    static const std::vector<FieldInfo> rows = {
        Reference("goContainingAnim", &AnimFollower::goContainingAnim),
        Field<AnimFollower, bool>("rotateBounce", &AnimFollower::rotateBounce),
    };
    static const StructFields fields = StructFields::Of<AnimFollower>("AnimFollower", rows);
    return fields;
}
