/*
 * Keeps a self-renewing chain of waits that spawns speed lines, and moves each line until it goes
 * back to its pool. Update turns the run's speed into genFrequency and starts or cancels the
 * chain; ScheduleNext books MakeLines on the puppet, and MakeLines books the next wait.
 * generatingLines marks a pending wait and keeps Update from starting a second chain. Both
 * components read the hero's time scale, so slow motion spaces the lines out and slows them alike.
 */
#include "effects/SpeedLinesGen.h"

#include <algorithm>
#include <cmath>

#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
constexpr int kLongestWait = 1 << 20;

float HeroTimeScale() {
    MainChar* hero = MainChar::instance.Get();
    return hero != nullptr ? hero->timeScale() : 1.0f;
}

// The hero's speed is the run's scroll speed. The hero does not carry its shake threshold yet:
// until it does, lines start from any speed above 0.
float HeroSpeed() {
    GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}
float HeroShakeThreshold() {
    return 0;
}
}  // namespace

int SpeedLinesGen::LineWait(float frequency, float heroTimeScale) {
    // Written as a negation so that NaN is turned away along with zero and negative scales. At
    // frequency 26 and time scale 0.5 the wait is 52 ticks.
    if (!(heroTimeScale > 0)) return -1;
    const float ticks = frequency / heroTimeScale;
    // The cap comes before the cast because converting a float too large for an int is undefined
    // behaviour.
    if (!(ticks < static_cast<float>(kLongestWait))) return kLongestWait;
    return static_cast<int>(ticks);
}

bool SpeedLinesGen::FrequencyFor(float heroSpeed, float shakeThreshold, float& frequency) {
    const float s = (heroSpeed - 0.9f * shakeThreshold) / 100;
    if (!(s > 0)) return false;
    // With threshold 0, speed 50 gives s = 0.5 and a frequency of 13.5; from speed 100 upwards it
    // stays at 1.
    frequency = 26 - std::min(25 * s, 25.0f);
    return true;
}

void SpeedLinesGen::Start() {
    Handle<SpeedLinesGen> self = this;
    noGravityListen_ = GameMaster::caller().Listen("noGravity", [self] {
        SpeedLinesGen* gen = self.Get();
        if (gen == nullptr) return;
        gen->SetEnabled(false);
        if (Puppet* p = gen->gameObject()->GetComponent<Puppet>()) p->SetEnabled(false);
    });
}

void SpeedLinesGen::Update() {
    float frequency = 0;
    if (FrequencyFor(HeroSpeed(), HeroShakeThreshold(), frequency)) {
        genFrequency = frequency;
        if (!generatingLines) ScheduleNext();
    } else if (generatingLines) {
        generatingLines = false;
        if (Puppet* p = gameObject()->GetComponent<Puppet>()) p->CancelWaitToDo("SpdGeneration");
    }
}

void SpeedLinesGen::ScheduleNext() {
    Puppet* p = gameObject()->GetComponent<Puppet>();
    const int wait = LineWait(genFrequency, HeroTimeScale());
    // With the hero's time standing still nothing is scheduled; the next frame tries again.
    generatingLines = p != nullptr && wait >= 0;
    if (!generatingLines) return;
    Handle<SpeedLinesGen> self = this;
    p->WaitToDo(
        [self] {
            if (SpeedLinesGen* gen = self.Get()) gen->MakeLines();
        },
        wait, "SpdGeneration");
}

void SpeedLinesGen::MakeLines() {
    Cameraman* cam = Cameraman::inst.Get();
    PlanarCamera* view = cam != nullptr ? cam->camera() : nullptr;
    const int count = Random::Range(0.0f, 1.0f) < 0.5f ? 2 : 1;
    for (int i = 0; i < count && view != nullptr; ++i) {
        Vector3 at = view->ViewportToWorldPoint({1, Random::Range(0.0f, 1.0f), 1});
        // The extra 25 to 550 units start the lines at uneven distances beyond the edge, so a pair
        // does not enter side by side.
        at.x += static_cast<float>(Random::Range(25, 550));
        if (GameObject* line = Puppet::instantiate("MainCharEffects/SpeedLineFX", at))
            line->transform().SetParent(&transform(), true);
    }
    generatingLines = false;
    // The next wait uses the frequency Update stored last, so a change of speed shows from the
    // next wait on and leaves a pending one alone.
    ScheduleNext();
}

bool SpeedLine::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "OnInstantiate") return Component::ReceiveMessage(name, arg);
    transform().SetLocalScale({Random::Range(0.66f, 1.0f), Random::Range(0.66f, 1.0f), 1});
    if (Sprite* s = gameObject()->GetComponent<Sprite>()) s->SetColor({1, 1, 1, Random::Range(0.725f, 1.0f)});
    randOpaciDown = Random::Range(0.01f, 0.275f);
    return true;
}

void SpeedLine::Update() {
    const float t = HeroTimeScale();
    Transform& tr = transform();
    tr.Translate({-0.8f * HeroSpeed() * t, 0, 0}, Transform::Space::World);
    const Vector3 s = tr.localScale();
    tr.SetLocalScale({s.x - 0.01f * t, s.y - 0.015f * t, s.z});
    if (Sprite* sprite = gameObject()->GetComponent<Sprite>())
        sprite->SetAlpha(sprite->alpha() - randOpaciDown * t);
    // Height shrinks by 0.015 a frame at time scale 1, so a line starting at height 1 lasts about
    // 67 frames and one at 0.66 about 44.
    if (tr.localScale().y <= 0) {
        if (Puppet* p = gameObject()->GetComponent<Puppet>()) p->Pool();
    }
}
