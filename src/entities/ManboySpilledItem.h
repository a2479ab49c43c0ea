#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "entities/BasicSimpleEntity.h"

// A key spilled by the burglar gummy: it flies right, bounces off the bottom of the field and
// drifts back left past the hero. Touched, it flies into its slot on the safe; lost off the left
// edge it fails the special.
class ManboySpilledItem : public BasicSimpleEntity {
  public:
    float vR = 0;
    bool comingBack = false;
    // 1 to 3: its slot.
    int myOrder = 1;
    Handle<GameObject> toFollow;
    float distanceFromPos = 0;

    // Where it bounces, and where a key coming back is lost.
    static constexpr float kBottom = -560;
    static constexpr float kLost = -600;

    void OnInstantiate() override;
    void update() override;
    void SetupSpill(int v);
    void BounceBack();
    void GetDestroyed();
    void UpdatePosWhenCollection();
    void CollectedFeedbackEnd();
    void OnDoorExplosion();
    void ReturnToPool();

    std::string TypeName() const override { return "ManboySpilledItem"; }
};

const StructFields& FieldsOf(const ManboySpilledItem*);
inline const bool kManboySpilledItemComponentType =
    ComponentTypes::Register<ManboySpilledItem>(FieldsOf(static_cast<const ManboySpilledItem*>(nullptr)));
