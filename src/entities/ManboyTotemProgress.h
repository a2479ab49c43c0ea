#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "entities/BasicSimpleEntity.h"

// The key holder laid over the burglar's safe: three slots for the keys; the third key settled
// opens the safe.
class ManboyTotemProgress : public BasicSimpleEntity {
  public:
    // What it sits on: the log's safe.
    Handle<GameObject> toFollow;
    Vector3 offset{0, 0, -0.1f};
    int successes = 0;
    // A squash of the safe is playing.
    bool busy = false;

    void OnInstantiate() override;
    void update() override;
    void AddProgress(int id);
    void OnCollection();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ManboyTotemProgress"; }
};

const StructFields& FieldsOf(const ManboyTotemProgress*);
inline const bool kManboyTotemProgressComponentType =
    ComponentTypes::Register<ManboyTotemProgress>(FieldsOf(static_cast<const ManboyTotemProgress*>(nullptr)));
