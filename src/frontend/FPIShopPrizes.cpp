#include <algorithm>

#include "data/ConfigureStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "data/SessionStats.h"
#include "effects/Cameraman.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/RunAssets.h"
#include "run/RunRoster.h"
#include "shop/Mod.h"
#include "specials/MainCharState.h"
#include "ui/UI.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

namespace {
void ShowPageNamed(const char* name) {
    if (UIPage* page = UI::GetPage(name)) page->Show();
}
}  // namespace

void FPI::ShowGlitchShop(UIItem* /*item*/) {
    ShowPageNamed("sc_modShop");
    if (Progress* progress = SaveObject::Get<Progress>()) {
        progress->glitchSeen = true;
        progress->checkedGlitchForStuff = true;
    }
    // ---- shops: the recipe counter and the popup check of the glitch shop ----
    UpdateRecipeNumber();
    CheckForPopupsAndFingers();
}

void FPI::SelectMyModEntry(UIItem* item) {
    if (item == nullptr) return;
    if (ModEntry* entry = item->gameObject()->GetComponentInParent<ModEntry>()) entry->OnSelect();
}

void FPI::ChangePeopleMaybe(UIItem* /*item*/) {
    if (!Mod::IsActive("hurlazaSwitch")) return;
    MainChar* old = MainChar::instance.Get();
    GameHelper* run = GameHelper::instance.Get();
    Progress* progress = SaveObject::Get<Progress>();
    ConfigureStats* choice = SaveObject::Get<ConfigureStats>();
    SessionStats* session = GameMaster::sessionStats.Get();
    if (old == nullptr || run == nullptr || progress == nullptr || choice == nullptr || session == nullptr)
        return;
    GameMaster::caller().Call("destroyFairies");
    const Vector3 place = old->transform().position();
    const bool paparazzi = old->isPaparazzi;
    // ---- shops: the camera follows whichever hero is live ----
    Cameraman* cam = run->camera.Get();
    auto isOld = [old](const Transform* t) {
        for (; t != nullptr; t = t->parent())
            if (t == &old->transform()) return true;
        return false;
    };
    const bool followed = cam != nullptr && isOld(cam->toFollow());
    const bool followedX = cam != nullptr && isOld(cam->followX());
    // ---- end shops ----
    // The old hero goes at the end of the frame; nothing may name it until then, so the
    // statics are cleared now and the new hero takes them when it wakes.
    MainChar::instance.Reset();
    MainCharState::myChar.Reset();
    Object::Destroy(old->gameObject());
    choice->currentChar += 1;
    run->CycleChar2();
    session->currentChar = RunRoster::HeroAt(*progress, run->currentChar);
    GameObject* swapped = RunAssets::Instantiate(session->currentChar, place);
    MainChar* hero = swapped != nullptr ? swapped->GetComponentInChildren<MainChar>(true) : nullptr;
    if (hero != nullptr) {
        MainChar::instance = hero;
        MainCharState::myChar = hero;
        hero->isPaparazzi = paparazzi;
        // ---- shops: the new hero arrives in a flash, under the camera ----
        hero->flashExplosion();
        if (followed) cam->toFollow(&hero->transform());
        if (followedX) cam->followX(&hero->transform());
        // ---- end shops ----
    }
    SceneManager::UnloadUnusedAssets();
}

void FPI::FinishedRecipes() {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    auto& owned = progress->characters;
    if (std::find(owned.begin(), owned.end(), "fauvo") == owned.end()) {
        owned.push_back("fauvo");
        MissionMaster2::Set("recipeUnlocked", 4.0f);
    }
    ShowPageNamed("pop_RecipeBookCompleted");
    theNextAction = [] {
        Audio::Play("yay");
        ShowPageNamed("pop_fauvoUnlocked");
    };
}
