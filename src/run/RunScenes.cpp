#include "run/RunScenes.h"

#include "effects/Cameraman.h"
#include "effects/ShadowCaster.h"
#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/PlanarCamera.h"
#include "engine/StandInLook.h"
#include "engine/World.h"
#include "entities/BasicRingOpponent.h"
#include "framework/Puppet.h"
#include "framework/TimeScaleGlue.h"
#include "hero/MainChar.h"
#include "run/RingRope.h"

namespace {
GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    return go;
}

// A stand-in shape for scenery that has no picture yet.
void Look(GameObject* go, const char* sprite, Vector2 size, Color color, int band = 0) {
    auto* look = go->AddComponent<StandInLook>();
    look->sprite = sprite;
    look->size = size;
    look->color = color;
    look->band = band;
}

void BuildGameplay() {
    // The level's one global clock: slow motion, the rift's ending and every timeline of the run
    // read their scale from it. It goes with the scene, so a new session starts at full speed.
    GameObject::Create("GlobalClock")->AddComponent<GameClock>();
    GameObject::Create("LevelMover");
    // The point on the floor line that a hook with no gummy to aim at grabs.
    GameObject::Create("GrabMeIfNothing")->transform().SetPosition({0, -575, 0});

    GameObject* ring = GameObject::Create("Ring");
    Child(Child(ring, "stand"), "opponent")->AddComponent<BasicRingOpponent>();
    // The ring's floor, on the floor line, as wide as the ring the hero may be pulled across.
    GameObject* canvas = Child(ring, "ringCanvas");
    canvas->transform().SetPosition({20, -665, 140});
    Look(canvas, "ring_canvas", {1440, 60}, {0.45f, 0.3f, 0.75f, 1});
    // The rope, seen while the hero pulls it.
    GameObject* rope = Child(ring, "ringRope");
    rope->AddComponent<LineRenderer>();
    rope->AddComponent<RingRope>();
    // The ground: everything under the floor line, behind the run and in front of the backdrop.
    // It does not scroll; the gummies and doors on it do.
    GameObject* ground = GameObject::Create("ground");
    ground->transform().SetPosition({0, -835, 200});
    Look(ground, "ground", {400000, 400}, {0.35f, 0.55f, 0.25f, 1}, -1);

    // The hero placed in the level only marks where the session's hero stands; it is built as
    // a hero is (a hero always casts a shadow), so it stays quiet until the session replaces it.
    GameObject* hero = GameObject::Create("MainChar");
    hero->transform().SetPosition({-300, 0, 0});
    hero->AddComponent<ShadowCaster>();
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
