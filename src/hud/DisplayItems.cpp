#include "hud/DisplayItems.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"

void DisplayItems::UpdateMe(const std::vector<int>& items, const std::vector<int>* knockedOut) {
    std::vector<Sprite*> slots;
    for (Transform* child : transform().children()) {
        if (Sprite* sprite = child->gameObject()->GetComponent<Sprite>()) slots.push_back(sprite);
    }
    size_t slot = 0;
    auto place = [&](int item, const char* suffix) {
        if (slot >= slots.size()) return;
        Sprite* sprite = slots[slot++];
        sprite->gameObject()->SetActive(true);
        const bool known = item >= 0 && static_cast<size_t>(item) < icons.size();
        if (known) sprite->SetSprite(icons[static_cast<size_t>(item)] + suffix);
    };
    for (size_t i = 0; i < items.size(); ++i) place(items[i], i == 0 ? "" : "_small");
    if (knockedOut != nullptr)
        for (int item : *knockedOut) place(item, "_small_KO");
    for (; slot < slots.size(); ++slot) slots[slot]->gameObject()->SetActive(false);
}
