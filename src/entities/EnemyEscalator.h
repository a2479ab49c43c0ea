#pragma once

#include <string>
#include <string_view>

#include "entities/BasicEnemy.h"

// The corrupted cops: a leader in one of three costumes that brings its followers along,
// each further right and higher, all riding at the leader's speed while it lives.
class EnemyEscalator : public BasicEnemy {
  public:
    // A leader without followers.
    bool isSingle = false;

    void OnInstantiate() override;
    void update() override;
    void init2(float percentOne) override;
    void GiveSpecial() override;
    void die() override;

    std::string TypeName() const override { return "EnemyEscalator"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
};

// A follower of a corrupted-cop group.
class EnemyEscalatorIndividual : public BasicEnemy {
  public:
    Handle<BasicEnemy> leftMost;

    void OnInstantiate() override;
    void update() override;
    void init2(float percentOne) override;
    // It leaves with its leader: only once the leader is far ahead.
    bool ultimateCheckIfOutInAdvance() const override;
    void GiveSpecial() override;
    void die() override;
    void dieForNothing() override;

    std::string TypeName() const override { return "EnemyEscalatorIndividual"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
};

// What both kinds of cop share: the costume drawn and shown a tick later, the burst at death.
namespace CorruptedCop {
void PickCostume(BasicEnemy& cop);
void Burst(BasicEnemy& cop);
// A cop that slipped past the hero reports it when pooled behind the screen.
void ReportMissed(const BasicEnemy& cop);
}  // namespace CorruptedCop

const StructFields& FieldsOf(const EnemyEscalator*);
inline const bool kEnemyEscalatorComponentType =
    ComponentTypes::Register<EnemyEscalator>(FieldsOf(static_cast<const EnemyEscalator*>(nullptr)));
const StructFields& FieldsOf(const EnemyEscalatorIndividual*);
inline const bool kEnemyEscalatorIndividualComponentType = ComponentTypes::Register<EnemyEscalatorIndividual>(
    FieldsOf(static_cast<const EnemyEscalatorIndividual*>(nullptr)));
