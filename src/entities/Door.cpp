/*
 * Takes a door through its whole trip past the hero. OnInstantiate resets the flags and readies
 * the cake, and LateFrame then compares the door's x with the hero's, firing each stage once:
 * announcing the next door, impact, cover, middle, exit and pooling. At both faces the hero either
 * breaks through or is slammed, and onRevive reopens the stage that failed so that it is tried
 * again. The cameras are moved along the way, and PoolMe puts them, the holes and the time scale
 * back for the next trip.
 */
#include "entities/Door.h"

#include <algorithm>
#include <cmath>

#include "data/FieldStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/PlanarCamera.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "entities/BasicEnemy.h"
#include "entities/CakePartManager.h"
#include "entities/DoorGraphics.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/MainChar.h"
#include "hud/DistanceLine.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"
#include "specials/MainCharState.h"
#include "ui/UI.h"

namespace {
// Below this height the hero passes under the door, so no hole is made.
constexpr float kUnderground = -600;

Cameraman* GameCam() {
    GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->camera.Get() : nullptr;
}

float Speed() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}

// The hero can break the door's face now.
bool HeroBreaksIn(float force) {
    MainChar* hero = MainChar::instance.Get();
    return hero != nullptr && hero->CanBreakDoor(force, false);
}

// Changes x in world space and keeps y and z, whatever the parent.
void SetX(GameObject& go, float x) {
    Vector3 p = go.transform().position();
    p.x = x;
    go.transform().SetPosition(p);
}
}  // namespace

CakePartManager* Door::cake() const {
    return gameObject()->GetComponentInChildren<CakePartManager>(true);
}

// Builds what outlives a single trip: two holes parked far outside the field, the camera handles
// and the collider's home position. The holes are made once and moved into place by MakeHole.
void Door::Awake() {
    // The holes join the door when the hero goes through it, in the middle of a flight.
    transform().ReserveChildren(2);
    for (Handle<GameObject>* hole : {&hole1, &hole2}) {
        if (GameObject* go = Puppet::instantiate("Doors/normal_hole")) {
            *hole = go;
            go->transform().SetPosition({-10000, -10000, -10000});
        }
    }
    cakeCam = GameObject::Find("cakeCam");
    if (GameObject* cam = cakeCam.Get()) {
        cakeCamCam = cam->GetComponent<PlanarCamera>();
        if (PlanarCamera* c = cakeCamCam.Get()) c->SetEnabled(false);
    }
    if (Transform* pc = FindPiece(*this, "particleCollider")) {
        particleCollider = pc->gameObject();
        particleColliderPos = pc->localPosition();
        // Kept far off until OnInstantiate brings it back to the position remembered here.
        pc->SetLocalPosition({500000, 0, 0});
    }
}

// Parked holes have no parent, so destroying the door wouldn't take them along.
void Door::OnDestroy() {
    for (Handle<GameObject>* hole : {&hole1, &hole2}) {
        if (GameObject* go = hole->Get()) Object::Destroy(go);
    }
    // A door destroyed during the impact freeze would otherwise leave the game standing still.
    if (frozeTime_) Time::timeScale = 1;
    if (inst == this) inst = nullptr;
}

void Door::Start() {
    FirstFrame();
}

// Reached from Start or OnInstantiate, whichever comes first, and guarded to run once. The camera
// positions read here are the ones later restored; reading them again mid-trip would record places
// the door itself had moved them to.
void Door::FirstFrame() {
    if (started_) return;
    started_ = true;
    if (Transform* coll = FindPiece(*this, "collider"))
        myColl = coll->gameObject()->GetComponent<FakeCollider>();
    // The exit face lies 198 before the back piece, measured from the door: a back piece at 3198
    // gives 3000. The exit, middle and finish stages in LateFrame are all counted from this.
    if (Transform* back = FindPiece(*this, "back")) exitPos = back->localPosition().x - 198;
    colIdentity = "door";
    bothCams = GameObject::Find("bothCameras");
    blobCam = GameObject::Find("blobCam");
    if (GameObject* go = bothCams.Get()) initBothPos = go->transform().localPosition();
    if (GameObject* go = blobCam.Get()) initBlobPos = go->transform().localPosition();
    if (GameObject* go = cakeCam.Get()) initCakePos = go->transform().localPosition();
    WatchFrames();
}

void Door::WatchFrames() {
    if (Puppet* puppet = pup()) puppet->SetUpdate([this] { LateFrame(); }, "doorUpdate", UpdatePhase::Late);
}

// Starts a trip, for a new door and a pooled one alike. The stage flags have to be cleared
// together, because LateFrame skips a stage whose flag is still set.
void Door::OnInstantiate() {
    FirstFrame();
    // Its pool cancelled everything on its puppet, the frame watch too: a door taken again (the
    // next session's door of the same step) must look for the hero again, or the hero flies
    // through it and no door ever comes after it.
    WatchFrames();
    GameMaster::caller().Call("nextDoor0");
    hasSpawned2 = entered = enteredReally = exitedReally = entered2 = exited = atMid = finished = false;
    doNotBlock = alreadyTween = lastFrameBlocked = false;
    toClamp = 200;
    if (GameObject* pc = particleCollider.Get()) {
        pc->SetActive(true);
        pc->transform().SetLocalPosition(particleColliderPos);
    }
    if (Puppet* puppet = pup()) {
        // A door back from its pool listens once, not once per trip.
        puppet->CancelListen("revive", Bind<&Door::onRevive>(this));
        puppet->CancelListen("ClearEverything", Bind<&Door::PoolMe>(this));
        puppet->Listen("revive", Bind<&Door::onRevive>(this));
        puppet->Listen("ClearEverything", Bind<&Door::PoolMe>(this));
    }
    if (CakePartManager* c = cake()) {
        const GameHelper* run = GameHelper::instance.Get();
        const float s = FieldStats::speedRemovedPerBlock();
        // Rifts use step 10 whatever the run's own step is, which keeps their saved cake in one
        // fixed place.
        const int step = CakePartManager::InRift() ? 10 : (run != nullptr ? run->currentStep : 0);
        c->beginInstantiate(s, s, step, run != nullptr ? run->currentCakePercentSlow : 1.0f);
    }
}

// Runs in the late phase. The stages below aren't written in the order they happen: with exitPos
// at 3000, the gap passes 0 (impact), -500 (cover), -2000 (middle), -3000 (exit) and -4200
// (finish).
void Door::LateFrame() {
    GameHelper* run = GameHelper::instance.Get();
    MainChar* hero = MainChar::instance.Get();
    if (run == nullptr || hero == nullptr) return;
    const float speed = run->generalSpeed();
    const float scaled = speed * GameHelper::timeTimeScale;
    // Moves the door left by the speed above maxNormalSpeed: a scaled speed of 42 against a limit
    // of 30 moves it 12 this frame.
    if (GameHelper::maxNormalSpeed < scaled && !run->scrollSlow)
        transform().Translate({GameHelper::maxNormalSpeed - scaled, 0, 0}, Transform::Space::World);

    // Looks 20 frames of travel ahead, so a faster run announces the door earlier: at speed 30
    // this fires once x drops below 1800.
    if (!hasSpawned2 && x() - 20 * speed < 1200) {
        inst = this;
        hasSpawned2 = true;
        if (GameObject* cam = cakeCam.Get()) {
            cam->transform().SetLocalPosition(initCakePos);
            GameMaster::caller().Call("nextDoor");
            cam->SetActive(true);
        } else {
            GameMaster::caller().Call("nextDoor");
        }
        if (CakePartManager* c = cake()) c->beginInstantiate2();
    }
    // Latched: a hero fast enough at this point no longer has the camera held back, even if it
    // slows down before the impact.
    if (!doNotBlock && x() < 750 && HeroBreaksIn(forceToHave)) {
        doNotBlock = true;
        hero->stomping = false;
    }
    // Distance still to go to the front face; it turns negative once the hero is past it.
    const float gap = x() - hero->x();
    if (gap <= 0 && !entered) {
        // Set before the call, since a failed impact leaves it set and stops further slams until
        // onRevive clears it.
        entered = true;
        collideWithChar();
    }
    if (gap <= -500 && !entered2) {
        entered2 = true;
        OnDoorCoversEverything();
    }
    if (gap <= -exitPos && !exited) {
        // Must be set before a slam, which reads it to tell the exit face from the front.
        exited = true;
        MissionMaster2::Call("doorOver");
        if (hero->CanBreakDoor(forceToHave, true)) {
            hero->SlowDueToBreakDoor(forceToHave, true);
            exitDoor();
            MissionMaster2::Call("doorExit");
            exitedReally = true;
        } else {
            slamIntoDoorAndItsFunny();
        }
    }
    if (gap <= -1200 - exitPos && !finished) {
        finished = true;
        blockDoors = false;
        if (Puppet* puppet = pup())
            puppet->WaitToDo([this] { PoolMe(); }, 2, std::nullopt, UpdatePhase::Fixed);
    }
    if (gap <= 1000 - exitPos && !atMid) {
        atMid = true;
        GameMaster::caller().Call("midDoor");
    }
    // Lifts last frame's limit first, so the camera is free again as soon as ClampCamera is no
    // longer called.
    if (Cameraman* cam = GameCam()) cam->maxX = 100000;
    // After the impact the camera is held just while the run stands still, as after a slam.
    if ((!entered || Speed() == 0) && !HeroBreaksIn(forceToHave) && !doNotBlock) ClampCamera();
    if (!atMid)
        if (FakeCollider* c = myColl.Get()) c->checkIfAtMyRight();
    PositionCakeCam();
    if (GameObject* cam = cakeCam.Get())
        if (cam->activeInHierarchy()) ++cakeRenders;
}

// A hero too weak for the door is slammed and nothing else happens. Otherwise the impact is
// staged: the hero is set on the face, the frame freezes, and goThroughDoor follows from a wait.
void Door::collideWithChar() {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    MissionMaster2::Call("doorReached");
    if (!hero->CanBreakDoor(forceToHave, false)) {
        slamIntoDoorAndItsFunny();
        return;
    }
    GameMaster::caller().Call("DoorBusted");
    MissionMaster2::Call("doorBusted");
    if (hero->currentState) hero->currentState->OnDoor();
    hero->SlowDueToBreakDoor(forceToHave, false);
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (hero->y() > kUnderground && plays != nullptr) {
        const float heroX = hero->x();
        // For the impact the hero stands exactly on the door's face; the wait then gives back its
        // own x. The camera is updated after this move, so the frozen frame shows it.
        hero->x(x());
        Handle<MainChar> h(hero);
        plays->WaitToDo(
            [h, heroX] {
                if (MainChar* c = h.Get()) c->x(heroX);
            },
            1, std::nullopt, UpdatePhase::Fixed);
    }
    if (Cameraman* cam = GameCam()) cam->update();
    // The frame freezes on the impact. The wait that thaws it lives on the session's puppet;
    // should the session end in that frame, the door and the scheduler's own wait thaw it.
    Time::timeScale = 0;
    frozeTime_ = true;
    PuppetMaster::WaitToDo([] { Time::timeScale = 1; }, 1, "doorImpactThaw", GameState::Generic, 0,
                           UpdatePhase::Update);
    // Without the session's puppet there is nothing to wait on, so the passage happens at once and
    // time runs on.
    if (plays == nullptr) {
        goThroughDoor();
        Time::timeScale = 1;
        frozeTime_ = false;
        return;
    }
    plays->WaitToDo(
        [] {
            if (GameHelper* run = GameHelper::instance.Get()) run->ChangeEnvironment0();
        },
        0, "preventBugLIkes", UpdatePhase::Fixed);
    Handle<Door> self(this);
    // Time is restored before the door is looked up, so the thaw happens even if the door is gone
    // by then.
    plays->WaitToDo(
        [self] {
            Time::timeScale = 1;
            if (Door* door = self.Get()) {
                door->frozeTime_ = false;
                door->goThroughDoor();
            }
        },
        1, "preventBugLIkes2", UpdatePhase::Update);
}

// The vertical part of the hero's direction, from -1 to 1: speed 30 with vY 40 gives 40 / 50 =
// 0.8. The check on the length avoids dividing by zero for a hero at rest.
float Door::MotionY() {
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return 0;
    const Vector2 v{hero->generalSpeed(), hero->vY};
    const float m = v.Magnitude();
    return m < 0.00001f ? 0.0f : v.y / m;
}

// Places the prepared hole at the height where the hero meets the face. It is parented to the door
// so that it travels along, and PoolMe detaches it again.
void Door::MakeHole(bool exit) {
    const MainChar* hero = MainChar::instance.Get();
    GameObject* hole = (exit ? hole2 : hole1).Get();
    if (hero == nullptr || hole == nullptr) return;
    if (exit)
        if (GameHelper* run = GameHelper::instance.Get()) run->OnExitDoor();
    hole->transform().SetParent(&transform(), true);
    const float d = MotionY();
    const Vector3 heroAt = hero->transform().position();
    // The height leads the hero along its direction, more so at the exit. With MotionY at 0.8 and
    // vY at 40, the entry hole sits 32 + 5 + 40 = 77 above the hero and the exit hole 56 + 10 + 60
    // = 126. The next line stops it at -492 at the lowest.
    const float worldY = exit ? heroAt.y + 70 * d + 10 + 1.5f * hero->vY : heroAt.y + 40 * d + 5 + hero->vY;
    const float localY = transform().InverseTransformPoint({heroAt.x, std::max(worldY, -492.0f), 0}).y;
    hole->transform().SetLocalPosition({exit ? exitPos + 150 : 90, localY, 140});
    // The exit hole is mirrored, as it is seen from the other side.
    hole->transform().SetLocalScale({exit ? -1.0f : 1.0f, 1, 1});
    // The hero stuck in the exit goes back to its pool rather than away, so the next slam
    // takes it out again instead of building another. One that left this door meanwhile (parked
    // at the end of gameplay, taken out by another door) is no longer this door's to park.
    if (GameObject* stuck = MainCharStuckInDoorExit.Get();
        stuck != nullptr && stuck->transform().parent() == &transform())
        Puppet::PoolOrDestroy(*stuck);
    MainCharStuckInDoorExit = nullptr;
}

void Door::goThroughDoor() {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    // From here on onRevive no longer reopens the impact.
    enteredReally = true;
    if (Cameraman* cam = GameCam()) cam->followX(nullptr);
    if (hero->y() >= kUnderground) MakeHole(false);
    hero->beginThroughDoor(hero->y() < kUnderground);
}

// Settles a door that was broken through: hole, money, counters and records. LateFrame sets
// exitedReally right after it, so a later revive doesn't bring it back here.
void Door::exitDoor() {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    if (GameObject* go = blobCam.Get()) go->SetActive(true);
    if (hero->y() >= kUnderground) MakeHole(true);
    SceneManager::UnloadUnusedAssets();
    // The door's money is paid here, once; the hero's own exit pays nothing more.
    hero->receiveGolds(money, nullptr, false, true);
    // Counted before the record below, which compares against the new number.
    LevelEventMonitor::numDoors += 1;
    hero->exitDoor(0, 0);
    if (!CakePartManager::InRift()) hero->receiveStompBoost(1, nullptr);
    if (Progress* progress = GameHelper::prog())
        progress->numDoors = std::max(progress->numDoors, LevelEventMonitor::numDoors);
    // Read now, while the grid still belongs to this door's step.
    if (CakePartManager* c = cake()) MissionMaster2::Set("cakeEaten", c->percentEaten());
    if (DistanceLine* line = UI::Get<DistanceLine>("hud_lengthThisRun", false)) {
        const GameHelper* run = GameHelper::instance.Get();
        line->OnDoorSmashed(run != nullptr ? run->distance : 0.0f);
    }
}

void Door::slamIntoDoorAndItsFunny() {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    float at = x();
    if (exited) {
        const char* path = hero->isMoxen       ? "MainCharEffects/StuckInDoorExitQM"
                           : hero->isReviz     ? "MainCharEffects/StuckInDoorExitReviz"
                           : hero->isDovadivuv ? "MainCharEffects/StuckInDoorExitMangoA"
                                               : "MainCharEffects/StuckInDoorExitFauvo";
        GameObject* stuck = Puppet::instantiate(path);
        GameMaster::caller().Call("DoorSlammed");
        if (Renderer* r = hero->rend()) r->SetEnabled(false);
        if (stuck != nullptr) {
            MainCharStuckInDoorExit = stuck;
            stuck->transform().SetParent(&transform(), false);
            const float localY =
                transform().InverseTransformPoint({0, std::max(hero->y() + 70 * MotionY(), -500.0f), 0}).y;
            stuck->transform().SetLocalPosition({exitPos + 85, localY, 135});
        }
        // Shifts the stopping place to the exit face: with the door at -2600 and exitPos at 3000,
        // the hero is put at 400.
        at += exitPos;
    }
    hero->x(at);
    hero->QuitSpecial();
    hero->SlamIntoDoor(exited);
    // A speed of zero also keeps the camera clamp in LateFrame active while the hero is stuck.
    if (GameHelper* run = GameHelper::instance.Get()) run->generalSpeed(0);
    if (!exited) ClampCamera();
}

// Keeps the camera from looking past the door's face. Call it after maxX has been lifted for the
// frame, as LateFrame does.
void Door::ClampCamera() {
    Cameraman* cam = GameCam();
    if (cam == nullptr) return;
    cam->maxX = x() - toClamp;
    const MainChar* hero = MainChar::instance.Get();
    // Once the dead hero has fallen below -500, the limit eases past the door, one time per trip.
    if (hero == nullptr || !hero->isDead || hero->y() >= -500 || alreadyTween) return;
    alreadyTween = true;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<Door> self(this);
    // toClamp goes from its current value to -330 over 2 seconds. For a door at x 900 the limit
    // moves from 900 - 200 = 700 to 900 + 330 = 1230. The getters go through a handle, as the
    // tween may outlast the door.
    puppet->Tween("easeCamClamp", {Tween::To([self] { return self.Get() != nullptr ? self->toClamp : 0.0f; },
                                             [self](float v) {
                                                 if (Door* door = self.Get()) door->toClamp = v;
                                             },
                                             -330.0f, 2.0f)
                                       .SetEase(Ease::InOutSine)
                                       .OnUpdate([self] {
                                           if (Door* door = self.Get()) door->PositionCakeCam();
                                       })});
}

// Moves the cameras' shared parent before the door covers the view and again after the exit. In
// between it does nothing, which leaves the position set by OnDoorCoversEverything.
void Door::PositionCakeCam() {
    GameObject* both = bothCams.Get();
    if (both == nullptr) return;
    Transform& t = both->transform();
    const float parentX = t.parent() != nullptr ? t.parent()->position().x : 0.0f;
    if (!entered2 && hasSpawned2) {
        // The parent follows the door from 970 behind but stays at least 200 left of its own
        // parent. With that parent at 0, a door at 1500 gives min(530, -200) = -200 and a door at
        // 600 gives -370.
        SetX(*both, std::min(x() - 970, parentX - 200));
        Vector3 local = t.localPosition();
        local.x = std::max(local.x, -initCakePos.x);
        // Speed is added once on the first blocked frame, twice on those after it, and once more
        // on the first frame after the block ends.
        if (lastFrameBlocked) local.x += Speed();
        if (!HeroBreaksIn(forceToHave) && !doNotBlock) {
            local.x += Speed();
            lastFrameBlocked = true;
        } else {
            lastFrameBlocked = false;
        }
        t.SetLocalPosition(local);
    } else if (exited) {
        SetX(*both, std::max(parentX, x() + 0.5f * initCakePos.x));
    }
}

// With the door filling the view, the two cameras trade places and one is switched off. exitDoor
// switches it on again, and PoolMe gives both their own positions back.
void Door::OnDoorCoversEverything() {
    if (GameObject* go = blobCam.Get()) go->transform().SetLocalPosition(initCakePos);
    if (GameObject* go = cakeCam.Get()) go->transform().SetLocalPosition(initBlobPos);
    if (GameObject* go = bothCams.Get()) go->transform().SetLocalPosition(initBothPos);
    if (GameObject* go = blobCam.Get()) go->SetActive(false);
    GameMaster::caller().Call("doorCovered");
}

// Reopens the face that stopped the hero by clearing its flag; the next LateFrame finds the gap
// still past the threshold and tries again. A face already broken through stays closed.
void Door::onRevive() {
    if (entered && !enteredReally) {
        entered = false;
        if (MainChar* hero = MainChar::instance.Get()) hero->inDoorMode = true;
    } else if (exited && !exitedReally) {
        exited = false;
    }
}

// Ends the trip, whether the hero got through or not, and undoes what the door did to shared
// things: time scale, cameras and the current cake.
void Door::PoolMe() {
    if (inst == this) inst = nullptr;
    // Pooled before the hero was through ("ClearEverything" at a rift's start): the door no
    // longer stands, so the next one may come.
    if (!finished) blockDoors = false;
    if (frozeTime_) {
        Time::timeScale = 1;
        frozeTime_ = false;
    }
    if (GameObject* go = blobCam.Get()) go->transform().SetLocalPosition(initBlobPos);
    if (GameObject* go = cakeCam.Get()) {
        go->transform().SetLocalPosition(initCakePos);
        go->SetActive(false);
    }
    if (GameObject* go = bothCams.Get()) go->transform().SetLocalPosition(initBothPos);
    for (Handle<GameObject>* hole : {&hole1, &hole2}) {
        if (GameObject* go = hole->Get()) {
            // The holes leave the door before it is pooled and go back to the parking place Awake
            // gave them.
            go->transform().SetParent(nullptr, true);
            go->transform().SetPosition({-10000, -10000, -10000});
        }
    }
    CakePartManager* c = cake();
    // Comes before Pool, as the unload waits still sit on a puppet here and are cancelled one by
    // one.
    if (c != nullptr) c->UnloadAll();
    if (Puppet* puppet = pup()) puppet->Pool();
    if (c != nullptr) {
        if (DoorGraphics* g = c->graphics.Get()) g->RemoveAllSections();
    }
    if (CakePartManager::currentManager == c) CakePartManager::currentManager = nullptr;
    if (GameObject* pc = particleCollider.Get()) {
        Vector3 p = pc->transform().localPosition();
        // Pushed far away instead of back to its place; OnInstantiate restores the remembered
        // position.
        p.x += 5000000;
        pc->transform().SetLocalPosition(p);
    }
    if (CakePartManager::InRift())
        if (GameObject* sky = GameObject::Find("SkyCloudsCottonCandy")) Object::Destroy(sky);
}

// Things hit by the door die without a fight. The body behind the collider is preferred, since the
// collider may be a child of the enemy. Enemies below -700 are spared, and an enemy is never also
// treated as a victim.
void Door::OnFakeTriggerEnter2D(FakeCollider* other) {
    if (other == nullptr) return;
    GameObject* target = other->attachedRigidbody.Get();
    if (target == nullptr) target = other->gameObject();
    if (BasicEnemy* enemy = target->GetComponent<BasicEnemy>()) {
        if (enemy->y() >= -700) enemy->dieForNothing();
        return;
    }
    if (EnemyVictim* victim = target->GetComponent<EnemyVictim>()) victim->die(true, false, false);
}

bool Door::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        OnInstantiate();
        return true;
    }
    if (name == "OnFakeTriggerEnter2D") {
        // The argument may hold another type or none. The handler then gets null and ignores it,
        // yet the message still counts as handled.
        Object* const* object = std::get_if<Object*>(&arg);
        OnFakeTriggerEnter2D(object != nullptr ? dynamic_cast<FakeCollider*>(*object) : nullptr);
        return true;
    }
    return Base::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const Door*) {
    // These are the values a door template can set; built at the first call and kept for the rest
    // of the program.
    static const std::vector<FieldInfo> rows = {
        Field<Door, float>("offset", &Door::offset),
        Field<Door, float>("slowing", &Door::slowing),
        Field<Door, float>("forceToHave", &Door::forceToHave),
        Field<Door, float>("money", &Door::money),
    };
    static const StructFields fields = StructFields::Of<Door>("Door", rows);
    return fields;
}
