#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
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

// The item's own texts, read in place: they last until the item changes or goes, so a card
// shows them at once and keeps none.
struct ItemLook {
    std::string_view title;
    std::string_view description;
    std::string_view section;  // the name of the item's parent object
    std::string_view sprite;
};
// The look of the first item that answers the echo of its stat name. The answers are gathered
// into `items`, a list the caller keeps for its room.
std::optional<ItemLook> FindConsumable(std::string_view name, std::vector<Handle<ShopItem>>& items);
}  // namespace LotoDiscount
