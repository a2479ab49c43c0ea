#include "BootScene.h"

#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/Inputs.h"
#include "frontend/FrontEndAssets.h"
#include "frontend/Stub.h"
#include "run/RunScenes.h"
#include "services/PlexivaneGameObject.h"

namespace {
// The first scene: the publisher glue (which opens the save), the input hub and the splash
// with the studio logo and its bumper clip.
void BuildBoot() {
    GameObject* glue = GameObject::Create("PlexivaneGameObject");
    glue->AddComponent<PlexivaneGameObject>();

    GameObject* inputs = GameObject::Create("Inputs");
    inputs->AddComponent<Inputs>();
    inputs->DontDestroyOnLoad();

    Stub::MakeStandInSplash(1.5f);
}
}  // namespace

void RegisterGameContent() {
    RegisterSaveTemplate();
    FrontEndAssets::Register();
    SceneManager::Register("Boot", BuildBoot);
    // The level scene "Gameplay" and the empty scene "Dummy" a session ends in.
    RunScenes::Register();
}
