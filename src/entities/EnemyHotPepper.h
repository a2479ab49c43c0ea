#pragma once

#include <string>
#include <string_view>

#include "entities/EnemyPogo.h"

// The hot pepper: a pogo gummy that also hops against a ground level of its own, lower than the
// pogo's, so it lands on the pogo's level and drifts forward twice as fast in the air.
class EnemyHotPepper : public EnemyPogo {
  public:
    // Where the spawner placed it, apart from the pogo's own level.
    float groundLevel = 0;

    void OnInstantiate() override;
    void update() override;
    void init2(float percentOne) override;

    std::string TypeName() const override { return "EnemyHotPepper"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    void jump();
};

const StructFields& FieldsOf(const EnemyHotPepper*);
inline const bool kEnemyHotPepperComponentType =
    ComponentTypes::Register<EnemyHotPepper>(FieldsOf(static_cast<const EnemyHotPepper*>(nullptr)));
