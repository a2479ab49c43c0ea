/*
 * Checks that store cards mirror the offers and consumables of the shown section, matched by
 * shopSlot. The first fixture builds a section, its items and its cards by hand, then calls
 * changedBuyWithMoneySectionImmediate to make the cards find their items and draw. The second
 * opens the game's own store page, presses its section buttons and runs frames until the cards
 * have turned. Both rely on state outside the objects, such as the current section, the occasion,
 * the language and the table of offers by id, so the order of setup and cleanup matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "data/Master.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "frontend/FrontEndFixture.h"
#include "shop/FlashSale.h"
#include "shop/ScrollFullPage.h"
#include "shop/StoreCards.h"
#include "ui/UI.h"
#include "ui/UIItem.h"

namespace {

class StoreCardsTest : public ShopFixture {
  protected:
    GameObject* section = nullptr;

    void SetUp() override {
        ShopFixture::SetUp();
        section = Section("sc_BuyWithMoneySection1");
        // The cards made here are not children of the section and are given only a slot number, so
        // this static is what tells them whose items to mirror.
        FPI::currentBuySection = section;
        // The names a token card can switch to must be registered before it draws; the gold one is
        // what Card() starts with.
        SpriteCollection::Register("store", {{"currency_gold", {1, 1}},
                                             {"currency_popTart_nyan_easter", {1, 1}},
                                             {"currency_popTart_nyan_holiday", {1, 1}}});
    }
    // The occasion is static and would otherwise carry over into the next test, changing the token
    // picture its cards choose.
    void TearDown() override {
        Master::occasion.clear();
        ShopFixture::TearDown();
    }

    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }

    // Makes an offer in the section under the given id and slot. The object stays inactive until
    // both are set, because the component registers itself under myBuy when it wakes.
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

    // Builds a card with the child names its component looks up. The children are made before the
    // component is added, and the object is switched on last, so the card wakes with its parts and
    // its slot in place.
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

    // Reads the object's own switch, not whether its parents are shown too. The path must name an
    // existing child of the card.
    static bool Shown(ProxyForMoneyShop* card, const char* path) {
        return card->transform().Find(path)->gameObject()->activeSelf();
    }
};

// Nothing here marks the offer as bought: being an offer is enough for its card to show the bought
// clip, hide the price and refuse a pick.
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
    // Set before the card draws, since the occasion picks the token's picture: "easter" turns
    // currency_gold into currency_popTart_nyan_easter.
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
    // A touch buys straight from the card: one token goes from 1 to 0 and the count from 3 to 4.
    // The second touch finds no token and changes nothing.
    card->CleanSelect(true);
    EXPECT_EQ(progress().fuelFajita, 4);
    EXPECT_EQ(progress().popTarts, 0);
    card->CleanSelect(true);
    EXPECT_EQ(progress().fuelFajita, 4) << "no token left";
}

// The source title is red, with green as its foreign colour. English keeps the red on the card and
// Japanese takes the green, so comparing the red and green channels is enough to tell them apart.
TEST_F(StoreCardsTest, TheCardCopiesTheShownTextsAPassLaterAndTheForeignColourWhereTheDynamicFontIsUsed) {
    struct Case {
        const char* language;
        Color expected;
    };
    const Color bitmapColour{1, 0, 0, 1};
    const Color foreignColour{0, 1, 0, 1};
    const Case cases[] = {{"English", bitmapColour}, {"Japanese", foreignColour}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Localization::SetCurrentLanguage(c.language);
        ConsumableButton* item = MakeItem<ConsumableButton>(section, "fuelFajita", "fuel",
                                                            [](ConsumableButton& i) { i.shopSlot = 0; });
        GameObject* title = Child(item->gameObject(), "title");
        TextMesh* source = title->AddComponent<TextMesh>();
        source->SetText("Fuel fajita");
        source->SetColor(bitmapColour);
        title->AddComponent<CustomColorIfForeign>()->color = foreignColour;
        ProxyForMoneyShop* card = Card(0);
        TextMesh* shownTitle = Child(card->gameObject(), "title")->AddComponent<TextMesh>();
        PuppetMaster::caller().Call("changedBuyWithMoneySectionImmediate");
        // Right after the call the card's title is still empty, because the copy waits for a later
        // pass; the frames below let it happen.
        EXPECT_EQ(shownTitle->text(), "") << "the shown object draws its text first";
        Frame(3);
        EXPECT_EQ(shownTitle->text(), "Fuel fajita");
        EXPECT_EQ(shownTitle->color().g, c.expected.g);
        EXPECT_EQ(shownTitle->color().r, c.expected.r);
        // Both go at once, not at the end of a frame, so the next language's card finds only its
        // own item in slot 0.
        Object::DestroyImmediate(card->gameObject());
        Object::DestroyImmediate(item->gameObject());
    }
    // The language is global, so it is put back for the tests that follow.
    Localization::Reset();
}

TEST_F(StoreCardsTest, AGridCardsPriceAndShadowSitBesideItsPivotAndTheOwnedOfferShowsItsShadow) {
    Offer("superPinatas", 2);
    GameObject* grid = GameObject::Create("grid");
    GameObject* pivot = Child(grid, "pivot");
    auto* shadow = Child(pivot, "shadow")->AddComponent<SpriteRenderer>();
    // Starts disabled, so that finding it enabled at the end proves that drawing the owned offer
    // switched it on.
    shadow->SetEnabled(false);
    GameObject* go = GameObject::Create("card2");
    go->SetActive(false);
    go->transform().SetParent(&pivot->transform(), false);
    // The pointer is kept because the price leaves the card when the card wakes; looking it up
    // below the card afterwards would not find it.
    GameObject* price = Child(go, "price");
    price->AddComponent<TextMesh>();
    Child(price, "myFlash");
    Child(price, "cantbuyShade");
    Child(go, "boughtClip");
    auto* card = go->AddComponent<ProxyForMoneyShop>();
    card->shopSlot = 2;
    go->SetActive(true);
    // The move happens on waking, before any draw is asked for. The price goes from the card, and
    // the shadow from the pivot, up to the grid.
    EXPECT_EQ(price->transform().parent(), &grid->transform()) << "the price does not turn with the card";
    EXPECT_EQ(shadow->transform().parent(), &grid->transform());
    PuppetMaster::caller().Call("changedBuyWithMoneySectionImmediate");
    EXPECT_FALSE(price->activeSelf()) << "an owned offer shows no price";
    EXPECT_TRUE(card->transform().Find("boughtClip")->gameObject()->activeSelf());
    EXPECT_TRUE(shadow->enabled());
}

// The table maps an id to one offer. A living holder keeps its entry, while a destroyed one gives
// way to the next offer with that id.
TEST_F(StoreCardsTest, AnOfferOfARebuiltStorePageTakesTheEntryItsDestroyedPredecessorLeft) {
    BuyWithMoneyButton* first = Offer("secondChest", 1);
    EXPECT_EQ(BuyWithMoneyButton::buyWithMoneyItems()["secondChest"].Get(), first);
    // Destruction is completed by the frame that follows, so the new offer meets an entry whose
    // object is gone.
    Object::Destroy(first->gameObject());
    Frame();
    BuyWithMoneyButton* again = Offer("secondChest", 1);
    EXPECT_EQ(BuyWithMoneyButton::buyWithMoneyItems()["secondChest"].Get(), again);
    // While the first is alive, a second copy of the id does not take its place.
    Offer("secondChest", 2);
    EXPECT_EQ(BuyWithMoneyButton::buyWithMoneyItems()["secondChest"].Get(), again);
}

// The offers table is the shop's state: a reset leaves it as a fresh process has it, with no
// entry of the last session's store page waiting to be given way.
TEST_F(StoreCardsTest, AResetForgetsTheStorePagesOffers) {
    Offer("secondChest", 1);
    // Without an entry to begin with, the check after the reset would prove nothing.
    ASSERT_FALSE(BuyWithMoneyButton::buyWithMoneyItems().empty());
    Engine::Reset();
    EXPECT_TRUE(BuyWithMoneyButton::buyWithMoneyItems().empty());
}

// The same section is drawn twice with nothing changed in between, and the event still comes both
// times, so listeners must cope with repeats.
TEST_F(StoreCardsTest, DrawingTheAllInOneOfferRaisesBoughtAllEachTime) {
    Offer(FlashSale::allInOneOfferId, 1);
    Card(1);
    int raised = 0;
    Listener count = PuppetMaster::caller().Listen("boughtAll", Handler<void()>([&] { ++raised; }));
    PuppetMaster::caller().Call("changedBuyWithMoneySectionImmediate");
    PuppetMaster::caller().Call("changedBuyWithMoneySectionImmediate");
    EXPECT_EQ(raised, 2);
    // The handler refers to a local counter, so it is removed before that counter goes out of
    // scope.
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
        // The shade has to sit under the price, giving the path price/cantbuyShade, as on the
        // other cards.
        Child(Child(go, "price"), "cantbuyShade");
        auto* card = go->AddComponent<AdMultCard>();
        card->myMult = mult;
        go->SetActive(true);
        cards.push_back(card);
    }
    EXPECT_TRUE(cards[0]->IsAvailable());
    // Updating the 1.5 card takes the multiplier from 1 to 3. The cards from 1.5 to 3.0 then read
    // as seen, and only the 3.5 one does not.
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

namespace {
class StorePagesTest : public FrontEndFixture {
  protected:
    // Collects the store page's cards in slot order. Inactive ones are included because a card
    // without an offer is hidden, and the test has to see those as well.
    static std::vector<ProxyForMoneyShop*> GridCards() {
        std::vector<ProxyForMoneyShop*> cards =
            UI::GetPage("sc_BuyWithMoney")->gameObject()->GetComponentsInChildren<ProxyForMoneyShop>(true);
        std::sort(cards.begin(), cards.end(),
                  [](ProxyForMoneyShop* a, ProxyForMoneyShop* b) { return a->shopSlot < b->shopSlot; });
        return cards;
    }
};

// The store of the game's own pages: its grid cards mirror the offers of the section shown,
// each owned and untouchable; a slot the section leaves empty hides its card.
TEST_F(StorePagesTest, EachSectionsOffersShowOnTheGridAsOwnedAndTheAllInOneRaisesBoughtAll) {
    int boughtAll = 0;
    Listener count = PuppetMaster::caller().Listen("boughtAll", Handler<void()>([&] { ++boughtAll; }));
    fpi().ShowBuyWithMoney(nullptr);
    Frame(20);
    ASSERT_TRUE(Shown("sc_BuyWithMoney"));
    const std::vector<ProxyForMoneyShop*> cards = GridCards();
    ASSERT_GE(cards.size(), 3u);
    std::vector<std::string> seen;
    for (const char* section : {"bt_moneySection1", "bt_moneySection2"}) {
        SCOPED_TRACE(section);
        Press(section);
        Frame(60);  // the cards turn one after the other, then redraw
        // Counted because a section whose cards were all empty would otherwise pass the loop
        // without checking a single offer.
        size_t offers = 0;
        for (ProxyForMoneyShop* card : cards) {
            SCOPED_TRACE(card->shopSlot);
            BuyWithMoneyButton* offer = card->toProxy2.Get();
            if (offer == nullptr) {
                EXPECT_FALSE(card->gameObject()->activeSelf()) << "an empty slot hides its card";
                continue;
            }
            ++offers;
            seen.push_back(offer->myBuy);
            EXPECT_EQ(offer->shopSlot, card->shopSlot);
            EXPECT_TRUE(card->gameObject()->activeSelf());
            EXPECT_TRUE(card->transform().Find("boughtClip")->gameObject()->activeSelf());
            EXPECT_FALSE(card->available()) << "an owned offer cannot be picked";
        }
        EXPECT_GE(offers, 1u);
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), FlashSale::allInOneOfferId), seen.end());
    // Only a lower bound, since the event comes with each draw of the offer and the number of
    // draws depends on the page.
    EXPECT_GE(boughtAll, 1);
    for (const std::string& id : seen)
        EXPECT_NE(BuyWithMoneyButton::buyWithMoneyItems()[id].Get(), nullptr) << id << " is registered";
    count->Clear();
}

// The store's cards sit in a full-page scroller: content shorter than its window settles with
// its low edge on the window's.
TEST_F(StorePagesTest, TheStoresScrollerHoldsItsCardsAndPullsShortContentToTheWindowsLowEdge) {
    fpi().ShowBuyWithMoney(nullptr);
    Frame(20);
    ASSERT_TRUE(Shown("sc_BuyWithMoney"));
    ScrollFullPage* scroller =
        UI::GetPage("sc_BuyWithMoney")->gameObject()->GetComponentInChildren<ScrollFullPage>();
    ASSERT_NE(scroller, nullptr);
    GameObject* content = scroller->scrollContent.Get();
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->GetComponentsInChildren<ProxyForMoneyShop>(true).empty());
    // Gives the scroller time to pull its content to rest before the bounds are compared.
    Frame(200);
    const Bounds& c = scroller->contentBounds;
    const Bounds& w = scroller->scrollRectBounds;
    // The rule applies only to content shorter than the window, so the test stops here if the
    // cards have outgrown it.
    ASSERT_GT(w.extents.y, c.extents.y) << "the cards fit in the window";
    // Extents are half sizes, so centre minus extent is the low edge. For example, a window
    // centred at 0 with extent 300 ends at -300, and content with extent 200 should rest centred
    // near -100. The edges may differ by up to 7 units.
    EXPECT_NEAR(c.center.y - c.extents.y, w.center.y - w.extents.y, 7.0f);
}
}  // namespace
