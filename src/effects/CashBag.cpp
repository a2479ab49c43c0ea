/*
 * Takes a reward through its stages: OnInstantiate restores the look and starts the flight, the
 * flight's last tween leads to PopMe, and PopMe2 pays out or plays a subclass's own ending before
 * the object goes back to its pool. Subclasses replace single stages and inherit the rest. Beside
 * this runs the hold on the end of the run: Prepare registers an answer to "aBagThere" on the
 * run's bus, and ReleaseAfter parks that answer in slots shared by the bags until a wait on the
 * run's puppet withdraws it. A PopMe2 that doesn't call the base one therefore has to call
 * ReleaseAfter itself.
 */
#include "effects/CashBag.h"

#include <cmath>
#include <vector>

#include "data/Master.h"
#include "effects/Cameraman.h"
#include "effects/NotificationStar.h"
#include "effects/Popup.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/SpriteAnimator.h"
#include "framework/PuppetMaster.h"
#include "framework/TimeScaleGlue.h"
#include "frontend/CheckedNumbers.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "ui/UI.h"

namespace {
constexpr Color kResting{0, 0, 0, 1};
constexpr Color kFlash{0.7f, 0.7f, 0.7f, 1};

// Gives null outside a run or once the camera is gone; the flights then stay under their present
// parent.
Transform* CameraTransform() {
    const GameHelper* run = GameHelper::instance.Get();
    Cameraman* camera = run != nullptr ? run->camera.Get() : nullptr;
    return camera != nullptr ? &camera->transform() : nullptr;
}

::Tween ColorTo(Sprite* sprite, Color to, float duration) {
    // The tween holds a handle, not the pointer, so a sprite destroyed halfway turns the remaining
    // steps into no-ops.
    Handle<Sprite> s = sprite;
    return ::Tween::To([s] { return s.Get() != nullptr ? s->color() : Color{}; },
                       [s](Color c) {
                           if (Sprite* live = s.Get()) live->SetColor(c);
                       },
                       to, duration);
}

// Runs the action on the run's puppet, which outlives the bag; outside a run, on the static
// puppet of every state.
void OnRunPuppet(std::function<void()> action, int ticks) {
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        plays->WaitToDo(std::move(action), ticks);
        return;
    }
    PuppetMaster::WaitToDo(std::move(action), ticks, std::nullopt, GameState::Generic, 0, UpdatePhase::Fixed);
}
}  // namespace

void ReleaseBagHold(Listener answer) {
    // The bag's own answer has to go before the echo, or the echo would hear it and the end of the
    // run would stay shut.
    answer.Clear();
    Caller& bus = GameMaster::caller();
    if (bus.Echo("aBagThere")) return;
    // The flag is set before the broadcast, so a "canFinish" listener that reads it finds it
    // already true.
    if (GameHelper* run = GameHelper::instance.Get()) run->canFinish = true;
    bus.Call("canFinish");
}

// ---- CashBag -------------------------------------------------------------------------------

void CashBag::Awake() {
    BasicSimpleEntity::Awake();
    // The bags are made ahead of the flight: the slots of the holds get room for a rich run's
    // bags pending at once then, not when one more than ever waits for its release.
    constexpr size_t kHoldRoom = 32;
    // The lists are static, so after the first bag these calls change nothing. Both need the room,
    // because each released slot is pushed onto the free list; beyond 32 they simply grow.
    pending.answers.reserve(kHoldRoom);
    pending.free.reserve(kHoldRoom);
}

Sprite* CashBag::look() {
    return spr();
}

void CashBag::SetColor(Sprite* sprite, Color c) {
    if (sprite != nullptr) sprite->SetColor(c);
}

void CashBag::OnInstantiate() {
    BasicSimpleEntity::OnInstantiate();
    // A reused object still has the scale its last use ended on, which is 0 after ShrinkAway, so
    // it must be restored before the flight shows it.
    transform().SetLocalScale({1, 1, 1});
    SetColor(look(), kResting);
    Go();
    Prepare();
}

void CashBag::Prepare() {
    // Closes the end of the run again even if an earlier bag had just opened it. From here on the
    // echo answer keeps other bags' releases from reopening it.
    if (GameHelper* run = GameHelper::instance.Get()) run->canFinish = false;
    // A bag reused before its last release fired keeps that release to the old answer.
    bagThere_ = GameMaster::caller().ListenEcho("aBagThere", Bind<&CashBag::onBagThere>(this));
    // Paired with the CancelListen in OnPool, which has to name the same event and method.
    if (Puppet* puppet = pup()) puppet->Listen("RiftFinish", Bind<&CashBag::OnRiftFinish>(this));
}

void CashBag::OnRiftFinish() {
    // A timeline of another type, or none, makes the cast null and the event is ignored.
    if (auto* timeline = dynamic_cast<GameTimeline*>(time())) timeline->FinishTimeScale();
}

void CashBag::OnPool() {
    if (Puppet* puppet = pup()) puppet->CancelListen("RiftFinish", Bind<&CashBag::OnRiftFinish>(this));
}

// Stores an answer and returns its slot, taking the most recently freed one first. With slots 0, 1
// and 2 pending, Release(1) frees 1 and the next Keep returns 1 again; only with no free slot does
// the list grow.
int CashBag::PendingHolds::Keep(Listener answer) {
    const Caller* now = &GameMaster::caller();
    // Slot numbers mean something for one bus only. Both lists are emptied together, since a
    // number left in the free list would point past the end of the emptied answers.
    if (now != bus) {
        answers.clear();
        free.clear();
        bus = now;
    }
    if (free.empty()) {
        answers.push_back(answer);
        return static_cast<int>(answers.size()) - 1;
    }
    const int slot = free.back();
    free.pop_back();
    answers[static_cast<size_t>(slot)] = answer;
    return slot;
}

void CashBag::PendingHolds::Release(int slot) {
    // A wait that fires after the bus has changed is dropped here, as is a number outside the
    // list.
    if (&GameMaster::caller() != bus || slot < 0 || slot >= static_cast<int>(answers.size())) return;
    // The answer is copied out and its slot freed before the release, because the release
    // broadcasts "canFinish": a listener that keeps a new hold in response may reuse this slot or
    // make the vector reallocate.
    Listener answer = answers[static_cast<size_t>(slot)];
    answers[static_cast<size_t>(slot)].reset();
    free.push_back(slot);
    ReleaseBagHold(answer);
}

// A reset of the engine ends every pending wait with its puppet, and makes the slots afresh
// with the effects' state.
void CashBag::ReleaseAfter(int ticks) {
    const int slot = pending.Keep(bagThere_);
    // Captures the slot number and not the bag, so the wait doesn't depend on the bag still
    // existing when it fires.
    OnRunPuppet([slot] { pending.Release(slot); }, ticks);
}

void CashBag::Go() {
    Fly(true, true, {0.7f, 0.7f, 1});
}

// Starts the move and the shrink together. The move lands at 0.7 s; the shrink waits 0.65 s and
// takes 0.3 s, so PopMe comes at 0.95 s. The shrink's completion is the one link from here to
// PopMe, which is why it is part of both branches below.
void CashBag::Fly(bool randomOffset, bool flash, Vector3 flashScale) {
    // Reparenting comes before the tweens because they work in local space: under the camera,
    // posToGo is an offset from the camera and the bag travels along with it.
    if (Transform* camera = CameraTransform()) transform().SetParent(camera, true);
    const int a = randomOffset ? Random::Range(-100, 100) : 0;
    const int b = randomOffset ? Random::Range(-100, 100) : 0;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    ::Tween shrink = TransformTweens::Scale(transform(), flashScale, 0.3f)
                         .SetDelay(0.65f)
                         .SetEase(Ease::OutQuad)
                         .OnComplete([this] { PopMe(); });
    if (flash) {
        puppet->Tween("WhiteFlash",
                      {ColorTo(look(), kFlash, 0.3f).SetDelay(0.65f).SetEase(Ease::OutQuad), shrink});
    } else {
        puppet->Tween("WhiteFlash", {shrink});
    }
    // With posToGo at (0, 0) and offsets of -40 and 75 the bag lands at (-40, 75, 300).
    const Vector3 land{posToGo.x + static_cast<float>(a), posToGo.y + static_cast<float>(b), 300};
    puppet->Tween("MoveCenter",
                  {TransformTweens::LocalMove(transform(), land, 0.7f).SetEase(Ease::OutBack, 2.1f),
                   TransformTweens::LocalRotate(transform(), {0, 0, -360}, 0.7f, RotateMode::FastBeyond360)});
}

void CashBag::PopMe() {
    // PopMe2 is virtual, so subclasses that keep this wait still reach their own ending.
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { PopMe2(); }, 10, "pop");
}

int64_t CashBag::CoinsTotal() const {
    return CheckedNumbers::ToInt64(money * Master::basicIncomMultiplier);
}

void CashBag::ShowPopup(int64_t figure) {
    const Vector3 at = transform().position();
    GameObject* popup = Puppet::instantiate("MainCharEffects/popup", {at.x, at.y, at.z - 100});
    if (popup == nullptr) return;
    // The popup becomes a sibling of the bag, not a child, so the bag's pulses and final shrink
    // don't scale it.
    popup->transform().SetParent(transform().parent(), true);
    if (Popup* p = popup->GetComponent<Popup>()) p->text(UI::spacify(figure));
}

// Each share is the running tenth of the total minus what has been paid, so rounding never loses a
// coin. A total of 105 gives 10, 11, 10 and 11 (running 10, 21, 31, 42), and the rest is 63.
void CashBag::PayShare(bool rest) {
    // The shares are cut from the popup's figure itself, so the coins add up to what it showed.
    int64_t share = 0;
    if (rest) {
        share = total_ - paid_;
    } else {
        ++sharesPaid_;
        share = total_ * sharesPaid_ / 10 - paid_;
    }
    // Counted as paid even when there is no hero to receive it, so the later shares keep their
    // size.
    paid_ += share;
    if (MainChar* hero = MainChar::instance.Get())
        hero->receiveCoinsOfBag(static_cast<float>(share), &transform(), false);
}

void CashBag::PopMe2() {
    Audio::Play("QM3_SFX_Cash_Bag");
    // Worked out once, before the popup and the shares, so a multiplier that changes during the
    // payout can't make them disagree. The two counters below still hold the previous use's values
    // until they are reset.
    total_ = CoinsTotal();
    paid_ = 0;
    sharesPaid_ = 0;
    ShowPopup(total_);
    numSkip = 0;
    SetColor(look(), kResting);
    Puppet* puppet = pup();
    if (puppet != nullptr) {
        puppet->SetLimitedUpdate(
            [this] {
                // Pays on a pass that finds 0 or less, then skips three: of the 15 passes, the
                // 1st, 5th, 9th and 13th pay, which makes the four small shares.
                const int skip = numSkip--;
                if (skip > 0) return;
                numSkip = 3;
                // Jumps to 1.4 and lets the tween bring it back to 1 in 0.1 s, one pulse for each
                // share.
                transform().SetLocalScale({1.4f, 1.4f, 1});
                if (Puppet* p = pup())
                    p->Tween("pop", {TransformTweens::Scale(transform(), Vector3{1, 1, 1}, 0.1f)});
                PayShare(false);
            },
            "updateMeMoney", 15);
        puppet->WaitToDo(
            [this] {
                PayShare(true);
                ShrinkAway({0, 0, 0}, 0.2f, nullptr);
            },
            15);
    }
    // Stands outside the puppet check, so the hold is let go even when there is no puppet to pay
    // through. The 40 ticks outlast the 15 after which the last share is paid.
    ReleaseAfter(40);
}

// Reaches poolMe after the delay plus 0.25 s. That call is virtual, so a chest starts its wait for
// the sparkles here instead of pooling at once.
void CashBag::ShrinkAway(Vector3 to, float delay, const char* /*then*/) {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Tween("ScaleDown", {TransformTweens::Scale(transform(), to, 0.25f)
                                    .SetDelay(delay)
                                    .SetEase(Ease::InBack, 5)
                                    .OnComplete([this] { poolMe(); })});
}

void CashBag::poolMe() {
    if (Puppet* puppet = pup()) puppet->Pool();
}

bool CashBag::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    // Handled fully here; the base class doesn't get to see this message.
    if (name == "OnPool") {
        OnPool();
        return true;
    }
    return BasicSimpleEntity::ReceiveMessage(name, arg);
}

// ---- CashChest -----------------------------------------------------------------------------

void CashChest::Awake() {
    // The pieces are looked up once and kept as handles. A missing piece leaves its handle empty,
    // so each use checks it.
    CashBag::Awake();
    if (Transform* light = FindPiece(*this, "light"))
        chestLight = light->gameObject()->GetComponent<Sprite>();
    if (Transform* sparkles = FindPiece(*this, "sparkleWizardParticler"))
        chestParticles = sparkles->gameObject()->GetComponent<ParticleSystem>();
}

void CashChest::OnInstantiate() {
    Audio::Play("QM3_SFX_Wizard_Chest_Open");
    // Re-arms poolMe for this use. The chest's own state is set before the base call, because that
    // call already starts the flight.
    waitTillParticlesOver = true;
    if (ParticleSystem* p = chestParticles.Get()) p->Play();
    playAnim("close", true);
    if (Sprite* light = chestLight.Get()) light->SetColor({0, 0, 0, 0});
    CashBag::OnInstantiate();
}

void CashChest::Go() {
    if (Puppet* puppet = pup())
        puppet->WaitToDo([this] { playAnim("unlock", true); }, 38, "unlockChestBeforeBurst");
    Fly(false, true, {0.7f, 0.7f, 1});
    // No early release here: the chest holds the run until its last instalment has become
    // coins, which the debrief then counts.
}

void CashChest::PopMe() {
    if (Puppet* puppet = pup()) puppet->WaitToDo([this] { PopMe2(); }, 15, "pop");
}

void CashChest::PopMe2() {
    playAnim("open", true);
    if (Sprite* light = chestLight.Get()) {
        // Full brightness holds for 0.15 s and then fades over 0.25 s, so the light is gone 0.4 s
        // after the opening, while the base payout runs.
        light->SetColor({0, 0, 0, 1});
        if (Puppet* puppet = pup())
            puppet->Tween("fadeLight",
                          {ColorTo(light, {0, 0, 0, 0}, 0.25f).SetDelay(0.15f).SetEase(Ease::InCirc)});
    }
    CashBag::PopMe2();
}

// The flag lets only the first call of a use through; later ones would set up the waiting again.
void CashChest::poolMe() {
    if (!waitTillParticlesOver) return;
    waitTillParticlesOver = false;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    if (ParticleSystem* p = chestParticles.Get()) p->Stop();
    // Checks on each update whether the last sparkle has died. The 60-tick wait below bounds this,
    // so a particle system that stays alive can't keep the chest out of its pool.
    puppet->SetUpdate(
        [this] {
            const ParticleSystem* p = chestParticles.Get();
            if (p == nullptr || !p->IsAlive())
                if (Puppet* me = pup()) me->Pool();
        },
        "waitTillNoMoreParticles");
    puppet->WaitToDo(
        [this] {
            if (Puppet* me = pup()) me->Pool();
        },
        60);
}

// ---- CandyWrappedLikeCashbag ---------------------------------------------------------------

void CandyWrappedLikeCashbag::OnInstantiate() {
    CashBag::OnInstantiate();
    Audio::Play("QM3_SFX_Piniata_Popup");
}

void CandyWrappedLikeCashbag::Go() {
    Fly(true, false, {0.6f, 0.6f, 1});
    ReleaseAfter(40);
}

void CandyWrappedLikeCashbag::PopMe() {
    // Replaces the base wait and pools straight away, so the position is read and the star made
    // first. The empty PopMe2 isn't part of this path.
    const Vector3 at = transform().position();
    if (GameObject* star = Puppet::instantiate("ui/notificationCandy", at))
        if (auto* s = star->GetComponent<NotificationStar>()) s->TranslateToInterfaceCam();
    poolMe();
}

// ---- PinataLikeCashbag ---------------------------------------------------------------------

namespace {
// Like ShrinkAway, but it stops at a quarter of the size and runs the caller's action instead of
// pooling, so that action has to pool the bag. It completes after 0.2 + 0.25 = 0.45 s.
void ShrinkThen(CashBag& bag, std::function<void()> then) {
    Puppet* puppet = bag.pup();
    if (puppet == nullptr) return;
    puppet->Tween("ScaleDown", {TransformTweens::Scale(bag.transform(), Vector3{0.25f, 0.25f, 1}, 0.25f)
                                    .SetDelay(0.2f)
                                    .SetEase(Ease::InBack, 5)
                                    .OnComplete(std::move(then))});
}
}  // namespace

void PinataLikeCashbag::OnInstantiate() {
    CashBag::OnInstantiate();
    Audio::Play("QM3_SFX_Piniata_Popup");
    if (Transform* power = FindPiece(*this, "power"))
        if (Renderer* r = power->gameObject()->GetComponent<Renderer>()) r->SetEnabled(true);
}

void PinataLikeCashbag::PopMe2() {
    // The flight left the bag at 0.7 scale in the flash colour; both are undone so that the
    // closing shrink starts from the normal look.
    transform().SetLocalScale({1, 1, 1});
    SetColor(look(), kResting);
    ShrinkThen(*this, [this] {
        // Read when the shrink completes, not when the pop starts, since the bag has moved with
        // the camera in the meantime.
        const Vector3 at = transform().position();
        Puppet::instantiate("fairies/Pinata", {at.x, at.y, at.z + 1});
        poolMe();
    });
    GameHelper::spawnParticles(transform(), "enemies/02_particles/PinataParticle", 0, 0, 0, 0, false);
    ReleaseAfter(80);
}

// ---- NyanHolidayLikeCashbag ----------------------------------------------------------------

void NyanHolidayLikeCashbag::OnInstantiate() {
    CashBag::OnInstantiate();
    Audio::Play("QM3_SFX_Piniata_Popup");
}

void NyanHolidayLikeCashbag::PopMe2() {
    Audio::Play("QM3_SFX_Cash_Bag");
    transform().SetLocalScale({1, 1, 1});
    SetColor(look(), kResting);
    ShrinkThen(*this, [this] { poolMe(); });
    // Stays null when the occasion matches none of the three names; the bag then shrinks and
    // releases its hold without particles.
    const char* particles = nullptr;
    if (Master::occasion == "easter") particles = "enemies/02_particles/NyanPartEaster";
    if (Master::occasion == "holiday") particles = "enemies/02_particles/NyanPart";
    if (Master::occasion == "halloween") particles = "enemies/02_particles/NyanPartHalloween";
    if (particles != nullptr) GameHelper::spawnParticlesOffWorld(transform(), particles, 0, 0, 0);
    ReleaseAfter(80);
}

// ---- StompPuckShow -------------------------------------------------------------------------

void StompPuckShow::GiveStomp() {
    // Two tweens end in this call, so the flag, cleared in Go, makes sure that the points are
    // given once per flight.
    if (given_) return;
    given_ = true;
    if (MainChar* hero = MainChar::instance.Get()) hero->sompHudFeedback(giveStomp);
}

// Builds its own flight instead of using Fly: there is no flash or shrink, and the landing calls
// PopMe2 directly, without PopMe. The spin takes 1.0 s against 0.7 s for the move, so it goes on
// through the 0.3 s of the exit.
void StompPuckShow::Go() {
    given_ = false;
    if (Transform* camera = CameraTransform()) transform().SetParent(camera, true);
    const int a = Random::Range(-100, 100);
    const int b = Random::Range(-100, 100);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    const Vector3 land{posToGo.x + static_cast<float>(a), posToGo.y + static_cast<float>(b), 300};
    puppet->Tween(
        "MoveCenter",
        {TransformTweens::LocalMove(transform(), land, 0.7f).SetEase(Ease::OutBack, 2.1f).OnComplete([this] {
             PopMe2();
         }),
         TransformTweens::LocalRotate(transform(), {0, 0, -560}, 1.0f, RotateMode::FastBeyond360)});
}

void StompPuckShow::PopMe2() {
    transform().SetLocalScale({1, 1, 1});
    SetColor(look(), kResting);
    if (Puppet* puppet = pup()) {
        // The target is in the camera's space, so the puck leaves toward the same part of the
        // screen wherever the level is.
        puppet->Tween("tween", {TransformTweens::LocalMove(transform(), {-1000, 200, 10}, 0.3f)
                                    .SetEase(Ease::InSine)
                                    .OnComplete([this] {
                                        GiveStomp();
                                        if (Puppet* p = pup()) p->Pool();
                                    })});
        // Both end on the same pass; whichever the tweens finish first, the points are given
        // before the puck goes.
        puppet->Tween("ScaleDown", {TransformTweens::Scale(transform(), Vector3{0.5f, 0.5f, 1}, 0.3f)
                                        .SetEase(Ease::InBack, 5)
                                        .OnComplete([this] {
                                            GiveStomp();
                                            poolMe();
                                        })});
    }
    ReleaseAfter(40);
}
