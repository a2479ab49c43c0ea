#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "EngineFixture.h"
#include "data/NewSaveFixture.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "shop/Loto.h"
#include "shop/ShopItem.h"

// A live new save and shop sections to hang items on. The front end's shown sections and flags
// are cleared before and after each test.
class ShopFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ClearFrontEnd();
        StartWithNewSave();
        PuppetMaster::EnsureInstance();
    }
    void TearDown() override {
        ClearFrontEnd();
        EngineFixture::TearDown();
    }

    static void ClearFrontEnd() {
        FPI::currentSection.Reset();
        FPI::currentBuySection.Reset();
        FPI::saveMe = false;
        Loto::pinataShown = false;
    }

    // A front-end controller for the shop to talk to.
    static FPI& FrontEnd() {
        if (FPI* live = FPI::inst.Get()) return *live;
        return *GameObject::Create("frontEnd")->AddComponent<FPI>();
    }

    static Progress& progress() { return *SaveObject::Get<Progress>(); }
    static PlexStats& plexStats() { return *SaveObject::Get<PlexStats>(); }

    GameObject* Section(const std::string& name) {
        GameObject* section = GameObject::Create(name);
        return section;
    }

    // An item under the section, configured before it wakes.
    template <class T = ShopItem>
    T* MakeItem(GameObject* section, const std::string& stat, const std::string& table,
                const std::function<void(std::type_identity_t<T>&)>& configure = nullptr) {
        GameObject* go = GameObject::Create("item_" + stat);
        go->SetActive(false);
        go->transform().SetParent(&section->transform(), false);
        T* item = go->AddComponent<T>();
        item->stat = stat;
        item->costLookup = table;
        if (configure) configure(*item);
        go->SetActive(true);
        return item;
    }
};
