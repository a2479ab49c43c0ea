/*
 * Answers two events from the Master caller: a refused stomp punches the Shaker on the same object
 * and plays a sound, and the end of gameplay unlocks the pucks. Awake subscribes and looks up the
 * components, which the handlers then reach through handles and skip when gone.
 */
#include "effects/ShakeWhenNoStomp.h"

#include "data/Master.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "framework/Puppet.h"
#include "hud/PucksCollection.h"

void ShakeWhenNoStomp::Awake() {
    // The listeners capture a handle instead of the raw pointer, so an event arriving after this
    // component is destroyed does nothing.
    Handle<ShakeWhenNoStomp> self(this);
    badStomp_ = Master::caller().Listen("badStomp", [self] {
        if (ShakeWhenNoStomp* me = self.Get()) me->OnBadStomp();
    });
    endGameplay_ = Master::caller().Listen("endGameplay", [self] {
        if (ShakeWhenNoStomp* me = self.Get()) me->OnEndGameplay();
    });
    sh = gameObject()->GetComponent<Shaker>();
    col = gameObject()->GetComponentInChildren<PucksCollection>(true);
    pup = gameObject()->GetComponent<Puppet>();
}

void ShakeWhenNoStomp::OnEnable() {
    transform().SetLocalPosition({0, 0, 0});
}

void ShakeWhenNoStomp::OnBadStomp() {
    PucksCollection* pucks = col.Get();
    // A meter that is not on screen has nothing to show.
    if (pucks == nullptr || !pucks->gameObject()->activeInHierarchy()) return;
    curNumFlash = numFlash;
    if (Shaker* shaker = sh.Get()) shaker->Shock(0.5f, {30, 30}, 16, 0.4f);
    Audio::Play("meterEmpty");
}

void ShakeWhenNoStomp::OnEndGameplay() {
    if (PucksCollection* pucks = col.Get()) pucks->locked = false;
}
