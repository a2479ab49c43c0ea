#pragma once

#include <string>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "framework/Caller.h"
#include "ui/UIButton.h"

class GameObject;
class Pooled;
class ShopItem;
class Sprite;
class TextMesh;

// One aspect of one shop item on screen. Under an item a part belongs to it for good; under the
// detail panel it is re-bound to whichever item the player picked.
class ShopItemPart : public Component {
  public:
    Handle<ShopItem> item;

    virtual void UpdateMe() {}
    virtual void Initialize(ShopItem* shopItem);
    std::string TypeName() const override { return "ShopItemPart"; }

  protected:
    TextMesh* Text() const;
};

class ShopItemPartTitle : public ShopItemPart {
  public:
    void UpdateMe() override;
    std::string TypeName() const override { return "ShopItemPartTitle"; }
};

class ShopItemPartDescription : public ShopItemPart {
  public:
    void UpdateMe() override;
    std::string TypeName() const override { return "ShopItemPartDescription"; }
};

// The price. The discounted-price box moves out of view while there is no discount.
class ShopItemPartPrice : public ShopItemPart {
  public:
    bool fullPrice = false;
    Vector3 initPos;

    void Initialize(ShopItem* shopItem) override;
    void UpdateMe() override;
    std::string TypeName() const override { return "ShopItemPartPrice"; }

  protected:
    void Awake() override { TakeHomePosition(); }

  private:
    // The box's place is taken once, before anything moves it: the item that owns the part may
    // wake and draw before the part itself wakes.
    void TakeHomePosition();
    bool homeTaken_ = false;
};

class ShopItemPartDiscount : public ShopItemPart {
  public:
    void UpdateMe() override;
    std::string TypeName() const override { return "ShopItemPartDiscount"; }
};

class ShopItemPartGraphic : public ShopItemPart {
  public:
    void UpdateMe() override;
    std::string TypeName() const override { return "ShopItemPartGraphic"; }
};

class ShopItemPartShowLevel : public ShopItemPart {
  public:
    void UpdateMe() override;
    std::string TypeName() const override { return "ShopItemPartShowLevel"; }
};

// Overclock levels bought, over the number the current cycle allows (its first child).
class ShopItemPartOverclock : public ShopItemPart {
  public:
    void UpdateMe() override;
    std::string TypeName() const override { return "ShopItemPartOverclock"; }
};

// The discount tickets, one per saved discount, spread along the zone.
class DiscountZone : public ShopItemPart {
  public:
    float span = 0.0f;

    void UpdateMe() override;
    std::string TypeName() const override { return "DiscountZone"; }

  protected:
    void Awake() override;

  private:
    // Kept for their room from one showing to the next: the tickets shown before, gathered and
    // emptied within one UpdateMe, and the shown item's discounts.
    std::vector<Pooled*> tickets_;
    std::vector<float> discounts_;
};

class ShowLevelsPart;

// The level bar: one marker per level, acquired ones stamped.
class ShowLevels : public ShopItemPart {
  public:
    float leftmost = 0.0f;
    float rightmost = 0.0f;
    std::vector<Handle<GameObject>> allLevels;
    std::vector<Handle<GameObject>> allLevelsL;
    bool isChest = false;

    void UpdateMe() override;
    void updateChest();
    std::string TypeName() const override { return "ShowLevels"; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Place(GameObject* marker, float x, float span, int levelNumber, bool acquired);
    void ParkLeftovers();
    Connection chestListen_;
};

// One marker of a level bar.
class ShowLevelsPart : public Component {
  public:
    Handle<TextMesh> text;
    Handle<GameObject> stamp;
    Handle<GameObject> delimiter;
    Handle<TextMesh> stampText;
    bool looked = false;

    void start(float spanPerLevel, int mL, bool acquired);
    std::string TypeName() const override { return "ShowLevelsPart"; }

  protected:
    void Awake() override { LookUp(); }

  private:
    void LookUp();
};

// The large card of the detail panel; it flips when the item changes and redraws mid-flip.
class ShopItemExtensionCard : public ShopItemPart {
  public:
    std::vector<Color> colors;
    Handle<ShopItem> lastItem;

    void UpdateMe() override;
    void FlipTransition();
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ShopItemExtensionCard"; }
};

class ShopItemBuyButton;

// Keeps the panel's item marked selected and arms the buy button.
class ShopItemBuyButtonScript : public ShopItemPart {
  public:
    Handle<GameObject> shader;

    void Initialize(ShopItem* shopItem) override;
    void UpdateMe() override;
    bool Select() const;
    void SelectReal();
    std::string TypeName() const override { return "ShopItemBuyButtonScript"; }
};

class ShopItemPartButtonScript : public ShopItemPart {
  public:
    void Select();
    std::string TypeName() const override { return "ShopItemPartButtonScript"; }
};

// The detail panel of the shop: shows the item the player picked.
class ShopItemExtension : public Component {
  public:
    std::vector<Handle<ShopItemPart>> childs;
    Handle<ShopItem> item;

    void showItem(ShopItem* shown);
    void CheckIfOverclock();
    std::string TypeName() const override { return "ShopItemExtension"; }

    // The panel of the shop page, when one is live.
    static ShopItemExtension* Find();

  protected:
    void Awake() override;

  private:
    void OnShopUpdated();
    Connection shopUpdated_;
};

class ShopItemBuyButton : public UIButton {
  public:
    bool Select(bool instant = false) override;
    std::string TypeName() const override { return "ShopItemBuyButton"; }
};

class ShopItemPartButton : public UIButton {
  public:
    bool Select(bool instant = false) override;
    void OnHighlight(bool instant);
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ShopItemPartButton"; }
};

// The shop's gold counter; it also holds the gold inside its bounds.
class ShopMoneyField : public Component {
  public:
    static constexpr int64_t kMaxGold = 5000000000000000;

    void UpdateMe();
    std::string TypeName() const override { return "ShopMoneyField"; }

  protected:
    void Awake() override;
    void OnEnable() override { UpdateMe(); }

  private:
    Connection shopUpdated_;
};

// Markers with no behaviour: a discount ticket, and the page of the ring opponents.
class DiscountTicket : public Component {
  public:
    std::string TypeName() const override { return "DiscountTicket"; }
};
class ShopOpponentsPage : public Component {
  public:
    std::string TypeName() const override { return "ShopOpponentsPage"; }
};

const StructFields& FieldsOf(const ShopItemPartPrice*);
const StructFields& FieldsOf(const ShowLevels*);
const StructFields& FieldsOf(const ShopItemExtensionCard*);
const StructFields& FieldsOf(const ShopItemBuyButtonScript*);
inline const bool kShopItemPartTitleType = ComponentTypes::Register<ShopItemPartTitle>("ShopItemPartTitle");
inline const bool kShopItemPartDescriptionType =
    ComponentTypes::Register<ShopItemPartDescription>("ShopItemPartDescription");
inline const bool kShopItemPartPriceType =
    ComponentTypes::Register<ShopItemPartPrice>(FieldsOf(static_cast<const ShopItemPartPrice*>(nullptr)));
inline const bool kShopItemPartDiscountType =
    ComponentTypes::Register<ShopItemPartDiscount>("ShopItemPartDiscount");
inline const bool kShopItemPartGraphicType =
    ComponentTypes::Register<ShopItemPartGraphic>("ShopItemPartGraphic");
inline const bool kShopItemPartShowLevelType =
    ComponentTypes::Register<ShopItemPartShowLevel>("ShopItemPartShowLevel");
inline const bool kShopItemPartOverclockType =
    ComponentTypes::Register<ShopItemPartOverclock>("ShopItemPartOverclock");
inline const bool kDiscountZoneType = ComponentTypes::Register<DiscountZone>("DiscountZone");
inline const bool kShowLevelsType =
    ComponentTypes::Register<ShowLevels>(FieldsOf(static_cast<const ShowLevels*>(nullptr)));
inline const bool kShowLevelsPartType = ComponentTypes::Register<ShowLevelsPart>("ShowLevelsPart");
inline const bool kShopItemExtensionCardType = ComponentTypes::Register<ShopItemExtensionCard>(
    FieldsOf(static_cast<const ShopItemExtensionCard*>(nullptr)));
inline const bool kShopItemBuyButtonScriptType = ComponentTypes::Register<ShopItemBuyButtonScript>(
    FieldsOf(static_cast<const ShopItemBuyButtonScript*>(nullptr)));
inline const bool kShopItemPartButtonScriptType =
    ComponentTypes::Register<ShopItemPartButtonScript>("ShopItemPartButtonScript");
inline const bool kShopItemExtensionType = ComponentTypes::Register<ShopItemExtension>("ShopItemExtension");
inline const bool kShopItemBuyButtonType = ComponentTypes::Register<ShopItemBuyButton>("ShopItemBuyButton");
inline const bool kShopItemPartButtonType =
    ComponentTypes::Register<ShopItemPartButton>("ShopItemPartButton");
inline const bool kDiscountTicketType = ComponentTypes::Register<DiscountTicket>("DiscountTicket");
inline const bool kShopOpponentsPageType = ComponentTypes::Register<ShopOpponentsPage>("ShopOpponentsPage");
inline const bool kShopMoneyFieldType = ComponentTypes::Register<ShopMoneyField>("ShopMoneyField");
