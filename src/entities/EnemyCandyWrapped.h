#pragma once

#include <string>
#include <string_view>

#include "entities/BasicEnemy.h"

// The candy-wrapped gummy: a spinning hopper, at most one in the field, known while it is out
// of its pool (the spawner's timer waits meanwhile). A blast that kills it still hands its
// special over.
class EnemyCandyWrapped : public BasicEnemy {
  public:
    static Handle<EnemyCandyWrapped>& inst;

    float groundLevelModif = 20;
    float groundLevel = 0;

    void OnInstantiate() override;
    void update() override;
    void updateEscape() override;
    void init2(float percentOne) override;
    void GiveSpecial() override;

    std::string TypeName() const override { return "EnemyCandyWrapped"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void myUpdate();
};

const StructFields& FieldsOf(const EnemyCandyWrapped*);
inline const bool kEnemyCandyWrappedComponentType =
    ComponentTypes::Register<EnemyCandyWrapped>(FieldsOf(static_cast<const EnemyCandyWrapped*>(nullptr)));
