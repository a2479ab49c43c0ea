#pragma once

#include <string>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "framework/Caller.h"
#include "hud/ShowFacebook.h"

class GameObject;
class Renderer;
class Sprite;
class UIButton;

// Small menu widgets that show, hide, grey out or fill in a part of a page from the saved state.
// Each reads the save when it is enabled; some also on a global event.

// Lights while the shop question it asks gets a yes (by default: something can be bought).
class ShopNotification : public Component {
  public:
    Handle<GameObject> visual;
    std::string toEcho = "checkCanBeBought";

    void Refresh();
    std::string TypeName() const override { return "ShopNotification"; }

  protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

  private:
    Connection listen_;
};

// Moves its first child out of view while its feature is not there yet.
class ShowChestButtonMaybe : public Component {
  public:
    Handle<GameObject> myGO;
    Vector3 origPos;
    std::string TypeName() const override { return "ShowChestButtonMaybe"; }

  protected:
    void Awake() override;
    void OnEnable() override;
};

class ShowConsumButtonMaybe : public Component {
  public:
    Handle<GameObject> myGO;
    Vector3 origPos;
    std::string TypeName() const override { return "ShowConsumButtonMaybe"; }

  protected:
    void Awake() override;
    void OnEnable() override;
};

// The double-money time left, while the current run pays double.
class ShowDoubleMoneyTimeLeft : public Component {
  public:
    std::string TypeName() const override { return "ShowDoubleMoneyTimeLeft"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    int lastShown_ = -1;
};

// The second chest is always there: the widget and its gauge show.
class ShowIfChest : public Component {
  public:
    Handle<GameObject> myGauge;
    void Refresh();
    std::string TypeName() const override { return "ShowIfChest"; }

  protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

  private:
    Connection listen_;
};

// Super pinatas are always there: shows or hides by `isPositive`, and marks the offer beside it.
class ShowOnlyIfSuperPinatas : public Component {
  public:
    bool isPositive = false;
    void Refresh();
    std::string TypeName() const override { return "ShowOnlyIfSuperPinatas"; }

  protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

  private:
    Connection listen_;
};

// The chest-upgrade button: greyed out until the chest can level, gone at the last level.
class ShowUpgradeChest : public Component {
  public:
    Handle<Renderer> myGO;
    Handle<UIButton> bt;
    void Refresh();
    std::string TypeName() const override { return "ShowUpgradeChest"; }

  protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

  private:
    Connection listen_;
};

// Greys out a button, a sprite and a renderer while a saved flag is off.
class GrisailleIfNotYetUnlocked : public Component {
  public:
    std::string availableVariable;
    const FieldInfo* availableInfo = nullptr;
    Handle<UIButton> toAffect1;
    Handle<Sprite> toAffect2;
    Handle<Renderer> toAffect3;
    std::string sprDef;
    std::string TypeName() const override { return "GrisailleIfNotYetUnlocked"; }

  protected:
    void Awake() override;
    void OnEnable() override;
};

// Hides its first child while a saved flag is off.
class HideIfNotYetUnlocked : public Component {
  public:
    std::string availableVariable;
    const FieldInfo* availableInfo = nullptr;
    std::string TypeName() const override { return "HideIfNotYetUnlocked"; }

  protected:
    void Awake() override;
    void OnEnable() override;
};

// Hides for good once the all-in-one offer has been drawn.
class HideWhenAllBought : public Component {
  public:
    std::string TypeName() const override { return "HideWhenAllBought"; }

  protected:
    void Awake() override;

  private:
    Connection listen_;
};

// Hidden once the end of the game has been reached.
class ShowOnlyIfEnding : public Component {
  public:
    std::string TypeName() const override { return "ShowOnlyIfEnding"; }

  protected:
    void Awake() override;
};

// Markers with no behaviour of their own.
class ShowIfPoptart : public Component {
  public:
    std::string TypeName() const override { return "ShowIfPoptart"; }
};
class ShowMoneyInChest : public Component {
  public:
    std::string TypeName() const override { return "ShowMoneyInChest"; }
};
class ShopCoreAnchor : public Component {
  public:
    std::string TypeName() const override { return "ShopCoreAnchor"; }
};

// A leaderboard row's mark of the player's own entry.
class ShowOnlyIfIAmMe : public ShowFacebook {
  public:
    void OnUpdate() override;
    std::string TypeName() const override { return "ShowOnlyIfIAmMe"; }
};

// A leaderboard row's mark of a new record: the player's own entry, when this run's debrief
// will show a new best distance.
class ShowOnlyIfNewRecord : public ShowFacebook {
  public:
    void OnUpdate() override;
    std::string TypeName() const override { return "ShowOnlyIfNewRecord"; }
};

const StructFields& FieldsOf(const ShopNotification*);
const StructFields& FieldsOf(const ShowOnlyIfSuperPinatas*);
const StructFields& FieldsOf(const GrisailleIfNotYetUnlocked*);
const StructFields& FieldsOf(const HideIfNotYetUnlocked*);
const StructFields& FieldsOf(const ShowIfChest*);
inline const bool kShopNotificationType =
    ComponentTypes::Register<ShopNotification>(FieldsOf(static_cast<const ShopNotification*>(nullptr)));
inline const bool kShowChestButtonMaybeType =
    ComponentTypes::Register<ShowChestButtonMaybe>("ShowChestButtonMaybe");
inline const bool kShowConsumButtonMaybeType =
    ComponentTypes::Register<ShowConsumButtonMaybe>("ShowConsumButtonMaybe");
inline const bool kShowDoubleMoneyTimeLeftType =
    ComponentTypes::Register<ShowDoubleMoneyTimeLeft>("ShowDoubleMoneyTimeLeft");
inline const bool kShowUpgradeChestType = ComponentTypes::Register<ShowUpgradeChest>("ShowUpgradeChest");
inline const bool kShowIfChestType =
    ComponentTypes::Register<ShowIfChest>(FieldsOf(static_cast<const ShowIfChest*>(nullptr)));
inline const bool kShowOnlyIfSuperPinatasType = ComponentTypes::Register<ShowOnlyIfSuperPinatas>(
    FieldsOf(static_cast<const ShowOnlyIfSuperPinatas*>(nullptr)));
inline const bool kGrisailleIfNotYetUnlockedType = ComponentTypes::Register<GrisailleIfNotYetUnlocked>(
    FieldsOf(static_cast<const GrisailleIfNotYetUnlocked*>(nullptr)));
inline const bool kHideIfNotYetUnlockedType = ComponentTypes::Register<HideIfNotYetUnlocked>(
    FieldsOf(static_cast<const HideIfNotYetUnlocked*>(nullptr)));
inline const bool kHideWhenAllBoughtType = ComponentTypes::Register<HideWhenAllBought>("HideWhenAllBought");
inline const bool kShowOnlyIfEndingType = ComponentTypes::Register<ShowOnlyIfEnding>("ShowOnlyIfEnding");
inline const bool kShowIfPoptartType = ComponentTypes::Register<ShowIfPoptart>("ShowIfPoptart");
inline const bool kShowMoneyInChestType = ComponentTypes::Register<ShowMoneyInChest>("ShowMoneyInChest");
inline const bool kShopCoreAnchorType = ComponentTypes::Register<ShopCoreAnchor>("ShopCoreAnchor");
inline const bool kShowOnlyIfIAmMeType = ComponentTypes::Register<ShowOnlyIfIAmMe>("ShowOnlyIfIAmMe");
inline const bool kShowOnlyIfNewRecordType =
    ComponentTypes::Register<ShowOnlyIfNewRecord>("ShowOnlyIfNewRecord");
