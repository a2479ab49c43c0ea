// The hero's calls that the run's level and end cut-scenes make.
#include "data/MissionMaster2.h"
#include "effects/Cameraman.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/TweenShortcuts.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

void MainChar::SwitchRift() {
    gameObject()->layer = 9;
    inDoorMode = false;
    if (GameHelper* run = GameHelper::instance.Get()) run->scrollSlow = false;
    MissionMaster2::Call("startRift");
}

void MainChar::SpawnMyAllies() {
    Cameraman* cameraman = Cameraman::inst.Get();
    Puppet* puppet = cameraman != nullptr ? cameraman->puppet() : nullptr;
    if (puppet == nullptr) return;
    Transform& view = cameraman->transform();
    // The start position is read once, so the tween raises only y: a view at height 20 ends at
    // 120, with x and z as they were.
    const Vector3 at = view.position();
    puppet->Tween("allies",
                  {TransformTweens::Move(view, {at.x, at.y + 100, at.z}, 1.2f).SetEase(Ease::InOutSine)});
}

// A chili spares the hero once: the first call that finds one only sets savedByChiliAtEnd and
// starts no cut-scene. A later call, or one without a chili, goes to GameEndCutsceneAfterChili,
// provided a run exists.
void MainChar::tryChili() {
    const bool chili = GameMaster::caller().Echo("isThereAChiliHere");
    GameHelper* run = GameHelper::instance.Get();
    if (!chili || savedByChiliAtEnd) {
        if (run != nullptr) run->GameEndCutsceneAfterChili();
        return;
    }
    savedByChiliAtEnd = true;
}
