#include "effects/Shaker.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

namespace {
// Quick taps stack a punch each while an earlier one still runs: a long session of them
// reaches some twenty slots.
constexpr size_t kReservedSlots = 48;

std::string PunchTag(size_t index) {
    return "punch" + std::to_string(index);
}
}  // namespace

Shaker::Shaker() {
    shockValues.reserve(kReservedSlots);
    effects_.reserve(kReservedSlots);
}

void Shaker::Awake() {
    LookUp();
}

void Shaker::LookUp() {
    if (pup == nullptr) pup = gameObject()->GetComponentInParent<Puppet>();
    tr = &transform();
}

void Shaker::Update() {
    // The decay pulls the object back to its rest between effects; while the stack runs,
    // "updateShake" overwrites the position with the sum anyway.
    transform().SetLocalPosition(transform().localPosition() * 0.9f);
}

void Shaker::OpenStack() {
    if (shockValues.empty()) {
        shockValues.push_back({0, 0});
        effects_.push_back({});
    }
    if (pup != nullptr && pup->GetUpdate("updateShake") == nullptr) {
        Handle<Shaker> self = this;
        pup->SetUpdate(
            [self] {
                if (Shaker* s = self.Get()) s->updateShake();
            },
            "updateShake", UpdatePhase::Update, 0);
    }
}

Tween Shaker::ShakeSlot(size_t index, uint32_t serial, float time, Vector3 strength, int vibrato,
                        float randomness) {
    // The tween writes its slot only while it still owns it: a replaced shake or a stack that
    // was emptied meanwhile leaves its writes with nowhere to go. The slot is named by a handle
    // and two 32-bit numbers so each callback stays inside std::function's own buffer: a shake
    // starts on every bad stomp and every landing, and must not reach for the heap.
    struct Slot {
        Handle<Shaker> self;
        uint32_t index;
        uint32_t serial;
        Shaker* owner() const {
            Shaker* s = self.Get();
            if (s == nullptr || index >= s->effects_.size() || s->effects_[index].serial != serial)
                return nullptr;
            return s;
        }
    };
    const Slot slot{this, static_cast<uint32_t>(index), serial};
    Tween t = Tween::Shake(
        [slot] {
            Shaker* s = slot.owner();
            return s != nullptr ? Vector3{s->shockValues[slot.index].x, s->shockValues[slot.index].y, 0}
                                : Vector3{};
        },
        [slot](Vector3 v) {
            if (Shaker* s = slot.owner()) s->shockValues[slot.index] = {v.x, v.y};
        },
        time, strength, vibrato, randomness, true);
    t.OnComplete([slot] {
        if (Shaker* s = slot.owner()) s->ComebackFinished(static_cast<int>(slot.index));
    });
    t.SetLink(this);
    return t;
}

void Shaker::Shock(float time, Vector2 punch, int vibrato, float randomness) {
    LookUp();
    tr->SetLocalPosition(tr->localPosition() * 0.8f);
    const float r = Random::Range(-randomness, randomness);
    Sweep();
    OpenStack();
    const size_t i = shockValues.size();
    shockValues.push_back({0, 0});
    const uint32_t serial = nextSerial_++;
    effects_.push_back({Tween{}, serial});

    const float f = 1 + r / 2;
    const Vector2 p{punch.x * f, punch.y * f};
    Vector3 strength{0.75f * p.x, 0.75f * p.y, 0};
    if (p.x * p.x + p.y * p.y < 1e-10f) strength = {3.75f, 0, 0};
    Tween t = ShakeSlot(i, serial, time, strength, 2 * vibrato, std::min(900 * randomness, 100.0f));
    effects_[i].tween = t;
    if (pup != nullptr) pup->Tween(PunchTag(i), {t});
}

void Shaker::Shake(float time, Vector2 shake, int vibrato, float randomness) {
    LookUp();
    tr->SetLocalPosition(tr->localPosition() * 0.8f);
    Sweep();
    OpenStack();
    shockValues[0] = {0, 0};
    // The new shake takes slot 0 before the old one is killed, so the old one's end finds the
    // slot no longer its own and leaves the stack alone.
    const uint32_t serial = nextSerial_++;
    effects_[0] = {Tween{}, serial};
    Vector3 strength{shake.x, shake.y, 0};
    if (shake.x * shake.x + shake.y * shake.y < 1e-10f) strength = {5, 5, 0};
    Tween t = ShakeSlot(0, serial, time > 0 ? time : 10.0f, strength, vibrato, randomness);
    effects_[0].tween = t;
    if (pup != nullptr) pup->Tween("shake", {t});
}

void Shaker::updateShake() {
    Sweep();
    Vector2 sum{0, 0};
    for (const Vector2& v : shockValues) sum = {sum.x + v.x, sum.y + v.y};
    const Vector3 at = transform().localPosition();
    transform().SetLocalPosition({sum.x, sum.y, at.z});
}

void Shaker::ComebackFinished(int index) {
    if (index >= 0 && static_cast<size_t>(index) < shockValues.size()) {
        shockValues[static_cast<size_t>(index)] = {0, 0};
        effects_[static_cast<size_t>(index)].serial = 0;
    }
    Sweep();
}

int Shaker::liveEffects() const {
    int live = 0;
    for (const Effect& e : effects_)
        if (e.serial != 0 && e.tween.IsActive()) ++live;
    return live;
}

void Shaker::Sweep() {
    if (shockValues.empty()) return;
    bool anyLive = false;
    for (size_t i = 0; i < effects_.size(); ++i) {
        Effect& e = effects_[i];
        // A fresh slot 0 opened by a punch has no effect of its own and must not hold the stack.
        if (e.serial != 0 && e.tween.IsActive()) {
            anyLive = true;
        } else {
            e.serial = 0;
            shockValues[i] = {0, 0};
        }
    }
    if (!anyLive) {
        Clear();
        return;
    }
    // The ended slots at the top are given up, so taps in quick succession take the places of
    // punches gone by rather than stacking new ones for as long as one still runs. The live
    // slots keep their places, and the sum loses only zeros.
    while (effects_.size() > 1 && effects_.back().serial == 0) {
        effects_.pop_back();
        shockValues.pop_back();
    }
}

void Shaker::Clear() {
    shockValues.clear();
    effects_.clear();
    if (pup != nullptr) pup->CancelUpdate("updateShake");
}
