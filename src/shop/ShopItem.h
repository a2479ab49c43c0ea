#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "framework/Caller.h"

class GameObject;
class Progress;
class ShopButtonProxy;
class ShopItemPart;
class Sprite;
class UIButton;

// One upgrade, opponent or consumable of the shop. It keeps nothing of its own: its level, its
// unlock flag and its discounts live in the save, found by the names the scene gives it, and its
// prices come from the price table of the name it is given. Cards and panels only draw items.
class ShopItem : public Component {
  public:
    // Scene data.
    int shopSlot = 0;
    std::string stat;
    std::string costLookup;
    std::string availableVariable;
    std::vector<std::string> title;
    std::vector<std::string> description;
    std::string unavailableDescription;
    std::vector<int64_t> costs;
    bool consumable = false;
    int opponentNum = -1;
    bool overclockable = false;

    // Caches and links.
    std::string spriteDefinition;
    const FieldInfo* availableInfo = nullptr;
    const FieldInfo* newInfo = nullptr;
    const FieldInfo* levelInfo = nullptr;
    int level = 0;
    int64_t cost = 0;
    std::vector<Handle<ShopItemPart>> childs;
    Handle<UIButton> myButton;
    bool isAvailable = true;
    Handle<GameObject> buyable;
    Handle<Sprite> buttonSpr;
    Handle<Sprite> mainSpr;
    Handle<ShopButtonProxy> myProxy;
    bool selected = false;
    bool isNew = false;
    std::string baseSpriteDefinition;

    std::string TypeName() const override { return "ShopItem"; }

    // The save's progress record, or nullptr while no save is loaded.
    static Progress* prog();

    int maxLevel() const { return static_cast<int>(costs.size()); }
    bool isMaxLevel() const;
    bool canOverclock() const;
    bool isMaxMaxLevel() const;
    int overclockLevel() const { return level - maxLevel(); }
    int64_t fullPrice() const { return cost; }
    // The item's running discounts as saved (an empty list when it has none).
    const std::vector<float>& discounts() const;
    float discount() const;
    int64_t neededMoney() const;
    bool hasEnoughMoney() const;
    bool canBeBought() const;
    // The texts of the current level, kept by the item: read them before it changes.
    const std::string& curTitle() const;
    const std::string& curDescription() const;
    // The name of the shop section the item sits in (its parent object).
    const std::string& sectionName() const;
    static bool somethingCanBeBought();

    void UpdateMe() { UpdateMe(false); }
    virtual void UpdateMe(bool everybody);
    bool TryToBuy();
    void Buy();
    int UpgradeToMax();
    void ResetOverclocks();
    bool MustIReset() const;
    static void AddDiscount(const std::string& product, float amount);
    void OnSelect(bool instant);
    void OnUnSelect(bool instant);

    bool canBeBoughtCallback();
    bool isNewCalback();
    virtual Handle<ShopItem> canBeDiscountedCallback();
    Vector2 OnCheckBought();
    void checkIfAvailable();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The level field as saved now, or the cached level when it cannot be read.
    int ReadLevel() const;
    void WriteLevel(int value);
    void SetSpriteForAvailability();

    std::vector<Connection> listens_;
    std::string economySummary_;  // "upgrade_" + stat: what a purchase reports it bought

  private:
    // The save's discount lists by item name. A list an item's purchase drops is kept, with its
    // room, for the next item a discount goes to (the shops' state holds the spares).
    using DiscountLists = std::map<std::string, std::vector<float>>;
    struct SpareDiscountLists {
        std::array<DiscountLists::node_type, 16> lists;
        size_t count = 0;
    };
    static SpareDiscountLists& spareDiscountLists();
    friend struct ShopState;
};

// A shop item whose level is a stock of a consumable, each unit paid with one token.
class ConsumableButton : public ShopItem {
  public:
    std::string TypeName() const override { return "ConsumableButton"; }
    Handle<ShopItem> canBeDiscountedCallback() override { return nullptr; }

  protected:
    void Awake() override;
    void OnEnable() override;
};

const StructFields& FieldsOf(const ShopItem*);
const StructFields& FieldsOf(const ConsumableButton*);
inline const bool kShopItemComponentType =
    ComponentTypes::Register<ShopItem>(FieldsOf(static_cast<const ShopItem*>(nullptr)));
inline const bool kConsumableButtonComponentType =
    ComponentTypes::Register<ConsumableButton>(FieldsOf(static_cast<const ConsumableButton*>(nullptr)));
