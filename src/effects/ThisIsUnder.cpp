/*
 * Both components do their work once, in Start, and leave quietly when the run or the clip they
 * would write to is absent.
 */
#include "effects/ThisIsUnder.h"

#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/RenderTexture.h"
#include "engine/Transform.h"
#include "run/GameHelper.h"

void ThisIsUnder::Start() {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return;
    Transform* display = FindPiece(*this, "display");
    MaterialTextures* material =
        display != nullptr ? display->gameObject()->GetComponent<MaterialTextures>() : nullptr;
    if (material == nullptr)
        Log::Warning("ThisIsUnder: no material on the child display of " + gameObject()->name());
    // Stored even when null, after the warning, so a display without a material clears what an
    // earlier one left.
    run->groundMaterial = material;
}

void SetHostAnimationSpeed::Start() {
    if (ClipPlayer* clip = gameObject()->GetComponent<ClipPlayer>()) clip->speed = animationSpeed;
}
