#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "entities/BasicSimpleEntity.h"

class BasicEnemy;
class FakeCollider;

// A gummy knocked flying: it tumbles under its own gravity, pops on the ground, a door, a blast
// or the hero, and gives the hero a small boost when landed on. The hook can turn it back into a
// live gummy.
class EnemyVictim : public BasicSimpleEntity {
  public:
    // The hero's landing on it boosts the hero.
    bool boostUp = true;
    Color splurtColor;
    Handle<FakeCollider> myCol;
    // Spin, degrees per frame.
    int vR = 0;
    // Thrown by Start2: it keeps moving once it enters the field.
    bool starting2 = false;
    // Its rank when the hook picks a target.
    int enemyPriority = 0;
    // The gummy it stands for.
    std::string enemPoolPath;
    // "gummyVictimKilled" already reported.
    bool victimed = false;

    void OnInstantiate() override;
    void update() override;
    void updateF();
    void Start2(bool onDoor, bool barrel, bool pogo, bool genie);
    void SendFlying(bool isGenie);
    void StartInBall(BasicEnemy* enem);
    void die(bool onDoor, bool exploded, bool onChar);
    void GetSmashed();
    BasicEnemy* RevertToEnemy(bool forHook);

    std::string TypeName() const override { return "EnemyVictim"; }

  protected:
    void Awake() override;

  private:
    void SetCol(bool on);
    void ReportKilled();
    void ReturnToPool();
};

const StructFields& FieldsOf(const EnemyVictim*);
inline const bool kEnemyVictimComponentType =
    ComponentTypes::Register<EnemyVictim>(FieldsOf(static_cast<const EnemyVictim*>(nullptr)));
