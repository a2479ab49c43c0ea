#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BootScene.h"
#include "FreshGame.h"
#include "Pilot.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlanarCamera.h"
#include "engine/Preferences.h"
#include "engine/TemplateFiles.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "shop/Loto.h"
#include "shop/LotoDiscount.h"
#include "shop/PinataCard.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPart.h"
#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"

// The shop as a real session has it: made when the session starts, hidden, and yet its items
// answer the prize cards and show their names and prices.
namespace {

class ShopInSessionTest : public FreshGameTest {
  protected:
    // Plays one short session and runs the check as the first run begins.
    static void AtFirstRun(const std::function<void()>& check) {
        PilotOptions options;
        options.runs = 1;
        options.seed = 3;
        options.frameCapPerRun = 60 * 30;
        PilotHooks hooks;
        bool ran = false;
        hooks.runBegins = [&](int run) {
            if (run != 0) return;
            ran = true;
            check();
        };
        Pilot::PlaySession(options, nullptr, hooks);
        EXPECT_TRUE(ran);
    }
};

struct ConsumablePrize {
    float code;
    const char* name;
    int Progress::*stock;
};

TEST_F(ShopInSessionTest, AConsumablePrizeCardFindsItsShopItemAndCreditsTheConsumable) {
    AtFirstRun([] {
        static const std::array<ConsumablePrize, 3> prizes = {
            {{3.0f, "chiliBomb", &Progress::chiliBomb},
             {4.0f, "fuelFajita", &Progress::fuelFajita},
             {5.0f, "paparazziPepper", &Progress::paparazziPepper}}};
        Progress* progress = SaveObject::Get<Progress>();
        ASSERT_NE(progress, nullptr);
        for (const ConsumablePrize& prize : prizes) {
            SCOPED_TRACE(prize.name);
            LogCapture log;
            GameObject* ticket = Templates::Instantiate("ui/bonusTicket");
            ASSERT_NE(ticket, nullptr);
            PinataCard* card = ticket->GetComponent<PinataCard>();
            ASSERT_NE(card, nullptr);
            const int before = progress->*prize.stock;
            Loto draw;
            draw.SetSpriteAndPrize(card, prize.code);
            EXPECT_EQ(progress->*prize.stock, before + 1);
            std::vector<Handle<ShopItem>> items;
            const auto look = LotoDiscount::FindConsumable(prize.name, items);
            ASSERT_TRUE(look.has_value());
            EXPECT_EQ(look->section, "consumableShop");
            for (const LogLine& line : log.Lines())
                EXPECT_EQ(line.text.find("NOT FOUND"), std::string::npos) << line.text;
            Object::Destroy(ticket);
        }
    });
}

// The ring's opponents are for sale only once the first one is beaten (the debrief then unlocks
// them and its tutorial leads to the second): a new game's gold buys none of them, as it would
// otherwise put a tougher opponent in the ring before the first one ever falls.
TEST_F(ShopInSessionTest, ANewGamesGoldBuysNoOpponentUntilTheOpponentsAreUnlocked) {
    AtFirstRun([] {
        Progress* progress = SaveObject::Get<Progress>();
        ASSERT_NE(progress, nullptr);
        ASSERT_FALSE(progress->opponentsAvailable);
        progress->golds = 1'000'000'000;
        UIPage* shop = UI::GetPage("sc_shop", false);
        ASSERT_NE(shop, nullptr);
        int opponents = 0;
        for (ShopItem* item : shop->gameObject()->GetComponentsInChildren<ShopItem>(true)) {
            if (item->opponentNum < 0) continue;
            SCOPED_TRACE(item->stat);
            ++opponents;
            item->checkIfAvailable();
            EXPECT_FALSE(item->canBeBought());
        }
        EXPECT_GT(opponents, 0);
        progress->opponentsAvailable = true;
        for (const char* stat : {"opponent1", "opponent2"}) {
            SCOPED_TRACE(stat);
            bool found = false;
            for (ShopItem* item : shop->gameObject()->GetComponentsInChildren<ShopItem>(true)) {
                if (item->stat != stat) continue;
                found = true;
                item->checkIfAvailable();
                EXPECT_TRUE(item->canBeBought()) << "unlocked, the first opponents are for sale";
            }
            EXPECT_TRUE(found);
        }
    });
}

// The text a part under the card draws, or "(none)" when the card has no such part with a text.
template <class Part>
std::string CardText(const ShopItem& item) {
    for (Part* part : item.gameObject()->template GetComponentsInChildren<Part>(true))
        if (const TextMesh* text = part->gameObject()->template GetComponent<TextMesh>()) return text->text();
    return "(none)";
}

TEST_F(ShopInSessionTest, EveryCardOfTheShopShowsItsNameLevelAndPrice) {
    AtFirstRun([] {
        UIPage* shop = UI::GetPage("sc_shop", false);
        ASSERT_NE(shop, nullptr) << "the session start makes the shop";
        const std::vector<ShopItem*> items = shop->gameObject()->GetComponentsInChildren<ShopItem>(true);
        ASSERT_FALSE(items.empty());
        for (const ShopItem* item : items) {
            SCOPED_TRACE(item->stat);
            const std::string price = CardText<ShopItemPartPrice>(*item);
            if (!item->isAvailable)
                EXPECT_EQ(price, "locked");
            else if (item->isMaxMaxLevel())
                EXPECT_EQ(price, "max level");
            else
                EXPECT_EQ(price, UI::spacify(item->cost));
            EXPECT_EQ(CardText<ShopItemPartTitle>(*item), Localization::Translate(item->curTitle()));
            EXPECT_EQ(CardText<ShopItemPartShowLevel>(*item),
                      item->isMaxLevel() ? "MAX" : std::to_string(item->level));
        }
    });
}

// A finger on a shop card picks its item for the panel, and the panel's buy button buys it,
// as a player would do it: both by touch, on the shop of a session the game started itself.
class ShopByTouchTest : public ShopInSessionTest {
  protected:
    void SetUp() override {
        ShopInSessionTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "gummyslam-shop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = Preferences::Directory();
        Preferences::SetDirectory(folder_);
        SceneManager::LoadScene("Boot");
        Frames(120);
    }
    void TearDown() override {
        Engine::Reset();
        Preferences::SetDirectory(previous_);
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        ShopInSessionTest::TearDown();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Step(1.0f / 60.0f);
    }
    // The boot's own pages come and go for a while: the shop is put back up until it holds.
    static void ShowShop() {
        UIPage* shop = UI::GetPage("sc_shop");
        ASSERT_NE(shop, nullptr);
        for (int frame = 0; frame < 600 && !(shop->isShown() && UIControl::canControl); ++frame) {
            if (!shop->isShown()) shop->Show(true);
            Frames(1);
        }
        ASSERT_TRUE(shop->isShown());
    }
    // A touch down on the object's middle, held one frame, then up.
    static void Touch(const GameObject& object) {
        const Vector3 screen = UI::camera()->WorldToScreenPoint(object.transform().position());
        Input::BeginTouch(7, {screen.x, screen.y});
        Frames(1);
        Input::EndTouch(7);
        Frames(3);
    }
    std::string folder_;
    std::string previous_;
};

TEST_F(ShopByTouchTest, TouchingACardShowsItsItemAndTheBuyButtonBuysIt) {
    ASSERT_NO_FATAL_FAILURE(ShowShop());
    GameObject* card = GameObject::Find("item_launchPower");
    ASSERT_NE(card, nullptr);
    ShopItem* item = card->GetComponent<ShopItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->myButton.Get(), nullptr) << "the card is its item's own button";
    Progress* progress = SaveObject::Get<Progress>();
    ASSERT_NE(progress, nullptr);
    progress->golds = 1000000;
    Master::caller().Call("shopUpdated");
    const int level = item->level;
    const int64_t price = item->neededMoney();
    ASSERT_GT(price, 0);

    Touch(*card);
    ShopItemExtension* panel = ShopItemExtension::Find();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->item.Get(), item) << "the touched card's item is in the panel";
    EXPECT_TRUE(item->selected);
    EXPECT_EQ(progress->golds, 1000000) << "picking a card buys nothing";

    FPI::saveMe = false;
    GameObject* buy = GameObject::Find("buyButton");
    ASSERT_NE(buy, nullptr);
    Touch(*buy);
    EXPECT_EQ(progress->golds, 1000000 - price);
    EXPECT_EQ(item->level, level + 1);
    EXPECT_EQ(progress->launchPower, level + 1);
    EXPECT_TRUE(FPI::saveMe) << "the purchase asks for a save";
}

// The shop shows one section at a time, the hero's when it first opens; each tab, touched, shows
// its section and hides the others, and a card of a hidden section takes no touch: a finger on the
// place where the opponents' first card sits picks nothing while the hero's section is up.
TEST_F(ShopByTouchTest, EachTabShowsItsSectionAloneAndOnlyItsCardsTakeATouch) {
    ASSERT_NO_FATAL_FAILURE(ShowShop());
    struct Tab {
        const char* tab;
        const char* section;
    };
    static constexpr std::array<Tab, 4> kTabs = {{{"tabMainchar", "mainShop"},
                                                  {"tabOpponent", "opponentShop"},
                                                  {"tabEnemy", "enemyShop"},
                                                  {"tabConsumables", "consumableShop"}}};
    const auto shownSections = [] {
        std::string shown;
        for (const Tab& tab : kTabs) {
            const UIPage* page = UI::GetPage(tab.section, false);
            if (page != nullptr && page->isShown() && page->gameObject()->activeInHierarchy())
                shown += std::string(shown.empty() ? "" : ",") + tab.section;
        }
        return shown;
    };
    EXPECT_EQ(shownSections(), "mainShop") << "the shop opens on the hero's section";

    // The opponents' first card lies under the hero's first one: with the hero's section up, a
    // touch there picks the hero's item.
    GameObject* heroCard = GameObject::Find("item_launchPower");
    ASSERT_NE(heroCard, nullptr);
    Touch(*heroCard);
    ShopItemExtension* panel = ShopItemExtension::Find();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->item.Get(), nullptr);
    EXPECT_EQ(panel->item->stat, "launchPower");

    for (const Tab& tab : kTabs) {
        SCOPED_TRACE(tab.tab);
        GameObject* button = GameObject::Find(tab.tab);
        ASSERT_NE(button, nullptr);
        Touch(*button);
        Frames(30);
        EXPECT_EQ(shownSections(), tab.section);
        // The section's first card, touched, is the one the panel shows.
        const UIPage* section = UI::GetPage(tab.section, false);
        ASSERT_NE(section, nullptr);
        ShopItem* first = nullptr;
        for (ShopItem* item : section->gameObject()->GetComponentsInChildren<ShopItem>(true))
            if (first == nullptr || item->shopSlot < first->shopSlot) first = item;
        ASSERT_NE(first, nullptr);
        Touch(*first->gameObject());
        EXPECT_EQ(panel->item.Get(), first) << first->stat;
    }
}

}  // namespace
