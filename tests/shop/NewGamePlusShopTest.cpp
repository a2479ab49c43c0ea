/*
 * Exercises the page where candies are placed on four upgrade stripes before travelling to a new
 * game. Showing the page loads the saved levels and works out the free candies; the first press of
 * the travel button moves these into the available pool and unlocks the stripes. Raise and Lower
 * then shift candies between the pool and a stripe, and confirming writes the stripe counts back
 * to Progress as levels. The free count is static, so each test begins by showing the page, which
 * computes it afresh.
 */
#include "shop/NewGamePlusShop.h"

#include <gtest/gtest.h>

#include <string>

#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "frontend/FrontEndFixture.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"

namespace {

class NewGamePlusShopTest : public FrontEndFixture {
  protected:
    static GameObject* Under(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }
    // The page with its four stripes and the travel button, each button with its grey cover.
    static NewGamePlusShop* MakeShop() {
        GameObject* page = GameObject::Create("sc_newGamePlusShopStandIn");
        // The page stays inactive until the whole tree and the shop component are in place, so
        // whatever runs on activation finds every child. The child names matter, since the shop
        // looks its parts up by them.
        page->SetActive(false);
        for (const char* name :
             {"newGameOverclock", "newGameMoneyMult", "newGameStartMoney", "newGameTokenMult"}) {
            GameObject* stripe = Under(page, name);
            Under(Under(stripe, "centerMe"), "level")->AddComponent<TextMesh>();
            Under(stripe, "effect")->AddComponent<TextMesh>();
            for (const char* button : {"lower", "raise"}) {
                GameObject* b = Under(stripe, button);
                b->AddComponent<UIButton>();
                Under(b, "shader");
            }
        }
        Under(Under(page, "centerMe"), "availableCandies")->AddComponent<TextMesh>();
        GameObject* travel = Under(page, "bt_yesNewGamePlus");
        travel->transform().SetLocalPosition({40.0f, 0.0f, 0.0f});
        travel->AddComponent<UIButton>();
        Under(travel, "shader");
        Under(travel, "stage1");
        Under(travel, "stage2");
        NewGamePlusShop* shop = page->AddComponent<NewGamePlusShop>();
        page->SetActive(true);
        return shop;
    }
    // The enum value serves as the index into stripes, so its order must match that array. The
    // name must be "lower" or "raise", as the lookup result is used without a check.
    static UIButton* StripeButton(NewGamePlusShop* shop, NewGamePlusShop::Stripe s, const char* which) {
        return shop->stripes[static_cast<size_t>(s)]
            ->transform()
            .Find(which)
            ->gameObject()
            ->GetComponent<UIButton>();
    }
};

TEST_F(NewGamePlusShopTest, PressBringsEveryFreeCandyInAndReadiesTheStripes) {
    progress().candiesTotal = 3;  // each candy counts twice: six to place
    progress().cashMultFromNewGameLevel = 0;
    NewGamePlusShop* shop = MakeShop();
    shop->OnShowPage();
    EXPECT_EQ(NewGamePlusShop::numFreeCandies, 6);
    // Free candies alone do not enable the buttons; they must first be brought in by the press.
    EXPECT_FALSE(StripeButton(shop, NewGamePlusShop::moneyMult, "raise")->available());

    shop->OnPressNewGameButton(nullptr);
    // Input is blocked while the candies travel into the pool and comes back once they have
    // arrived, which is what the 120 frames allow for.
    EXPECT_FALSE(UIControl::canControl);
    Frame(120);
    EXPECT_TRUE(shop->readyToShop);
    EXPECT_TRUE(UIControl::canControl);
    EXPECT_EQ(shop->numAvailableCandies, 6);
    EXPECT_EQ(NewGamePlusShop::numFreeCandies, 0);
    EXPECT_TRUE(StripeButton(shop, NewGamePlusShop::moneyMult, "raise")->available());

    shop->Raise(NewGamePlusShop::moneyMult);
    shop->Raise(NewGamePlusShop::moneyMult);
    shop->Raise(NewGamePlusShop::startMoney);
    shop->Lower(NewGamePlusShop::startMoney);
    shop->Lower(NewGamePlusShop::tokenMult);  // an empty stripe gives nothing back
    // Six candies, less two on the money multiplier, leave four. The one put on starting money was
    // taken back, and lowering the empty token stripe must not create a fifth.
    EXPECT_EQ(shop->numAvailableCandies, 4);
    EXPECT_EQ(shop->numCandiesInMoneyMult, 2);
    EXPECT_EQ(shop->numCandiesInStartingMoney, 0);

    for (int i = 0; i < 4; ++i) shop->Raise(NewGamePlusShop::tokenMult);
    shop->Raise(NewGamePlusShop::tokenMult);  // the pool is empty
    EXPECT_EQ(shop->numCandiesInTokenMult, 4);
    // An empty pool disables the raise button, and the extra Raise call above is refused as well,
    // so the count cannot pass four.
    EXPECT_FALSE(StripeButton(shop, NewGamePlusShop::tokenMult, "raise")->available());

    shop->ConfirmAndNewGamePlus();
    EXPECT_EQ(progress().cashMultFromNewGameLevel, 2);
    EXPECT_EQ(progress().tokenMultiplierLevel, 4);
    // Three candies are worth six placements, and the saved levels 2, 4 and 0 use all of them.
    EXPECT_EQ(progress().startingCashLevel, 0);
    // Placed candies are no longer free; the next visit starts from the saved levels.
    EXPECT_EQ(NewGamePlusShop::GetAmountOfFreeCandies(), 0);
}

TEST_F(NewGamePlusShopTest, WithNoFreeCandyTheFirstPressReadiesAtOnce) {
    progress().candiesTotal = 1;
    // One candy allows two placements and both are already saved on this stripe, so nothing is
    // free. With nothing to move, the press finishes without any frame passing.
    progress().startingCashLevel = 2;
    NewGamePlusShop* shop = MakeShop();
    shop->OnShowPage();
    EXPECT_EQ(shop->numCandiesInStartingMoney, 2);
    shop->OnPressNewGameButton(nullptr);
    EXPECT_TRUE(shop->readyToShop);
    EXPECT_TRUE(UIControl::canControl);
    // The lower button works although the pool is empty, because the stripe holds two candies that
    // can be taken back.
    EXPECT_TRUE(StripeButton(shop, NewGamePlusShop::startMoney, "lower")->available());
}

TEST_F(NewGamePlusShopTest, ShowingTheShopTurnsPendingDustIntoCandiesAndOffersTheGiveAway) {
    progress().candiesTotal = 0;
    // The candy count is set to zero before the needed dust is read, because each further candy
    // costs more dust. The amount is exactly enough for one.
    progress().candyDust = ShopStats::dustNeeded();
    progress().candyGiveaway = 1;
    NewGamePlusShop* shop = MakeShop();
    shop->OnShowPage();
    EXPECT_EQ(progress().candiesTotal, 1) << "the pending dust was worth a candy";
    // The conversion has to come before the free candies are counted: the new candy already gives
    // its two placements.
    EXPECT_EQ(NewGamePlusShop::numFreeCandies, 2);
    Frame(30);
    EXPECT_TRUE(Shown("pop_freeCandyShard"));
}

TEST_F(NewGamePlusShopTest, TravelTakesHalfTheRecipePiecesRoundedUp) {
    struct Case {
        int pieces, lost;
    };
    // Half of 5 is 2.5 and becomes 3. A single piece is lost entirely, while zero stays zero.
    for (const Case c : {Case{5, 3}, Case{4, 2}, Case{0, 0}, Case{1, 1}})
        EXPECT_EQ(NewGamePlusShop::PiecesToLose(c.pieces), c.lost) << c.pieces;
}

}  // namespace
