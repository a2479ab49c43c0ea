/*
 * Drives two helper fairies. The photographer hovers around a spot object on the stage, flashing
 * and moving in rounds that book one another, until a launch cancels the rounds; "paparazziPlease"
 * then flies it beside the hero, where it explodes and is destroyed. The pals drag a second body
 * on a rope simulated by followPal, first while following in the run and later while tweens carry
 * them to the debrief's card. In both phases the rope's end is detached before the body moves and
 * attached again afterwards.
 */
#include "effects/Tacorazzi.h"

#include <cmath>

#include "data/Master.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/InterfacePoint.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/TimeScaleGlue.h"
#include "frontend/Debrief.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "ui/UI.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

namespace {
void ShowWhiteFlash() {
    if (UIPage* flash = UI::GetPage("WhiteFlash2", false)) flash->Show(false, true);
}

Transform* Stage() {
    GameObject* stage = GameObject::Find("stageSymb");
    return stage != nullptr ? &stage->transform() : nullptr;
}

// Gives half the direction's angle in degrees: a target 100 right and 100 up lies at 45, so the
// result is 22.5.
float HalfAngleTo(Vector3 from, Vector3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * Mathf::Rad2Deg * 0.5f;
}
}  // namespace

// ---- Tacorazzi -----------------------------------------------------------------------------

void Tacorazzi::OnInstantiate() {
    Fairy::OnInstantiate();
    ready = true;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Listen("UseTacorazzi", Bind<&Tacorazzi::OnUseMe>(this));
    // Registered after the base's, so it runs first and takes the base's launch away.
    puppet->Listen("LaunchBegin", Bind<&Tacorazzi::OnLaunchOnStage>(this));
    puppet->Listen("paparazziPlease", Bind<&Tacorazzi::OnPaparazzi>(this));
}

void Tacorazzi::ParkOnStage() {
    if (Transform* stage = Stage()) transform().SetParent(stage, true);
}

void Tacorazzi::OnUseMe() {
    ParkOnStage();
    dist = 0;
    Flash();
    if (const BasicRingOpponent* opponent = BasicRingOpponent::inst.Get())
        if (const FakeCollider* c = opponent->coll.Get()) targetToFlash = c->gameObject();
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->SetUpdate([this] { faceTheOpponent(); }, "update2");
    GameObject* spot = spot_.Get();
    if (spot == nullptr) {
        spot = GameObject::Create("tacorazziSpot");
        spot_ = spot;
    }
    // The spot becomes a sibling at the photographer's own position, so following starts with no
    // gap to close and the motion begins when ChangePosition moves the spot.
    spot->transform().SetParent(transform().parent(), false);
    spot->transform().SetPosition(transform().position());
    toFollow = spot;
    floatMult = 0.25f;
    followForce = 0.024f;
    followFrict = 0.86f;
    puppet->CancelTween("followFrict");
}

void Tacorazzi::Flash() {
    Audio::Play("QM3_SFX_Tacorazzi_Picture");
    ShowWhiteFlash();
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    const int n = Random::Range(0, 3);
    int t = 0;
    for (int i = 0; i < n; ++i) {
        // Waits add up: draws of 10 and 12 put the smacks at 10 and 22, the move at 22 and the
        // next round 30 or more ticks after that. With n at 0 the move is booked with a wait of 0.
        t += Random::Range(7, 17);
        puppet->WaitToDo(
            [this] {
                ShowWhiteFlash();
                const Vector3 at = transform().position();
                Puppet::instantiate("fairies/Smack", {at.x, at.y, at.z - 1});
            },
            t);
    }
    puppet->WaitToDo([this] { ChangePosition(); }, t);
    // Each round books the next, so the flashing goes on until the puppet's waits are cancelled.
    puppet->WaitToDo([this] { Flash(); }, t + Random::Range(30, 60));
    const Vector3 at = transform().position();
    Puppet::instantiate("fairies/Smack", {at.x, at.y, at.z - 1});
}

void Tacorazzi::ChangePosition() {
    // The force drops below zero and climbs to 0.02 within a second, so the pull towards the moved
    // spot builds up instead of jerking. It ends a little under the 0.024 set in OnUseMe.
    followForce = -0.002f;
    if (Puppet* puppet = pup())
        puppet->Tween("tweenFrict", {::Tween::To([this] { return followForce; },
                                                 [this](float v) { followForce = v; }, 0.02f, 1.0f)
                                         .SetLink(this)});
    if (GameObject* spot = toFollow.Get()) {
        const float z0 = spot->transform().position().z;
        spot->transform().SetPosition(
            {static_cast<float>(Random::Range(150, 400)), static_cast<float>(Random::Range(-299, 51)), z0});
    }
}

void Tacorazzi::faceTheOpponent() {
    const GameObject* target = targetToFlash.Get();
    // Without a target the last angle is kept.
    if (target == nullptr) return;
    transform().SetEulerAngles({0, 0, HalfAngleTo(transform().position(), target->transform().position())});
}

void Tacorazzi::OnLaunchOnStage() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->CancelEverything();
    // CancelEverything drops the puppet's listeners too, so the one that starts the flight to the
    // hero has to be registered again.
    puppet->Listen("paparazziPlease", Bind<&Tacorazzi::OnPaparazzi>(this));
    ParkOnStage();
}

void Tacorazzi::OnPaparazzi() {
    // A hidden or pooled photographer takes no part in the launch.
    const Renderer* r = rend();
    const Puppet* own = pup();
    if ((r != nullptr && !r->enabled()) || (own != nullptr && own->pooled)) return;
    if (auto* timeline = dynamic_cast<GameTimeline*>(time())) timeline->FinishTimeScale();
    // ExplodeBoom sets the state back to Play, so the move tween below has to reach its end for
    // normal play to resume.
    PuppetMaster::SetGameState(GameState::PlayAlternative);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // Must come before the tweens below, which it would otherwise cancel. It also ends the flash
    // rounds and the turning towards the opponent.
    puppet->CancelEverything();
    if (Progress* progress = GameHelper::prog()) progress->paparazziPepper -= 1;
    z(z() - 100);
    const MainChar* hero = MainChar::instance.Get();
    // The hero's position is read once, so the flight heads for where the hero stood at this
    // moment.
    const Vector3 h = hero != nullptr ? hero->transform().position() : transform().position();
    puppet->Tween("tween2",
                  {TransformTweens::Scale(transform(), Vector3{2, 2, 1}, 0.2f).SetEase(Ease::OutBack)});
    // The first tween doubles the size by 0.2 s. From 0.3 s the size returns to 1, done at 0.5 s,
    // while the move runs on to 0.6 s and sets off the explosion.
    puppet->Tween(
        "tween",
        {TransformTweens::Scale(transform(), Vector3{1, 1, 1}, 0.2f).SetDelay(0.3f).SetEase(Ease::InOutSine),
         TransformTweens::Move(transform(), {h.x + 150, h.y, h.z - 10}, 0.3f)
             .SetDelay(0.3f)
             .SetEase(Ease::InBack, 3)
             .OnComplete([this] { ExplodeBoom(); })});
}

void Tacorazzi::ExplodeBoom() {
    Audio::Play("QM3_SFX_Bomb_Squash");
    const Vector3 at = transform().position();
    if (GameObject* boom = Puppet::instantiate("MainCharEffects/ExplosionTaco", {at.x, at.y, at.z - 40})) {
        const GameHelper* run = GameHelper::instance.Get();
        // The explosion goes under the level container, not under the photographer, who is
        // destroyed a few lines below.
        if (Transform* container = run != nullptr ? run->levelContainer() : nullptr)
            boom->transform().SetParent(container, true);
    }
    PuppetMaster::SetGameState(GameState::Play);
    Object::Destroy(gameObject());
}

void Tacorazzi::OnDestroyFairies() {
    const MainChar* hero = MainChar::instance.Get();
    // While the hero's isPaparazzi is set the photographer is spared; without a hero it goes.
    if (hero == nullptr || !hero->isPaparazzi) Object::Destroy(gameObject());
}

bool Tacorazzi::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        ready = false;
        return true;
    }
    return Fairy::ReceiveMessage(name, arg);
}

void Tacorazzi::OnDestroy() {
    ready = false;
    // The spot is a sibling, not a child, so it does not go away with this object.
    if (GameObject* spot = spot_.Get()) Object::Destroy(spot);
    Fairy::OnDestroy();
}

// ---- PayPals -------------------------------------------------------------------------------

void PayPals::OnInstantiate() {
    Fairy::OnInstantiate();
    // The spot the pals drift to when the run is over goes with the run's camera, so each
    // scene's first pals make it as they arrive rather than as the hero goes down.
    if (edge_.Get() == nullptr) edge_ = GameObject::Create("paypalsEdge");
    // Pals taken from the pool again drop any earlier subscription first, so one call cannot reach
    // them twice.
    callListen_.Cancel();
    callListen_ = Master::caller().Listen("callPaypals", Bind<&PayPals::OnCall>(this));
    if (Puppet* puppet = pup()) {
        puppet->Listen("RiftEnding", Bind<&PayPals::OnRiftEnding>(this));
        puppet->Listen("mainDied", Bind<&PayPals::onMainDied>(this));
    }
    // Looked up and measured only on the first arrival, since followPal later moves the rope's end
    // and turns the pal.
    if (!found_) {
        found_ = true;
        if (Transform* pal = FindPiece(*this, "pal")) thePal = pal->gameObject();
        // The pal at the rope's end sits under the rope or beside it.
        if (Transform* behind = FindPiece(*this, "pal/palBehind", Piece::Optional))
            thePalBehind = behind->gameObject();
        if (!thePalBehind)
            if (Transform* behind = FindPiece(*this, "palBehind")) thePalBehind = behind->gameObject();
        if (const GameObject* pal = thePal.Get()) {
            const Vector3 p = pal->transform().localPosition();
            // The rope length is the pal's flat distance times the body's scale: a pal at (30, 40)
            // under scale 0.5 gives 25.
            firstDistance = std::sqrt(p.x * p.x + p.y * p.y) * transform().localScale().x;
        }
    }
    distance = firstDistance;
    palSpeeds = {0, 0};
}

void PayPals::OnLaunch() {
    Fairy::OnLaunch();
    dist = 100;
    followForce = 0.05f;
    followFrict = 0.76f;
}

void PayPals::DetachPal() {
    // Moves the rope's end up beside the body and keeps its world position, so the body can move
    // without carrying it along.
    if (GameObject* behind = thePalBehind.Get()) behind->transform().SetParent(transform().parent(), true);
}

void PayPals::AttachPal() {
    GameObject* behind = thePalBehind.Get();
    if (behind == nullptr) return;
    GameObject* pal = thePal.Get();
    behind->transform().SetParent(pal != nullptr ? &pal->transform() : &transform(), true);
}

void PayPals::FollowQuesoro() {
    // The base step moves the body and followPal then pulls the free end after it. Were the end
    // still attached, it would move rigidly with the body and the rope would not trail.
    DetachPal();
    Fairy::FollowQuesoro();
    followPal();
    AttachPal();
}

void PayPals::followPal() {
    GameObject* behind = thePalBehind.Get();
    if (behind == nullptr) return;
    Transform& b = behind->transform();
    const Vector3 p0 = b.position();
    b.SetPosition({p0.x + palSpeeds.x, p0.y + palSpeeds.y, p0.z});
    // A pull of 0.2 downwards and 2% damping on each call. By this step alone the fall would level
    // off at a speed of 9.8.
    palSpeeds = {(palSpeeds.x + 0) * 0.98f, (palSpeeds.y - 0.2f) * 0.98f};
    const Vector3 body = transform().position();
    const Vector3 at = b.position();
    float ux = body.x - at.x;
    float uy = body.y - at.y;
    const float length = std::sqrt(ux * ux + uy * uy);
    // When both bodies share a spot there is no direction to normalise; the zero vector avoids a
    // division by zero and puts the end on the body.
    if (length > 1e-5f) {
        ux /= length;
        uy /= length;
    } else {
        ux = uy = 0;
    }
    // Sets the end at exactly the rope's length, whether it was nearer or farther. With the body
    // at (0, 0), the end at (30, -40) and a distance of 25, it lands on (15, -20).
    b.SetPosition({body.x - ux * distance, body.y - uy * distance, body.z + 0.1f});
    if (GameObject* pal = thePal.Get())
        pal->transform().SetEulerAngles({0, 0, std::atan2(uy, ux) * Mathf::Rad2Deg});
    const Vector3 now = b.position();
    // A fiftieth of the distance really covered, rope correction included, feeds back into the
    // speed, so a tug from the body turns into swing.
    palSpeeds.x += (now.x - p0.x) * 0.02f;
    palSpeeds.y += (now.y - p0.y) * 0.02f;
}

void PayPals::onMainDied() {
    const GameHelper* run = GameHelper::instance.Get();
    Cameraman* camera = run != nullptr ? run->camera.Get() : nullptr;
    if (camera == nullptr) return;
    GameObject* edge = edge_.Get();
    // The edge can be gone by now, as it is destroyed with a camera it was parented to, so it is
    // made again when needed.
    if (edge == nullptr) {
        edge = GameObject::Create("paypalsEdge");
        edge_ = edge;
    }
    edge->transform().SetParent(&camera->transform(), false);
    // Being a child of the camera, the target stays 400 units to its left and the pals keep
    // drifting after it as the camera moves.
    edge->transform().SetLocalPosition({-400, 0, 0});
    toFollow = edge;
}

void PayPals::OnCall() {
    if (GameObject* pal = thePal.Get()) pal->transform().SetParent(&transform(), true);
    Handle<PayPals> self = this;
    // This wait belongs to PuppetMaster and not to the pals' own puppet, so it can outlive them;
    // hence the handle.
    PuppetMaster::WaitToDo(
        [self] {
            if (PayPals* pals = self.Get()) pals->Step2Call();
        },
        15, std::nullopt, GameState::Generic, 0, UpdatePhase::Fixed);
}

void PayPals::Step2Call() {
    transform().SetPosition(InterfacePointOf(transform().position()));
    UIItem* card = UI::Get("timedDoubleCard", false);
    const Vector3 cardAt = card != nullptr ? card->transform().position() : transform().position();
    z(cardAt.z - 70);
    const Vector3 s = transform().localScale();
    transform().SetLocalScale({s.x * 1.5f, s.y * 1.5f, s.z * 1.5f});
    gameObject()->layer = 5;
    if (GameObject* pal = thePal.Get()) pal->layer = 5;
    // Taken after the jump to interface space, so followPal2 does not mistake that jump for
    // movement and drag the rope across it.
    lastPos = transform().position();
    // The rope's end is placed in world units, so its length has to be refreshed as the body
    // scales: a firstDistance of 25 at scale 3 gives 75.
    auto ropeFollowsScale = [this] { distance = firstDistance * transform().localScale().x; };
    PuppetMaster::TweenGroup("tween2", GameState::Generic,
                             {TransformTweens::Scale(transform(), Vector3{3, 3, 1}, 0.3f)
                                  .SetEase(Ease::OutBack)
                                  .OnUpdate(ropeFollowsScale)});
    // The delay lets the growth to 3 finish first; then the flight to the card and the shrink to 2
    // run side by side from 0.3 s to 0.8 s.
    PuppetMaster::TweenGroup("tween", GameState::Generic,
                             {TransformTweens::Move(transform(), {cardAt.x, cardAt.y, cardAt.z - 70}, 0.5f)
                                  .SetDelay(0.3f)
                                  .SetEase(Ease::InBack)
                                  .OnComplete([this] { fajitaAtDestination(); }),
                              TransformTweens::Scale(transform(), Vector3{2, 2, 1}, 0.5f)
                                  .SetDelay(0.3f)
                                  .SetEase(Ease::InOutSine)
                                  .OnUpdate(ropeFollowsScale)});
    if (Puppet* puppet = pup()) puppet->SetUpdate([this] { followPal2(); }, "mainUpdate");
}

void PayPals::followPal2() {
    const Vector3 now = transform().position();
    // The tween has already carried the attached end along. Stepping the body back first undoes
    // that: with the body moved from x 0 to 10 at unchanged scale, an end carried from -25 to -15
    // is back at -25 when it is detached.
    transform().SetPosition(lastPos);
    DetachPal();
    transform().SetPosition(now);
    followPal();
    AttachPal();
    lastPos = transform().position();
}

void PayPals::fajitaAtDestination() {
    if (Puppet* puppet = pup()) puppet->Pool();
    // The debrief's double-money card takes over from the pal.
    Debrief::inst().ShowDebriefShowDoubleTimed2();
    Audio::Play("QM3_SFX_PesosPals_Activation");
}

bool PayPals::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        // Pooled pals have delivered their bonus: the debrief's next call is not theirs.
        callListen_.Cancel();
        return true;
    }
    return Fairy::ReceiveMessage(name, arg);
}

void PayPals::OnDestroy() {
    // The edge is never a child of the pals, so it has to be destroyed separately.
    if (GameObject* edge = edge_.Get()) Object::Destroy(edge);
    Fairy::OnDestroy();
}
