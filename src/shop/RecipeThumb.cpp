/*
 * Shows one recipe as locked or unlocked and sells it for recipe pieces. The saved Progress holds
 * the truth: the thumb keeps no unlocked flag and searches the saved list whenever it is asked. A
 * purchase changes Progress first and then sends the redraw message, which this thumb hears too.
 */
#include "shop/RecipeThumb.h"

#include <algorithm>

#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"

void RecipeThumb::Awake() {
    Caller& bus = PuppetMaster::caller();
    redraw_ = bus.Listen("UpdateRecipesUnlocked", Bind<&RecipeThumb::OnUpdate>(this));
    available_ = bus.ListenEcho("ArecipeIsAvailable", Bind<&RecipeThumb::Available>(this));
    if (Transform* t = FindPiece(*this, "bt_unlock")) {
        btUnlock = t->gameObject();
        numToUnlock = t->gameObject()->GetComponentInChildren<TextMesh>(true);
    }
    if (Transform* t = FindPiece(*this, "bt_open")) btWatch = t->gameObject();
}

bool RecipeThumb::Unlocked() const {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return false;
    const auto& list = progress->unlockedRecipes;
    return std::find(list.begin(), list.end(), myRecipe) != list.end();
}

bool RecipeThumb::Available() const {
    const Progress* progress = SaveObject::Get<Progress>();
    // Holding exactly the price is enough: 5 pieces meet a price of 5.
    return progress != nullptr && progress->recipePieces >= numPiecesNeeded && !Unlocked();
}

void RecipeThumb::OnUpdate() {
    const bool unlocked = Unlocked();
    if (GameObject* b = btUnlock.Get()) b->SetActive(!unlocked);
    if (GameObject* b = btWatch.Get()) b->SetActive(unlocked);
    // The price sits with the unlock button, which is hidden once the recipe is unlocked, so it is
    // written only before that.
    if (TextMesh* text = numToUnlock.Get(); text != nullptr && !unlocked)
        text->SetText(std::to_string(numPiecesNeeded));
}

void RecipeThumb::UnlockMe() {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr || progress->recipePieces < numPiecesNeeded) return;
    // A recipe already in the book is not bought again; the book's count stays true.
    if (Unlocked()) return;
    // List and pieces both change before the message below, so listeners redraw from the finished
    // purchase: 12 pieces at a price of 5 leave 7.
    progress->unlockedRecipes.push_back(myRecipe);
    progress->recipePieces -= numPiecesNeeded;
    MissionMaster2::Increment("recipeUnlocked", 1.0f);
    PuppetMaster::caller().Call("UpdateRecipesUnlocked");
    FPI* fpi = FPI::inst.Get();
    const size_t count = progress->unlockedRecipes.size();
    if (count > 1 && progress->kirbyLevel == 0 && fpi != nullptr) fpi->HalfRecipes();
    // Tested for equality, so a fifth recipe does not report this again.
    if (count == 4 && fpi != nullptr) fpi->FinishedRecipes();
    FPI::RealProgress();
    // Saved last, so the purchase and the mission count raised on the way are in place by then.
    SaveObject::Save();
}
