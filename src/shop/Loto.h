#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

class PinataCard;
class PinataSmacks;
class ShopItem;
class GameObject;

// The consumables and other prizes a draw can hand out. A value's name is also the name of its
// shop item and card.
enum class LotoRewards : int32_t {
    discount = 0,
    chest = 1,
    twiceMoney = 2,
    chiliBomb = 3,
    fuelFajita = 4,
    paparazziPepper = 5,
    drill = 6,
};

// The pinata prize draw; the front-end controller owns one. A prize is a code whose range says
// its kind (cash below 0.5, discount up to 0.9, candy shards below 1, consumables from 2), drawn
// from a weighted table whose live weights move after every draw and are kept in the save.
class Loto {
  public:
    // (prize code, base weight), in the order the live table mirrors entry for entry.
    static constexpr std::array<Vector2, 9> bonusPercentAppear = {{{0.1f, 28.0f},
                                                                   {0.2f, 20.0f},
                                                                   {0.3f, 7.0f},
                                                                   {0.75f, 3.0f},
                                                                   {0.99f, 2.0f},
                                                                   {2.0f, 4.0f},
                                                                   {3.0f, 12.0f},
                                                                   {4.0f, 12.0f},
                                                                   {5.0f, 12.0f}}};
    static constexpr int kHitsToBurst = 8;
    static constexpr int kCards = 7;

    // The current pinata is a super one (seven cards).
    static bool& isSuper;
    // A pinata is on screen; the front end ignores other page closings while it is set.
    static bool& pinataShown;
    // Opening one card opens every card of the pinata.
    static bool& bigBunch;

    // Made by the front-end controller; building the draw also brings in the prize pages'
    // component types, so their page files load wherever the controller exists.
    Loto();

    int numHits = 0;
    std::array<Handle<PinataCard>, kCards> bonusTickets;
    // The card places are held by their objects, which the page owns.
    Handle<GameObject> bonusPlaceStart;
    std::array<Handle<GameObject>, 11> bonusPlaces;
    std::vector<float> prevPrizes;
    std::function<void()> finishPinataCallback;

    void BeginPinata(bool forceSuper);
    void HitPinata();
    void FinishPinata();
    void FinishFinishPinata();
    void ShowPrizeModular(PinataCard* card, Vector3 target);

    // A draw that makes the drawn prize rarer and every other prize a little likelier.
    Vector2 GetPrizeAndIncrementOthers(bool noDiscount);
    // A draw that leaves the weights alone.
    Vector2 GetAPrize(bool noDiscount);
    // Sets the card to the prize of the code (and pays consumables); a discount nobody can take
    // becomes another prize.
    void SetSpriteAndPrize(PinataCard* card, float code);
    static void SetPrize(int code);
    // Starts every double-money period won and not yet started.
    static void BeginTwiceMoneyForRealReal();

  private:
    void DealCard(PinataCard* card, Vector3 target);
    static bool Eligible(float code, bool noDiscount);

    // The live table as a draw reads it, kept from one card to the next.
    std::vector<Vector2> live_;
    // The holder of the hits' flashes in the scene of the pinata.
    Handle<PinataSmacks> smacks_;
    // The items a discount card could go to, gathered anew for each such card.
    static constexpr size_t kShopItemsRoom = 64;
    std::vector<Handle<ShopItem>> discountOffers_;
};
