#pragma once

#include <string>

#include "data/SpecialEvent.h"
#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "framework/Puppet.h"

// The marker of an unlock event in the field. It needs no contact: it fires once when it scrolls
// to the hero, records in the save that the event was caught, and adds its progression event to
// the run's list, from which the debrief deals the unlock card. Its object carries a `Puppet`,
// which runs its frame check and takes it back to its pool.
class LevelEventItem : public Component {
  public:
    static constexpr const char* updateTag = "levelEventItem";

    bool hasBeenTouched = false;
    float strength = 0;  // handed over from the event; no kind reads it
    int id = 0;

    std::string TypeName() const override { return "LevelEventItem"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

    // Records the id as caught. Every kind does its own work first, then calls this.
    virtual void Touched();
    // The frame check: fires below x 200, goes back to its pool below x −500.
    void update();

  protected:
    // Appends the event to the run's progression list.
    static void Push(SpecialEvent event);
    // Raises the event on the run's bus.
    static void Raise(const char* name);

  private:
    void OnInstantiate();
};

class GiveChestLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "GiveChestLevelEvent"; }
    void Touched() override;
};

class GivePinataLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "GivePinataLevelEvent"; }
    void Touched() override;
};

class DovadivuvLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "DovadivuvLevelEvent"; }
    void Touched() override;
};

class RevizLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "RevizLevelEvent"; }
    void Touched() override;
};

class RatingFlowBeginningLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "RatingFlowBeginningLevelEvent"; }
    void Touched() override;
};

class ThirdDoorPassedLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "ThirdDoorPassedLevelEvent"; }
    void Touched() override;
};

class UnlockCakeCarverLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "UnlockCakeCarverLevelEvent"; }
    void Touched() override;
};

class UnlockCopControlLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "UnlockCopControlLevelEvent"; }
    void Touched() override;
};

// Only records its id: the run gets no progression event from it.
class UnlockCorruptedCopLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "UnlockCorruptedCopLevelEvent"; }
};

class UnlockLuchadorSwapLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "UnlockLuchadorSwapLevelEvent"; }
    void Touched() override;
};

class UnlockLuckLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "UnlockLuckLevelEvent"; }
    void Touched() override;
};

class UnlockLuckyGummyLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "UnlockLuckyGummyLevelEvent"; }
    void Touched() override;
};

class UnlockPinataLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "UnlockPinataLevelEvent"; }
    void Touched() override;
};

// Pushes whatever event its template names.
class UnlockSomethingLevelEvent : public LevelEventItem {
  public:
    SpecialEvent eventToPush = SpecialEvent::OpponentDefeated;

    std::string TypeName() const override { return "UnlockSomethingLevelEvent"; }
    void Touched() override;
};

class UnlockStrenghtLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "UnlockStrenghtLevelEvent"; }
    void Touched() override;
};

class UnlockTimeAttackLevelEvent : public LevelEventItem {
  public:
    std::string TypeName() const override { return "UnlockTimeAttackLevelEvent"; }
    void Touched() override;
};

const StructFields& FieldsOf(const UnlockSomethingLevelEvent*);

inline const bool kLevelEventItemComponentTypes =
    ComponentTypes::Register<LevelEventItem>("LevelEventItem") &&
    ComponentTypes::Register<GiveChestLevelEvent>("GiveChestLevelEvent") &&
    ComponentTypes::Register<GivePinataLevelEvent>("GivePinataLevelEvent") &&
    ComponentTypes::Register<DovadivuvLevelEvent>("DovadivuvLevelEvent") &&
    ComponentTypes::Register<RevizLevelEvent>("RevizLevelEvent") &&
    ComponentTypes::Register<RatingFlowBeginningLevelEvent>("RatingFlowBeginningLevelEvent") &&
    ComponentTypes::Register<ThirdDoorPassedLevelEvent>("ThirdDoorPassedLevelEvent") &&
    ComponentTypes::Register<UnlockCakeCarverLevelEvent>("UnlockCakeCarverLevelEvent") &&
    ComponentTypes::Register<UnlockCopControlLevelEvent>("UnlockCopControlLevelEvent") &&
    ComponentTypes::Register<UnlockCorruptedCopLevelEvent>("UnlockCorruptedCopLevelEvent") &&
    ComponentTypes::Register<UnlockLuchadorSwapLevelEvent>("UnlockLuchadorSwapLevelEvent") &&
    ComponentTypes::Register<UnlockLuckLevelEvent>("UnlockLuckLevelEvent") &&
    ComponentTypes::Register<UnlockLuckyGummyLevelEvent>("UnlockLuckyGummyLevelEvent") &&
    ComponentTypes::Register<UnlockPinataLevelEvent>("UnlockPinataLevelEvent") &&
    ComponentTypes::Register<UnlockSomethingLevelEvent>(
        FieldsOf(static_cast<const UnlockSomethingLevelEvent*>(nullptr))) &&
    ComponentTypes::Register<UnlockStrenghtLevelEvent>("UnlockStrenghtLevelEvent") &&
    ComponentTypes::Register<UnlockTimeAttackLevelEvent>("UnlockTimeAttackLevelEvent");
