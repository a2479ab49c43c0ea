#pragma once

#include <string>

#include "engine/Object.h"
#include "framework/Caller.h"
#include "ui/UIButton.h"

class GameObject;
class TextMesh;

// The menu button of the timed pinatas: the countdown to the next refill, whether pinatas are
// ready, and the press that opens them. It stays locked below chest level 2.
class PinataGetButton : public UIButton {
  public:
    static constexpr int kUnlockChestLevel = 2;
    static constexpr int kPinatasPerRefill = 3;

    Handle<TextMesh> timeText;
    Handle<GameObject> readyClip;
    Handle<GameObject> notReadyClip;
    bool wasReady = false;
    Handle<GameObject> notEnoughContent;
    Handle<GameObject> normalContent;
    Handle<GameObject> buttonContent;

    void Awake2() override;
    void CleanSelect(bool instant = false) override;
    void UpdatePinataTime(float seconds);
    void UpdateUpgradeChest();
    void ApplyReady(bool force);

    std::string TypeName() const override { return "PinataGetButton"; }

  protected:
    void OnEnable() override;

  private:
    static bool Unlocked();
    Connection time_;
    Connection chest_;
};
