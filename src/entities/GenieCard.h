#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "entities/BasicEnemy.h"

// A card of the card special: card 0 is the prize, cards 1 and 2 are bombs. Dealt in front of
// the hero, shuffled through three stops with the others, it then rushes at the hero. Touched,
// the prize flips into a pinata prize and sets off both bombs; a bomb card throws its own bomb.
class GenieCard : public BasicEnemy {
  public:
    // The card's number: 0 for the prize, 1 or 2 for a bomb.
    int destinationSlot = 0;
    bool isGood = false;
    int destinationSlot1 = 0;
    int destinationSlot2 = 0;
    int finalSlot = 0;
    float moveYStart = 0;
    Vector3 moveTo;
    float restOfTime = 0;
    bool movingTowardPlayer = false;
    float increaseSpdBag = 6;

    // The slots of the three cards (by card number) at the first stop, the second stop and the
    // final place: each a permutation of 0, 1 and 2. The prize card's first stop is never slot 0
    // and each of its stops differs in number from the one before.
    struct Deal {
        std::array<int, 3> first, second, final;
    };
    static Deal DealSlots();
    // Height of a stop (1 first, 2 second, 3 final) of a slot, from the deal's height.
    static float StopHeight(int stop, int slot);

    void OnInstantiate() override;
    void update() override;
    void getSmashed() override;
    void getExploded(bool byCotton, bool sustain, bool isBoulder) override;
    void die() override;
    void Begin(int destinationSlotArg, int finalSlotArg, int destinationSlot2Arg, int destinationSlot1Arg);
    void getSmashed2();
    void FindNewY();
    void MoveForwardIn();
    void ContinueRotate();
    void onDiscover();
    void onDiscoverGoodCard();
    void Discover();
    void GoodCard();
    void Flip();
    void BeginShowBomb(bool onDiscoverGood);
    void cancelAllListener();
    void OnPool();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "GenieCard"; }

  protected:
    void Awake() override;

  private:
    void Rush();
    void ShowBomb();
    void StartDeal();
    void SetColliderOn(bool on);
    void ReturnToPool2();
};

const StructFields& FieldsOf(const GenieCard*);
inline const bool kGenieCardComponentType =
    ComponentTypes::Register<GenieCard>(FieldsOf(static_cast<const GenieCard*>(nullptr)));
