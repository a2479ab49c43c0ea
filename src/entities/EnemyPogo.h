#pragma once

#include <string>
#include <string_view>

#include "entities/BasicEnemy.h"

class Sprite;

// The pogo gummy: it bounces along on a punch glove that punches down at each jump, or on a
// balloon that squeezes as it lands and springs back as it leaves.
class EnemyPogo : public BasicEnemy {
  public:
    float groundLevelModif = 20;
    float groundLevel = 0;
    Handle<GameObject> punchGlove;
    Handle<Sprite> balloon;
    float glovePosOut = 0;
    float glovePosIn = 0;
    Vector3 balloonScaleIn{1, 1, 1};
    Vector3 balloonScaleOut{1, 1, 1};

    void OnInstantiate() override;
    void update() override;
    void updateEscape() override;
    void init2(float percentOne) override;

    std::string TypeName() const override { return "EnemyPogo"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
    void myUpdate();
    void jump();

  private:
    void PrepareBalloon();
    // The balloon's squeeze is under way; it starts once per landing.
    bool squeezing_ = false;
};

const StructFields& FieldsOf(const EnemyPogo*);
inline const bool kEnemyPogoComponentType =
    ComponentTypes::Register<EnemyPogo>(FieldsOf(static_cast<const EnemyPogo*>(nullptr)));
