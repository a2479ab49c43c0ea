#include <map>
#include <string>
#include <vector>

#include "engine/StateOwner.h"
#include "shop/FlashSale.h"
#include "shop/Loto.h"
#include "shop/NewGamePlusShop.h"
#include "shop/PinataPage.h"
#include "shop/ShopItem.h"
#include "shop/StoreCards.h"

// What the shops' classes keep between frames and sessions, with the values a fresh process starts
// with; the classes reach it through their usual static names.
struct ShopState {
    // Loto
    bool lotoIsSuper = false;
    bool lotoPinataShown = false;
    bool lotoBigBunch = false;
    // PinataPage
    bool pinataPageIsSuper = false;
    // NewGamePlusShop
    int newGamePlusNumFreeCandies = 0;
    // FlashSale
    std::vector<std::string> flashSaleAllSales;
    // BuyWithMoneyButton: the store page's offers by id.
    std::map<std::string, Handle<BuyWithMoneyButton>> buyWithMoneyItems;
    // The time-travel shop in play.
    Handle<NewGamePlusShop> newGamePlusShopInst;
    // ShopItem: discount lists of items bought, kept with their room for the next items
    // discounted (a fixed set of places, so keeping one never allocates).
    ShopItem::SpareDiscountLists spareDiscountLists;
};

namespace {
StateOwner<ShopState> owner;
}  // namespace

bool& Loto::isSuper = owner.state.lotoIsSuper;
bool& Loto::pinataShown = owner.state.lotoPinataShown;
bool& Loto::bigBunch = owner.state.lotoBigBunch;
bool& PinataPage::isSuper = owner.state.pinataPageIsSuper;
int& NewGamePlusShop::numFreeCandies = owner.state.newGamePlusNumFreeCandies;
std::vector<std::string>& FlashSale::allSales = owner.state.flashSaleAllSales;
Handle<NewGamePlusShop>& NewGamePlusShop::inst = owner.state.newGamePlusShopInst;
std::map<std::string, Handle<BuyWithMoneyButton>>& BuyWithMoneyButton::buyWithMoneyItems() {
    return owner.state.buyWithMoneyItems;
}
ShopItem::SpareDiscountLists& ShopItem::spareDiscountLists() {
    return owner.state.spareDiscountLists;
}
