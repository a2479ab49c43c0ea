#pragma once

#include <array>
#include <string>

#include "engine/Object.h"
#include "ui/UIPage.h"

class GameObject;
class Transform;
class CandyBar;
class UIButton;
class UIItem;

// The time-travel shop: the player moves time candies between a pool and the four upgrades
// that survive time travel, then travels. Candies are never spent here; confirming only writes
// the four stripes into the save as their levels.
class NewGamePlusShop : public UIPage {
  public:
    // The four stripes, in the order their saved levels are listed.
    enum Stripe { overclock, moneyMult, startMoney, tokenMult, kStripes };

    static Handle<NewGamePlusShop>& inst;
    // Candies still to fly into the page at the start of a visit.
    static int& numFreeCandies;

    int numCandiesInTokenMult = 0;
    int numCandiesInStartingMoney = 0;
    int numCandiesInMoneyMult = 0;
    int numCandiesInOverclock = 0;
    int numAvailableCandies = 0;
    std::array<Handle<GameObject>, kStripes> stripes;
    bool readyToShop = false;
    Handle<UIButton> newGameButton;
    float originalPosition = 0.0f;
    Handle<GameObject> stage1;
    Handle<GameObject> stage2;

    // The saved time-travel candies not placed on a stripe.
    static int GetAmountOfFreeCandies();

    void OnShowPage();
    void StartShop();
    void OnPressNewGameButton(UIItem* item);
    void AddAvailableCandy();
    void Raise(Stripe stripe);
    void Lower(Stripe stripe);
    void UpdateAll();
    void ConfirmAndNewGamePlus();
    void UpdateDust(bool instant);
    int& Count(Stripe stripe);
    // The pieces a time travel takes from the recipe pieces: half, rounded toward the player.
    static int PiecesToLose(int pieces) { return pieces - pieces / 2; }

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    void OnDestroy() override;
    std::string TypeName() const override { return "NewGamePlusShop"; }

  private:
    // The candy bar of the shop page, when the UI has it.
    static CandyBar* ShopCandyBar();
    void FlyOneCandy();
    void DrawStripe(Stripe stripe);
    bool ShaderShown() const;
    void SetShader(bool shown);
};
