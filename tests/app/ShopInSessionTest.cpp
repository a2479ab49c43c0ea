#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BootScene.h"
#include "Pilot.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/TemplateFiles.h"
#include "engine/TextMesh.h"
#include "framework/SaveObject.h"
#include "shop/Loto.h"
#include "shop/LotoDiscount.h"
#include "shop/PinataCard.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPart.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

// The shop as a real session has it: made when the session starts, hidden, and yet its items
// answer the prize cards and show their names and prices.
namespace {

class ShopInSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
        RegisterGameContent();
    }
    void TearDown() override { Engine::Reset(); }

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
            const auto look = LotoDiscount::FindConsumable(prize.name);
            ASSERT_TRUE(look.has_value());
            EXPECT_EQ(look->section, "consumableShop");
            for (const LogLine& line : log.Lines())
                EXPECT_EQ(line.text.find("NOT FOUND"), std::string::npos) << line.text;
            Object::Destroy(ticket);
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

}  // namespace
