#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Pieces.h"
#include "framework/Caller.h"
#include "ui/UIButton.h"

class GameObject;
class Renderer;
class Sprite;
class ProxyForMoneyShop;
class ShopItem;

// One offer of the store page. Every offer is a feature the game always has, so each reads as
// owned and none is ever put on flash sale.
class BuyWithMoneyButton : public Component {
  public:
    static std::map<std::string, Handle<BuyWithMoneyButton>>& buyWithMoneyItems();

    std::string myBuy;
    Handle<GameObject> myFlash;
    bool isInFlash = false;
    Handle<ProxyForMoneyShop> myProxy;
    int shopSlot = 0;
    bool disappeared = false;

    bool bought() const { return true; }
    bool locked() const { return false; }
    void OnFlashSale(const std::string& sale);
    void OnEndFlashSale(const std::string& sale);
    void SetDisappear(bool disappear);
    void UpdateTexts();
    std::string TypeName() const override { return "BuyWithMoneyButton"; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Connection echo_;
};

// A card slot of the store page, mirroring the consumable item or the offer of its slot in the
// current store section.
class ProxyForMoneyShop : public UIButton {
  public:
    Handle<ShopItem> toProxy1;
    Handle<GameObject> toProxy;
    Handle<BuyWithMoneyButton> toProxy2;
    bool transitting = false;
    int shopSlot = 0;
    bool isFlash = false;
    std::function<void()> flipAction;
    // The price box (the child "price", moved up beside the card), the currency sprite beside
    // the price, and the card's shadow; each may be missing.
    Handle<GameObject> priceBox;
    Handle<Sprite> currencySprite;
    Handle<Renderer> shadow;

    void Awake2() override;
    void CleanSelect(bool instant = false) override;
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ProxyForMoneyShop"; }

    void OnChangedSection();
    void OnChangedShopSectionImmediate();
    void UpdateToNewProxy();
    void FlipTransition();
    void OnShopUpdated();
    void ShowPopTart();
    void OnNewPurchase();
    void OnUpdateMyProxy();
    void updateFlash(const std::string& offer);
    // Copies the shown object's foreign-language text colour to the card's title and description.
    void UpdateColor2();

  protected:
  private:
    void Link();
    void ShowChild(const char* path, bool on, Piece need = Piece::Required);
    void SetText(const char* path, const std::string& text);
    // A child of the card; paths under "price" are looked up in the price box wherever it sits.
    // A required piece that is missing is logged (once), naming the card's template.
    Transform* Part(std::string_view path, Piece need = Piece::Required) const;
    void CopyTexts();
    void CopyDynamicTexts();
    void CentrePrice(bool rearm);
    std::vector<Connection> listens_;
};

// A card that raises the saved money multiplier of the runs.
class AdMultCard : public Component {
  public:
    static constexpr float steps = 0.5f;
    float myMult = 1.5f;

    enum class Look { Available, Locked, Seen };
    Look look = Look::Locked;

    void UpdateDisplay();
    bool IsAvailable() const { return look == Look::Available; }
    bool IsLocked() const { return look == Look::Locked; }
    bool IsSeen() const { return look == Look::Seen; }
    void OnSelect();
    void FullUpdate();
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "AdMultCard"; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Connection updateListen_;
};

const StructFields& FieldsOf(const BuyWithMoneyButton*);
const StructFields& FieldsOf(const ProxyForMoneyShop*);
const StructFields& FieldsOf(const AdMultCard*);
inline const bool kBuyWithMoneyButtonType =
    ComponentTypes::Register<BuyWithMoneyButton>(FieldsOf(static_cast<const BuyWithMoneyButton*>(nullptr)));
inline const bool kProxyForMoneyShopType =
    ComponentTypes::Register<ProxyForMoneyShop>(FieldsOf(static_cast<const ProxyForMoneyShop*>(nullptr)));
inline const bool kAdMultCardType =
    ComponentTypes::Register<AdMultCard>(FieldsOf(static_cast<const AdMultCard*>(nullptr)));
