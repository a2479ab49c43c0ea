#pragma once

#include <cstdint>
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
    // Ends the card's deal so it can be dealt again: every wait and tween the deal started is
    // dropped where it stands (as they go with a destroyed card), the bus forgets it and its
    // pieces stand as the template built them.
    void TakeBack();
    // Notes the card's looks as built, once, for TakeBack to put back: done as the mission page
    // parks its cards, or at the latest as a card is marked a mission reward. A card that is
    // never taken back (the pinata's, the genie's) keeps no such notes.
    void RecordLooks();

    // The cash a card of that size pays at the current chest level.
    static int64_t CashOfSize(int size);

    std::string TypeName() const override { return "PinataCard"; }

  protected:
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // A piece's looks as the template built them, put back when the card is taken back.
    struct PieceLook {
        Handle<GameObject> piece;
        bool active = false;
        Vector3 position;
        Vector3 angles;
        Vector3 scale;
        int sprite = -1;
        bool spriteOn = false;
        Color spriteColor;
        Vector3 spriteScale;
        std::string text;
        bool textOn = false;
        Color textColor;
        bool hit = false;
    };
    // The card as long as it is on the deal that was current when it was made: what a deal
    // started does nothing once the card has been taken back, dealt again or destroyed.
    class ThisDeal {
      public:
        explicit ThisDeal(PinataCard& card) : card_(&card), deal_(card.deal_) {}
        PinataCard* Get() const {
            PinataCard* card = card_.Get();
            return card != nullptr && card->deal_ == deal_ ? card : nullptr;
        }

      private:
        Handle<PinataCard> card_;
        uint32_t deal_;
    };

    // Keeps the handle of a tween a mission reward's deal started, so taking the card back can
    // kill it (no other card is taken back).
    Tween Keep(Tween tween);
    void RecordLooks(const Transform& piece);
    void RestoreLooks();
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
    // Counts the deals the card was taken back from.
    uint32_t deal_ = 0;
    std::vector<Tween> dealTweens_;
    std::vector<PieceLook> looks_;
    Connection echo_;
    Connection openAll_;
    Connection rewardReceived_;
};
