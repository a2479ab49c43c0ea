#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "ui/UI.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

// The small page and text moves the shop screen's handlers repeat. Pages are looked up by name
// and loaded on demand; a hide never loads a page just to hide it.
namespace FPIPages {
inline void Show(const std::string& name, bool instant = false, bool openAnyway = false) {
    if (UIPage* page = UI::GetPage(name)) page->Show(instant, openAnyway);
}

inline void Hide(const std::string& name, bool instant = false) {
    if (UIPage* page = UI::GetPage(name, false)) page->Hide(instant);
}

inline bool Shown(const std::string& name) {
    UIPage* page = UI::GetPage(name, false);
    return page != nullptr && page->isShown();
}

inline TextMesh* TextOf(UIItem* item) {
    return item == nullptr ? nullptr : item->gameObject()->GetComponentInChildren<TextMesh>(true);
}

inline void SetText(const std::string& name, const std::string& text) {
    if (TextMesh* mesh = TextOf(UI::Get(name))) mesh->SetText(text);
}

inline std::string TextOf(const std::string& name) {
    TextMesh* mesh = TextOf(UI::Get(name));
    return mesh == nullptr ? std::string() : mesh->text();
}

inline void SetActive(const std::string& name, bool active) {
    if (UIItem* item = UI::Get(name)) item->gameObject()->SetActive(active);
}

inline void SetParentActive(const std::string& name, bool active) {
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
