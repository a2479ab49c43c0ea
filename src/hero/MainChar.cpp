#include "hero/MainChar.h"

#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "effects/NotificationStar.h"
#include "engine/GameObject.h"
#include "engine/TimeScale.h"
#include "engine/Tween.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

void MainChar::Awake() {
    instance = this;
}

void MainChar::OnDestroy() {
    if (instance == this) instance.Reset();
}

float MainChar::timeScale() const {
    const Timeline* timeline = gameObject()->GetComponent<Timeline>();
    return timeline != nullptr ? timeline->CurrentTimeScale() : 1.0f;
}

void MainChar::BeginBeginGame() {
    if (Puppet* puppet = gameObject()->GetComponent<Puppet>()) {
        puppet->SetUpdate(
            [] {
                if (GameHelper* run = GameHelper::instance.Get()) run->UpdateDistance();
            },
            "SpeedUpdate", UpdatePhase::Late);
    }
    if (!calledIn) GameMaster::caller().Call("BeginBeginGame");
    MissionMaster2::Call("launch");
}

void MainChar::NewCharCalled() {
    calledIn = true;
    BeginBeginGame();
}

void MainChar::SlowMoInstant(float scale, int sustain, float fade) {
    GlobalClock* clock = GlobalClock::theClock.Get();
    if (clock == nullptr) return;
    clock->SetLocalTimeScale(scale);
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (plays == nullptr) return;
    plays->WaitToDo(
        [fade] {
            GlobalClock* c = GlobalClock::theClock.Get();
            Puppet* p = GameMaster::allPlaysPuppet.Get();
            if (c == nullptr) return;
            if (p == nullptr || fade <= 0) {
                c->SetLocalTimeScale(1);
                return;
            }
            Handle<GlobalClock> held(c);
            p->Tween("time", {::Tween::To([held] { return held ? held->localTimeScale() : 1.0f; },
                                          [held](float v) {
                                              if (GlobalClock* g = held.Get()) g->SetLocalTimeScale(v);
                                          },
                                          1.0f, fade)
                                  .SetUnscaled(true)});
        },
        sustain, "time");
}

void MainChar::receiveGolds(float amount, Transform* /*source*/, bool /*spreadWide*/, bool /*fromPowerUp*/) {
    // The coins' flight from the source is the hero's own show; the run's cash counts at once.
    if (PlayerStatsZF* record = GameMaster::playerStats.get())
        record->setKillMoney(record->killMoney() + static_cast<int64_t>(amount));
}

NotificationStar* MainChar::GetStar(std::string_view nature, int waitFor) {
    const Vector3 at = transform().position();
    GameObject* star = Puppet::instantiate("ui/notificationStar", {at.x, at.y, at.z - 1});
    if (star == nullptr) return nullptr;
    NotificationStar* notification = star->GetComponentInChildren<NotificationStar>(true);
    if (notification == nullptr) return nullptr;
    if (waitFor > 0) notification->delay = waitFor;
    notification->nature = std::string(nature);
    return notification;
}

void MainChar::isNowSupposedToBeInRift() {
    supposedToBeInRift = true;
}
