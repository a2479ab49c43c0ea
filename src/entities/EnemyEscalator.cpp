/*
 * Runs the corrupted cops as a group. The leader creates its followers while it is being
 * instantiated and hands each a handle to itself; each follower then copies the leader's speed
 * after its own base update, until the leader dies. Both kinds go through the CorruptedCop helpers
 * for costume, burst and missed report, and goodPoliceCostume links the animation shown to the
 * particles at death.
 */
#include "entities/EnemyEscalator.h"

#include <array>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

namespace {
float Scroll() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr ? run->generalSpeed() : 0.0f;
}
void EnterWith(BasicEnemy& cop) {
    if (MainChar* hero = MainChar::instance.Get()) hero->EnterSpecial(&cop);
}
}  // namespace

void CorruptedCop::PickCostume(BasicEnemy& cop) {
    // Dropping the fraction splits the draw into three equal parts: 0.2 gives costume 0, 0.5 gives
    // 1 and 0.9 gives 2.
    cop.goodPoliceCostume = static_cast<int>(3 * Random::value());
    if (cop.goodPoliceCostume > 2) cop.goodPoliceCostume = 2;  // a draw of exactly 1
    if (Puppet* puppet = cop.pup()) {
        // The clip starts later, so the callback holds a handle and does nothing if the cop is
        // gone by then.
        Handle<BasicEnemy> me(&cop);
        puppet->WaitToDo(
            [me] {
                static constexpr std::array<const char*, 3> kClips = {"0", "1", "2"};
                if (BasicEnemy* c = me.Get())
                    c->playAnim(kClips[static_cast<size_t>(c->goodPoliceCostume)], true);
            },
            1);
    }
}

void CorruptedCop::Burst(BasicEnemy& cop) {
    static constexpr std::array<const char*, 3> kParts = {"enemies/02_particles/StompRegenPart_00",
                                                          "enemies/02_particles/StompRegenPart_01",
                                                          "enemies/02_particles/StompRegenPart_02"};
    // The burst flies at the hero's vertical speed. This overwrites the cop's own vY, which the
    // base death after it then sees too.
    if (const MainChar* hero = MainChar::instance.Get()) cop.vY = hero->vY;
    // A costume outside 0 to 2 falls back to the first particle set, which keeps the array index
    // in range.
    const int costume = cop.goodPoliceCostume < 0 || cop.goodPoliceCostume > 2 ? 0 : cop.goodPoliceCostume;
    GameHelper::spawnParticles(*cop.gameObject(), cop.vY, kParts[static_cast<size_t>(costume)], 0, 0, 6, -16,
                               false);
}

void CorruptedCop::ReportMissed(const BasicEnemy& cop) {
    // Pooling also follows other ends, so the position decides: a cop pooled at x -250 counts as
    // missed, one at 300 does not.
    if (cop.x() < -200) MissionMaster2::Call("wannabearMissed");
}

// ---- the leader ----------------------------------------------------------------------------

void EnemyEscalator::Awake() {
    specialEffect = SpecialEnemyType::goodPolice;
    BasicEnemy::Awake();
}

void EnemyEscalator::OnInstantiate() {
    CorruptedCop::PickCostume(*this);
    if (!isSingle) {
        const MainChar* hero = MainChar::instance.Get();
        const float z = (hero != nullptr ? hero->z() : 0.0f) - 0.6f;
        Vector3 at{x(), y(), z};
        // The count includes the leader, so the loop starts at 1: a value of 4 brings three
        // followers. The steps add up from one to the next, so the second follower stands at least
        // 1300 to the right of the leader and 450 above it.
        for (int i = 1; i < GummyStats::corruptedCop(); ++i) {
            at.x += static_cast<float>(Random::Range(650, 900));
            at.y += static_cast<float>(Random::Range(225, 425));
            GameObject* go = Puppet::instantiate("enemies/EscalatorSingleEnemy", at);
            auto* follower = go != nullptr ? go->GetComponent<EnemyEscalatorIndividual>() : nullptr;
            // The position has already moved on, so a follower that could not be made leaves a gap
            // in the row.
            if (follower == nullptr) continue;
            follower->leftMost = this;
            follower->init2(1);
            // Set after init2, so that the leader's speed is the one that stands.
            follower->vX = vX;
        }
    }
    BasicEnemy::OnInstantiate();
}

void EnemyEscalator::init2(float percentOne) {
    BasicEnemy::init2(percentOne);
    // The leader starts 12 below the scroll speed: at a scroll of 30 it gets 18.
    vX = Scroll() - 12;
    targetVXInScreen = generalSpeed() - vX;
}

void EnemyEscalator::update() {
    BasicEnemy::update();
    // If the run slows down, the leader eases down after it. At a scroll of 25 the limit is 16, so
    // a speed of 18 needs about ten steps of 0.2. The on-screen target rises by the same amount,
    // which keeps the sum of the two unchanged.
    if (vX > Scroll() - 9) {
        targetVXInScreen += 0.2f;
        vX -= 0.2f;
    }
}

void EnemyEscalator::GiveSpecial() {
    EnterWith(*this);
}

void EnemyEscalator::die() {
    CorruptedCop::Burst(*this);
    BasicEnemy::die();
    // Set last, so it holds whatever the base death did with it.
    caught2 = true;
}

bool EnemyEscalator::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        CorruptedCop::ReportMissed(*this);
        return true;
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

// ---- a follower ----------------------------------------------------------------------------

void EnemyEscalatorIndividual::OnInstantiate() {
    BasicEnemy::OnInstantiate();
}

void EnemyEscalatorIndividual::init2(float percentOne) {
    BasicEnemy::init2(percentOne);
    // A follower draws its costume here, not in OnInstantiate as the leader does, so it depends on
    // init2 being called.
    CorruptedCop::PickCostume(*this);
}

void EnemyEscalatorIndividual::update() {
    BasicEnemy::update();
    const BasicEnemy* leader = leftMost.Get();
    // With the leader dead or gone, the follower keeps the last speed it copied.
    if (leader != nullptr && leader != this && !leader->isDead) {
        vX = leader->vX;
        targetVXInScreen = leader->targetVXInScreen;
    }
}

bool EnemyEscalatorIndividual::ultimateCheckIfOutInAdvance() const {
    const BasicEnemy* leader = leftMost.Get();
    const GameHelper* run = GameHelper::instance.Get();
    const float s = run != nullptr ? run->generalSpeed() : 0.0f;
    // Both must hold: the follower outruns the scroll and its leader is beyond x 4000. Without a
    // leader the answer is no.
    return vX > s && leader != nullptr && leader->x() > 4000;
}

void EnemyEscalatorIndividual::GiveSpecial() {
    EnterWith(*this);
}

void EnemyEscalatorIndividual::die() {
    CorruptedCop::Burst(*this);
    BasicEnemy::die();
    caught2 = true;
}

void EnemyEscalatorIndividual::dieForNothing() {
    BasicEnemy::dieForNothing();
}

bool EnemyEscalatorIndividual::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        CorruptedCop::ReportMissed(*this);
        return true;
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyEscalator*) {
    return GummyKindFields<EnemyEscalator>(
        "EnemyEscalator", {Field<EnemyEscalator, bool>("isSingle", &EnemyEscalator::isSingle)});
}

const StructFields& FieldsOf(const EnemyEscalatorIndividual*) {
    return GummyKindFields<EnemyEscalatorIndividual>("EnemyEscalatorIndividual");
}
