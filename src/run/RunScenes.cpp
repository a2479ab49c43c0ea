#include "run/RunScenes.h"

#include "effects/Cameraman.h"
#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/World.h"
#include "entities/BasicRingOpponent.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"

namespace {
GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    return go;
}

void BuildGameplay() {
    GameObject::Create("LevelMover");

    GameObject* ring = GameObject::Create("Ring");
    Child(Child(ring, "stand"), "opponent")->AddComponent<BasicRingOpponent>();

    GameObject* hero = GameObject::Create("MainChar");
    hero->transform().SetPosition({-300, 0, 0});
    hero->AddComponent<MainChar>();

    GameObject::Create("undergroundCam");
    // The knock-out overlay: it waits hidden and rides in front of the camera once that is up.
    Puppet::instantiate("ui/koScreen");

    GameObject* container = GameObject::Create("CamContainer");
    container->AddComponent<Shaker>();
    container->AddComponent<Puppet>();
    // The camera comes last: making it starts the session, which looks for everything above.
    GameObject* camera = GameObject::Create("LevelCamera");
    camera->SetActive(false);
    camera->transform().SetParent(&container->transform(), false);
    camera->AddComponent<PlanarCamera>();
    camera->AddComponent<Cameraman>();
    camera->SetActive(true);
}
}  // namespace

namespace RunScenes {
void Register() {
    SceneManager::Register("Gameplay", BuildGameplay);
    SceneManager::Register("Dummy", [] {});
}
}  // namespace RunScenes
