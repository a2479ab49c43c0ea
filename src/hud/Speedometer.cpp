/*
 * Shows the hero's speed and reports it to the missions. SetMaxSpeed stores the limit and resets
 * the readout; SetSpeed then compares each new speed with it, colours and scales the number and
 * stamps the time. The number's scale is its original scale plus an overflow share and a boost
 * share, which tweens shrink back to 0 while UpdateSpdScale redraws. Time over the limit is
 * counted between SetSpeed calls and time at low speed between frames, so each has its own
 * timestamp.
 */
#include "hud/Speedometer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/MissionMaster2.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/TextMesh.h"
#include "engine/Tween.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"

namespace {

// The shortest text that reads back as the same float ("300", "312.5").
std::string ShortestFloat(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, end);
}

// Whole digits of the speed truncated toward zero, however wild the value.
std::string WholeDigits(float value) {
    // Casting NaN or a value beyond long long is undefined, hence this check and the clamp before
    // the cast; 312.9 gives "312".
    if (!std::isfinite(value)) return "0";
    const double clamped = std::clamp(static_cast<double>(value), -1e15, 1e15);
    return std::to_string(static_cast<long long>(clamped));
}

}  // namespace

void Speedometer::Awake() {
    FindTexts();
}

void Speedometer::FindTexts() {
    // The early return also protects originalScale: read again after UpdateSpdScale, a swollen
    // size would become the base.
    if (curSpdT) return;
    curSpdT = gameObject()->GetComponent<TextMesh>();
    maxSpdT = FindPieceComponent<TextMesh>(*this, "max");
    if (TextMesh* text = curSpdT.Get()) originalScale = text->scale().x;
}

void Speedometer::OnEnable() {
    // Time the widget spent hidden is not time over or under a speed.
    if (lastUpdate != 0) {
        lastUpdate = WallClock::Now();
        lastUpdate2 = lastUpdate;
    }
}

void Speedometer::SetMaxSpeed(float max) {
    FindTexts();
    if (TextMesh* text = maxSpdT.Get()) text->SetText("/" + ShortestFloat(max));
    // The limit must be in place before SetSpeed compares against it. lastUpdate is cleared
    // afterwards because SetSpeed stamps the current time; the next speed then adds no time over
    // the limit.
    maxSpeed = max;
    SetSpeed(0, 0);
    lastUpdate = 0;
}

void Speedometer::UpdateSpdScale() {
    TextMesh* text = curSpdT.Get();
    if (text == nullptr) return;
    const float s = originalScale + overflowScale + bigBoostScale;
    text->SetScale({s, s, 1});
}

void Speedometer::SetSpeed(float newSpeed, float prevSpeed) {
    FindTexts();
    Handle<Speedometer> self(this);
    const double now = WallClock::Now();
    if (newSpeed > maxSpeed) {
        // 30 over the limit gives 30 / 75 + 0.25 = 0.65; from 112.5 over, it stays at 1.75.
        overflowScale = std::min((newSpeed - maxSpeed) / 75.0f, 1.5f) + 0.25f;
        if (TextMesh* text = curSpdT.Get()) text->SetColor({1, 0, 0, 1});
        UpdateSpdScale();
        MissionMaster2::Set("speedOver", newSpeed - maxSpeed);
        if (lastUpdate != 0) MissionMaster2::Increment("timeOverSpeed", static_cast<float>(now - lastUpdate));
    } else {
        MissionMaster2::Call("underMaxSpeed");
        // A share above 0 marks a number that was over the limit and has not shrunk back yet; at 0
        // there is nothing to undo.
        if (overflowScale > 0) {
            MissionMaster2::Set("speedOver", 0);
            if (TextMesh* text = curSpdT.Get()) text->SetColor({0, 0, 0, 1});
            PuppetMaster::Tween("scaleOverflowSpeed",
                                Tween::To([self] { return self ? self->overflowScale : 0.0f; },
                                          [self](float v) {
                                              if (Speedometer* s = self.Get()) s->overflowScale = v;
                                          },
                                          0.0f, 0.275f)
                                    .SetEase(Ease::OutSine)
                                    .OnUpdate([self] {
                                        if (Speedometer* s = self.Get()) s->UpdateSpdScale();
                                    }),
                                GameState::Generic);
        }
    }
    MissionMaster2::Set("curSpd", newSpeed);
    // No pulse while the hero is being flung from the rope: every step of the launch gains speed.
    const MainChar* hero = MainChar::instance.Get();
    const bool launching = hero != nullptr && hero->isLaunching;
    if (newSpeed - prevSpeed > 0 && !launching) {
        // A gain of 10 gives 0.6, and 25 or more gives the full 1.5. The InBack ease first pulls
        // away from its target, so the number swells a little further before it shrinks.
        bigBoostScale = std::clamp((newSpeed - prevSpeed) / 25.0f * 1.5f, 0.0f, 1.5f);
        // The pulse shows from the tween's first step, not at once.
        PuppetMaster::Tween("scaleSpeedoSpeed",
                            Tween::To([self] { return self ? self->bigBoostScale : 0.0f; },
                                      [self](float v) {
                                          if (Speedometer* s = self.Get()) s->bigBoostScale = v;
                                      },
                                      0.0f, 0.275f)
                                .SetEase(Ease::InBack)
                                .OnUpdate([self] {
                                    if (Speedometer* s = self.Get()) s->UpdateSpdScale();
                                }),
                            GameState::Generic);
    }
    if (TextMesh* text = curSpdT.Get()) text->SetText(WholeDigits(newSpeed));
    speed = newSpeed;
    // Stamped last, because the interval added above runs from the previous call.
    lastUpdate = now;
}

void Speedometer::Update() {
    const double now = WallClock::Now();
    if (PuppetMaster::gameState() != GameState::Pause) {
        if (speed > 30) {
            MissionMaster2::Call("overSpeed");
        } else if (lastUpdate2 != 0) {
            MissionMaster2::Increment("timeUnderSpeed", static_cast<float>(now - lastUpdate2));
        }
    }
    // The stamp advances during a pause too, so paused time is not added on resuming.
    lastUpdate2 = now;
}
