#pragma once

#include <string>

#include "FrontEndFixture.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "ui/UIItem.h"

// The booted game, with the elements the shop screen writes to made on demand: a text or a
// plain element registered under its name, the way the shop page's own would be.
class ShopScreenFixture : public FrontEndFixture {
  protected:
    static GameObject* Element(const std::string& name) {
        if (UIItem* existing = UI::Get(name, false)) return existing->gameObject();
        GameObject* go = GameObject::Create(name);
        UI::AddItem(go->AddComponent<UIItem>());  // what a pack does for its elements
        return go;
    }

    static TextMesh* Text(const std::string& name) {
        GameObject* go = Element(name);
        if (auto* mesh = go->GetComponent<TextMesh>()) return mesh;
        return go->AddComponent<TextMesh>();
    }

    static bool Active(const std::string& name) {
        UIItem* item = UI::Get(name, false);
        return item != nullptr && item->gameObject()->activeSelf();
    }
};
