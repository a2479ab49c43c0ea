#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "entities/BasicEnemy.h"

// The running cactus of the cactus-boot special: it jumps out ahead of the hero, runs at a
// distance in front of it and spits one prickly cash. Each stomp landing pulls it closer, the
// last stomp makes it rush under the hero and become touchable; a hero too slow sees it give up
// and run off.
class EnemyStompGoal : public BasicEnemy {
  public:
    // How far ahead of the hero it runs at first.
    float targetX = 1200;
    // Seconds of each pull; exactly 1 while it has not reached its far point (no pulls then).
    float travelTime = 1.3f;
    // No goal may be pulled or rush: one gave up or went back to its pool.
    static bool& goingAway;

    // Where it lands.
    static constexpr float kGround = -625;

    EnemyStompGoal() {
        isGroundEnemy = true;
        myStep = -1;
        coverMeWithDoor = true;
    }

    void OnInstantiate() override;
    void update() override;
    void die() override;
    void OnEndOfScreen();
    void SpawnCash();
    void SpawnCash2();
    void OnLastStomp();
    void OnFailStompGame();
    void OnPool();
    void GetCloserOnMainCharStomp();
    void OnCheckHitGround();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "EnemyStompGoal"; }

  private:
    void SetColliderOn(bool on);
    // The step after the move (none by default) is a template argument, so the completion
    // holds only the goal's handle and fits in its callable's own room.
    template <void (EnemyStompGoal::*Then)() = nullptr>
    void MoveXTo(float to, float seconds, Ease ease);
    void GoneAway();
    bool atFarPoint_ = false;
};

const StructFields& FieldsOf(const EnemyStompGoal*);
inline const bool kEnemyStompGoalComponentType =
    ComponentTypes::Register<EnemyStompGoal>(FieldsOf(static_cast<const EnemyStompGoal*>(nullptr)));
