#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "entities/BasicEnemy.h"

// The rocket gummy: taking it starts the rocket special. One taken while the special runs goes
// back to its pool.
class EnemyKirby : public BasicEnemy {
  public:
    // The child "BoucaneFirework", its smoke.
    Handle<GameObject> wizParticlesCont;

    void OnInstantiate() override;
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "EnemyKirby"; }

  protected:
    void Awake() override;

  private:
    void ShowSmoke(bool on);
};

const StructFields& FieldsOf(const EnemyKirby*);
inline const bool kEnemyKirbyComponentType =
    ComponentTypes::Register<EnemyKirby>(FieldsOf(static_cast<const EnemyKirby*>(nullptr)));
