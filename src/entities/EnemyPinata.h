#pragma once

#include <string>
#include <string_view>

#include "entities/BasicEnemy.h"

class ParticleSystem;

// The advert gummy: it drifts ahead of the scroll and toward the hero's height, at most one in
// the field, known while it is out of its pool (the spawner places no other meanwhile).
class EnemyPinata : public BasicEnemy {
  public:
    static Handle<EnemyPinata>& inst;

    Handle<ParticleSystem> pinataParticles;
    // Its own drift ahead of the scroll, on top of the gummy's run.
    float vX2 = 0;

    void OnInstantiate() override;
    void update() override;
    void init2(float percentOne) override;
    void SomehowFollowMainChar();

    std::string TypeName() const override { return "EnemyPinata"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

const StructFields& FieldsOf(const EnemyPinata*);
inline const bool kEnemyPinataComponentType =
    ComponentTypes::Register<EnemyPinata>(FieldsOf(static_cast<const EnemyPinata*>(nullptr)));
