/*
 * Runs the game's start-up once and in a fixed order: the save, the sale window, the UI, the run's
 * own set-up and last the frame rate. The other functions pass on to the link table and the
 * scheduler.
 */
#include "data/Master.h"

#include "data/GameLinks.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "ui/UI.h"

namespace {
// The holiday and sale window of this build closed at the start of 6 January 2020.
constexpr DateTime kHolidayEnd{2020, 1, 6, 0, 0, 0};

}  // namespace

bool Master::ingame() {
    return gameLinks.ingame();
}

Caller& Master::caller() {
    return PuppetMaster::caller();
}

void Master::ChangeFrameRate() {
    Time::targetFrameRate = framerate;
}

void Master::MandatoryInitialize() {
    if (mandatoryInitialized) return;
    if (isDebug) {
        Log::Info("REMOVE ISDEBUG FOR RELEASE");
        SaveObject::canSave = false;
    }
    // Set before the work below, so a call that comes back here during start-up returns at once.
    mandatoryInitialized = true;
    SaveObject::Initialize("_save_");
    if (isHolidayEvent() || isSale) {
        holidayLimit = kHolidayEnd;
        DateTime now = LocalClock::Now();
        timeTillEventFinished = holidayLimit.ToSeconds() - now.ToSeconds();
        // A running holiday turns the sale on as well; past the end both go off, since an empty
        // occasion means no holiday.
        isSale = now < holidayLimit;
        if (!isSale) occasion.clear();
    }
    UI::Initialize();
    gameLinks.initializeGameMaster();
    ChangeFrameRate();
    if (!isDebug) SaveObject::canSave = true;
}
