/*
 * Checks how a flash sale is picked, announced and ended, and how the shop's displays follow it.
 * The picker asks for available offers through an echo call, which buy buttons or a listener set
 * up by the test can answer. The sale's state lives in the Progress and Times saves, so tests set
 * those fields directly and read them back.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/Times.h"
#include "engine/TextMesh.h"
#include "shop/FlashSale.h"
#include "shop/StoreCards.h"

namespace {

class FlashSaleTest : public ShopFixture {
  protected:
    static Times& times() { return *SaveObject::Get<Times>(); }

    GameObject* Offer(const std::string& id) {
        GameObject* go = GameObject::Create("offer_" + id);
        // Kept inactive until myBuy is set, so the button does not start up without its offer id.
        go->SetActive(false);
        go->AddComponent<BuyWithMoneyButton>()->myBuy = id;
        go->SetActive(true);
        return go;
    }

    // Adds the text before the component that writes to it and activates the object last. The
    // optional out parameter returns the component.
    template <class T>
    TextMesh* Display(T** component = nullptr) {
        GameObject* go = GameObject::Create("display");
        go->SetActive(false);
        TextMesh* text = go->AddComponent<TextMesh>();
        T* c = go->AddComponent<T>();
        if (component != nullptr) *component = c;
        go->SetActive(true);
        return text;
    }
};

TEST_F(FlashSaleTest, PickWithEveryOfferOwnedLeavesNoSale) {
    Offer("superPinatas");
    Offer(FlashSale::allInOneOfferId);
    // Both ids count as already used, so no offer is left to pick. The list then starts over with
    // just the all-in-one offer, which is never picked itself here.
    times().flashSold = {"superPinatas", "noAds"};
    progress().wasInSale = true;
    FlashSale::DecideForADiscount();
    Frame(3);
    EXPECT_TRUE(progress().currentSale.empty());
    EXPECT_FALSE(progress().wasInSale);
    EXPECT_EQ(times().flashSold, std::vector<std::string>{FlashSale::allInOneOfferId});
}

TEST_F(FlashSaleTest, PickedSaleWaitsForTheDebriefAndEndsAtTheNextSession) {
    // Answers in place of a buy button, leaving "noAds" as the one candidate and the pick
    // predictable.
    Listener offer = PuppetMaster::caller().ListenEcho(
        "EchoMoneyBuyAvailable", Handler<std::string()>([] { return std::string("noAds"); }));
    progress().wasInSale = true;
    FlashSale::checkSale();
    EXPECT_EQ(progress().currentSale, "noAds");
    EXPECT_FALSE(progress().wasInSale) << "picked, not yet announced";
    EXPECT_EQ(times().flashSold, (std::vector<std::string>{FlashSale::allInOneOfferId, "noAds"}));

    progress().wasInSale = true;
    FlashSale::FinishSale();
    // Finishing twice must change nothing: the sale lasts until the new session is announced.
    FlashSale::FinishSale();
    EXPECT_EQ(progress().currentSale, "noAds") << "ends only when the next session starts";
    PuppetMaster::caller().Call("newGameplaySession");
    EXPECT_TRUE(progress().currentSale.empty());
    EXPECT_FALSE(progress().wasInSale);
    offer->Clear();
}

TEST_F(FlashSaleTest, CountdownReadsZeroWithoutASaleAndTheTimeLeftDuringOne) {
    TextMesh* text = Display<FlashSaleUpdateTextWithTime>();
    Frame();
    EXPECT_EQ(text->text(), "0:00");
    // 75.5 seconds is 1:15 and a half; the half leaves room for the time that the frame takes.
    times().saleFinish = 75.5f;
    Frame();
    EXPECT_NE(text->text().find("1:15"), std::string::npos) << text->text();
}

TEST_F(FlashSaleTest, GoToSaleTextBlinksOnceEveryEightFramesAfterTheSale) {
    GoToFlashButton* button = nullptr;
    TextMesh* text = Display<GoToFlashButton>(&button);
    std::vector<std::string> seen;
    // Seventeen samples are the fewest that show two changes, at indexes 8 and 16.
    for (int i = 0; i < 17; ++i) {
        Frame();
        seen.push_back(text->text());
    }
    int toggles = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        if (seen[i] != seen[i - 1]) {
            ++toggles;
            EXPECT_EQ(i % 8, 0u) << "toggled at frame " << i;
        }
    }
    EXPECT_EQ(toggles, 2);
    // The blink may begin in either phase, so both texts are accepted for the first frame.
    EXPECT_TRUE(seen.front() == "0:00" || seen.front().empty());
}

TEST_F(FlashSaleTest, SectionFlashMarkStaysHiddenOutsideTheHolidays) {
    GameObject* page = GameObject::Create("sc_BuyWithMoneySection4");
    page->SetActive(false);
    UIPage* ui = page->AddComponent<UIPage>();
    GameObject* tab = GameObject::Create("tab");
    // Stays inactive until the mark is its child and pageToCheck is set, as the component needs
    // both when it starts.
    tab->SetActive(false);
    GameObject* mark = GameObject::Create("myFlash");
    mark->transform().SetParent(&tab->transform(), false);
    tab->AddComponent<CheckMeIfIHaveFlashSale>()->pageToCheck = ui;
    tab->SetActive(true);
    EXPECT_FALSE(mark->activeSelf());
}

}  // namespace
