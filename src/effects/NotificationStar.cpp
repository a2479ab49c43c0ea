/*
 * Takes a star from its pop through a hover and a flight to the tray, then keeps it there until it
 * is called away. Go() starts the tweens and schedules Homein() and PopMe2(); PopMe2() shrinks
 * distance to zero while UpdateGoToTray() turns it into positions, and schedules Settle(), which
 * registers the star's answers on the message bus. Updates and tweens are kept on the Puppet by
 * name, so bobbing takes the place of hovering under the same name. OnNatureCalled() and
 * gotoTarget() both leave the tray, fly and pool the star, and pooling cancels the answers.
 */
#include "effects/NotificationStar.h"

#include <cmath>

#include "effects/InterfacePoint.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "hud/CenterMe.h"
#include "hud/UIReactions.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "ui/UI.h"
#include "ui/UIItem.h"

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

::Tween ColorTo(Sprite* sprite, Color to, float duration) {
    // A handle lets the tween outlive the sprite: it then reads a default colour and writes
    // nothing.
    Handle<Sprite> s = sprite;
    return ::Tween::To([s] { return s.Get() != nullptr ? s->color() : Color{}; },
                       [s](Color c) {
                           if (Sprite* live = s.Get()) live->SetColor(c);
                       },
                       to, duration);
}

UIItem* Tray() {
    return UI::Get("starTray", false);
}

void RegatherTray() {
    if (UIItem* tray = Tray())
        if (CenterMe* layout = tray->gameObject()->GetComponent<CenterMe>()) layout->GetRends();
}

Transform* InterfaceCamera() {
    PlanarCamera* camera = UI::camera();
    return camera != nullptr ? &camera->transform() : nullptr;
}
}  // namespace

NotificationStar::NotificationStar() {
    // Room for the longest natures, made with the star ahead of the flight.
    nature.reserve(kNatureRoom);
    natureListened_.reserve(kNatureRoom);
    // The prefix adds 6 characters to the 40, which makes 46.
    natureEvent_.reserve(kNatureRoom + std::string_view("nature").size());
}

void NotificationStar::Awake() {
    CashBag::Awake();
    // A star hangs on the interface camera while it flies and on the tray once it has
    // settled; both keep their children from run to run, so the room for a run's stars, and
    // the holes they leave as they go, is made with the stars, ahead of the flight.
    constexpr size_t kStarsAtOnce = 16;
    if (Transform* camera = InterfaceCamera()) camera->ReserveChildren(2 * kStarsAtOnce);
    if (UIItem* tray = Tray()) tray->transform().ReserveChildren(2 * kStarsAtOnce);
}

// Worked out anew on each call, since the right end of the row can move between calls: a right end
// at 200 gives x 230. Without a tray it is the star's own position, which leaves the flight no
// distance to cover.
Vector3 NotificationStar::TrayPoint() const {
    UIItem* tray = Tray();
    if (tray == nullptr) return transform().position();
    const Vector3 at = tray->transform().position();
    CenterMe* layout = tray->gameObject()->GetComponent<CenterMe>();
    const float right = layout != nullptr ? layout->rightMost() : at.x;
    return {right + 30, at.y, at.z};
}

void NotificationStar::OnInstantiate() {
    CashBag::OnInstantiate();
    const float s = isCandy ? 0.3077f : 1.0f;
    if (Sprite* sprite = look()) sprite->SetScale({s, s, 1});
}

void NotificationStar::TranslateToInterfaceCam() {
    transform().SetPosition(InterfacePointOf(transform().position()));
}

void NotificationStar::ListenToNaturesCall(std::string_view name) {
    // The earlier connection goes first, so the star answers to one nature at a time.
    natureListen_.Cancel();
    // Written into the star's own strings, whose room stays with the pooled star.
    nature.assign(name);
    natureListened_.assign(nature);
    // A nature of "Reviz" listens for "natureReviz".
    natureEvent_.assign("nature").append(nature);
    natureListen_ = GameMaster::caller().Listen(natureEvent_, Bind<&NotificationStar::OnNatureCalled>(this));
    if (nature.find("Dovadivuv") != std::string::npos || nature.find("Reviz") != std::string::npos)
        isBig = true;
}

void NotificationStar::Go() {
    Audio::Play("__QM3_SFX_Key_Popping");
    if (Transform* camera = InterfaceCamera()) transform().SetParent(camera, true);
    const int a = Random::Range(-100, 100);
    const int b = Random::Range(-100, 100);
    vX = vY = vX2 = vY2 = 0;
    Sprite* sprite = look();
    SetColor(sprite, kWhite);
    const float big = isCandy ? 7.0f : 3.0f;
    transform().SetLocalScale({big, big, 1});
    // The random offset, up to 100 either way, spreads stars that pop together: with a 40 and b
    // -25 the star hovers 40 right of and 25 below posToGo.
    target = {posToGo.x + static_cast<float>(a), posToGo.y + static_cast<float>(b), 300};
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Tween("popScale", {TransformTweens::Scale(transform(), 1.0f, 0.3f).SetEase(Ease::OutQuad),
                               ColorTo(sprite, kBlack, 0.3f).SetEase(Ease::InOutSine)});
    puppet->WaitToDo([this] { PopMe2(); }, 100);
    puppet->WaitToDo(
        [this] {
            if (Puppet* p = pup()) p->SetUpdate([this] { Homein(); }, "updateFloat");
        },
        20);
    // 1080 degrees are three full turns, which FastBeyond360 keeps instead of taking the shortest
    // way. The scale grows from 0.4 s to 1.2 s and shrinks back by 2.0 s, and the colour goes
    // along: white by 1.2 s, then black by 2.0 s in the next group.
    puppet->Tween("MoveCenter",
                  {TransformTweens::LocalRotate(transform(), {0, 0, -1080}, 2.2f, RotateMode::FastBeyond360)
                       .SetEase(Ease::InOutQuad),
                   TransformTweens::Scale(transform(), 1.5f, 0.8f).SetDelay(0.4f).SetEase(Ease::InOutQuad),
                   TransformTweens::Scale(transform(), 1.0f, 0.8f).SetDelay(1.2f).SetEase(Ease::InOutQuad),
                   ColorTo(sprite, kWhite, 0.8f).SetDelay(0.4f).SetEase(Ease::InOutSine)});
    // Held under its own name so that Settle() can cancel this colour change without stopping the
    // spin.
    puppet->Tween("ColorToBlack",
                  {ColorTo(sprite, kBlack, 0.8f).SetDelay(1.2f).SetEase(Ease::InOutSine).OnComplete([this] {
                      ColorTweenWhite();
                  })});
}

// Starts ColorTweenBlack() when done, and that starts this one again, so the colour swings between
// 0.66 and 0.33 in a cycle of 0.9 s until the group is replaced or cancelled.
void NotificationStar::ColorTweenWhite() {
    if (Puppet* puppet = pup())
        puppet->Tween(
            "color",
            {ColorTo(look(), {0.66f, 0.66f, 0.66f, 1}, 0.45f).SetEase(Ease::InOutSine).OnComplete([this] {
                ColorTweenBlack();
            })});
}

void NotificationStar::ColorTweenBlack() {
    if (Puppet* puppet = pup())
        puppet->Tween(
            "color",
            {ColorTo(look(), {0.33f, 0.33f, 0.33f, 1}, 0.45f).SetEase(Ease::InOutSine).OnComplete([this] {
                ColorTweenWhite();
            })});
}

// A damped spring: the pull grows with the distance to the target, and 7 percent of the speed is
// lost per call. From rest 100 right of the target, the first call moves nothing and leaves vX2 at
// -0.6 * 0.93 = -0.558, which the second call applies.
void NotificationStar::Homein() {
    const Vector3 p = transform().position();
    transform().SetPosition({p.x + vX2, p.y + vY2, p.z});
    const Vector3 q = transform().position();
    vX2 = (vX2 - 0.006f * (q.x - target.x)) * 0.93f;
    vY2 = (vY2 - 0.006f * (q.y - target.y)) * 0.93f;
}

void NotificationStar::PopMe2() {
    // A creator that only named the event (rather than asking for the listen) is heard too.
    if (!nature.empty() && nature != natureListened_) ListenToNaturesCall(nature);
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->WaitToDo([this] { Settle(); }, delay);
    const Vector3 tray = TrayPoint();
    const Vector3 at = transform().position();
    distance = std::sqrt((at.x - tray.x) * (at.x - tray.x) + (at.y - tray.y) * (at.y - tray.y));
    // The tween drives the distance and not the position, so the star still ends at the tray point
    // when that point moves during the flight.
    puppet->Tween("tween",
                  {::Tween::To([this] { return distance; }, [this](float v) { distance = v; }, 0.0f, 0.88f)
                       .SetLink(this)
                       .SetEase(Ease::InOutQuart)
                       .OnUpdate([this] { UpdateGoToTray(); })
                       .OnComplete([this] { fajitaAtDestination(); })});
}

// Keeps the star's current direction from the tray, aims at the tweened distance along it and goes
// half of the way there. A star 100 right of the tray point with distance 60 aims at 60 and lands
// at 80.
void NotificationStar::UpdateGoToTray() {
    const Vector3 tray = TrayPoint();
    const Vector3 at = transform().position();
    float ux = at.x - tray.x;
    float uy = at.y - tray.y;
    const float length = std::sqrt(ux * ux + uy * uy);
    if (length > 1e-5f) {
        ux /= length;
        uy /= length;
    } else {
        ux = uy = 0;
    }
    const Vector3 aim{tray.x + ux * distance, tray.y + uy * distance, tray.z};
    transform().SetPosition({(at.x + aim.x) * 0.5f, (at.y + aim.y) * 0.5f, (at.z + aim.z) * 0.5f});
}

void NotificationStar::fajitaAtDestination() {
    if (Puppet* puppet = pup()) puppet->SetUpdate([this] { UpdateFloat(); }, "updateFloat");
    transform().SetPosition(TrayPoint());
    // The star must be the tray's child before RegatherTray(), which has the layout collect its
    // members again.
    if (UIItem* tray = Tray()) transform().SetParent(&tray->transform(), true);
    RegatherTray();
}

void NotificationStar::UpdateFloat() {
    // A full swing takes about 126 calls, 2 pi / 0.05.
    phase += 0.05f;
    Vector3 p = transform().localPosition();
    p.y += std::sin(phase) * 0.4f;
    transform().SetLocalPosition(p);
}

void NotificationStar::Settle() {
    transform().SetLocalScale({1, 1, 1});
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->CancelUpdate("updateFloat");
    RegatherTray();
    puppet->SetUpdate(
        [this] {
            Vector3 e = transform().localEulerAngles();
            e.z -= 1.5f;
            transform().SetLocalEulerAngles(e);
        },
        "rotateUpdate");
    Caller& bus = GameMaster::caller();
    if (isCandy || isRift) {
        const char* sprite = isCandy ? "ui_fx_unlocknotif_timecandy" : "ui_fx_unlocknotif_rift";
        puppet->WaitToDo(
            [this, sprite] {
                Sprite* s = look();
                if (s == nullptr) return;
                if (sprCol) {
                    s->SetSprite(sprCol, sprite);
                } else {
                    s->SetSprite(sprite);
                }
                if (Puppet* p = pup()) {
                    // The earlier colour change is cancelled so that it does not work against the
                    // flash: the colour is doubled, for instance from 0.33 to 0.66, and fades to
                    // 0.33 before the pulse resumes.
                    p->CancelTween("ColorToBlack");
                    const Color c = s->color();
                    s->SetColor({c.r * 2, c.g * 2, c.b * 2, c.a * 2});
                    p->Tween("ColorToBlack", {ColorTo(s, {0.33f, 0.33f, 0.33f, 1}, 0.4f)
                                                  .SetEase(Ease::InOutSine)
                                                  .OnComplete([this] { ColorTweenWhite(); })});
                }
            },
            15);
        kindAnswer_ = bus.ListenEcho<NotificationStar*>(isCandy ? "callCandy" : "callRiftAdd",
                                                        Bind<&NotificationStar::answerMe>(this));
        businessAnswer_ =
            bus.ListenEcho("businessInMissionScreen", Bind<&NotificationStar::businessInMissionScreen>(this));
    } else {
        puppet->WaitToDo(
            [this] {
                if (Sprite* s = look()) s->SetSprite("ui_fx_unlocknotif_star_small");
            },
            15);
    }
    // Tested apart from the kinds above, since a star can be both; hence a second connection for
    // the same event.
    if (isRiftStar) {
        riftStarAnswer_ =
            bus.ListenEcho<NotificationStar*>("callRiftStar", Bind<&NotificationStar::answerMe>(this));
        businessAnswer2_ =
            bus.ListenEcho("businessInMissionScreen", Bind<&NotificationStar::businessInMissionScreen>(this));
    }
    puppet->Tween("ScaleDown", {TransformTweens::Scale(transform(), 1.0f, 0.3f)});
    ReleaseAfter(40);
}

void NotificationStar::LeaveTray() {
    // The world position is kept, so the star does not jump, and the tray regathers only after the
    // star has left it.
    transform().SetParent(nullptr, true);
    RegatherTray();
}

void NotificationStar::OnNatureCalled() {
    LeaveTray();
    Transform* camera = InterfaceCamera();
    const Vector3 centre = camera != nullptr ? camera->position() : Vector3{};
    if (Puppet* puppet = pup())
        puppet->Tween("MoveCenter",
                      {TransformTweens::Move(transform(), {centre.x, centre.y, centre.z + 5}, 0.6f)
                           .SetEase(Ease::InQuad)
                           .OnComplete([this] { StarFinished(); })});
}

void NotificationStar::StarFinished() {
    // The glow takes the star's position, so it is made before the star is pooled.
    if (GameObject* glow = Puppet::instantiate("ui/card_glow", transform().position()))
        if (isBig)
            if (auto* expand = glow->GetComponentInChildren<UIReactionExpandMeBrief>(true))
                expand->overrideOnEnable();
    poolMe();
}

void NotificationStar::gotoTarget(std::function<void()> act, float x, float y, float z) {
    LeaveTray();
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->Tween(
        "MoveCenter",
        {TransformTweens::Move(transform(), {x, y, z}, 0.3f).SetEase(Ease::InQuad).OnComplete([this] {
            // Moved to a local first: act may start another flight or pool the star, and either
            // would replace arrival_ while the function is still running.
            std::function<void()> then = std::move(arrival_);
            arrival_ = nullptr;
            if (then) then();
            poolMe();
        })});
    // Set once the group is in place: replacing an earlier flight's group ends that flight.
    arrival_ = std::move(act);
}

void NotificationStar::WithdrawAnswers() {
    // A star back in its pool has been counted: it must not answer the mission page again.
    natureListen_.Cancel();
    kindAnswer_.Cancel();
    riftStarAnswer_.Cancel();
    businessAnswer_.Cancel();
    businessAnswer2_.Cancel();
    // With this empty, PopMe2() listens again even when the next use of the star has the same
    // nature.
    natureListened_.clear();
}

bool NotificationStar::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        WithdrawAnswers();
        arrival_ = nullptr;
        nature.clear();
        OnPool();
        return true;
    }
    return CashBag::ReceiveMessage(name, arg);
}

void NotificationStar::OnDestroy() {
    RegatherTray();
    CashBag::OnDestroy();
}
