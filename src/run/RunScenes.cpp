#include "run/RunScenes.h"

#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/PortalGraphic.h"
#include "effects/ShadowCaster.h"
#include "effects/Shaker.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/PlanarCamera.h"
#include "engine/StandInLook.h"
#include "engine/World.h"
#include "entities/BasicRingOpponent.h"
#include "framework/Puppet.h"
#include "framework/SaveObject.h"
#include "framework/TimeScaleGlue.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/RingRope.h"
#include "ui/UIButton.h"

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
    GameObject* level = GameObject::Create("LevelMover");
    // The cotton-candy clouds under the top of the sky. They scroll with the level, a little;
    // the rift and the time attack lift them with the sky.
    if (const Template* sky = Templates::Load("LevelMover/SkyCloudsCottonCandy")) {
        if (GameObject* clouds = sky->build()) clouds->transform().SetParent(&level->transform(), false);
    }
    // The point on the floor line that a hook with no gummy to aim at grabs.
    GameObject::Create("GrabMeIfNothing")->transform().SetPosition({0, -575, 0});

    // The ring is scenery of the level: once the hero is launched it scrolls away with
    // everything else and goes, opponent and rope with it, when it is far behind.
    GameObject* ring = Child(level, "Ring");
    ring->AddComponent<RemoveIfTooFar>()->isStage = true;
    // The opponent stands in the ring's far corner, where the flung hero meets it; the session's
    // opponent takes the corner's place, its shape over the spot it is hit at.
    GameObject* corner = Child(ring, "stand");
    corner->transform().SetLocalPosition({420, -380, 0});
    GameHelper::opponentMarker = Child(Child(corner, "spot"), "opponent")->AddComponent<BasicRingOpponent>();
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
    GameHelper::heroMarker = hero->AddComponent<MainChar>();

    // The rift's portal, in the field a little ahead of the ring: a run that starts while it is
    // open goes through it as the level scrolls it past the hero.
    GameObject* portal = GameObject::Create("Portal");
    portal->SetActive(false);
    portal->transform().SetParent(&level->transform(), false);
    portal->transform().SetPosition({700, -300, 150});
    GameObject* inside = Child(portal, "portalMask");
    inside->SetActive(false);
    Look(inside, "portal_inside", {260, 460}, {0.55f, 0.2f, 0.85f, 0.8f}, -1);
    GameObject* frame = Child(portal, "VanimPortal");
    Look(frame, "portal", {320, 520}, {0.85f, 0.5f, 1, 1}, -1);
    auto* gate = portal->AddComponent<PortalGraphic>();
    gate->portalMask = inside;
    gate->VanimPortal = frame;
    gate->target = frame->transform().position();
    portal->SetActive(true);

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
    // Until the hero is launched the camera stands still: low enough that the ring's floor is
    // at the screen's foot and the hero on the rope, the rope and the opponent are in view.
    camera->transform().SetLocalPosition({0, -163.5f, 0});
    camera->AddComponent<PlanarCamera>();
    camera->AddComponent<Cameraman>();
    camera->SetActive(true);

    // The bag the story ends at stands by the ring once the player has reached it: touching it
    // opens the rift's portal (or closes it again). It is a button of the field, seen through
    // the level's camera, so it is made once that camera is there.
    const Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
    if (progress != nullptr && (progress->reachedBag || progress->ngp > 0)) {
        GameObject* bag = GameObject::Create("Bag");
        bag->SetActive(false);
        bag->transform().SetParent(&level->transform(), false);
        bag->transform().SetPosition({175, -548, 275});
        Look(bag, "end_bag", {160, 180}, {0.95f, 0.8f, 0.3f, 1});
        bag->AddComponent<BoxCollider2D>()->size = {160, 180};
        bag->AddComponent<UIButton>()->function = "TogglePortal";
        bag->SetActive(true);
    }
}
}  // namespace

namespace RunScenes {
void Register() {
    SceneManager::Register("Gameplay", BuildGameplay);
    SceneManager::Register("Dummy", [] {});
}
}  // namespace RunScenes
