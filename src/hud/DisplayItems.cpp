/*
 * Turns lists of item numbers into icons on a row of sprite slots. UpdateMe fills the slots from
 * the front, first with the items and then with the knocked-out ones, and hides the rest. The
 * slots are gathered from the direct children the first time they are needed.
 */
#include "hud/DisplayItems.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Sprite.h"

namespace {

constexpr std::array<const char*, 4> kAllies = {"ui_hud_lifebar_quesoro", "ui_hud_lifebar_dovadivuv",
                                                "ui_hud_lifebar_reviz", "ui_hud_lifebar_fauvo"};
constexpr std::array<const char*, 6> kOpponents = {"ui_hud_lifebar_announcer", "ui_hud_lifebar_bernerds",
                                                   "ui_hud_lifebar_bunny",     "ui_hud_lifebar_wizard",
                                                   "ui_hud_lifebar_robot",     "ui_hud_lifebar_fly"};

}  // namespace

void DisplayItems::Awake() {
    CollectSlots();
}

void DisplayItems::CollectSlots() {
    // Slots already set or found are kept, so calling this before each fill adds no duplicates.
    if (!sprites.empty()) return;
    for (Transform* child : transform().children()) {
        if (Sprite* sprite = child->gameObject()->GetComponent<Sprite>()) sprites.emplace_back(sprite);
    }
}

std::string DisplayItems::IconOf(int item) const {
    if (item < 0) return "";
    const auto index = static_cast<size_t>(item);
    // Numbers outside the chosen table give an empty name, which UpdateMe takes as no sprite
    // change.
    if (isAllies) return index < kAllies.size() ? kAllies[index] : "";
    return index < kOpponents.size() ? kOpponents[index] : "";
}

void DisplayItems::UpdateMe(const std::vector<int>& items, const std::vector<int>* knockedOut) {
    // The run fills the row as it loads the opponent, while the HUD page holding it may not
    // have been shown yet, so the row has not woken.
    CollectSlots();
    size_t slot = 0;
    auto place = [&](int item, const char* suffix) {
        // Items beyond the last slot are dropped.
        if (slot >= sprites.size()) return;
        Sprite* sprite = sprites[slot++].Get();
        if (sprite == nullptr) return;
        sprite->gameObject()->SetActive(true);
        const std::string icon = IconOf(item);
        if (!icon.empty()) sprite->SetSprite(icon + suffix);
    };
    // For allies, items {0, 2} with {1} knocked out give ui_hud_lifebar_quesoro,
    // ui_hud_lifebar_reviz_small and ui_hud_lifebar_dovadivuv_small_KO.
    for (size_t i = 0; i < items.size(); ++i) place(items[i], i == 0 ? "" : "_small");
    if (knockedOut != nullptr)
        for (int item : *knockedOut) place(item, "_small_KO");
    for (; slot < sprites.size(); ++slot) {
        if (Sprite* sprite = sprites[slot].Get()) sprite->gameObject()->SetActive(false);
    }
}

void DisplayItems::ShowLastBoss() {
    // An empty list leaves the slot counter at 0, so every slot is hidden.
    UpdateMe({}, nullptr);
}

const StructFields& FieldsOf(const DisplayItems*) {
    static const std::vector<FieldInfo> rows = {Field("isAllies", &DisplayItems::isAllies)};
    static const StructFields fields = StructFields::Of<DisplayItems>("DisplayItems", rows);
    return fields;
}
