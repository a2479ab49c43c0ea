#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "ui/UI.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

// The small page and text moves the shop screen's handlers repeat. Pages are looked up by name
// (as it is: a literal builds no string) and loaded on demand; a hide never loads a page just
// to hide it.
namespace FPIPages {
inline void Show(std::string_view name, bool instant = false, bool openAnyway = false) {
    if (UIPage* page = UI::GetPage(name)) page->Show(instant, openAnyway);
}

inline void Hide(std::string_view name, bool instant = false) {
    if (UIPage* page = UI::GetPage(name, false)) page->Hide(instant);
}

inline bool Shown(std::string_view name) {
    UIPage* page = UI::GetPage(name, false);
    return page != nullptr && page->isShown();
}

inline TextMesh* TextOf(UIItem* item) {
    return item == nullptr ? nullptr : item->gameObject()->GetComponentInChildren<TextMesh>(true);
}

// Copied into the text's own room: a text rewritten as a count goes up grows it once.
inline void SetText(std::string_view name, std::string_view text) {
    if (TextMesh* mesh = TextOf(UI::Get(name))) mesh->AssignText(text);
}

inline std::string TextOf(std::string_view name) {
    TextMesh* mesh = TextOf(UI::Get(name));
    return mesh == nullptr ? std::string() : mesh->text();
}

inline void SetActive(std::string_view name, bool active) {
    if (UIItem* item = UI::Get(name)) item->gameObject()->SetActive(active);
}

inline void SetParentActive(std::string_view name, bool active) {
    UIItem* item = UI::Get(name);
    if (item == nullptr) return;
    if (Transform* parent = item->transform().parent()) parent->gameObject()->SetActive(active);
}

// The page that holds the element (the element itself when it is one).
inline UIPage* PageOf(UIItem* item) {
    if (item == nullptr) return nullptr;
    if (auto* page = item->gameObject()->GetComponent<UIPage>()) return page;
    return UI::GetParent<UIPage>(item->gameObject());
}

// A wait of the variable-step pass that runs in every game state.
inline void Later(std::function<void()> action, int ticks, Tag tag = std::nullopt) {
    PuppetMaster::WaitToDo(std::move(action), ticks, std::move(tag), GameState::Generic);
}
}  // namespace FPIPages
