#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "framework/Caller.h"
#include "ui/UIButton.h"

class GameObject;
class LocalizedTextMesh;
class ShopItem;
class Sprite;
class TextMesh;

// A reward card: it arrives face down, shows its prize when opened and pays it. The pinata page
// deals seven; mission rewards and the genie card use single ones.
class PinataCard : public UIButton {
  public:
    // The face a draw set on the card.
    enum class Face { none, cash, candyShards, discount, consumable };

    Handle<TextMesh> discountText;
    Handle<TextMesh> descriptionText;
    Handle<GameObject> discountCore;
    Handle<GameObject> consumableCore;
    Handle<GameObject> cashCore;
    Handle<GameObject> candyShardsCore;
    Handle<Sprite> cardBG;
    std::vector<Color> colors;
    Handle<GameObject> currentCore;
    Handle<Sprite> rays;
    Handle<Sprite> glow;
    bool isDiscount = false;
    bool isRare = false;
    bool alreadyOPenedOnAllCards = false;
    bool isMissionReward = false;
    bool isShard = false;
    bool overriden = false;
    Tween twe1;
    Tween twe2;
    // The rare card's endless glow pulse once it is open.
    Tween glowPulse;

    Face face = Face::none;
    // What the face shows: the cash paid, or the consumable's name.
    int64_t value = 0;
    std::string itemName;

    void Awake2() override;
    void CleanSelect(bool instant = false) override;

    // Cash of size 1 to 3, paid at once.
    void ShowGetMoney(int size);
    // Candy shards: 25 dust, paid at once.
    void ShowGetShard();
    // A discount of `code` on the shop item of that stat name, showing `saving` gold.
    void ShowDiscount(const std::string& statName, float code, int64_t saving);
    // A consumable already granted by the draw.
    void ShowConsumable(const std::string& name);
    // The genie card opens by itself.
    void BeginOverride();
    void CardFlip();
    // Opens the card; opening twice does nothing.
    void Open();
    // Deals the card as a mission's reward: it stays out of the pinata's open-all and goes when
    // the mission page hands the rewards over. A card taken from the pool woke as a plain one.
    void MarkAsMissionReward();
    // Still waiting to be opened: the answer to "pinataCard?".
    bool WaitsToOpen() const { return waiting_; }

    // The cash a card of that size pays at the current chest level.
    static int64_t CashOfSize(int size);

    std::string TypeName() const override { return "PinataCard"; }

  protected:
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowFace(GameObject* core);
    void SetCollider(bool on);
    // Scales the face-down faces, which sit shrunk until the card turns.
    void ScaleFaces(float scale, float duration);
    // The card stands edge-on: the face side comes up.
    void HalfTurn();
    void FlipGlow();
    void AfterGlow();
    void Begin();
    void JoinEcho();
    void LeaveEcho();
    void OpenAllCards();
    void RewardReceived();

    bool waiting_ = false;
    // The items answering a consumable's name, and the name of its large icon: kept from one
    // deal to the next for their room. A card is built far more often than it is dealt a
    // consumable, so the room is made by the first such deal, not ahead.
    std::vector<Handle<ShopItem>> consumableItems_;
    std::string iconName_;
    Connection echo_;
    Connection openAll_;
    Connection rewardReceived_;
};
