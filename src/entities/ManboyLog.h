#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "entities/BasicSimpleEntity.h"

class ManboyTotemProgress;

// The burglar special's log: it hops along the ground carrying a safe that bounces on it, with
// the totem (the key holder) over the safe. The hero rides it; at the end it rolls away, bursts
// into one cash bag or explodes.
class ManboyLog : public BasicSimpleEntity {
  public:
    float groundLevel = -590;
    // The top of the safe, where the hero stands.
    float topHeight = 0;
    Handle<ManboyTotemProgress> myTotem;
    bool retreating = false;
    Handle<GameObject> safe;
    float minYForSafe = 90;
    // The safe's own vertical speed.
    float vY2 = 0;
    // The log in play; cleared when it goes back to its pool.
    static Handle<ManboyLog>& instance;

    void OnInstantiate() override;
    void update() override;
    void SetupBegin(float vr);
    void TimeUp() { retreating = true; }
    void TotemBurst(float amountReceived);
    void Explode();
    void OnDoor();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ManboyLog"; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Blast(bool withSound);
    void ReturnToPool();
    void OnPool();
};

const StructFields& FieldsOf(const ManboyLog*);
inline const bool kManboyLogComponentType =
    ComponentTypes::Register<ManboyLog>(FieldsOf(static_cast<const ManboyLog*>(nullptr)));
