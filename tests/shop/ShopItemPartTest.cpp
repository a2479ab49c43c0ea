/*
 * Assembles shop panels from their parts in code, shows a ShopItem in them and reads back texts,
 * positions and active flags. Levels, gold and discounts come from progress(); showItem hands an
 * item to the panel, and the shopUpdated call makes what is live refresh from the save. Parts are
 * attached while their panel is inactive, so they are there when it wakes. The last two tests
 * follow the discount tickets through their pool, where a ticket that is not returned, or is made
 * anew, shows up as a wrong count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeapProbe.h"
#include "ShopFixture.h"
#include "engine/Localization.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "shop/ShopItemPart.h"

namespace {

class ShopItemPartTest : public ShopFixture {
  protected:
    GameObject* main = nullptr;
    void SetUp() override {
        ShopFixture::SetUp();
        main = Section("mainShop");
    }

    GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }

    // The TextMesh is attached before T, so it is already on the object when the part is added.
    // The mesh is handed back through the text argument, which stays null when a test does not
    // read it.
    template <class T>
    T* Part(GameObject* parent, const std::string& name, TextMesh** text = nullptr) {
        GameObject* go = Child(parent, name);
        TextMesh* mesh = go->AddComponent<TextMesh>();
        if (text != nullptr) *text = mesh;
        return go->AddComponent<T>();
    }
};

TEST_F(ShopItemPartTest, PanelForAMaxLevelItemShowsMaxAndHidesTheDiscountedPrice) {
    progress().bounciness = 9;
    ShopItem* item = MakeItem(main, "bounciness", "pricesMCTier1", [](ShopItem& i) { i.title = {"Bouncy"}; });

    GameObject* panel = GameObject::Create("shopItemExtension");
    panel->SetActive(false);
    TextMesh* level = nullptr;
    TextMesh* price = nullptr;
    TextMesh* discount = nullptr;
    TextMesh* title = nullptr;
    Part<ShopItemPartShowLevel>(panel, "level", &level);
    Part<ShopItemPartDiscount>(panel, "discount", &discount);
    Part<ShopItemPartTitle>(panel, "title", &title);
    GameObject* box = Child(panel, "priceBox");
    box->transform().SetLocalPosition({0, -320, 0});
    // The part sits two levels below the box, and it is the box that must move when the price is
    // hidden.
    Part<ShopItemPartPrice>(Child(box, "holder"), "price", &price);
    GameObject* levels = Child(panel, "Levels");
    GameObject* overclockBar = Child(panel, "LevelsOverclock");
    auto* extension = panel->AddComponent<ShopItemExtension>();
    panel->SetActive(true);

    extension->showItem(item);
    EXPECT_EQ(level->text(), "MAX");
    EXPECT_EQ(price->text(), "max level");
    EXPECT_EQ(discount->text(), "");
    EXPECT_EQ(title->text(), "Bouncy");
    EXPECT_EQ(box->transform().localPosition().y, -10000.0f)
        << "no discount: the discounted price is out of view";
    EXPECT_TRUE(levels->activeSelf());
    EXPECT_FALSE(overclockBar->activeSelf());

    // Bought out with an overclock cycle: the panel switches to its overclock bar.
    progress().buffedOut = true;
    item->overclockable = true;
    // No second showItem: the broadcast alone has to swap the two bars for the item already shown.
    PuppetMaster::caller().Call("shopUpdated");
    EXPECT_FALSE(levels->activeSelf());
    EXPECT_TRUE(overclockBar->activeSelf());
}

TEST_F(ShopItemPartTest, TitlesAndDescriptionsAreTermsShownInTheCurrentLanguage) {
    // Only the title gets a French text; the description's term has none and must come out as the
    // term itself.
    Localization::SetTranslation("shop bouncy title", "French", "Rebond");
    Localization::SetCurrentLanguage("French");
    progress().bounciness = 1;
    ShopItem* item = MakeItem(main, "bounciness", "pricesMCTier1", [](ShopItem& i) {
        i.title = {"shop bouncy title"};
        i.description = {"a description with no translation"};
    });
    GameObject* panel = GameObject::Create("shopItemExtension");
    panel->SetActive(false);
    TextMesh* title = nullptr;
    TextMesh* description = nullptr;
    Part<ShopItemPartTitle>(panel, "title", &title);
    Part<ShopItemPartDescription>(panel, "description", &description);
    auto* extension = panel->AddComponent<ShopItemExtension>();
    panel->SetActive(true);
    extension->showItem(item);
    EXPECT_EQ(title->text(), "Rebond");
    EXPECT_EQ(description->text(), "a description with no translation");
    // Language and translations are global, so they would leak into later tests. The checks above
    // are EXPECTs, which do not return early, so this line is reached even when one of them fails.
    Localization::Reset();
}

TEST_F(ShopItemPartTest, DiscountedPriceShowsWithCommasAndThePercentage) {
    progress().bounciness = 2;
    // Each discount takes 75% off what is left: 0.25 * 0.25 = 0.0625. The price uses the whole
    // percentage, 6, which gives 5,700 and a 94% label; 0.0625 itself would give 5,937.5.
    ShopItem::AddDiscount("bounciness", 0.75f);
    ShopItem::AddDiscount("bounciness", 0.75f);
    GameObject* itemObject = nullptr;
    TextMesh* price = nullptr;
    TextMesh* discount = nullptr;
    // The parts are hung on the item itself, from the configure callback, so they exist before the
    // item wakes.
    ShopItem* item = MakeItem(main, "bounciness", "pricesMCTier1", [&](ShopItem& i) {
        itemObject = i.gameObject();
        GameObject* box = Child(itemObject, "priceBox");
        box->transform().SetLocalPosition({5, 7, 0});
        Part<ShopItemPartPrice>(Child(box, "holder"), "price", &price);
        Part<ShopItemPartDiscount>(itemObject, "discount", &discount);
    });
    EXPECT_EQ(item->neededMoney(), 5700);  // 6 % of 95,000
    EXPECT_EQ(price->text(), "5,700");
    EXPECT_EQ(discount->text(), "94%");
    EXPECT_EQ(itemObject->transform().Find("priceBox")->localPosition().y, 7.0f);
}

TEST_F(ShopItemPartTest, LevelBarStampsTheLevelsBought) {
    progress().bounciness = 3;
    // With no table named, the costs set here give the item its levels: five of them, three
    // already bought.
    ShopItem* item = MakeItem(main, "bounciness", "", [](ShopItem& i) {
        i.costs = {1, 2, 3, 4, 5};
        i.title = {"Bouncy"};
    });
    GameObject* bar = GameObject::Create("Levels");
    bar->SetActive(false);
    // The right end sets the bar's width: 100 over five levels is 20 each, with centres at 10, 30,
    // 50, 70 and 90.
    Child(bar, "right")->transform().SetLocalPosition({100, 0, 0});
    std::vector<GameObject*> markers;
    // One marker more than there are levels, to check what happens to a spare.
    for (int i = 0; i < 6; ++i) {
        GameObject* marker = Child(bar, "marker" + std::to_string(i));
        marker->AddComponent<TextMesh>();
        Child(marker, "gotTag")->AddComponent<TextMesh>();
        Child(marker, "delimiter");
        marker->AddComponent<ShowLevelsPart>();
        markers.push_back(marker);
    }
    auto* levels = bar->AddComponent<ShowLevels>();
    bar->SetActive(true);
    levels->Initialize(item);
    levels->UpdateMe();

    int stamped = 0;
    for (GameObject* marker : markers) {
        const float x = marker->transform().localPosition().x;
        if (marker->transform().position().x == -1000.0f) continue;
        // A marker at 50 gives (50 - 10) / 20 + 1 = 3.
        const int levelNumber = static_cast<int>((x - 10.0f) / 20.0f) + 1;  // span 20, centred
        const bool got = marker->transform().Find("gotTag")->gameObject()->activeSelf();
        EXPECT_EQ(got, levelNumber <= 3) << "level " << levelNumber;
        stamped += got ? 1 : 0;
    }
    // Backs up the loop above, which skips parked markers and so would also pass with bought
    // levels missing from the bar.
    EXPECT_EQ(stamped, 3);
    // The marker for level 1 is always the first one left in the list.
    EXPECT_EQ(markers[0]->transform().position().x == -1000.0f, false);
    EXPECT_EQ(markers[5]->transform().position().x, -1000.0f) << "one marker too many is parked";
}

// The gold value goes into the save, kept is what the counter leaves there, and shown and scale
// are how it is drawn.
struct GoldCase {
    int64_t gold;
    int64_t kept;
    const char* shown;
    float scale;
};

// The counter writes the bounded amount back to the save: -5 becomes 0 and 9,000,000,000,000,000
// becomes 5,000,000,000,000,000. Twelve digits are drawn at full size, while a thirteenth, at
// 1,000,000,000,000, shrinks the text to 0.85.
TEST_F(ShopItemPartTest, GoldCounterHoldsGoldInsideItsBounds) {
    const GoldCase cases[] = {
        {-5, 0, "0", 1.0f},
        {999999999999, 999999999999, "999,999,999,999", 1.0f},
        {1000000000000, 1000000000000, "1,000,000,000,000", 0.85f},
        {9000000000000000, 5000000000000000, "5,000,000,000,000,000", 0.85f},
    };
    GameObject* go = GameObject::Create("shopMoney");
    go->SetActive(false);
    TextMesh* text = go->AddComponent<TextMesh>();
    go->AddComponent<ShopMoneyField>();
    go->SetActive(true);
    for (const GoldCase& c : cases) {
        SCOPED_TRACE(c.gold);
        progress().golds = c.gold;
        PuppetMaster::caller().Call("shopUpdated");
        EXPECT_EQ(progress().golds, c.kept);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_FLOAT_EQ(text->scale().x, c.scale);
    }
}

TEST_F(ShopItemPartTest, DuringTheTutorialTheBuyButtonBuysOnlyTheSecondOpponent) {
    // FrontEnd() makes a controller when none is live; the tutorial flag must be on it before the
    // button is asked.
    FrontEnd().firstOpponentTuto = true;
    progress().chestLevel = 0;
    progress().golds = 100000;
    ShopItem* other = MakeItem(main, "bounciness", "pricesMCTier1");
    ShopItem* opponent = MakeItem(main, "opponent2", "opponent2", [](ShopItem& i) { i.opponentNum = 1; });
    GameObject* go = GameObject::Create("buyButton");
    go->SetActive(false);
    auto* script = go->AddComponent<ShopItemBuyButtonScript>();
    go->SetActive(true);

    script->Initialize(other);
    // Select tells whether the button accepts the press; with the tutorial on, an ordinary item is
    // refused even with 100,000 gold.
    EXPECT_FALSE(script->Select());
    script->Initialize(opponent);
    EXPECT_FALSE(other->selected);
    EXPECT_TRUE(opponent->selected);
    EXPECT_TRUE(script->Select());
    script->SelectReal();
    EXPECT_EQ(progress().opponent2, 1);
    EXPECT_EQ(progress().numKeys, 1);
    EXPECT_EQ(progress().chestLevel, 1);  // the purchase's key landed on the level-0 chest
}

}  // namespace

// Each time the panel shows an item its discount zone sends the tickets it showed back to their
// pool and takes one per saved discount: tickets that never went back piled up under the zone,
// a few more at every visit to the shop, for the rest of the game.
TEST_F(ShopItemPartTest, DiscountZoneShowsOneTicketPerDiscountHoweverOftenItIsShown) {
    progress().bounciness = 1;
    progress().discounts["bounciness"] = {0.75f, 0.5f};
    ShopItem* item = MakeItem(main, "bounciness", "pricesMCTier1");
    GameObject* panel = GameObject::Create("shopItemExtension");
    panel->SetActive(false);
    GameObject* zone = Child(panel, "discountZone");
    Child(zone, "discountSpan")->transform().SetLocalPosition({300, 0, 0});
    zone->AddComponent<DiscountZone>();
    auto* extension = panel->AddComponent<ShopItemExtension>();
    panel->SetActive(true);

    // Counts the tickets on show; inactive ones are fetched too but add nothing.
    auto tickets = [&] {
        int shown = 0;
        for (const DiscountTicket* ticket : zone->GetComponentsInChildren<DiscountTicket>(true))
            shown += ticket->gameObject()->activeInHierarchy() ? 1 : 0;
        return shown;
    };
    int made = 0;
    for (int visit = 0; visit < 4; ++visit) {
        extension->showItem(item);
        // A refresh within the same visit must not add tickets on top of those showItem placed.
        PuppetMaster::caller().Call("shopUpdated");
        Frame();
        EXPECT_EQ(tickets(), 2) << "visit " << visit;
        // Inactive children count here, so a returned ticket left under the zone would be caught.
        EXPECT_EQ(zone->GetComponentsInChildren<DiscountTicket>(true).size(), 2u) << "visit " << visit;
        int all = 0;
        for (const auto& object : World::Get().objects())
            all += object->GetComponent<DiscountTicket>() ? 1 : 0;
        // The first visit sets the number of tickets in the whole world, pooled ones included;
        // later visits must not change it.
        if (visit == 0) made = all;
        EXPECT_EQ(all, made) << "visit " << visit << ": tickets are made anew rather than taken back";
    }
}

// Once the tickets have been round their pool, showing an item in the panel again takes them
// back with nothing allocated, and each ticket still reads its discount: the percentage in six
// significant digits at most, whatever the locale.
TEST_F(ShopItemPartTest, ReshowingAnItemAllocatesNothingAndEachTicketReadsItsDiscount) {
    progress().bounciness = 1;
    progress().oil = 1;
    // The values try the text format: 0.125 keeps its decimal, a third stops at six digits, and
    // 0.0000123 reads -0.00123% without an exponent.
    progress().discounts["bounciness"] = {0.75f, 0.125f, 1.0f / 3.0f, 0.0000123f};
    progress().discounts["oil"] = {0.5f};
    ShopItem* many = MakeItem(main, "bounciness", "pricesMCTier1");
    ShopItem* one = MakeItem(main, "oil", "pricesMCTier1");
    GameObject* panel = GameObject::Create("shopItemExtension");
    panel->SetActive(false);
    GameObject* zone = Child(panel, "discountZone");
    Child(zone, "discountSpan")->transform().SetLocalPosition({300, 0, 0});
    zone->AddComponent<DiscountZone>();
    // The level bars the panel switches between, as the shop's panel has them.
    Child(panel, "Levels");
    Child(panel, "LevelsOverclock");
    auto* extension = panel->AddComponent<ShopItemExtension>();
    panel->SetActive(true);
    // The texts of the tickets shown, left to right.
    auto tickets = [&] {
        std::vector<const DiscountTicket*> shown;
        for (const DiscountTicket* ticket : zone->GetComponentsInChildren<DiscountTicket>(false))
            shown.push_back(ticket);
        // Sorted by position, because tickets taken back from a pool may be listed in another
        // order than they are placed.
        std::sort(shown.begin(), shown.end(), [](const DiscountTicket* a, const DiscountTicket* b) {
            return a->transform().localPosition().x < b->transform().localPosition().x;
        });
        std::vector<std::string> texts;
        for (const DiscountTicket* ticket : shown) {
            const TextMesh* text = ticket->gameObject()->GetComponentInChildren<TextMesh>(true);
            texts.push_back(text != nullptr ? text->text() : "(no text)");
        }
        return texts;
    };
    extension->showItem(many);
    Frame();
    // The stand-in ticket draws no text; these, as a skin's ticket would, go with it to the pool.
    for (DiscountTicket* ticket : zone->GetComponentsInChildren<DiscountTicket>(true))
        ticket->gameObject()->AddComponent<TextMesh>();
    // Two more visits: the tickets' texts are laid out once (their font loads), and the pool's
    // list has had them all back.
    for (int visit = 0; visit < 2; ++visit) {
        extension->showItem(many);
        Frame();
    }
    struct Case {
        ShopItem* item;
        std::vector<std::string> texts;
    };
    // Going from four tickets to one and back makes the pool take four in and hand four out again.
    const std::vector<Case> cases = {
        {many, {"-75%", "-12.5%", "-33.3333%", "-0.00123%"}},
        {one, {"-50%"}},
        {many, {"-75%", "-12.5%", "-33.3333%", "-0.00123%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->stat);
        // The count is read around showItem alone; tickets() builds vectors and strings of its
        // own, so it runs after the difference is checked.
        const uint64_t before = HeapProbe::ThreadCount();
        extension->showItem(c.item);
        EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
        EXPECT_EQ(tickets(), c.texts);
        Frame();
    }
}
