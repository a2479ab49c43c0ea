#pragma once

#include <string>
#include <string_view>

#include "entities/BasicEnemy.h"

// A balloon carried by another gummy (its wielder, the gummy on its parent object). It rides
// beside the wielder; when the wielder dies it floats on at the wielder's last speed, slowing,
// and then steers like any gummy.
class EnemyBalloon : public BasicEnemy {
  public:
    Handle<BasicEnemy> wielder;
    // Its place beside the wielder.
    Vector3 startingPos;

    void update() override;
    void updateWielderDead();

    std::string TypeName() const override { return "EnemyBalloon"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    bool WielderLives() const;
};

const StructFields& FieldsOf(const EnemyBalloon*);
inline const bool kEnemyBalloonComponentType =
    ComponentTypes::Register<EnemyBalloon>(FieldsOf(static_cast<const EnemyBalloon*>(nullptr)));
