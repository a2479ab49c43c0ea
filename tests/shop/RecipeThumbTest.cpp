#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/Progress.h"
#include "engine/GameObject.h"
#include "framework/PuppetMaster.h"
#include "frontend/FPI.h"
#include "frontend/FrontEndFixture.h"
#include "shop/RecipeThumb.h"

namespace {

class RecipeThumbTest : public FrontEndFixture {
  protected:
    static RecipeThumb* MakeThumb(const std::string& recipe, int price) {
        GameObject* go = GameObject::Create("thumb_" + recipe);
        go->SetActive(false);
        RecipeThumb* thumb = go->AddComponent<RecipeThumb>();
        thumb->myRecipe = recipe;
        thumb->numPiecesNeeded = price;
        go->SetActive(true);
        return thumb;
    }
    static int Owned(const std::string& hero) {
        const auto& list = progress().characters;
        return static_cast<int>(std::count(list.begin(), list.end(), hero));
    }
};

TEST_F(RecipeThumbTest, UnlockingWithExactPiecesLeavesNone) {
    progress().recipePieces = 5;
    RecipeThumb* thumb = MakeThumb("pancakes", 5);
    EXPECT_TRUE(PuppetMaster::caller().Echo("ArecipeIsAvailable"));
    thumb->UnlockMe();
    EXPECT_EQ(progress().recipePieces, 0);
    EXPECT_TRUE(thumb->Unlocked());
    EXPECT_FALSE(PuppetMaster::caller().Echo("ArecipeIsAvailable"));
}

TEST_F(RecipeThumbTest, AnUnlockedRecipeIsNotBoughtTwice) {
    progress().recipePieces = 30;
    RecipeThumb* thumb = MakeThumb("pancakes", 5);
    thumb->UnlockMe();
    thumb->UnlockMe();
    EXPECT_EQ(progress().recipePieces, 25);
    EXPECT_EQ(progress().unlockedRecipes.size(), 1u);
}

TEST_F(RecipeThumbTest, SecondRecipeUnlocksTheCookinatorAndTheFourthCompletesTheBook) {
    progress().recipePieces = 40;
    RecipeThumb* thumbs[] = {MakeThumb("a", 1), MakeThumb("b", 1), MakeThumb("c", 1), MakeThumb("d", 1)};
    thumbs[0]->UnlockMe();
    EXPECT_EQ(progress().kirbyLevel, 0);
    thumbs[1]->UnlockMe();
    EXPECT_EQ(progress().kirbyLevel, 1);
    thumbs[2]->UnlockMe();
    thumbs[2]->UnlockMe();  // once more must not count as the fourth
    EXPECT_EQ(Owned("fauvo"), 0);
    thumbs[3]->UnlockMe();
    EXPECT_EQ(Owned("fauvo"), 1);
    EXPECT_TRUE(static_cast<bool>(fpi().theNextAction));
}

TEST_F(RecipeThumbTest, CompletingTheBookWithTheHeroOwnedAddsItOnlyOnce) {
    progress().characters.push_back("fauvo");
    fpi().FinishedRecipes();
    EXPECT_EQ(Owned("fauvo"), 1);
    EXPECT_TRUE(static_cast<bool>(fpi().theNextAction));
}

}  // namespace
