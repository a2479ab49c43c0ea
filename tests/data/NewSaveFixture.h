#pragma once

#include "data/Progress.h"
#include "engine/Engine.h"
#include "framework/SaveObject.h"

// A live save with a new game's values, as the balance getters find it in play.
inline void StartWithNewSave() {
    Engine::Reset();
    RegisterSaveTemplate();
    SaveObject::Initialize("_save_");
    SaveObject::saveName = "test";
}
