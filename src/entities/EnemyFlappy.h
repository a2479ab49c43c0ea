#pragma once

#include <string>
#include <string_view>

#include "entities/BasicEnemy.h"

// The wizard gummy of the flap special: its sparkles show from its second tick in the field.
class EnemyFlappy : public BasicEnemy {
  public:
    Handle<GameObject> wizParticlesCont;

    void OnInstantiate() override;
    std::string TypeName() const override { return "EnemyFlappy"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    void ShowSparkles(bool on);
};

const StructFields& FieldsOf(const EnemyFlappy*);
inline const bool kEnemyFlappyComponentType =
    ComponentTypes::Register<EnemyFlappy>(FieldsOf(static_cast<const EnemyFlappy*>(nullptr)));
