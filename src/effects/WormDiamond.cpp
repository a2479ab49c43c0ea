/*
 * Go settles the whole payout in one call, then announces the burst and retires the object.
 */
#include "effects/WormDiamond.h"

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "engine/GameObject.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

void WormDiamond::Go() {
    MainChar* hero = MainChar::instance.Get();
    // The count runs down to zero even without a hero, so a second Go pays nothing until
    // numDiamonds is set again.
    for (; numDiamonds > 0; --numDiamonds)
        if (hero != nullptr) hero->receiveGolds(GummyStats::moleCash(), &transform(), true, true);
    GameMaster::caller().Call("goldenMolePop");
    GameHelper::spawnParticles(*gameObject(), 0, "enemies/02_particles/DiamondPart", 0, 0, 0, 82, false);
    MissionMaster2::Call("diamondBlast");
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}
