#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"

class PinataCard;
class ShopItem;

// What the prize cards need of the shop items: which items can take a discount, and how a
// consumable's item looks.
namespace LotoDiscount {
// Discounts one random item that can take it and sets the card to it; false when none can.
// The items that can are gathered into `items`, a list the caller keeps for its room.
bool DiscountARandomItem(PinataCard* card, float code, std::vector<Handle<ShopItem>>& items);

struct ItemLook {
    std::string title;
    std::string description;
    std::string section;  // the name of the item's parent object
    std::string sprite;
};
// The look of the first item that answers the echo of its stat name.
std::optional<ItemLook> FindConsumable(const std::string& name);
}  // namespace LotoDiscount
