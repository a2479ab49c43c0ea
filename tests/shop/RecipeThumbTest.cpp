/*
 * Checks the recipe book at two levels. The early tests make bare thumbnails and call UnlockMe
 * directly; the last presses through the shop's own pages and reloads the save. An unlock spends
 * pieces in progress() and records the recipe, and the number of recipes unlocked then decides the
 * rewards: the second raises kirbyLevel, the fourth adds the hero and leaves a follow-up in
 * fpi().theNextAction. Whether a recipe can be bought is asked through PuppetMaster with
 * ArecipeIsAvailable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "frontend/FPI.h"
#include "frontend/FrontEndFixture.h"
#include "shop/RecipeThumb.h"
#include "ui/UIButton.h"
#include "ui/UIItem.h"

namespace {

class RecipeThumbTest : public FrontEndFixture {
  protected:
    // Recipe and price are set while the object is inactive, so they are in place when the
    // thumbnail wakes. Its buttons and price text are not assigned here, so UnlockMe has to work
    // without this helper providing them.
    static RecipeThumb* MakeThumb(const std::string& recipe, int price) {
        GameObject* go = GameObject::Create("thumb_" + recipe);
        go->SetActive(false);
        RecipeThumb* thumb = go->AddComponent<RecipeThumb>();
        thumb->myRecipe = recipe;
        thumb->numPiecesNeeded = price;
        go->SetActive(true);
        return thumb;
    }
    // Counts each entry instead of testing for one, so a hero added twice shows up as 2.
    static int Owned(const std::string& hero) {
        const auto& list = progress().characters;
        return static_cast<int>(std::count(list.begin(), list.end(), hero));
    }
};

TEST_F(RecipeThumbTest, UnlockingWithExactPiecesLeavesNone) {
    progress().recipePieces = 5;
    RecipeThumb* thumb = MakeThumb("pancakes", 5);
    // Five pieces against a price of 5 is enough: the price is met at equality.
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
    // 30 - 5 = 25; a second charge would leave 20.
    EXPECT_EQ(progress().recipePieces, 25);
    EXPECT_EQ(progress().unlockedRecipes.size(), 1u);
}

TEST_F(RecipeThumbTest, SecondRecipeUnlocksTheCookinatorAndTheFourthCompletesTheBook) {
    progress().recipePieces = 40;
    // The ids are invented, so the rewards must follow from how many recipes are unlocked and not
    // from which.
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
    // Tests that a follow-up action is stored; nothing here runs it.
    EXPECT_TRUE(static_cast<bool>(fpi().theNextAction));
}

TEST_F(RecipeThumbTest, CompletingTheBookWithTheHeroOwnedAddsItOnlyOnce) {
    progress().characters.push_back("fauvo");
    // Completion leaves an owned hero's single entry alone but still stores the follow-up action.
    fpi().FinishedRecipes();
    EXPECT_EQ(Owned("fauvo"), 1);
    EXPECT_TRUE(static_cast<bool>(fpi().theNextAction));
}

// The book as the player meets it: from the shop's recipe section, with the thumbnails, prices
// and pages of the game's own data, bought with the pieces of ten rifts.
TEST_F(RecipeThumbTest, TheShopOpensTheBookWhoseFourRecipesUnlockTheCookinatorAndFauvoAndSave) {
    progress().firstLaunch = false;
    progress().reachedBag = true;
    progress().rift = 2;
    progress().recipesUnlocked = true;  // the book's restoration was told in the debrief
    Press("bt_start");
    Frame(kTransitionFrames);
    ASSERT_TRUE(Shown("sc_shop"));
    ASSERT_NE(UI::Get("recipeSection", false), nullptr);
    EXPECT_TRUE(UI::Get("recipeSection")->gameObject()->activeSelf());
    EXPECT_FALSE(UI::Get("recipeSectionLocked")->gameObject()->activeSelf());

    Press("recipeSection");
    Frame(20);
    ASSERT_TRUE(Shown("sc_recipes"));
    std::vector<RecipeThumb*> thumbs =
        UI::GetPage("sc_recipes")->gameObject()->GetComponentsInChildren<RecipeThumb>(true);
    ASSERT_EQ(thumbs.size(), 4u);
    int total = 0;
    std::vector<std::string> ids;
    for (RecipeThumb* thumb : thumbs) {
        SCOPED_TRACE(thumb->myRecipe);
        ASSERT_GT(thumb->numPiecesNeeded, 0);
        // The sum is the exact cost of the whole book, so buying all four must end with no pieces
        // left.
        total += thumb->numPiecesNeeded;
        ids.push_back(thumb->myRecipe);
        ASSERT_NE(thumb->btUnlock.Get(), nullptr);
        ASSERT_NE(thumb->btWatch.Get(), nullptr);
        ASSERT_NE(thumb->numToUnlock.Get(), nullptr);
        EXPECT_TRUE(thumb->btUnlock->activeSelf());
        EXPECT_FALSE(thumb->btWatch->activeSelf());
        EXPECT_EQ(thumb->numToUnlock->text(), std::to_string(thumb->numPiecesNeeded));
    }
    std::sort(ids.begin(), ids.end());
    // Sorting puts equal ids side by side, and unique returns the end only when it has dropped
    // none.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "every recipe has an id of its own";
    EXPECT_FALSE(PuppetMaster::caller().Echo("ArecipeIsAvailable")) << "no pieces yet";

    progress().recipePieces = total;
    for (size_t i = 0; i < thumbs.size(); ++i) {
        SCOPED_TRACE(thumbs[i]->myRecipe);
        // What is left equals the prices still to pay, so a recipe must be available before each
        // purchase, the last included.
        EXPECT_TRUE(PuppetMaster::caller().Echo("ArecipeIsAvailable"));
        // Goes through the button's own action, so the page's wiring is tested along with the
        // unlock.
        thumbs[i]->btUnlock->GetComponent<UIButton>()->Invoke();
        Frame(20);
        EXPECT_TRUE(thumbs[i]->Unlocked());
        EXPECT_FALSE(thumbs[i]->btUnlock->activeSelf());
        EXPECT_TRUE(thumbs[i]->btWatch->activeSelf());
        EXPECT_EQ(progress().kirbyLevel, i >= 1 ? 1 : 0);
        if (i == 1) {
            EXPECT_TRUE(Shown("pop_cookinatorUnlocked"));
        }
    }
    EXPECT_EQ(progress().recipePieces, 0);
    EXPECT_EQ(Owned("fauvo"), 1);
    ASSERT_TRUE(Shown("pop_RecipeBookCompleted"));
    EXPECT_FALSE(Shown("pop_fauvoUnlocked"));
    Press("bt_closeRecipeBookCompleted");
    Frame(20);
    EXPECT_FALSE(Shown("pop_RecipeBookCompleted"));
    EXPECT_TRUE(Shown("pop_fauvoUnlocked")) << "closing the book's popup introduces the new hero";

    // An unlocked recipe opens its own page.
    thumbs[0]->btWatch->GetComponent<UIButton>()->Invoke();
    Frame(20);
    EXPECT_TRUE(Shown("sc_" + thumbs[0]->myRecipe));

    // Reloads the player save, so the checks below are about what was stored and not just what was
    // in memory.
    SaveObject::Load("player");
    EXPECT_EQ(progress().unlockedRecipes.size(), 4u);
    EXPECT_EQ(progress().kirbyLevel, 1);
    EXPECT_EQ(Owned("fauvo"), 1);
    EXPECT_EQ(progress().recipePieces, 0);
}

}  // namespace
