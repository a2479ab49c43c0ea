#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "entities/BasicSimpleEntity.h"

// A coin of the stream out of the burglar's opened safe: hidden until the reveal radius around
// the log reaches it, it drifts left; taken, an ordinary coin flies into the safe and an
// important one goes. The coin marked last ends the stream.
class ManboyBonus : public BasicSimpleEntity {
  public:
    // The reveal radius around the log.
    static float& shownDistance;
    // Ordinary coins taken since the special began.
    static int& numDiamonds;

    Handle<GameObject> toFollow;
    float distanceFromPos = 0;
    float vR = 0;
    bool isLast = false;
    Vector3 offset;

    void OnInstantiate() override;
    void update() override;
    void Appear();
    void ItsTheEnd();
    void GetDestroyed();
    void UpdatePosWhenCollection();
    void CollectedFeedbackEnd();
    void ReturnToPool();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ManboyBonus"; }

  private:
    void Shown(bool on);
};

const StructFields& FieldsOf(const ManboyBonus*);
inline const bool kManboyBonusComponentType =
    ComponentTypes::Register<ManboyBonus>(FieldsOf(static_cast<const ManboyBonus*>(nullptr)));
