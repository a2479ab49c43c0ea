#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "data/Master.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "shop/FlashSale.h"
#include "shop/StoreCards.h"
#include "ui/UI.h"

namespace {

class StoreCardsTest : public ShopFixture {
  protected:
    GameObject* section = nullptr;

    void SetUp() override {
        ShopFixture::SetUp();
        section = Section("sc_BuyWithMoneySection1");
        FPI::currentBuySection = section;
        SpriteCollection::Register("store", {{"currency_gold", {1, 1}},
                                             {"currency_popTart_nyan_easter", {1, 1}},
                                             {"currency_popTart_nyan_holiday", {1, 1}}});
    }
    void TearDown() override {
        Master::occasion.clear();
        ShopFixture::TearDown();
    }

    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }

    BuyWithMoneyButton* Offer(const std::string& id, int slot) {
        GameObject* go = GameObject::Create("offer_" + id);
        go->SetActive(false);
        go->transform().SetParent(&section->transform(), false);
        auto* offer = go->AddComponent<BuyWithMoneyButton>();
        offer->myBuy = id;
        offer->shopSlot = slot;
        go->SetActive(true);
        return offer;
    }

    ProxyForMoneyShop* Card(int slot) {
        GameObject* go = GameObject::Create("card" + std::to_string(slot));
        go->SetActive(false);
        GameObject* price = Child(go, "price");
        price->AddComponent<TextMesh>();
        Child(price, "myFlash");
        Child(price, "cantbuyShade");
        Child(go, "buyable");
        Child(go, "boughtClip");
        Child(go, "item")
            ->AddComponent<Sprite>()
            ->SetSprite(SpriteCollection::Find("store"), "currency_gold");
        auto* card = go->AddComponent<ProxyForMoneyShop>();
        card->shopSlot = slot;
        go->SetActive(true);
        return card;
    }

    static bool Shown(ProxyForMoneyShop* card, const char* path) {
        return card->transform().Find(path)->gameObject()->activeSelf();
    }
};

TEST_F(StoreCardsTest, CardOfAnOfferShowsItBoughtAndCannotBePicked) {
    Offer("superPinatas", 2);
    ProxyForMoneyShop* card = Card(2);
    PuppetMaster::caller().Call("changedBuyWithMoneySectionImmediate");
    EXPECT_TRUE(card->toProxy2);
    EXPECT_TRUE(Shown(card, "boughtClip"));
    EXPECT_FALSE(Shown(card, "price"));
    EXPECT_FALSE(Shown(card, "buyable"));
    EXPECT_FALSE(card->available());
}

TEST_F(StoreCardsTest, CardOfAConsumableCostsOneTokenOfTheOccasionAndATouchBuysAUnit) {
    Master::occasion = "easter";
    progress().popTarts = 1;
    progress().fuelFajita = 3;
    MakeItem<ConsumableButton>(section, "fuelFajita", "fuel", [](ConsumableButton& i) {
        i.consumable = true;
        i.shopSlot = 0;
    });
    ProxyForMoneyShop* card = Card(0);
    PuppetMaster::caller().Call("changedBuyWithMoneySectionImmediate");
    EXPECT_EQ(card->transform().Find("price")->gameObject()->GetComponent<TextMesh>()->text(), "1");
    EXPECT_EQ(card->transform().Find("item")->gameObject()->GetComponent<Sprite>()->spriteName(),
              "currency_popTart_nyan_easter");
    EXPECT_FALSE(Shown(card, "boughtClip"));
    card->CleanSelect(true);
    EXPECT_EQ(progress().fuelFajita, 4);
    EXPECT_EQ(progress().popTarts, 0);
    card->CleanSelect(true);
    EXPECT_EQ(progress().fuelFajita, 4) << "no token left";
}

TEST_F(StoreCardsTest, DrawingTheAllInOneOfferRaisesBoughtAllEachTime) {
    Offer(FlashSale::allInOneOfferId, 1);
    Card(1);
    int raised = 0;
    Listener count = PuppetMaster::caller().Listen("boughtAll", Handler<void()>([&] { ++raised; }));
    PuppetMaster::caller().Call("changedBuyWithMoneySectionImmediate");
    PuppetMaster::caller().Call("changedBuyWithMoneySectionImmediate");
    EXPECT_EQ(raised, 2);
    count->Clear();
}

TEST_F(StoreCardsTest, MultiplierCardSetsTheMultiplierAndEveryCardUpToItReadsSeen) {
    PlexStats& stats = plexStats();
    stats.NL = 0;
    stats.NLM = 1.0f;
    stats.firstCharge = true;
    std::vector<AdMultCard*> cards;
    for (float mult : {1.5f, 2.0f, 2.5f, 3.0f, 3.5f}) {
        GameObject* go = GameObject::Create("mult");
        go->SetActive(false);
        Child(go, "seen");
        Child(Child(go, "price"), "cantbuyShade");
        auto* card = go->AddComponent<AdMultCard>();
        card->myMult = mult;
        go->SetActive(true);
        cards.push_back(card);
    }
    EXPECT_TRUE(cards[0]->IsAvailable());
    cards[0]->FullUpdate();
    EXPECT_FLOAT_EQ(stats.NLM, 3.0f);
    EXPECT_EQ(stats.NL, 0);
    EXPECT_FALSE(stats.firstCharge);
    for (AdMultCard* card : cards) {
        SCOPED_TRACE(card->myMult);
        EXPECT_EQ(card->IsSeen(), card->myMult <= 3.0f);
    }
    EXPECT_TRUE(cards[4]->IsAvailable()) << "the next step up is offered once no runs are left";
}

}  // namespace
