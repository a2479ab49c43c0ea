/*
 * Bounces a gummy on a punch glove or, when Awake finds no glove piece, on a balloon. The hop step
 * follows the base step in both updates: it squeezes the balloon just before the ground, holds the
 * gummy there for a short wait, then jump() launches it again. isGroundEnemy and squeezing_ make
 * the jump request and the squeeze happen once per landing.
 */
#include "entities/EnemyPogo.h"

#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/HoppingGummy.h"
#include "framework/Puppet.h"

void EnemyPogo::Awake() {
    BasicEnemy::Awake();
    Transform* glove = FindPiece(*this, "punchGlove", Piece::Optional);
    punchGlove = glove != nullptr ? glove->gameObject() : nullptr;
    if (glove == nullptr) {
        PrepareBalloon();
    } else {
        glovePosIn = glove->localPosition().y;
        // The punch reaches 30 below the glove's resting height, which is read from the piece
        // itself.
        glovePosOut = glovePosIn - 30;
    }
    isGroundEnemy = true;
}

void EnemyPogo::PrepareBalloon() {
    Transform* child = FindPiece(*this, "balloon");
    balloon = child != nullptr ? child->gameObject()->GetComponentInChildren<Sprite>(true) : nullptr;
    balloonScaleIn = {1.2f, 0.8f, 1};
    balloonScaleOut = {1, 1, 1};
}

void EnemyPogo::OnInstantiate() {
    isGroundEnemy = true;
    squeezing_ = false;
    BasicEnemy::OnInstantiate();
}

void EnemyPogo::init2(float percentOne) {
    HoppingGummy::Lift(*this, groundLevel, groundLevelModif, punchGlove ? 0.0f : 60.0f);
    BasicEnemy::init2(percentOne);
}

void EnemyPogo::update() {
    BasicEnemy::update();
    myUpdate();
}

void EnemyPogo::updateEscape() {
    BasicEnemy::updateEscape();
    myUpdate();
}

void EnemyPogo::myUpdate() {
    // Two frames from the ground the balloon squeezes under the gummy.
    if (!punchGlove && groundLevel > y() + 2 * vY && !squeezing_) {
        if (!balloon) PrepareBalloon();
        Sprite* b = balloon.Get();
        Puppet* puppet = pup();
        if (b != nullptr && puppet != nullptr) {
            // Set only when both the balloon and the puppet are there; otherwise the next frame
            // tries again.
            squeezing_ = true;
            puppet->Tween(
                "punchJump",
                {TransformTweens::Scale(b->transform(), balloonScaleIn, 0.05f).SetEase(Ease::InSine)});
        }
    }
    if (HoppingGummy::Landing(*this, groundLevel)) {
        vY = 0;
        y(groundLevel);
        // While landed it slips back 5 per call; in the air it gains 3 per call.
        x(x() - 5);
        if (!isGroundEnemy) {
            // The landing test can hold on every frame of the wait, so the flag goes up first and
            // no second jump is queued.
            isGroundEnemy = true;
            if (Puppet* puppet = pup()) puppet->WaitToDo([this] { jump(); }, 3);
        }
    } else {
        vY -= Time::deltaTime / kFrameUnit;
        x(x() + 3);
    }
}

void EnemyPogo::jump() {
    isGroundEnemy = false;
    // Cleared at takeoff, so the next descent can squeeze the balloon again.
    squeezing_ = false;
    if (Puppet* puppet = pup()) {
        if (GameObject* glove = punchGlove.Get()) {
            Transform& g = glove->transform();
            // Out in 0.1 s, held for 0.1 s and back in 0.15 s: the punch takes 0.35 s.
            Sequence punch = Sequence::Create();
            punch.Append(TransformTweens::LocalMoveY(g, glovePosOut, 0.1f).SetEase(Ease::OutBounce));
            punch.AppendInterval(0.1f);
            punch.Append(TransformTweens::LocalMoveY(g, glovePosIn, 0.15f).SetEase(Ease::OutSine));
            puppet->Tween("punchJump", {punch});
        } else if (Sprite* b = balloon.Get()) {
            puppet->Tween(
                "punchJump",
                {TransformTweens::Scale(b->transform(), balloonScaleOut, 1).SetEase(Ease::OutElastic)});
        }
    }
    // Takeoff speed lies between 20 and 26.
    vY = 20 + 6 * Random::value();
}

bool EnemyPogo::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        isGroundEnemy = true;
        return true;
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyPogo*) {
    return GummyKindFields<EnemyPogo>(
        "EnemyPogo", {Field<EnemyPogo, float>("groundLevelModif", &EnemyPogo::groundLevelModif)});
}
