#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "framework/Caller.h"
#include "ui/UIButton.h"

class GameObject;
class ShopItem;
class SlicedSprite;
class Renderer;
class Sprite;

// A card slot of the upgrade grid. It mirrors the shop item of the current section that has its
// slot number: face, icon, level and overclock bars and badges. Cards flip in a diagonal wave when
// the section changes and come back showing the new section's items.
class ShopButtonProxy : public UIButton {
  public:
    int shopSlot = 0;
    Handle<ShopItem> toProxy;
    std::function<void()> flipAction;
    bool transitting = false;
    bool updatingGauge = false;
    // The card's shadow, moved beside the turning pivot; none when the card has no shadow.
    Handle<Renderer> shadow;

    // The developer switch: these seven slots touched in order, each within 60 passes of the last.
    static constexpr std::array<int, 7> cheatchecksum = {3, 1, 4, 1, 5, 9, 2};
    static int& cheatStep;
    // Only debug builds of the game carry the switch; in a release build it never opens.
    static bool cheatUnlocked();
    static void ResetCheat() { cheatStep = 0; }

    void Awake2() override;
    void CleanSelect(bool instant = false) override;
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ShopButtonProxy"; }

    void OnChangedShopSection();
    void OnChangedShopSectionImmediate();
    void UpdateToNewProxy();
    void OnUpdateMyProxy();
    void updateGauge();
    void OnResetOnNewRift();
    void FlipTransition();
    void OnSelect(bool instant);
    void OnUnSelect(bool instant);
    static void placeZ(Transform& t, float z);

    // The items of a shop section, in section order.
    static std::vector<ShopItem*> ItemsOf(const std::string& section);

  protected:
  private:
    void Relink();
    void SetHighlight(bool on);
    void ShowChild(const char* path, bool on);
    void CheatStep();
    Sprite* SpriteAt(const char* path) const;
    SlicedSprite* BarAt(const char* path) const;
    std::vector<Connection> listens_;
};

const StructFields& FieldsOf(const ShopButtonProxy*);
inline const bool kShopButtonProxyComponentType =
    ComponentTypes::Register<ShopButtonProxy>(FieldsOf(static_cast<const ShopButtonProxy*>(nullptr)));
