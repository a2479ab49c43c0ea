// The chest keys: every upgrade bought earns one, it flies to the chest and enough of them level
// the chest up. Also the wall clock's flash-sale hooks and the store's offer pages.
#include <algorithm>
#include <string>

#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "data/RealTimeClock.h"
#include "data/ShopStats.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "frontend/FPIPageTools.h"
#include "hud/CenterMe.h"
#include "shop/FlashSale.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"

using namespace FPIPages;

namespace {
// SpawnKey adds this name to the special permissions and OnSpawnKeyFinished takes it out again, so
// both must use the same string.
constexpr const char* kKeyButton = "buyButton";

int TopChestLevel() {
    return static_cast<int>(ShopStats::keysForChest.size()) - 1;
}

// Entries are running totals, not the price of one level. A level outside the table reads the
// nearest entry.
int KeysFor(int level) {
    return ShopStats::keysForChest[static_cast<size_t>(std::clamp(level, 0, TopChestLevel()))];
}

bool AtTop(const Progress& progress) {
    return progress.chestLevel >= TopChestLevel();
}
}  // namespace

// With totals of 5 for level 1 and 15 for level 2, a level 1 chest can be upgraded from 15 keys
// on. At the top level the answer is no, however many keys there are.
bool FPI::ChestCanBeUpgraded() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr || AtTop(*progress)) return false;
    return progress->numKeys >= KeysFor(progress->chestLevel + 1);
}

int FPI::GetNumKeysToShow() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return 0;
    // Keys are not spent on an upgrade, so those that paid for the current level are subtracted: 8
    // keys at level 1, with a total of 5, show as 3.
    return progress->numKeys - KeysFor(progress->chestLevel);
}

int FPI::GetNumKeysTargetToShow() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr || AtTop(*progress)) return 0;
    // The step between two totals: 15 - 5 = 10, so the example above reads "3 / 10". The top level
    // has no next step and gives 0.
    return KeysFor(progress->chestLevel + 1) - KeysFor(progress->chestLevel);
}

void FPI::ShowChestKeyStats() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    if (AtTop(*progress)) {
        SetText("KeyText1", "max");
        return;
    }
    const std::string text =
        std::to_string(GetNumKeysToShow()) + " / " + std::to_string(GetNumKeysTargetToShow());
    SetText("KeyText1", text);
    if (UI::Get("KeyText2", false) != nullptr) SetText("KeyText2", text);
}

// Does not add the key itself: numKeys must already count it. A chest at the top only saves, a
// level 0 chest lands the key without a flight, and otherwise the key flies while taps are locked.
// OnSpawnKeyFinished has to follow, as it gives control back.
void FPI::SpawnKey(float x, float y, float z) {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    if (AtTop(*progress)) {
        SaveWithProgress();
        return;
    }
    UIControl::canControl = false;
    if (progress->chestLevel == 0) {
        OnSpawnKeyFinished();
        return;
    }
    std::vector<std::string>& permitted = UIButton::specialPermissions();
    // Removing the name before adding it keeps it in the list once, even if keys are spawned in
    // quick succession.
    std::erase(permitted, std::string(kKeyButton));
    permitted.emplace_back(kKeyButton);
    if (Puppet::instantiate("KeyForChest", Vector3{x, y, z - 400.0f}) == nullptr) {
        // No key to fly: land it at once, or the menus would stay locked for good.
        Log::Warning("No chest key to fly; the key lands at once");
        OnSpawnKeyFinished();
    }
}

void FPI::OnSpawnKeyFinished() {
    std::erase(UIButton::specialPermissions(), std::string(kKeyButton));
    // Drawn before the upgrade, so the text still counts towards the level the chest is leaving.
    ShowChestKeyStats();
    UIControl::canControl = true;
    if (ChestCanBeUpgraded()) {
        UpgradeChest2(nullptr);
        if (RealTimeClock* clock = RealTimeClock::instance()) clock->UpdateTimeInside();
    }
    // One level per key; a surplus waits for the next key.
    if (ChestCanBeUpgraded()) Show("pop_chestUnlockFirst");
    // Saving comes last so that a level gained just above is stored too.
    SaveWithProgress();
}

void FPI::UpgradeChest(UIItem* item) {
    UpgradeChest2(item);
}

// Checks neither the keys nor the top level, so the caller must make sure that ChestCanBeUpgraded
// holds, as OnSpawnKeyFinished does.
void FPI::UpgradeChest2(UIItem* /*item*/) {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    progress->chestLevel += 1;
    // The unlock is named after the level just left: going from 1 to 2 unlocks "ChestLvl1".
    MissionMaster2::Unlock(std::string_view("ChestLvl" + std::to_string(progress->chestLevel - 1)));
    onUpgradeChest = false;
    // Sent after the level is raised, so listeners read the new one.
    Master::caller().Call("updateUpgradeChest");
    Show(progress->chestLevel == 2 ? "pop_pinataTimeUnlocked" : "pop_pinataUpgraded");
}

// ---- flash sales ---------------------------------------------------------------------------

void FPI::EnterFlashSale() {
    FlashSale::DecideForADiscount();
}

void FPI::FinishSale() {
    FlashSale::FinishSale();
}

void FPI::SpawnFlashSale(UIItem* /*item*/) {
    FlashSale::DecideForADiscount();
}

void FPI::GotoFlash(UIItem* /*item*/) {
    Audio::SetCategoryVolume("BGM", 0.5f);
    Handle<FPI> self(this);
    // The switch to the shop is made inside the transition, and the money page is shown after it,
    // on top of the shop. If the FPI is gone by then, neither happens.
    TransitTo([self] {
        FPI* fpi = self.Get();
        if (fpi == nullptr) return;
        fpi->GotoShopFromGameplayT();
        Show("sc_BuyWithMoney");
    });
}

// ---- offer pages ---------------------------------------------------------------------------

void FPI::ShowBuyWithMoney(UIItem* /*item*/) {
    Show("sc_BuyWithMoney");
}

void FPI::ShowMoneySection1(UIItem* /*item*/) {
    Show("sc_BuyWithMoneySection1");
}

void FPI::ShowMoneySection2(UIItem* /*item*/) {
    Show("sc_BuyWithMoneySection2");
}

void FPI::ShowMoneySection2Instant(UIItem* /*item*/) {
    Show("sc_BuyWithMoneySection2", true);
}

void FPI::ShowMoneySection3(UIItem* /*item*/) {
    Show("sc_BuyWithMoneySection3");
}

void FPI::OnShowCantBuy(UIItem* /*item*/) {
    Hide("sc_BuyWithMoney");
}

void FPI::OnShowShopBuySection(UIItem* item) {
    // Stored before the broadcast so listeners find the new section. With a null item the previous
    // section stays current, and the broadcast still goes out.
    if (item != nullptr) currentBuySection = item->gameObject();
    Master::caller().Call("changedBuyWithMoneySection");
}

void FPI::OnShowShopBuySectionImmediate(UIItem* item) {
    if (item != nullptr) currentBuySection = item->gameObject();
    Master::caller().Call("changedBuyWithMoneySectionImmediate");
}

void FPI::GetGameInventory(UIItem* item) {
    Master::caller().Call("changedBuyWithMoneySectionImmediate");
    if (item == nullptr) return;
    Handle<UIItem> pressed(item);
    // The layout is gathered one tick after the broadcast. By then the pressed item may be gone,
    // so it is looked up again through its handle.
    Later(
        [pressed] {
            UIItem* live = pressed.Get();
            Transform* center = live != nullptr ? live->transform().Find("center") : nullptr;
            if (center == nullptr) return;
            if (auto* layout = center->gameObject()->GetComponent<CenterMe>()) layout->GetRends();
        },
        1);
}
