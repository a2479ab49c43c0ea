/*
 * Carries time-scale changes from the global clock to single objects. GameClock raises updateTime;
 * a listening timeline then reads the clock again, as the message brings no value, and Follow
 * stores the scale and hands it to the object's players when it differs from the last one.
 * OnEnable starts the listen; OnDisable and FinishTimeScale end it.
 */
#include "framework/TimeScaleGlue.h"

#include "engine/GameObject.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

void GameClock::OnTimeScaleChanged() {
    PuppetMaster::gameCaller().Call("updateTime");
}

namespace {
float ClockScale() {
    const GlobalClock* clock = GlobalClock::theClock.Get();
    return clock != nullptr ? clock->localTimeScale() : 1.0f;
}
}  // namespace

void GameTimeline::Follow(float scale) {
    timeScale = scale;
    if (scale == lastTimeScale) return;
    lastTimeScale = scale;
    AdjustAllPorperties();
}

void GameTimeline::updateTimeScale() {
    Follow(ClockScale());
}

void GameTimeline::update2TimeScale2() {
    Follow(localTimeScale);
}

void GameTimeline::FinishTimeScale() {
    // timeScale keeps its last value here; the local scale takes effect once update2TimeScale2
    // runs.
    localTimeScale = 1.0f;
    StopListening();
}

void GameTimeline::AdjustAllPorperties() {
    if (hasAnimation) ApplyToPlayers(TimeScaled::Kind::Animation, timeScale);
    if (hasAudio) PuppetMaster::caller().Call("changePitch", timeScale);
    if (hasParticles) ApplyToPlayers(TimeScaled::Kind::Particles, timeScale);
}

void GameTimeline::StopListening() {
    if (!listening_) return;
    listening_ = false;
    if (listenedThroughPuppet_) {
        if (Puppet* p = pup.Get()) p->CancelListen("updateTime", Bind<&GameTimeline::updateTimeScale>(this));
    } else {
        busListen_.Cancel();
    }
}

void GameTimeline::Awake() {
    timeScale = 1.0f;
    lastTimeScale = 1.0f;
    pup = gameObject()->GetComponent<Puppet>();
}

void GameTimeline::Start() {
    timeScale = ClockScale();
    lastTimeScale = timeScale;
    // Called directly because Follow would skip a scale equal to the stored one, and the players
    // need it once at the start.
    AdjustAllPorperties();
}

void GameTimeline::OnEnable() {
    // Catches up first with changes the clock made while this timeline was not listening.
    updateTimeScale();
    StopListening();  // never two listens of one timeline
    // A puppet added after the timeline is still the one to record the listen.
    if (!pup) pup = gameObject()->GetComponent<Puppet>();
    listening_ = true;
    if (Puppet* p = pup.Get()) {
        listenedThroughPuppet_ = true;
        p->Listen("updateTime", Bind<&GameTimeline::updateTimeScale>(this));
    } else {
        listenedThroughPuppet_ = false;
        busListen_ =
            PuppetMaster::gameCaller().Listen("updateTime", Bind<&GameTimeline::updateTimeScale>(this));
    }
}

void GameTimeline::OnDisable() {
    StopListening();
}

bool GameTimeline::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        updateTimeScale();
        return true;
    }
    return Timeline::ReceiveMessage(name, arg);
}
