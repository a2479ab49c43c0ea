// The scripted start of the very first run, the story's end, the particle bursts and the rainbow.
#include <algorithm>

#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/NormalParticleExplosion.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/NormalSpawner.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
// Runs from a timer, so it looks the run up again instead of holding a pointer. With no session or
// no spawner it leaves before drawing anything from the pool.
void TutorialGummy() {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr || !run->spawnerBasic) return;
    if (GameObject* go = Puppet::instantiate(NormalSpawner::basicPath))
        run->spawnerBasic->Spawn(go, {0, 0}, 0);
}

// A burst from its pool with its explosion component; nullptr when the template has none.
NormalParticleExplosion* Burst(std::string_view path) {
    GameObject* go = Puppet::instantiate(path);
    if (go == nullptr) return nullptr;
    return go->GetComponentInChildren<NormalParticleExplosion>(true);
}

// Field speed with the cap and the bonus applied, or 0 outside a session, so a burst can still be
// fired when no run exists.
float Speed() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}

// The horizontal force a burst takes from the field's speed.
float ForceX(float forceX, bool overrideForces) {
    // Both branches follow the speed, but the plain one adds a fixed 10 and an extra quarter of
    // the speed above 30. With forceX 5 and speed 100, the override gives 5 + 98 = 103 and the
    // plain branch 5 + 10 + 17.5 + 90 = 122.5. At speed 20 the quarter term is held at 0, giving
    // 33.
    const float g = Speed();
    if (overrideForces) return forceX + 0.98f * g;
    return forceX + 10 + 0.25f * std::max(g - 30, 0.0f) + 0.9f * g;
}

// Takes the result of Burst directly, null included, so the callers need no check of their own.
// The forces are stored in the component first because explode is given only the position.
GameObject* Explode(NormalParticleExplosion* burst, Vector3 at, float forceX, float forceY) {
    if (burst == nullptr) return nullptr;
    burst->explosionXForce = forceX;
    burst->explosionYForce = forceY;
    burst->explode(at);
    return burst->gameObject();
}
}  // namespace

void GameHelper::TutoSetup() {
    // Set ahead of the first-launch test, so it takes effect on every call, not just in the
    // tutorial.
    NormalSpawner::percentOne = 0;
    const Progress* progress = prog();
    if (progress == nullptr || !progress->firstLaunch) return;
    if (UIPage* pointer = UI::GetPage("SlidePointer", false)) pointer->Hide(false);
    // The stomp help comes up in the middle of the first flight: its page is built now, before
    // the launch, rather than in that frame.
    UI::GetPage("pop_tutoStomp");
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (plays == nullptr) return;
    // The script runs on the shared puppet's timers in the fixed phase: four gummies from 58 to
    // 64, the spawner's Begin2 at 80, the stomp popup at 115. Moving one of these times shifts it
    // against the others, since nothing else ties them together.
    for (int at : {58, 60, 62, 64}) plays->WaitToDo(TutorialGummy, at, std::nullopt, UpdatePhase::Fixed);
    plays->WaitToDo(
        [] {
            GameHelper* run = GameHelper::instance.Get();
            if (run != nullptr && run->spawnerBasic) run->spawnerBasic->Begin2();
        },
        80, std::nullopt, UpdatePhase::Fixed);
    plays->WaitToDo(
        [] {
            if (FPI* frontEnd = FPI::inst.Get()) frontEnd->ShowTutoPopupStomp();
        },
        115, std::nullopt, UpdatePhase::Fixed);
}

void GameHelper::EndGamePrepare() {
    Cameraman* cameraman = Cameraman::inst.Get();
    if (cameraman == nullptr) return;
    // Cancelled before the pan is created, so work still pending on the camera's puppet does not
    // run on into the story's end. The pan then changes x alone, towards the bag.
    if (Puppet* puppet = cameraman->puppet()) puppet->CancelEverything();
    if (GameObject* story = bag.Get())
        TransformTweens::MoveX(cameraman->transform(), story->transform().position().x, 2)
            .SetEase(Ease::InOutSine);
}

void GameHelper::GameEndCutscene() {
    if (MainChar* hero = MainChar::instance.Get()) hero->SpawnMyAllies();
    // The allies are spawned at once and the chili follows 100 later. The hero is looked up again
    // then, as it may be gone.
    PuppetMaster::WaitToDo(
        [] {
            if (MainChar* hero = MainChar::instance.Get()) hero->tryChili();
        },
        100, std::nullopt, GameState::Generic);
}

void GameHelper::GameEndCutsceneAfterChili() {
    if (Cameraman* cameraman = Cameraman::inst.Get()) {
        Transform& view = cameraman->transform();
        Handle<Cameraman> held(cameraman);
        // The rise is two equal halves, one speeding up and one slowing down. From y 100 the view
        // goes to 280 and then to 460. The second half reads the position when the first ends, and
        // goes through the handle because the camera may no longer exist.
        TransformTweens::MoveY(view, view.position().y + 180, 1.5f).SetEase(Ease::InSine).OnComplete([held] {
            if (Cameraman* c = held.Get())
                TransformTweens::MoveY(c->transform(), c->transform().position().y + 180, 1.5f)
                    .SetEase(Ease::OutQuad);
        });
    }
    // The story's end shows no debrief page: the run's cash is banked here, before the end
    // comic, whose last button starts a new game.
    Debrief::CompileCash();
    // Saving waits until the comic is shown, well after the cash was compiled above. It happens
    // even if the comic page cannot be found.
    PuppetMaster::WaitToDo(
        [] {
            if (UIPage* strip = UI::GetPage("comicStrip_end1")) strip->Show();
            FPI::SaveWithProgress();
        },
        260, std::nullopt, GameState::Generic);
}

GameObject* GameHelper::spawnParticles(const GameObject& entity, float vY, std::string_view path,
                                       float offsetX, float offsetY, float forceX, float forceY,
                                       bool overrideForces, float offsetZ) {
    const Vector3 at = entity.transform().position();
    // The entity's vertical speed carries over into the burst. With forceY 4 and vY 10, the
    // override gives 2 + 9.8 = 11.8 and the plain branch 2.6 + 7.5 = 10.1.
    const float y = overrideForces ? 0.5f * forceY + 0.98f * vY : 0.5f * (forceY + 1.2f) + 0.75f * vY;
    return Explode(Burst(path), {at.x + offsetX, at.y + offsetY, at.z + offsetZ},
                   ForceX(forceX, overrideForces), y);
}

GameObject* GameHelper::spawnParticles(const Transform& source, std::string_view path, float offsetX,
                                       float offsetY, float forceX, float forceY, bool overrideForces,
                                       float offsetZ) {
    const Vector3 at = source.position();
    // Same formula with no vertical speed, since a bare transform brings none: forceY 4 gives 2
    // with the override and 2.6 without.
    const float y = overrideForces ? 0.5f * forceY : 0.5f * (forceY + 1.2f);
    return Explode(Burst(path), {at.x + offsetX, at.y + offsetY, at.z + offsetZ},
                   ForceX(forceX, overrideForces), y);
}

GameObject* GameHelper::spawnHatParticles(const GameObject& entity, float vY, std::string_view path,
                                          std::string_view spriteName, float offsetX, float offsetY,
                                          float forceX, float forceY, bool overrideForces, float offsetZ) {
    // Fetched here rather than inside the Explode call, because the sprite has to be swapped
    // before the pieces fly.
    NormalParticleExplosion* burst = Burst(path);
    if (burst == nullptr) return nullptr;
    // The burst's first piece shows the hat that was lost.
    Transform& top = burst->gameObject()->transform();
    if (!top.children().empty()) {
        if (Sprite* sprite = top.GetChild(0)->gameObject()->GetComponent<Sprite>())
            sprite->SetSprite(spriteName);
    }
    const Vector3 at = entity.transform().position();
    // Repeats the formula of the entity version of spawnParticles; a change to one belongs in the
    // other too.
    const float y = overrideForces ? 0.5f * forceY + 0.98f * vY : 0.5f * (forceY + 1.2f) + 0.75f * vY;
    return Explode(burst, {at.x + offsetX, at.y + offsetY, at.z + offsetZ}, ForceX(forceX, overrideForces),
                   y);
}

GameObject* GameHelper::spawnParticlesOffWorld(const Transform& source, std::string_view path, float offsetX,
                                               float offsetY, float offsetZ) {
    NormalParticleExplosion* burst = Burst(path);
    if (burst == nullptr) return nullptr;
    // Hung under the camera so that the burst stays with the view while the level scrolls. Without
    // a camera it still explodes, just where its parent leaves it.
    if (Cameraman* cameraman = Cameraman::inst.Get())
        burst->gameObject()->transform().SetParent(&cameraman->transform(), true);
    burst->withSpeed = false;
    const Vector3 at = source.position();
    burst->explode({at.x + offsetX, at.y + offsetY, at.z + offsetZ});
    return burst->gameObject();
}

void GameHelper::StartRainbow() {
    rainbowColor = {1, 0.23f, 0.23f, 1};
    MainChar* hero = MainChar::instance.Get();
    Puppet* puppet = hero != nullptr ? hero->gameObject()->GetComponent<Puppet>() : nullptr;
    if (puppet == nullptr) return;
    // The colour is static, so these need no capture and stay valid while the endless cycle runs,
    // long after this call has returned.
    const auto get = [] { return rainbowColor; };
    const auto set = [](Color c) { rainbowColor = c; };
    const Color steps[] = {{0.88f, 0.88f, 0.23f, 1},
                           {0.23f, 1, 0.23f, 1},
                           {0.23f, 0.88f, 0.88f, 1},
                           {0.23f, 0.23f, 1, 1},
                           {0.88f, 0.23f, 0.88f, 1}};
    // Five steps of 0.1 make a cycle of half a second. The restart loop jumps from the last colour
    // back to the red set above, with no blend between the two.
    Sequence cycle = Sequence::Create();
    for (const Color& c : steps) cycle.Append(::Tween::To(get, set, c, 0.1f).SetEase(Ease::Linear));
    cycle.SetLoops(-1, LoopType::Restart);
    cycle.Play();
    // Tagged with the trailing blank, as the hero's other tween groups never are.
    puppet->Tween("rainbowColors ", {cycle});
}
