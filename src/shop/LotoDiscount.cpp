/*
 * Links the prize cards to the shop items by echoing a name through PuppetMaster and working on
 * the items that answer. A false or empty result tells the caller that no usable item was found.
 */
#include "shop/LotoDiscount.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "framework/PuppetMaster.h"
#include "shop/PinataCard.h"

#include "shop/ShopItem.h"

namespace LotoDiscount {
bool DiscountARandomItem(PinataCard* card, float code, std::vector<Handle<ShopItem>>& items) {
    PuppetMaster::caller().Echo("getAvailableDiscounts", items);
    if (items.empty()) return false;
    ShopItem* item = items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))].Get();
    if (item == nullptr) return false;
    // The price is read on both sides of AddDiscount, since the card shows the difference: 1000
    // falling to 800 shows 200.
    const int64_t before = item->neededMoney();
    ShopItem::AddDiscount(item->stat, code);
    const int64_t after = item->neededMoney();
    card->ShowDiscount(item->stat, code, before - after);
    return true;
}

std::optional<ItemLook> FindConsumable(std::string_view name, std::vector<Handle<ShopItem>>& items) {
    PuppetMaster::caller().Echo(name, items);
    if (items.empty() || items.front().Get() == nullptr) return std::nullopt;
    ShopItem* item = items.front().Get();
    return ItemLook{item->curTitle(), item->curDescription(), item->sectionName(), item->spriteDefinition};
}
}  // namespace LotoDiscount
