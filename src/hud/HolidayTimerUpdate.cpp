/*
 * Rewrites a text with the time left in the holiday event, once per real second while the
 * component is enabled. Enabling starts a routine that writes first and waits afterwards;
 * disabling stops it. Awake must have found the text, else the ticks write nothing.
 */
#include "hud/HolidayTimerUpdate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/Master.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Routine.h"
#include "engine/TextMesh.h"

namespace {

Routine Tick(Handle<HolidayTimerUpdate> timer) {
    while (true) {
        // The handle is resolved again after each wait, since the component may be destroyed
        // meanwhile.
        HolidayTimerUpdate* self = timer.Get();
        if (self == nullptr) co_return;
        self->UpdateHolidayTick();
        if (!Master::isHolidayEvent()) co_return;  // one last write once the event is over
        co_await WaitForRealSeconds{1.0f};
    }
}

}  // namespace

void HolidayTimerUpdate::Awake() {
    timerField = gameObject()->GetComponent<TextMesh>();
}

void HolidayTimerUpdate::OnEnable() {
    Routines::Start(this, Tick(Handle<HolidayTimerUpdate>(this)));
}

void HolidayTimerUpdate::OnDisable() {
    Routines::StopAll(this);
}

void HolidayTimerUpdate::UpdateHolidayTick() {
    TextMesh* text = timerField.Get();
    if (text == nullptr) return;
    // Only a floor of 2 or more gives the day form: 180000 seconds are 2.08 days and show 2, while
    // 170000 floor to 1 and go on to the clock.
    const double days = std::floor(Master::timeTillEventFinished / 86400.0);
    if (days > 1) {
        text->SetText(std::to_string(static_cast<long long>(days)) + " " +
                      Localization::Translate("timeleft time day"));
        return;
    }
    // The hours are the total left, so a day and five hours reads 29, not 05; an event already
    // over reads all zeros.
    const double left = std::max(0.0, Master::holidayLimit.ToSeconds() - LocalClock::Now().ToSeconds());
    const auto whole = static_cast<long long>(left);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    text->SetText(buffer);
}
