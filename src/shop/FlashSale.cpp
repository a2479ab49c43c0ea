#include "shop/FlashSale.h"

#include <algorithm>

#include "data/Progress.h"
#include "data/Times.h"
#include "engine/Random.h"
#include "framework/Caller.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "ui/UI.h"

namespace {
void EnsureAllInOneInHistory(Times* times) {
    auto& sold = times->flashSold;
    if (std::find(sold.begin(), sold.end(), FlashSale::allInOneOfferId) == sold.end()) {
        sold.push_back(FlashSale::allInOneOfferId);
    }
}
}  // namespace

void FlashSale::DecideForADiscount() {
    UI::PreloadPage("sc_BuyWithMoney");
    PuppetMaster::WaitToDo([] { checkSale(); }, 2, std::nullopt, GameState::Generic);
}

void FlashSale::checkSale() {
    Times* times = SaveObject::Get<Times>();
    Progress* progress = SaveObject::Get<Progress>();
    if (times == nullptr || progress == nullptr) return;
    EnsureAllInOneInHistory(times);
    allSales = PuppetMaster::caller().Echo<std::string>("EchoMoneyBuyAvailable");
    if (allSales.empty()) {
        times->flashSold.clear();
        times->flashSold.push_back(allInOneOfferId);
        allSales = PuppetMaster::caller().Echo<std::string>("EchoMoneyBuyAvailable");
    }
    if (allSales.empty()) {
        FinishSaleForReal();
        return;
    }
    const std::string& chosen =
        allSales[static_cast<size_t>(Random::Range(0, static_cast<int>(allSales.size())))];
    progress->currentSale = chosen;
    times->flashSold.push_back(chosen);
    progress->wasInSale = false;
}

void FlashSale::FinishSale() {
    // One listen at a time, however often the clock asks.
    PuppetMaster::caller().CancelListen("newGameplaySession", Bind<&FlashSale::FinishSaleForReal>());
    PuppetMaster::caller().Listen("newGameplaySession", Bind<&FlashSale::FinishSaleForReal>());
}

void FlashSale::FinishSaleForReal() {
    PuppetMaster::caller().CancelListen("newGameplaySession", Bind<&FlashSale::FinishSaleForReal>());
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    progress->currentSale.clear();
    progress->wasInSale = false;
}
