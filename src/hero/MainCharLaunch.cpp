// The hero's rope launch, its meeting with the ring opponent, the run start and the
// time-attack clock.
#include <algorithm>
#include <cmath>

#include "data/CharacterStats.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/ShadowCaster.h"
#include "engine/Audio.h"
#include "engine/ClipPlayer.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/SlicedSprite.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "entities/SpriteAnimator.h"
#include "framework/Inputs.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "hud/DistanceLine.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"
#include "specials/MainCharState.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

namespace {
constexpr int kPointerKey = 323;
// Developer keys, bound only in debug mode.
constexpr int kKeyM = 109;
constexpr int kKeyS = 115;
// Limits the pull twice in DragTo: per axis against the anchor, then along the diagonal for the
// hero's own offset.
constexpr float kPullRadius = 150;
// Compared with the length of diffPosLaunch at release: a pull of 99 sends the hero back to his
// start, one of 100 launches him.
constexpr float kReleaseThreshold = 100;
// Caps the flight towards the opponent only. OnLaunch works from the uncapped launchPower, so with
// a power of 200 the hero flies at 120 but is thrown on from 200.
constexpr float kLaunchSpeedCap = 120;
constexpr float kRingLimitX = 740;
// The x the hero is put back to when the run begins; BeginBeginBeginGame moves the level and the
// camera by the same amount.
constexpr float kRecentredX = 141.3498f;
// In seconds. UpdateTime drops a longer step whole instead of shortening it to this value.
constexpr float kLongestClockStep = 2;

// Angles are in degrees from straight down, negative to the left, so -90 is a level pull to the
// left. The hero leaves opposite to the pull, at angle + 90: -45 gives a climb of 45 degrees, -108
// a dip of 18. boxTop is how far above the anchor the pointer may go before the anchor slides; a
// negative value keeps the pointer below it.
struct HeroConstants {
    float angleMin;
    float angleMax;
    float boxTop;
    Vector3 rest;
};
// Moxen, Reviz, Dovadivuv, Fauvo.
constexpr HeroConstants kMoxen{-108, -22, 65, {25.93143f, -479.2234f, 129.5f}};
constexpr HeroConstants kReviz{-90, -18, -10, {51.1405f, -451.3705f, 129.5f}};
constexpr HeroConstants kDovadivuv{-100, -10, 0, {76.59482f, -461.957f, 129.5f}};
constexpr HeroConstants kFauvo{-100, -18, 0, {28.10523f, -427.4568f, 129.5f}};

// The first flag that is set wins, and a hero with none of the three gets the Fauvo values, so a
// new hero needs a test of its own before the last return.
const HeroConstants& ConstantsOf(const MainChar& hero) {
    if (hero.isMoxen) return kMoxen;
    if (hero.isReviz) return kReviz;
    if (hero.isDovadivuv) return kDovadivuv;
    return kFauvo;
}

// Null while there is no save object. Callers must test it and choose their own default: OnLaunch
// then assumes the first opponent, BeginBeginBeginGame assumes no time attack.
Progress* Prog() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
}

// Prefers the camera held by the current run and falls back to the global one, so it can still
// answer before a run exists. The result may be null.
Cameraman* RunCameraman() {
    GameHelper* run = GameHelper::instance.Get();
    Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr;
    return cam != nullptr ? cam : Cameraman::inst.Get();
}

PlanarCamera* LevelCamera() {
    Cameraman* cam = RunCameraman();
    return cam != nullptr ? cam->camera() : nullptr;
}

void HidePage(const std::string& name) {
    if (UIPage* page = UI::GetPage(name, false)) page->Hide();
}

float Length(Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}  // namespace

float MainChar::pullAngleMin() const {
    return ConstantsOf(*this).angleMin;
}

// On the first launch the upper limit is -45 for all heroes, which keeps the pull at least 45
// degrees away from straight down and rules out steep launches. Moxen's range then shrinks from
// -108..-22 to -108..-45.
float MainChar::pullAngleMax() const {
    const Progress* progress = Prog();
    if (progress != nullptr && progress->firstLaunch) return -45;
    return ConstantsOf(*this).angleMax;
}

float MainChar::pullBoxTop() const {
    return ConstantsOf(*this).boxTop;
}

Vector3 MainChar::restPosition() const {
    return ConstantsOf(*this).rest;
}

// ---- the rope --------------------------------------------------------------------------------

void MainChar::StartFling() {
    // Sets up the rope and the press handler. The hook is a child of the hero, so it follows him
    // during the drag and UpdateRope can stretch the rope to it. Without a puppet the hook is
    // still shown, but nothing gets registered.
    Puppet* puppet = pup();
    if (GameObject* ropeObject = GameObject::Find("rope"))
        rope = ropeObject->GetComponentInChildren<SlicedSprite>(true);
    if (puppet != nullptr) puppet->Listen("stageDestroyed", Bind<&MainChar::StopRope>(this));
    for (Transform* child : transform().children()) {
        if (child->gameObject()->name() != "ropeHook") continue;
        ropeHook = child->gameObject();
        child->gameObject()->SetActive(true);
        break;
    }
    if (puppet == nullptr) return;
    puppet->SetUpdate([this] { UpdateRope(); }, "updateRope", UpdatePhase::Late, 0);
    // The press handler comes after a wait of 20, so a press made before that starts no pull. The
    // puppet is fetched again inside because it may be gone by then.
    puppet->WaitToDo(
        [this] {
            if (Puppet* p = pup())
                p->RegisterControl(
                    InputPhase::ButtonDown, kPointerKey, [this] { OnMouseDownFling(); }, "fling", 30, 15);
        },
        20, std::nullopt, UpdatePhase::Fixed);
    if (Master::isDebug) {
        Log::Info("REMOVE ISDEBUG FOR RELEASE");
        puppet->RegisterControl(
            InputPhase::ButtonDown, kKeyM, [this] { StopChar(); }, "stop", 30, 15);
        puppet->RegisterControl(
            InputPhase::ButtonDown, kKeyS, [this] { StopSaving(); }, "stopS", 30, 15);
    }
}

// Draws the rope as one sprite whose width is the distance from hook to rope and whose parent
// carries the rotation. It is registered in the late phase so that it measures after the drag has
// moved the hero. Once the rope handle is empty, as after BeginBeginGame, it takes itself off the
// update list.
void MainChar::UpdateRope() {
    SlicedSprite* sprite = rope.Get();
    GameObject* hook = ropeHook.Get();
    if (sprite == nullptr) {
        if (Puppet* puppet = pup()) puppet->SetUpdate(nullptr, "updateRope");
        return;
    }
    if (hook == nullptr) return;
    const Vector3 d = sprite->transform().position() - hook->transform().position();
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // With d = (30, 40) the length is 50 and the angle about 53 degrees. At almost no length the
    // direction means nothing, so the angle is set to 0.
    const float angle = length <= 0.00001f ? 0.0f : std::atan2(d.y, d.x) * 57.29578f;
    if (Transform* parent = sprite->transform().parent()) {
        const Vector3 e = parent->localEulerAngles();
        parent->SetLocalEulerAngles({e.x, e.y, angle});
    }
    const Vector2 size = sprite->dimensions();
    sprite->SetDimensions({length, size.y});
}

void MainChar::StopRope() {
    if (Puppet* puppet = pup()) {
        puppet->SetUpdate(nullptr, "updateRope");
        puppet->CancelTween("ropeComeback");
    }
}

// ---- press, drag, release -----------------------------------------------------------------

namespace {
// The pointer as a world point at the hero's depth.
Vector3 PointerWorld(const MainChar& hero, bool mirrored) {
    // ScreenToWorldPoint takes the distance from the camera as z, hence the hero's depth minus the
    // camera's. With no camera the raw screen coordinates serve as world units, so differences
    // between two pointer positions still work.
    Vector3 screen = Input::mousePosition();
    if (mirrored) screen.x = -screen.x;
    const PlanarCamera* camera = LevelCamera();
    const float heroZ = hero.transform().position().z;
    if (camera == nullptr) return {screen.x, screen.y, heroZ};
    const Vector3 world =
        camera->ScreenToWorldPoint({screen.x, screen.y, heroZ - camera->transform().position().z});
    return {world.x, world.y, heroZ};
}
}  // namespace

// Fixes the anchor from which DragTo measures, so it has to be set before the drag update runs.
// The drag shares the update name mouseDownFlingUpdate with returnToOrigin, so a new press takes
// over from a hero still sliding back.
void MainChar::OnMouseDownFling() {
    startPosLaunchMouse = PointerWorld(*this, false);
    playAnim("launchPull", false);
    Audio::Play("QM3_SFX_Cable_Stretch");
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    puppet->SetUpdate([this] { MouseDownFlingUpdate(); }, "mouseDownFlingUpdate", UpdatePhase::Update, 0);
    puppet->RegisterControl(
        InputPhase::ButtonUp, kPointerKey, [this] { OnMouseReleaseFling(); }, "fling", 30, 15);
}

void MainChar::MouseDownFlingUpdate() {
    const GameHelper* run = GameHelper::instance.Get();
    DragTo(PointerWorld(*this, run != nullptr && run->reverseScreen));
}

void MainChar::DragTo(Vector3 pointer) {
    // A reference, so a slide of the anchor is kept for the next frame. With the anchor at (0, 0)
    // and the pointer at (-200, -50), the anchor moves to x = -50 and dx becomes -150; moving back
    // to the right then shortens the pull at once.
    Vector3& anchor = startPosLaunchMouse;
    const float top = pullBoxTop();
    float dx = pointer.x - anchor.x;
    float dy = pointer.y - anchor.y;
    // Past the box the anchor slides with the pointer, so the pull stays inside it.
    if (dx > 0) anchor.x = pointer.x;
    if (dx < -kPullRadius) anchor.x = pointer.x + kPullRadius;
    if (dy > top) anchor.y = pointer.y - top;
    if (dy < -kPullRadius) anchor.y = pointer.y + kPullRadius;
    dx = pointer.x - anchor.x;
    dy = pointer.y - anchor.y;
    const float dz = z() - anchor.z;
    // diffPosLaunchMouse keeps this raw pull, while diffPosLaunch is replaced at the end by the
    // clamped one that release and return use.
    diffPosLaunchMouse = diffPosLaunch = {dx, dy, dz};

    // The arguments are swapped so that 0 is straight down and -90 is straight left, matching the
    // limits in HeroConstants.
    const float theta = std::clamp(std::atan2(dx, -dy) * 57.29578f, pullAngleMin(), pullAngleMax());
    // Flattened after theta is taken, so a pointer above the anchor still turns the pull past -90
    // but adds no length. For Moxen, (-100, 30) gives about -107 degrees and a length of 100.
    if (dy > 0) {
        dy = 0;
        diffPosLaunch.y = 0;
    }
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Subtracting 90 turns the angle from straight down into the usual one from the x axis: -45
    // becomes -135, which points down and to the left.
    const float a = (theta - 90) * 0.017453292f;
    Vector2 o{length * std::cos(a), length * std::sin(a)};
    const float olength = std::sqrt(o.x * o.x + o.y * o.y);
    // The box allows a corner of (-150, -150), about 212 long, so the offset is scaled back to 150
    // and the hero stays within a circle.
    if (olength > kPullRadius) o = o * (kPullRadius / olength);
    transform().SetPosition({startPos.x + o.x, startPos.y + o.y, startPos.z});
    // Points from the hero back to startPos. The hero's position plus this vector gives startPos
    // in x and y, a rule that returnToOrigin depends on.
    diffPosLaunch = {-o.x, -o.y, 0};
}

// Covers half of the remaining way per update: 80 left becomes 40, then 20. Position and remainder
// change together, so their sum stays at the start point. It goes on running with ever smaller
// steps until another update takes its name.
void MainChar::returnToOrigin() {
    const Vector3 p = transform().position();
    const Vector3 half = diffPosLaunch * 0.5f;
    transform().SetPosition(p + half);
    diffPosLaunch = half;
}

// A short pull rearms the press handler and lets the hero slide back, so the player can try again.
// A full one drops the drag update and the fling controls, so later presses cannot start a second
// pull.
void MainChar::OnMouseReleaseFling() {
    Puppet* puppet = pup();
    if (Length(diffPosLaunch) < kReleaseThreshold) {
        if (puppet != nullptr) {
            puppet->SetUpdate([this] { returnToOrigin(); }, "mouseDownFlingUpdate", UpdatePhase::Update, 0);
            puppet->RegisterControl(
                InputPhase::ButtonDown, kPointerKey, [this] { OnMouseDownFling(); }, "fling", 30, 15);
        }
        playAnim("prepareToLaunch", false);
        return;
    }
    Audio::Play("QM3_SFX_Cable_Boing_ALT");
    Audio::StopMusic(0);
    if (puppet != nullptr) puppet->SetUpdate(nullptr, "mouseDownFlingUpdate");
    // Without the ring's rope the fling follows the pull back to the rest position.
    Vector3 fling = diffPosLaunch;
    const SlicedSprite* sprite = rope.Get();
    const GameObject* hook = ropeHook.Get();
    if (sprite != nullptr && hook != nullptr)
        fling = sprite->transform().position() - hook->transform().position();
    OnLaunch0(fling);
    HidePage("pop_youCanClickTA");
    if (puppet != nullptr) puppet->UnRegisterControl("fling");
    GameMaster::caller().Call("LaunchBegin");
}

// Only the direction of d counts; the speed comes from launchPower, so pulling further than the
// threshold gives no extra speed. From here AgainstOpponentUpdate and updateGravity carry the
// flight until the opponent is touched or missed.
void MainChar::OnLaunch0(Vector3 d) {
    // The run's missions banner goes with the launch, and the HUD's missions tuck up out of the
    // flight's way.
    HidePage("missionBeginning");
    if (UIButton* banner = UI::GetButton("missionBeginning", false)) banner->available(false);
    if (FPI* fpi = FPI::inst.Get()) fpi->HideMissionsInHud();
    PuppetMaster::CancelTween("tweenMissionPage", GameState::Play);
    if (UIItem* strip = UI::Get("missionInHudPage", false))
        if (Transform* missions = strip->transform().Find("hud_missions"))
            TransformTweens::LocalMove(*missions, {-367.4663f, 381, -10}, 0.25f);
    // Set at launch and put back to 1 by BeginBeginBeginGame when the time attack is open.
    GameMaster::multiplier = 4;
    // A vector of almost no length has no usable direction and would divide by nearly zero below,
    // so the hero goes straight right.
    if (Length(d) < 1) d = {1, 0, 0};
    const float p = std::min(launchPower, kLaunchSpeedCap);
    const float length = Length(d);
    vX = p * d.x / length;
    // The extra 10 comes on top of the capped speed. With d = (30, 40, 0) and a launchPower of
    // 150, p is 120, vX is 72 and vY is 96 + 10 = 106.
    vY = p * d.y / length + 10;
    playAnim("launch", false);
    if (GameObject* hook = ropeHook.Get()) hook->SetActive(false);
    if (Puppet* puppet = pup()) {
        puppet->SetUpdate([this] { AgainstOpponentUpdate(); }, "baseUpdate", UpdatePhase::Update, 0);
        puppet->SetUpdate([this] { updateGravity(); }, "gravityUpdate", UpdatePhase::Update, 0);
    }
    const Progress* progress = Prog();
    if (progress != nullptr && progress->portalOpen) gameObject()->layer = 4;
}

void MainChar::AgainstOpponentUpdate() {
    if (FakeCollider* c = myColl.Get()) c->CheckCollisions();
    // Past this x the hero has missed the opponent. OnLaunch is skipped, so the run takes its
    // speed from the vX of the flight.
    if (x() > kRingLimitX) {
        MissionMaster2::Call("missLaunch");
        BeginBeginBeginGame();
        return;
    }
    const SlicedSprite* sprite = rope.Get();
    if (ropePhase1 && sprite != nullptr && x() > sprite->transform().position().x + 200) FinishRopePhase1();
}

void MainChar::FinishRopePhase1() {
    // Cleared before the checks, so this phase ends once even if a rope part is missing. Both the
    // flight and TouchOpponent can get here.
    ropePhase1 = false;
    SlicedSprite* sprite = rope.Get();
    GameObject* hook = ropeHook.Get();
    GameObject* comeback = GameObject::Find("ropeComeback");
    if (sprite == nullptr || hook == nullptr || comeback == nullptr) return;
    const Vector3 ropeAt = sprite->transform().position();
    const Vector3 hookAt = hook->transform().position();
    // The loose end starts at the hook but at most 200 to the right of the rope and 80 above it:
    // with the rope at x = 100 and the hook at 350, it starts at 300.
    comeback->transform().SetPosition(
        {std::min(hookAt.x, ropeAt.x + 200), std::min(hookAt.y, ropeAt.y + 80), hookAt.z});
    // UpdateRope now stretches the rope to this object instead of the hook on the hero, so the
    // rope springs back while he flies on.
    ropeHook = comeback;
    // The rope's end springs back to where the rope is fastened.
    Transform* grand =
        sprite->transform().parent() != nullptr ? sprite->transform().parent()->parent() : nullptr;
    // LocalMove works in the space of a parent, so the world point is converted first; with no
    // grandparent it is used unchanged.
    const Vector3 target = grand != nullptr ? grand->InverseTransformPoint(ropeAt) : ropeAt;
    if (Puppet* puppet = pup())
        puppet->Tween(
            "ropeComeback",
            {TransformTweens::LocalMove(comeback->transform(), target, 0.5f).SetEase(Ease::OutElastic)});
}

// ---- the opponent's stance ---------------------------------------------------------------

void MainChar::TouchOpponent(BasicRingOpponent* opponent, const std::string& /*identity*/) {
    if (opponent == nullptr) return;
    Audio::PlayMusic("gameplay1");
    playAnim("launchHit", false);
    if (ropePhase1) FinishRopePhase1();

    // A copy, so the damage, the sound and the launch below all follow the stance at contact, even
    // if one of the calls changes curStance.
    const std::string stance = opponent->curStance;
    // The base damage. An open stance takes 2.5 times as much, a defending one takes none, and any
    // other takes it once: with a base of 10 that is 25, 0 and 10.
    float a = bodybuilding;
    if (isPaparazzi) a *= CharacterStats::pepperHurtMult();
    if (GameHelper* run = GameHelper::instance.Get()) {
        if (stance == "open") {
            run->hurtOpponent(2.5f * a);
        } else if (stance != "defend") {
            run->hurtOpponent(a);
        }
    }
    if (ClipPlayer* clip = opponent->clip.Get()) {
        clip->muted = stance != "open";
        if (clip->muted) Audio::Play("PinataHit");
    }

    // Looks up the current opponent when called, which is after hurtOpponent, so a knock-out set
    // by this hit is seen and the slow motion is left out.
    const auto knockedOut = [] {
        const BasicRingOpponent* current = BasicRingOpponent::inst.Get();
        return current != nullptr && current->isKO;
    };
    if (stance == "open") {
        MissionMaster2::Call("touchOpponent");
        if (!knockedOut()) SlowMoInstant(0.05f, 4, 0.05f);
        if (PlanarCamera* camera = LevelCamera()) {
            if (Puppet* puppet = pup()) {
                const Vector3 at = transform().position();
                puppet->Tween("centerMe", {TransformTweens::MoveX(camera->transform(), at.x + 1000, 0.7f),
                                           TransformTweens::MoveY(camera->transform(), at.y + 600, 0.7f)});
            }
        }
        OnLaunch(CharacterStats::opponentPerfectLaunch(), "open");
        MissionMaster2::Call("perfectLaunch");
        // Read by BeginBeginBeginGame, which then skips its zoom. Setting it after OnLaunch is
        // early enough, since OnLaunch only schedules the run start.
        perfectLaunch = true;
        opponent->GetHit();
    } else if (stance == "defend") {
        MissionMaster2::Call("failLaunch");
        MissionMaster2::Call("failPerfectLaunch");
        OnLaunch(CharacterStats::opponentDefendLaunch(), "defend");
        if (ClipPlayer* clip = opponent->clip.Get()) clip->Stop();
    } else {
        MissionMaster2::Call("touchOpponent");
        MissionMaster2::Call("failPerfectLaunch");
        OnLaunch(CharacterStats::opponentNormalLaunch(), "normal");
        opponent->GetHit();
    }
}

void MainChar::OnLaunch(float launchPercent, const std::string& stance) {
    // A weak launch still gets 14: a power of 100 at 0.1 gives 10 and is raised. The paparazzi
    // factor comes after this floor, so it can take the speed below 14.
    float b = std::max(launchPower * launchPercent, 14.0f);
    if (isPaparazzi) {
        b *= CharacterStats::pepperSpeedMult();
        PuppetMaster::SetGameState(GameState::PlayAlternative);
        GameMaster::caller().Call("paparazziPlease");
    }
    if (Puppet* puppet = pup()) {
        // Takes the name used by AgainstOpponentUpdate, which ends the contact and miss checks.
        // Gravity stops as well, as the vertical speed is set anew below.
        puppet->SetUpdate([this] { BaseUpdate(); }, "baseUpdate", UpdatePhase::Update, 1000000);
        puppet->SetUpdate(nullptr, "gravityUpdate");
        puppet->WaitToDo([this] { BeginBeginBeginGame(); }, 10, "beginbeginbegin", UpdatePhase::Fixed);
    }
    if (SpriteAnimator* animator = anim()) animator->completed = [this] { ChangeNormalStance(); };

    // Speed adds little height; the stance decides most of it. With b = 100 this is 3.3, so vY
    // before the bounce bonus is 50.3 for open, 35.3 for normal and 43.3 for the first opponent
    // when not open.
    float c = 0.033f * b;
    const Progress* progress = Prog();
    const bool firstOpponent = progress == nullptr || progress->curOpponent == 0;
    if (firstOpponent && stance != "open") {
        c += 40;  // the first opponent never electrocutes
    } else if (stance == "open") {
        c += 47;
    } else if (stance == "defend") {
        // A defended hit ignores b and the bounce bonus: both speeds are fixed at 30, and the
        // return keeps the lines below from overwriting them.
        vY = 30;
        Electrocuted();
        generalSpeed(30);
        return;
    } else {
        c += 32;
    }
    vY = c + 10 * bounceLvlNorm;
    generalSpeed(b);
}

// Suspends the hero's updates while the animation plays. Electrocuted2 comes at 30 and the run
// start at 40, in that order, so the hurt state is already set when BeginBeginBeginGame asks
// hurted().
void MainChar::Electrocuted() {
    Puppet* puppet = pup();
    if (puppet != nullptr) {
        puppet->SetUpdate(nullptr, "mainUpdate");
        puppet->SetUpdate(nullptr, "baseUpdate");
    }
    playAnim("launchElectrocuted", true);
    if (puppet != nullptr) {
        puppet->WaitToDo([this] { Electrocuted2(); }, 30, std::nullopt, UpdatePhase::Fixed);
        puppet->WaitToDo([this] { BeginBeginBeginGame(); }, 40, "beginbeginbegin", UpdatePhase::Fixed);
    }
    // OnLaunch has just set this callback to ChangeNormalStance; left in place, the end of this
    // animation would switch him to an attack.
    if (SpriteAnimator* animator = anim()) animator->completed = nullptr;
}

void MainChar::Electrocuted2() {
    PuppetMaster::SetGameState(GameState::Play);
    OnHurt(false);
    if (Puppet* puppet = pup()) {
        puppet->SetUpdate(nullptr, "baseUpdate");
        puppet->SetUpdate([this] { update(); }, "mainUpdate", UpdatePhase::Update, 0);
    }
}

// ---- run start -----------------------------------------------------------------------------

void MainChar::BeginBeginBeginGame() {
    Puppet* puppet = pup();
    // The run can start by a miss or by a wait, so a wait still pending under this name is dropped
    // before it can start the run again.
    if (puppet != nullptr) puppet->CancelWaitToDo("beginbeginbegin");
    // How far the hero is from his running position. At x = 741.3498 it is 600: hero, level and
    // camera all move left by 600, so the picture does not jump, and 600 becomes the distance
    // already covered.
    const float s = x() - kRecentredX;
    x(kRecentredX);
    // After a hit the speed is in generalSpeed, after a miss in vX. vX holds it while generalSpeed
    // is zero during the shift; then it goes back to generalSpeed and vX is cleared.
    if (generalSpeed() != 0) vX = generalSpeed();
    generalSpeed(0);
    GameHelper* run = GameHelper::instance.Get();
    if (run != nullptr) {
        run->distance = s;
        if (Transform* container = run->levelContainer()) {
            const Vector3 p = container->position();
            container->SetPosition({p.x - s, p.y, p.z});
        }
        if (PlanarCamera* camera = LevelCamera()) {
            const Vector3 p = camera->transform().position();
            camera->transform().SetPosition({p.x - s, p.y, p.z});
        }
        run->UpdateDistance();
    }
    generalSpeed(vX);
    GameMaster::caller().Call("translateThem", -s);
    vX = 0;

    // Has to follow the shift, because it records the hero's x in initx as his resting place for
    // the run.
    BeginBeginGame();
    // The first run's tutorial gummies and the start of spawning.
    if (GameHelper* tutorial = GameHelper::instance.Get()) tutorial->TutoSetup();
    GameMaster::caller().Call("launch", 1.0f);
    // The camera tween from an open hit aims at coordinates from before the shift and would drag
    // the camera away from the hero.
    if (puppet != nullptr) puppet->CancelTween("centerMe");

    const Progress* progress = Prog();
    const bool timeAttack = progress != nullptr && progress->timeAttackOpen;
    if (timeAttack) {
        skyPosY = 4312;
        // The clouds and the camera's ceiling rise with the sky.
        if (run != nullptr && run->monitor) {
            if (BGPane* clouds = run->monitor->CloudSkyPosition.Get()) clouds->initialY = skyPosY - 200;
        }
        if (Cameraman* camera = Cameraman::inst.Get()) camera->maxY = skyPosY - 1200;
        if (UIItem* hud = UI::Get("timeAttackHud", false)) hud->gameObject()->SetActive(true);
        timeAttackTime = 30;
        // Negative means no mark yet, so the first UpdateTime takes no time off the 30 seconds.
        lastTime = -1;
        if (Puppet* plays = GameMaster::allPlaysPuppet.Get())
            plays->SetUpdate([this] { UpdateTime(); }, "updateTime", UpdatePhase::Update, 0);
    }
    if (run == nullptr || !run->isEnding) {
        if (DistanceLine* line = UI::Get<DistanceLine>("hud_lengthThisRun", false)) {
            line->InitializeSession();
            const Vector3 scale = line->transform().localScale();
            line->transform().SetLocalScale(
                {run != nullptr && run->reverseScreen ? -1.0f : 1.0f, scale.y, scale.z});
        }
    }
    // From here the camera keeps the hero in view.
    if (Cameraman* cam = RunCameraman()) cam->toFollow(&transform());
    // A hero hurt by a defended hit keeps his animation instead of going straight to an attack.
    if (!hurted()) ChangeNormalStance();
    if (!perfectLaunch) {
        PlanarCamera* camera = LevelCamera();
        Puppet* plays = GameMaster::allPlaysPuppet.Get();
        if (camera != nullptr && plays != nullptr) {
            // The tween can outlive the camera, so its callbacks go through a handle and fall back
            // to a zoom of 1.
            Handle<PlanarCamera> held(camera);
            plays->Tween("ZoomCam", {::Tween::To([held] { return held ? held->zoomFactor : 1.0f; },
                                                 [held](float v) {
                                                     if (PlanarCamera* c = held.Get()) c->ZoomFactor(v);
                                                 },
                                                 regularZoom, 1.21f)
                                         .SetEase(Ease::InQuart)
                                         .SetDelay(0.4f)});
        }
    }
    perfectLaunch = false;
    initZ = z();
    if (timeAttack && GameMaster::multiplier > 1) {
        // A time-attack run earns no multiplied money; the advertised launch is kept.
        if (PlexStats* plex = SaveObject::instance() != nullptr ? SaveObject::Get<PlexStats>() : nullptr)
            plex->NL += 1;
        GameMaster::multiplier = 1;
    }
}

void MainChar::BeginBeginGame() {
    // UpdateRope finds the empty handle on its next pass and removes itself.
    rope.Reset();
    MainCharState::lastState.reset();
    currentState = MainCharState::Make<MainCharStateNormal>();
    // The flight holds the hero at this point of the screen; without it the camera would keep
    // the hero at the screen's corner, half out of view.
    if (Cameraman* cam = RunCameraman()) cam->wantedPosition(defaultCamPos);
    if (PlanarCamera* camera = LevelCamera()) camZoom = camera;
    Puppet* puppet = pup();
    if (!called) {
        if (puppet != nullptr) {
            puppet->WaitToDo([this] { BeginStompControl(); }, 12, std::nullopt, UpdatePhase::Fixed);
            puppet->WaitToDo([] { GameMaster::caller().Call("callFuel"); }, 30, std::nullopt,
                             UpdatePhase::Fixed);
        }
        Progress* progress = Prog();
        if (isReviz && progress != nullptr && !progress->revizPlayed) {
            // Set when the popup is scheduled, not when it is shown, so a second start in between
            // does not schedule it again.
            progress->revizPlayed = true;
            if (puppet != nullptr)
                puppet->WaitToDo(
                    [] {
                        if (UIPage* page = UI::GetPage("pop_tutoReviz")) page->Show();
                    },
                    30, std::nullopt, UpdatePhase::Fixed);
        }
        GameMaster::caller().Call("BeginBeginGame");
    }
    if (ShadowCaster* s = shadow.Get()) s->enable();
    if (puppet != nullptr) {
        puppet->SetUpdate([this] { speedUpdate(); }, "SpeedUpdate", UpdatePhase::Late, 0);
        puppet->SetUpdate([this] { BaseUpdate(); }, "baseUpdate", UpdatePhase::Late, 0);
        // After a miss gravityUpdate is still running from the flight and has to end here; after a
        // hit OnLaunch has already removed it.
        puppet->SetUpdate(nullptr, "gravityUpdate");
    }
    // Kickback places the hero relative to this value, so it must be taken at his final x.
    initx = x();
    Audio::PlayMusic("gameplay1");
    Handle<MainChar> me(this);
    PuppetMaster::SetUpdate(
        [me] {
            if (MainChar* hero = me.Get()) hero->BeSureLa();
        },
        "BeSure", GameState::Play, 0, UpdatePhase::Update);
    // The launch missions count once per launch, as the flag is cleared below.
    if (isLaunching) {
        MissionMaster2::Call("launch");
        const Progress* progress = Prog();
        MissionMaster2::Call(progress != nullptr && progress->portalOpen ? "InRift" : "notInRift");
    }
    isLaunching = false;
}

void MainChar::ChangeNormalStance() {
    // Cleared first, so the end of the attack animation does not call this again. A stomping hero
    // outside door mode gets a new attack number but keeps his current animation.
    if (SpriteAnimator* animator = anim()) animator->completed = nullptr;
    switchedAttack = true;
    currentAttack = GetNewAtt();
    if (inDoorMode) {
        playAnim("attackDoor", false);
    } else if (!stomping) {
        playAnim("att" + std::to_string(currentAttack), false);
    }
}

// A safeguard against a run that has stalled: both the scroll speed and the vertical speed are
// below 5. Without a run the scroll counts as 0. isDeadToMe is set at once, so this check, which
// runs on each update, schedules the ending a single time.
void MainChar::BeSureLa() {
    const GameHelper* run = GameHelper::instance.Get();
    const float scroll = run != nullptr ? run->generalSpeed() : 0.0f;
    if (scroll >= 5 || std::fabs(vY) >= 5 || isDeadToMe) return;
    isDeadToMe = true;
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        Handle<MainChar> me(this);
        plays->WaitToDo(
            [me] {
                if (MainChar* hero = me.Get()) {
                    hero->isDead = true;
                    // The round is over though no end of round came: the debrief's chain starts
                    // again from its popups, or the last run's finished chain would skip this one.
                    if (!hero->debriefing) Debrief::debriefStep = 0;
                    hero->CompileRunMaybe();
                }
            },
            300, "safeguard", UpdatePhase::Fixed);
    }
}

// ---- the time-attack clock ------------------------------------------------------------------

void MainChar::UpdateTime() {
    // The unmovable clock: moving the device clock neither adds nor takes time.
    const double now = WallClock::Now();
    const bool first = lastTime < 0;
    double step = now - lastTime;
    // Moved forward before the early returns, so a dropped step is gone for good: after a pause of
    // 5 seconds the next step counts from the end of the pause.
    lastTime = now;
    if (first || step < 0) return;  // the first tick only sets the mark
    // A wall-clock step already holds the frame's length; only slow motion stretches it.
    if (GameMaster::ingame) step *= timeScale();
    if (step > kLongestClockStep) return;  // a gap, such as a pause
    timeAttackTime -= static_cast<float>(step);
    if (timeAttackTime <= 0) FinishTimeAttack();
    // Rounds to the nearest second: 12.6 left shows as 13 and 12.4 as 12.
    if (TextMesh* text = UI::Get<TextMesh>("timeAttackHud", false))
        text->SetText(UI::Timify(static_cast<int>(timeAttackTime + 0.5f)));
}

// Removing the update first keeps the next tick, with the time still at or below zero, from
// spawning a second stopwatch.
void MainChar::FinishTimeAttack() {
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) plays->SetUpdate(nullptr, "updateTime");
    // The clock is out: the stopwatch flies in from the HUD and stops the hero where it lands.
    GameHelper::SpawnStopwatch();
}

void MainChar::ReceiveTimeAttack(Vector3 pos) {
    // An all-zero position stands for none given, and the hero's own is used.
    if (pos.x == 0 && pos.y == 0 && pos.z == 0) pos = transform().position();
    // One second counts now and nine on arrival, ten in all.
    timeAttackTime += 1;
    Audio::Play("QM3_SFX_Wizard_Activate");
    // The token's flight to the clock is its own show; its nine seconds count on arrival, and
    // at once when there is no token to fly.
    GameObject* token = Puppet::instantiate("timeAdd", pos);
    Puppet* tokenPuppet = token != nullptr ? token->GetComponent<Puppet>() : nullptr;
    if (tokenPuppet == nullptr) {
        timeAttackTime += 9;
        return;
    }
    // Hero and token can disappear independently during the flight, so each has its own handle and
    // check.
    Handle<MainChar> me(this);
    Handle<Puppet> held(tokenPuppet);
    tokenPuppet->WaitToDo(
        [me, held] {
            if (MainChar* hero = me.Get()) hero->timeAttackTime += 9;
            Audio::Play("QM3_SFX_Cash_Bag");
            if (Puppet* p = held.Get()) p->Pool();
        },
        48, std::nullopt, UpdatePhase::Fixed);
}
