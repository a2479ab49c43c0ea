#include "specials/MainCharState.h"

#include "data/MissionMaster2.h"
#include "effects/ShadowCaster.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "entities/BasicEnemy.h"
#include "entities/FakeCollider.h"
#include "framework/Inputs.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
// The primary pointer's key: a tap.
constexpr int kPointerKey = 323;

// Every live state by id, for the references its hooks keep.
RecordStore<MainCharState*>& LiveStates() {
    static auto* states = new RecordStore<MainCharState*>();
    return *states;
}
}  // namespace

MainCharState::MainCharState() {
    MainCharState** slot = nullptr;
    id_ = LiveStates().Add(&slot);
    *slot = this;
}

MainCharState::~MainCharState() {
    LiveStates().Retire(id_);
}

std::shared_ptr<MainCharState> StateRef::Lock() const {
    MainCharState* const* state = LiveStates().Get(id_);
    // A state being destroyed has no owner left to share: it reads as gone.
    return state != nullptr ? (*state)->weak_from_this().lock() : nullptr;
}

MainCharState::BlockShelf::BlockShelf() {
    // The hero, the last state and a transition's old and new one, and one nested in its
    // finish: a few at once, twice over.
    constexpr size_t kStocked = 8;
    constexpr size_t kRoom = 32;
    spare_.reserve(kRoom);
    for (size_t i = 0; i < kStocked; ++i) spare_.push_back(::operator new(kBlockSize));
}

void* MainCharState::BlockShelf::Take() {
    if (spare_.empty()) return ::operator new(kBlockSize);
    void* block = spare_.back();
    spare_.pop_back();
    return block;
}

void MainCharState::BlockShelf::Give(void* block) {
    spare_.push_back(block);
}

void MainCharState::Finish(const std::shared_ptr<MainCharState>& state) {
    if (state == nullptr || state->finished_) return;
    state->finished_ = true;
    state->OnFinish();
    // These locks replace whatever lock the finished state's own OnFinish asked for.
    if (const int lock = state->lockOnLeave(); lock > 0) StopControlFor(lock);
}

void MainCharState::Transition() {
    priority = -1;
    // Held here, so the previous state outlives its own OnFinish even if that drops it.
    const std::shared_ptr<MainCharState> previous = lastState;
    Finish(previous);
    // A transition made inside that OnFinish has started its state by now; it gives way to
    // this one, which was asked for first and is what the caller will keep.
    while (lastState != nullptr && lastState != previous && !lastState->finished_) Finish(lastState);

    if (countsAsSpecial()) {
        MissionMaster2::Call("inSpecialBegin");
        if (Puppet* puppet = pup.Get())
            puppet->WaitToDo([] { MissionMaster2::Call("inSpecial"); }, 1, "delayedInSpecialForMission",
                             UpdatePhase::Fixed);
    }
    lastState = shared_from_this();
    OnStart();
}

bool MainCharState::IsAnimOk(std::string_view /*anim*/) {
    return true;
}

void MainCharState::OnUpdate() {
    if (MainChar* hero = myChar.Get()) hero->forcesUpdate();
}

void MainCharState::OnLand() {
    if (MainChar* hero = myChar.Get()) hero->OnLand();
}

void MainCharState::OnClick() {
    if (MainChar* hero = myChar.Get()) hero->TryToStompOnInput();
}

void MainCharState::OnFinish() {
    GameMaster::caller().Call("FinishMainState");
}

void MainCharState::BounceOnGround() {
    if (MainChar* hero = myChar.Get()) hero->BounceOnGround();
}

void MainCharState::OnStart() {
    MainChar* hero = myChar.Get();
    Puppet* puppet = pup.Get();
    if (hero == nullptr || puppet == nullptr) return;
    puppet->WaitToDo(
        [] {
            if (MainChar* h = myChar.Get()) h->transform().SetLocalEulerAngles({0, 0, 0});
        },
        1, "setRotationZeroOnNewMainCharState", UpdatePhase::Fixed);
    hero->stomping = false;
    if (FakeCollider* coll = hero->myColl.Get()) {
        coll->radius = hero->originalRadius;
        coll->offset = {0, 0};
    }
    hero->attackedSomeone = false;
    hero->groundHeightMod = 0;

    // Hooks run through a reference that lapses with the state: a state that has gone does
    // nothing, and a running hook keeps its state alive until it returns.
    const StateRef self = ref();
    puppet->SetUpdate(
        [self] {
            if (std::shared_ptr<MainCharState> s = self.Lock()) s->OnUpdate();
        },
        "currentUpdate", UpdatePhase::Fixed, 0);
    puppet->CancelWaitToDo("prevVY");
    puppet->CancelWaitToDo("showMangoRockets");
    puppet->RegisterControl(
        InputPhase::ButtonDown, kPointerKey,
        [self] {
            if (std::shared_ptr<MainCharState> s = self.Lock()) s->OnClickInside();
        },
        "click", 30, 15);
    if (hero->isReviz || hero->isFauvo) {
        puppet->RegisterControl(
            InputPhase::ButtonUp, kPointerKey,
            [] {
                if (MainChar* h = myChar.Get()) h->Unclick(false);
            },
            "unclick", 30, 15);
    }
    if (ShadowCaster* shadow = hero->shadow.Get()) shadow->updateScale(hero->shadowScale);
}

void MainCharState::receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool /*forceBoost*/,
                                         float bounceAbsorb) {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    if (isBigBoost) StopControlFor(10);
    if (hero->vY < 2) {
        hero->vY = hero->calcFinalRebound(minBounce, bounceAbsorb);
    } else {
        hero->vY = std::max(hero->vY, hero->bounceLvlNorm * 12 + minBounce);
        if (!isBigBoost) boost *= 0.33f;
    }
    hero->vY += boost * Random::Range(0.9f, 1.1f);
    hero->EndBounce();
}

void MainCharState::receiveHorizontalBoost(float horizontalBoost, float /*strugglHelpPercent*/,
                                           bool /*forceBoost*/) {
    MainChar* hero = myChar.Get();
    if (hero == nullptr) return;
    if (horizontalBoost < 0) {
        const float b = hero->calcSpeedBonusBasedOnStrugglSpd(
            hero->speedAdd + horizontalBoost, GameHelper::targetHelpSpdBoost(), hero->generalSpeed(), 0.5f);
        hero->generalSpeed(hero->generalSpeed() + (b > 0 ? b * 0.01f : b));
        return;
    }
    // A forward push counts whole, never less, at every speed.
    hero->generalSpeed(hero->generalSpeed() + horizontalBoost);
}

void MainCharState::OnClickInside() {
    if (canControl) OnClick();
}

void MainCharState::StopControlFor(int frames) {
    canControl = false;
    if (Puppet* puppet = pup.Get())
        puppet->WaitToDo([] { canControl = true; }, frames, "cannotControl", UpdatePhase::Fixed);
}

void MainCharStateNormal::OnFinish() {
    if (MainChar* hero = myChar.Get()) {
        hero->fallStomping(false);
        hero->wasStomping = false;
        hero->stomping = false;
    }
    MainCharState::OnFinish();
}

// ---- specials ----

void MainCharState::OnLandOnGummy(BasicEnemy* enem) {
    MainChar* hero = myChar.Get();
    if (hero == nullptr || enem == nullptr) return;
    if (hero->stomping || (hero->fallStomping() && (hero->inNormalState || enem->isGroundEnemy))) {
        hero->hurted(false);
        hero->StompOnEnemy(enem);
        hero->stopVerticalFor(-1);
        return;
    }
    if (hero->vY < -5) {
        hero->stopVerticalFor(3);
        hero->StompCooldown(2);
    }
    hero->switchedAttack = false;
    if (hero->hurted()) {
        hero->transform().SetLocalEulerAngles({0, 0, 0});
        hero->currentAttack = hero->GetNewAtt();
        hero->hurted(false);
    }
    if (hero->currentAttack == 0) hero->currentAttack = hero->GetNewAtt();
    if (!hero->inDoorMode && hero->inNormalState && !hero->isDead)
        hero->playAnim("att" + std::to_string(hero->currentAttack) + "Impact", false);
}

void MainCharState::OnCollideWithEnemy(BasicEnemy* enem, const std::string& colIdentity, bool victimProxy) {
    if (MainChar* hero = myChar.Get()) hero->AttackEnemy(enem, colIdentity, victimProxy);
}
