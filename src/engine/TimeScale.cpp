/*
 * Holds the global scale that timelines multiply into their own, and hands scales to an object's
 * players.
 */
#include "engine/TimeScale.h"

#include "engine/GameObject.h"

float GlobalClock::Current() {
    const GlobalClock* clock = theClock.Get();
    return clock != nullptr ? clock->timeScale_ : 1.0f;
}

void GlobalClock::Awake() {
    theClock = this;
}

void GlobalClock::SetLocalTimeScale(float scale) {
    if (scale == timeScale_) return;
    localTimeScale_ = scale;
    timeScale_ = scale;
    OnTimeScaleChanged();
}

void Timeline::ApplyToPlayers(TimeScaled::Kind kind, float scale) const {
    for (const auto& c : gameObject()->components()) {
        // Components that are not TimeScaled cast to null and are skipped; the scale goes out as
        // given, without localTimeScale multiplied in.
        auto* player = dynamic_cast<TimeScaled*>(c.get());
        if (player != nullptr && player->timeScaledKind() == kind) player->ApplyTimeScale(scale);
    }
}
