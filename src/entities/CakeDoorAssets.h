#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Object.h"

// What a cake door may bury: a bomb that blasts a hole (and throws the hero on when it is the
// hero who carved into it), a cash bag and a chest piece. Each goes off once, on "Touched"
// (set off by a blast) or "TouchedByChar" (reached by the hero's own carving), and then goes
// back to its pool, not to ruin: every door buries a dozen or more and the next digs them up
// again. Each hand-out from the pool starts untouched.
class BombInDoor : public Component {
  public:
    bool touchedAlready = false;
    void Touched();
    void TouchedByChar();
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "BombInDoor"; }
};

class CashInDoor : public Component {
  public:
    bool touchedAlready = false;
    // The run's door step when the asset was made.
    int rl = 0;
    void Touched();
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    // The cash a door's bag holds, by door step, or by rift level in a rift.
    static float CashAmount(int doorStep, bool inRift, int riftLevel);
    std::string TypeName() const override { return "CashInDoor"; }

  protected:
    void Awake() override;
};

class ChestInDoor : public Component {
  public:
    bool touchedAlready = false;
    void Touched();
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ChestInDoor"; }
};

inline const bool kBombInDoorComponentType = ComponentTypes::Register<BombInDoor>("BombInDoor");
inline const bool kCashInDoorComponentType = ComponentTypes::Register<CashInDoor>("CashInDoor");
inline const bool kChestInDoorComponentType = ComponentTypes::Register<ChestInDoor>("ChestInDoor");
