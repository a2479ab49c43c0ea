/*
 * Sets the hero up, guards its state and places what accompanies it in a run. Awake claims the
 * static instance and resolves child objects and stats; Start then either prepares a fling or,
 * when `called` is set, joins a run already under way. The property setters do more than store:
 * they also drive the effects, HUD, camera and mission events, so writing the underscored fields
 * directly would leave those behind. Waits that touch the hero capture a Handle and turn into
 * nothing if it has been destroyed by then.
 */
#include "hero/MainChar.h"

#include <algorithm>
#include <cmath>

#include "data/CharacterStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/Settings.h"
#include "effects/Cameraman.h"
#include "effects/ShadowCaster.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Pieces.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/BasicEnemy.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "entities/SpriteAnimator.h"
#include "framework/ParticlePuppet.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "hud/PucksCollection.h"
#include "hud/Speedometer.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/MainCharState.h"
#include "specials/MainCharStateBarrel.h"
#include "ui/UI.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

const StructFields& FieldsOf(const MainChar*) {
    static const std::vector<FieldInfo> rows = {
        Field<MainChar, bool>("isDovadivuv", &MainChar::isDovadivuv),
        Field<MainChar, bool>("isReviz", &MainChar::isReviz),
        Field<MainChar, bool>("isMoxen", &MainChar::isMoxen),
        Field<MainChar, bool>("isFauvo", &MainChar::isFauvo),
        Field<MainChar, float>("gravity", &MainChar::gravity),
        Field<MainChar, Vector2>("defaultCamPos", &MainChar::defaultCamPos),
        Field<MainChar, float>("wantedSpeed", &MainChar::wantedSpeed),
        Field<MainChar, int>("fallStompingMaxSpeed", &MainChar::fallStompingMaxSpeed),
        Field<MainChar, float>("minGameSpd", &MainChar::minGameSpd),
    };
    static const StructFields fields = StructFields::Of<MainChar>("MainChar", rows);
    return fields;
}

namespace {
// The hero's waits and updates at once: each gummy it hits queues one more for a while.
constexpr size_t kHeroTasks = 32;
// Room for the effects hung on the hero or on one of its anchors at once, twice over.
constexpr size_t kHeroEffectChildren = 8;

// Looks one level down only and returns the first match, so a part nested deeper counts as absent.
// Callers treat null as a part this hero does not have.
GameObject* DirectChild(const GameObject* parent, std::string_view name) {
    for (Transform* child : parent->transform().children())
        if (child->gameObject()->name() == name) return child->gameObject();
    return nullptr;
}

// Null while there is no save object, so callers test the result before reading it.
Progress* Prog() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
}

bool ModActive(const Progress* progress, std::string_view mod) {
    return progress != nullptr && std::find(progress->activeMods.begin(), progress->activeMods.end(), mod) !=
                                      progress->activeMods.end();
}

void ShowPage(std::string_view name) {
    if (UIPage* page = UI::GetPage(name)) page->Show();
}

// An item that cannot be found is skipped silently, so this can be called whether or not the HUD
// holds it.
void SetItemActive(std::string_view name, bool active) {
    if (UIItem* item = UI::Get(name, false)) item->gameObject()->SetActive(active);
}
}  // namespace

// ---- creation, first frame, destruction -----------------------------------------------------

void MainChar::Awake() {
    // The newest hero takes the static at once, even if an older one still exists. OnDestroy
    // relies on this to tell whether the statics are still its own to clear.
    instance = this;
    // The hero keeps a dozen updates and waits at once (flight, display, taps, specials): its
    // puppet, new every run, has room for them before the first flight.
    if (Puppet* puppet = pup()) puppet->ReserveTasks(kHeroTasks);
    mixTheFlavourList.reserve(kFlavours);
    // Kept between heroes: the hook's aiming wedge (room for a crowded stretch of the field)
    // and the barrel special's list.
    aimZone_.reserve(64);
    MainCharStateBarrel::ReserveBarrels();
    // The firework special hangs its smoke on this anchor, and the wizard's specials their
    // sparkles on the other: room for them before the first flight.
    if (Transform* anchor = FindPiece(*this, "AnchorFireworkBoucane", Piece::Optional))
        anchor->ReserveChildren(1);
    if (Transform* anchor = FindPiece(*this, "AnchorParticlesWizard", Piece::Optional))
        anchor->ReserveChildren(2);
    GameObject* self = gameObject();
    if (GameObject* go = DirectChild(self, "bullRocket")) bullRocket = go;
    if (GameObject* go = DirectChild(self, "CottonCandyOver")) {
        myCottonCandyToActivate = go;
        myCottonCandySpr = go->GetComponent<Sprite>();
        if (Sprite* s = myCottonCandySpr.Get()) s->SetScale({1, 1, 1});
        myCottonCandyAnimator = go->GetComponent<SpriteAnimator>();
    }
    if (GameObject* go = DirectChild(self, "AnchorPumpkin")) anchorPumpkin = go;
    // Only these two heroes get the effect handles, and the effect starts hidden; the setter
    // fallStomping shows and hides it later.
    if (isMoxen || isFauvo) {
        if (GameObject* go = DirectChild(self, "FreeFallStompFX")) {
            freeFallStompGO = go;
            go->SetActive(false);
            freeFallStompAnimator = go->GetComponent<SpriteAnimator>();
        }
    }
    if (GameObject* go = DirectChild(self, "tomatoSplash")) tomatoSplash = go;
    if (GameObject* go = DirectChild(self, "policeHurtMC")) theCopThatHurts = go;
    if (GameObject* go = DirectChild(self, "AnchorBoucaneAfterBurn")) AnchorBoucaneAfterBurn = go;
    if (GameObject* go = DirectChild(self, "AnchorEndBoucaneSlide")) AnchorBoucaneFinishSlide = go;
    // The specials hang their smoke and particles on the hero and on its smoke anchor in the
    // middle of a flight; the hero is new every run, so its lists get that room now.
    transform().ReserveChildren(kHeroEffectChildren);
    if (GameObject* anchor = AnchorBoucaneAfterBurn.Get())
        anchor->transform().ReserveChildren(kHeroEffectChildren);

    myColl = col();
    MainCharState::myChar = this;
    MainCharState::pup = pup();
    FindTapParts();
    // Has to run before the dial is set up below, because it fills maxSpd, which the dial takes as
    // its maximum.
    StartStats();
    // The capacity is known from the start, so a gauge handed to a hero swapped in mid-run is
    // kept rather than clamped to nothing.
    maxStomp = static_cast<float>(CharacterStats::maxStomp());
    const Settings* settings = GameMaster::settings();
    // At quality 2 or lower, or without settings, the handle stays empty, and Start then leaves
    // the shadow component alone.
    if (settings != nullptr && settings->quality > 2) {
        shadow = self->GetComponent<ShadowCaster>();
        if (ShadowCaster* s = shadow.Get()) shadowScale = s->scale;
    }
    // The dial's pack comes in now when nothing has shown the HUD yet, so the dial has its
    // scale before the pull first moves the speed.
    speedometer = UI::Get<Speedometer>("hud_currentSpeed");
    if (Speedometer* dial = speedometer.Get()) dial->SetMaxSpeed(maxSpd);
    pPup = self->GetComponent<ParticlePuppet>();
    // Room for the gummies a single pass can touch, made before the flight that fills it.
    touchedEnems.reserve(8);
    BasicSimpleEntity::Awake();
    isLaunching = true;
    initZ = z();
}

void MainChar::Start() {
    GameObject* self = gameObject();
    // The component is required even at qualities that never use it. Without it the rest of Start
    // is skipped, so no fling is prepared and no follower is spawned.
    if (self->GetComponent<ShadowCaster>() == nullptr) {
        Log::Error("Hero template " + self->name() + " has no ShadowCaster; the hero is switched off");
        self->SetActive(false);
        return;
    }
    updateStomps();
    Handle<MainChar> me(this);
    // The first call may have found no HUD gauge, so the work is repeated after a short wait. For
    // a new run the repeat also sets the points back to full, or to zero on a first launch.
    PuppetMaster::WaitToDo(
        [me] {
            if (MainChar* hero = me.Get()) hero->updateStomps();
        },
        2, std::nullopt, GameState::Generic);
    if (ShadowCaster* s = shadow.Get()) s->disable();

    if (GameObject* go = DirectChild(self, "particler")) {
        particler = go->GetComponent<ParticleSystem>();
        particlerPos = go->transform().localPosition();
    }
    arrayOfCakeParticles.clear();
    if (GameObject* go = DirectChild(self, "cakeParticles"))
        for (ParticleSystem* p : go->GetComponentsInChildren<ParticleSystem>(true))
            arrayOfCakeParticles.emplace_back(p);
    clearAllParticles();
    // Cleared a second time after a short wait, so that whatever the systems emit in between is
    // wiped too.
    if (Puppet* puppet = pup())
        puppet->WaitToDo(
            [me] {
                if (MainChar* hero = me.Get()) hero->clearAllParticles();
            },
            2, std::nullopt, UpdatePhase::Fixed);
    grabMeIfNothing = GameObject::Find("GrabMeIfNothing");
    FindHookParts();

    // `called` separates a swapped-in hero from a new run. The swapped-in one must not reset the
    // kill money, take control away or move to the rest position, since the run is already going.
    if (called) {
        // A hero made during a run takes over the camera at once.
        GameHelper* run = GameHelper::instance.Get();
        Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr;
        if (cam == nullptr) cam = Cameraman::inst.Get();
        if (cam != nullptr) cam->toFollow(&transform());
    } else {
        playAnim("prepareToLaunch", false);
        if (PlayerStatsZF* record = GameMaster::playerStats.get()) record->setKillMoney(0);
        // Until this is switched back on, canStomp refuses every stomp.
        MainCharState::canControl = false;
        StartBestDist();
        StartFling();
        // Read once and used for both the transform and startPos, so the two agree exactly.
        const Vector3 rest = restPosition();
        transform().SetPosition(rest);
        startPos = rest;
    }
    clock = GlobalClock::theClock;
    if (FakeCollider* c = myColl.Get()) originalRadius = c->radius;

    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        // Sets the scale that frame-based movement is multiplied by: a frame lasting exactly
        // kFrameUnit at normal time scale gives 1, one twice as long gives 2. If the hero is gone,
        // the last value stays.
        plays->SetUpdate(
            [me] {
                if (MainChar* hero = me.Get())
                    GameHelper::timeTimeScale = hero->timeScale() * Time::smoothDeltaTime / kFrameUnit;
            },
            "resetTimtimeScale", UpdatePhase::Update, 1000000000);
    }
    SpawnFairies();
    SetItemActive("fieldRiftLevelHud", false);
    SetItemActive("timeAttackHud", false);
    const Progress* progress = Prog();
    if (progress != nullptr && progress->firstLaunch) ShowPage("SlidePointer");
    regularZoom = ModActive(progress, "zoomOut") ? 0.75f : 1.0f;
    // Offered only between reaching the time attack and opening it for the first time.
    if (progress != nullptr && progress->reachedTimeAttack && !progress->timeAttackOpenOnce)
        ShowPage("pop_youCanClickTA");
    // The gummy-boost upgrade: the gummies of this run leave at the speed its level gives.
    BasicEnemy::gummyBoost = CharacterStats::gummyBoost();
    ListenDoors();
}

void MainChar::OnDestroy() {
    if (instance != this) return;  // a newer hero keeps the statics
    instance.Reset();
    MainCharState::myChar.Reset();
    MainCharState::pup.Reset();
}

// Only losing the focus acts, and regaining it does not resume the game. A dead hero or a game
// already paused is left as it is.
void MainChar::OnApplicationFocus(bool focused) {
    if (focused) return;
    if (!isDead && !GameMaster::paused) GameMaster::Pause();
}

// ---- stats and gauge ---------------------------------------------------------------------

void MainChar::StartStats() {
    stompInDoor = CharacterStats::stompInDoor();
    aerodynamics = CharacterStats::aerodynamics();
    launchPower = CharacterStats::launchPower();
    pickpocket = CharacterStats::pickpocket();
    bounceLvlNorm = CharacterStats::bouncinessNorm();
    speedAdd = CharacterStats::speedAdd();
    speedAddGround = CharacterStats::speedAddGround();
    speedAddCop = CharacterStats::speedAddCop();
    strength = CharacterStats::strength();
    bodybuilding = CharacterStats::bodybuilding();
    maxSpd = CharacterStats::speedometer();
    // Picks the speed at which shaking begins, relative to the hero's top speed. With made-up
    // thresholds t4 = 40 and t78 = 70, a top speed of 38 gives 37, 60 gives 57 and 80 gives 70. So
    // strong heroes share one fixed limit, and those in the middle shake only within 3 of their
    // maximum.
    const float s = maxSpd;
    const float t4 = CharacterStats::speedometerForShake(4);
    const float t78 = (CharacterStats::speedometerForShake(7) + CharacterStats::speedometerForShake(8)) / 2;
    if (s <= t4) {
        minSpdForShake = t4 - 3;
    } else if (maxSpd > t78) {
        minSpdForShake = t78;
    } else {
        minSpdForShake = s - 3;
    }
}

void MainChar::updateStomps() {
    // The HUD may come up after the hero was made.
    if (!stompHud) stompHud = UI::Get<PucksCollection>("hud_pucks", false);
    PucksCollection* hud = stompHud.Get();
    if (hud != nullptr) {
        hud->total = 1;
        hud->populate();
    }
    // Read again before the clamp below, which needs the current capacity. With a capacity of 3, a
    // swapped-in hero holding 5 keeps 3 and one holding 2 keeps 2, while a new run gets 3.
    maxStomp = static_cast<float>(CharacterStats::maxStomp());
    // A hero swapped in mid-run keeps the gauge it took over; a new run starts it full.
    _stompPoints = called ? std::min(_stompPoints, maxStomp) : maxStomp;
    if (hud != nullptr) {
        hud->total = maxStomp;
        hud->numSpecialPucks = 0;
        hud->populate();
        if (!called) hud->setValSpecial(_stompPoints);
    }
    const Progress* progress = Prog();
    // A first launch starts with an empty gauge. Going through the setter makes the HUD follow.
    if (progress != nullptr && progress->firstLaunch) stompPoints(0);
}

// ---- properties ----------------------------------------------------------------------------

void MainChar::fallStomping(bool value) {
    // A request to stomp counts only while the hero is falling: with vY at 0 or above, true is
    // stored as false and also ends a stomp under way.
    const bool stored = value && vY < 0;
    const bool changed = stored != _fallStomping;
    _fallStomping = stored;
    // The flag is already stored here, so it holds for every hero; only the visible effect depends
    // on the hero's kind, on a real change and on being alive.
    if (!changed || isDead || !(isMoxen || isFauvo)) return;
    GameObject* effect = freeFallStompGO.Get();
    SpriteAnimator* animator = freeFallStompAnimator.Get();
    if (stored) {
        if (finished || finished2) return;
        if (effect != nullptr) effect->SetActive(true);
        if (animator != nullptr) animator->Play("ignition");
    } else {
        if (effect != nullptr) effect->SetActive(false);
        if (animator != nullptr) {
            animator->Stop();
            // Dropped along with the clip, so a completion handler left from this stomp cannot
            // fire for the next one.
            animator->completed = nullptr;
        }
    }
}

void MainChar::inDoor2(bool value) {
    // Stored before the run is looked up, so the flag is right even without a run; only the slow
    // scroll and the camera need one.
    _inDoor2 = value;
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return;
    run->scrollSlow = value;
    if (Cameraman* cam = run->camera.Get())
        if (PlanarCamera* view = cam->camera()) view->minZoom(value ? 1.0f : 0.0f);
}

void MainChar::inCottonCandy(bool value) {
    // Missions are told about crossings, not states, so setting the same value twice must not send
    // a second event.
    if (value == _inCottonCandy) return;
    if (value) {
        MissionMaster2::Call("inCotonCandy");
    } else {
        MissionMaster2::Call("outCotonCandy");
        if (Puppet* puppet = pup())
            puppet->WaitToDo([] { MissionMaster2::Call("outCotonCandyAfter"); }, 5, std::nullopt,
                             UpdatePhase::Fixed);
    }
    // Stored last, so anything reading the flag during the mission calls above still sees the old
    // state.
    _inCottonCandy = value;
}

void MainChar::hurted(bool value) {
    if (value) {
        // The flash comes with every hit, even when the hero is already hurt, whereas the mission
        // event below is sent once per hurt spell and not after the finish.
        ShowPage("RedFlash");
        if (value == _hurted) return;
        _hurted = true;
        if (!finished && !finished2) MissionMaster2::Call("hurt");
        return;
    }
    if (!_hurted) return;
    _hurted = false;
    // Inside the rift the rotation and the display update are left running; elsewhere both are
    // reset so the hero stands upright again.
    if (!inRift) {
        transform().SetLocalEulerAngles({0, 0, 0});
        if (Puppet* puppet = pup()) puppet->SetUpdate(nullptr, "displayUpdate");
    }
}

void MainChar::stompPoints(float value) {
    const float before = _stompPoints;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    _stompPoints = std::clamp(value, 0.0f, std::max(maxStomp, 0.0f));
    PucksCollection* hud = stompHud.Get();
    if (hud == nullptr) return;
    // The gain is measured after the clamp. From 10, a request for 100 on a gauge of 80 gains 70
    // and takes the special path; on a gauge of 30 it gains 20 and takes the plain one. A gain of
    // exactly 50 and every loss are plain too.
    if (_stompPoints - before > 50)
        hud->setValSpecial(_stompPoints);
    else
        hud->val(_stompPoints);
}

bool MainChar::canStomp() const {
    const GameHelper* run = GameHelper::instance.Get();
    // The limit sits just under 1 so that a gauge refilled in small steps, at 0.98 say, already
    // counts as a full point.
    return !(inStompCooldown || stomping || (_stompPoints < 0.97f && !infiniteStomp) || isDead || _inDoor2 ||
             _inCottonCandy || !MainCharState::canControl || (run != nullptr && run->isEnding) || inRift);
}

// The counterpart of canStomp for doors: one requires _inDoor2 and the other forbids it, so they
// are never true together. This one ignores the cooldown and canControl, needs the door upgrade,
// and tests isDeadDefinitive instead of isDead.
bool MainChar::canStompInDoor() const {
    return _inDoor2 && !stomping && (_stompPoints >= 0.97f || infiniteStomp) && !isDeadDefinitive &&
           !_inCottonCandy && stompInDoor > 0 && !inRift;
}

// The speed belongs to the run, not to the hero, so a swapped-in hero reads the same value and
// there is none without a run.
float MainChar::generalSpeed() const {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->rawSpeed() : 0.0f;
}

void MainChar::generalSpeed(float value) {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return;
    // Must be read before the write below, because the dial is given both the new and the previous
    // speed.
    const float previous = run->rawSpeed();
    run->generalSpeed(value);
    if (Speedometer* dial = speedometer.Get()) dial->SetSpeed(value, previous);
}

float MainChar::floorY() const {
    const FakeCollider* c = myColl.Get();
    const float radius = c != nullptr ? c->radius : 0.0f;
    const float offsetY = c != nullptr ? c->offset.y : 0.0f;
    // The hero's y at which the bottom of its collider rests on the ground, which lies at -635
    // plus groundHeightMod. With radius 40, offset 5 and no modifier this gives -600: the circle's
    // centre is then at -595 and its lowest point at -635.
    return radius - 635 - offsetY + groundHeightMod;
}

// ---- clips -----------------------------------------------------------------------------------

int MainChar::GetNewAtt() const {
    if (isFauvo) return 1;
    // Clips are numbered from 1. With 5 clips, a draw of 0.5 gives 2.5, cut to 2, so clip 3.
    const int clips = isMoxen ? 7 : 5;
    // The draw may come out at exactly 1: that still picks the last clip, not one past it.
    return 1 + std::min(static_cast<int>(static_cast<float>(clips) * Random::value()), clips - 1);
}

bool MainChar::playAnim(std::string_view animation, bool playAnyway) {
    // The current special may veto a clip; playAnyway overrides that veto, but not the hook's
    // refusal further down.
    if (currentState != nullptr && !currentState->IsAnimOk(animation) && !playAnyway) return false;
    // A door hit while rolling keeps the spin and its rotation; otherwise the hero is set upright.
    // Either way the hurt state ends here, even if the clip is refused afterwards.
    if (animation == "attackDoor") {
        if (rolling) {
            animation = "inCakeSpin";
        } else {
            transform().SetLocalEulerAngles({0, 0, 0});
        }
        hurted(false);
    }
    if (hooking && inNormalState && animation != "stompGo" && animation != "doorHurt") return false;
    // Worked out before the base call, which may change currentAnim. The cop is hidden as soon as
    // another clip is asked for, so it does not stay beside a hero who is no longer being hurt by
    // it.
    const bool wasPoliceHurt =
        currentAnim == "hurtPolice1" || currentAnim == "hurtPolice2" || currentAnim == "hurtPolice3";
    if (wasPoliceHurt && animation != currentAnim)
        if (GameObject* cop = theCopThatHurts.Get()) cop->SetActive(false);
    if (!Base::playAnim(animation, playAnyway)) return false;
    // For "stompGo" the result is false although the clip was accepted, so false does not prove
    // that nothing was played.
    return animation != "stompGo";
}

// ---- contacts ----------------------------------------------------------------------------

// ---- followers and the best-distance marker -----------------------------------------------

void MainChar::SpawnFairies() {
    Progress* progress = Prog();
    if (progress == nullptr) return;
    const PlayerStatsZF* record = GameMaster::playerStats.get();
    struct Follower {
        bool wanted;
        int wait;
        const char* path;
        bool* metBefore;
    };
    // The waits are 10 apart, so followers that qualify together appear one after another. Each
    // row also points at the saved flag that says whether this follower has been met before.
    const Follower followers[] = {
        {progress->paparazziPepper > 0 && !isPaparazzi, 25, "fairies/Tacorazzi", &progress->firstTimeTaco},
        {progress->fuelFajita > 0, 35, "fairies/RocketFuel", &progress->firstTimeFajita},
        {progress->chiliBomb > 0, 45, "fairies/ChiliBomb", &progress->firstTimeChili},
        {record != nullptr && record->doubleMoney, 55, "fairies/Paypals", &progress->firstTimeMoneyachi},
    };
    int qualified = 0;
    Puppet* puppet = pup();
    Handle<MainChar> me(this);
    for (const Follower& f : followers) {
        if (!f.wanted) continue;
        ++qualified;
        // The flag is tested before it is set below, so each kind of follower adds to the mission
        // count only on its first appearance.
        if (!*f.metBefore) MissionMaster2::Increment("buddiesMet", 1);
        *f.metBefore = true;
        // Without a puppet only the spawning is skipped; the follower has already been counted and
        // marked as met.
        if (puppet == nullptr) continue;
        // The path is a string literal, so this pointer stays valid until the wait ends, which a
        // reference to the local table would not.
        const char* path = f.path;
        puppet->WaitToDo(
            [me, path] {
                if (MainChar* hero = me.Get()) {
                    // Read when the wait ends, so the follower appears where the hero is by then
                    // and not where the run began.
                    const Vector3 at = hero->transform().position();
                    Puppet::instantiate(path, {at.x, at.y, at.z + 1});
                }
            },
            f.wait, std::nullopt, UpdatePhase::Fixed);
    }
    MissionMaster2::Increment("buddiesMet", 1);
    MissionMaster2::Set("buddiesLaunch", static_cast<float>(qualified));
}

void MainChar::SpawnPinataFairy() {
    const Vector3 at = transform().position();
    Puppet::instantiate("fairies/Pinata", {at.x, at.y, at.z - 2});
}

void MainChar::StartBestDist() {
    const Progress* progress = Prog();
    if (progress == nullptr) return;
    // Time attack has its own record and always leaves here, with or without a marker. A record of
    // 60000 is placed at x 600.
    if (progress->timeAttackOpen) {
        if (progress->bestDistanceTA > 500)
            PlaceABestDistance(CheckedNumbers::ToInt(progress->bestDistanceTA * 0.01f));
        return;
    }
    const float riftRecord = progress->bestDistanceRift - progress->bestDistanceCumulated;
    // Goes on if there is an ordinary record above 500 with no rift, or if the rift record exceeds
    // 2000. The rift record excludes the cumulated distance: 15000 less 12000 is 3000, which
    // passes.
    if ((progress->bestDistance <= 500 || progress->rift != 0) && riftRecord <= 2000) return;
    if (GameObject* old = bestDistanceSymb.Get()) Puppet::PoolOrDestroy(*old);
    const GameHelper* run = GameHelper::instance.Get();
    const bool inTheRift = run != nullptr && run->riftLevel != 0;
    // Outside the rift, a record beyond 1284500 gets no marker. The old marker has already been
    // given back by now, so none remains.
    if (progress->bestDistance > 1275000 + 9500 && !inTheRift) return;
    // In the rift the marker is shifted by 2000, so a rift record of 3000 stands at x 5000.
    const float at = inTheRift ? riftRecord + 2000 : progress->bestDistance;
    Transform* container = run != nullptr ? run->levelContainer() : nullptr;
    GameObject* marker = Puppet::instantiate("Backgrounds/HiDistanceField");
    if (marker == nullptr) return;
    if (container != nullptr) marker->transform().SetParent(container, false);
    // Set after the parenting, so the position is in the level container's own coordinates and the
    // marker scrolls with the field.
    marker->transform().SetLocalPosition({at, -606, -100});
    bestDistanceSymb = marker;
}

void MainChar::PlaceABestDistance(int distance) {
    // Given back first, so at most one marker is tracked; if the new one cannot be made, there is
    // none.
    if (GameObject* old = bestDistanceSymb.Get()) Puppet::PoolOrDestroy(*old);
    const GameHelper* run = GameHelper::instance.Get();
    Transform* container = run != nullptr ? run->levelContainer() : nullptr;
    GameObject* marker = Puppet::instantiate("Backgrounds/HiDistanceField");
    if (marker == nullptr) return;
    if (container != nullptr) marker->transform().SetParent(container, false);
    marker->transform().SetLocalPosition({static_cast<float>(distance), -606, -100});
    bestDistanceSymb = marker;
}

void MainChar::clearAllParticles() {
    // Tests the index before lowering it, so three systems are visited as 2, 1, 0 and an empty
    // list ends at once without wrapping the unsigned index.
    for (size_t i = arrayOfCakeParticles.size(); i-- > 0;) {
        ParticleSystem* p = arrayOfCakeParticles[i].Get();
        if (p == nullptr) continue;
        p->Pause();
        p->Stop();
        p->Clear();
    }
}

void MainChar::NewCharCalled() {
    // Has to be set before Start runs, which reads it to choose between joining the run and
    // preparing a fling; updateStomps reads it too, to keep the gauge.
    called = true;
    BeginBeginGame();
}

void MainChar::StopChar() {
    // Goes through the setter so that the dial drops along with the run's speed.
    generalSpeed(0);
}

void MainChar::StopSaving() {
    // The flag belongs to the class, so it stops saving for the whole game and not just for this
    // hero.
    SaveObject::canSave = false;
}
