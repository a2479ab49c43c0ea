#include "shop/PinataCard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "HeapProbe.h"
#include "ShopFixture.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/StartUpFixture.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TemplateFiles.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "framework/SaveObject.h"
#include "shop/Loto.h"
#include "shop/ShopItem.h"
#include "ui/UIPage.h"

namespace {

class PinataCardTest : public StartUpFixture {
  protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        Random::InitState(99);
        Loto::isSuper = false;
        Loto::bigBunch = false;
        SaveObject::Get<PlexStats>()->nP = 0;
        SaveObject::Get<PlexStats>()->nSP = 0;
    }
    void TearDown() override {
        Loto::bigBunch = false;
        StartUpFixture::TearDown();
    }

    static GameObject* Under(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }

    // A card with its collider, its cash face and the glow and rays behind its core.
    PinataCard* MakeCard() {
        GameObject* go = GameObject::Create("bonusTicket");
        go->SetActive(false);
        go->AddComponent<BoxCollider2D>();
        GameObject* core = Under(go, "core");
        cash = Under(core, "cash");
        GameObject* back = Under(core, "back");
        Under(back, "rays")->AddComponent<Sprite>();
        Under(back, "glow")->AddComponent<Sprite>();
        auto* card = go->AddComponent<PinataCard>();
        card->cashCore = cash;
        go->SetActive(true);
        return card;
    }

    static bool ColliderOn(PinataCard* card) {
        return card->gameObject()->GetComponent<Collider2D>()->enabled();
    }
    static Transform& Core(PinataCard* card) { return *card->transform().Find("core"); }

    GameObject* cash = nullptr;
};

TEST_F(PinataCardTest, ArrivingCardTakesNoTouchUntilItHasLanded) {
    PinataCard* card = MakeCard();
    card->ShowGetMoney(1);
    EXPECT_FALSE(ColliderOn(card));
    EXPECT_FALSE(card->available());
    Frame(2);
    EXPECT_NEAR(cash->transform().localScale().x, 0.1f, 1e-3f) << "the face waits shrunk while face down";
    Frame(24);
    EXPECT_TRUE(ColliderOn(card));
    EXPECT_TRUE(card->available());
}

TEST_F(PinataCardTest, OpeningTurnsTheCardFaceUpWithItsCoreLiftedOnTheWay) {
    PinataCard* card = MakeCard();
    card->ShowGetMoney(1);
    Frame(40);
    card->Open();
    EXPECT_FALSE(ColliderOn(card)) << "an opened card takes no more touches";
    float highest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frame();
        highest = std::max(highest, Core(card).localPosition().y);
    }
    EXPECT_GT(highest, 15.0f);
    EXPECT_NEAR(Core(card).localPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(cash->transform().localScale().x, 1.0f, 1e-3f);
    Frame(120);
    EXPECT_FALSE(card->glow->enabled()) << "a plain card's glow goes out after the flip";
    EXPECT_FALSE(card->rays->enabled());
}

TEST_F(PinataCardTest, RareCardShakesBeforeItTurnsAndThenGlowsForEver) {
    PinataCard* card = MakeCard();
    card->ShowGetMoney(3);
    ASSERT_TRUE(card->isRare);
    Frame(40);
    const Vector3 before = card->transform().localPosition();
    card->Open();
    Frame(30);
    EXPECT_NE(card->transform().localPosition().x, before.x) << "the card shakes while it waits to turn";
    EXPECT_NEAR(card->transform().localEulerAngles().y, 180.0f, 1e-3f) << "it has not turned yet";
    Frame(180);
    EXPECT_NEAR(card->transform().localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(card->transform().localPosition().x, before.x, 1e-3f) << "the shake ends where it began";
    EXPECT_FALSE(card->rays->enabled());
    // The pulse runs between a quarter and three quarters for as long as the card is shown.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 600; ++i) {
        Frame();
        low = std::min(low, card->glow->alpha());
        high = std::max(high, card->glow->alpha());
    }
    EXPECT_TRUE(card->glow->enabled());
    EXPECT_NEAR(low, 0.25f, 0.05f);
    EXPECT_NEAR(high, 0.75f, 0.05f);
}

TEST_F(PinataCardTest, SelfOpeningCardOpensShrinksAndGoes) {
    PinataCard* card = MakeCard();
    card->ShowGetMoney(1);
    card->BeginOverride();
    const Handle<PinataCard> held(card);
    EXPECT_FALSE(ColliderOn(card));
    Frame(30);
    ASSERT_TRUE(held);
    EXPECT_FALSE(card->available()) << "the arrival's wait does not open it to touches";
    EXPECT_TRUE(card->alreadyOPenedOnAllCards);
    Frame(40);
    EXPECT_FALSE(held) << "55 ticks and a 0.2 s shrink later it is gone";
}

// A shard card's 25 dust is this game's dust: credited at the token multiplier and turned
// into candies at once (the first candy needs 50, the second 100).
TEST_F(PinataCardTest, ShardCardCreditsItsDustAtTheTokenMultiplierAndMakesCandies) {
    struct Case {
        int64_t dustBefore;
        int rift;
        int64_t dustAfter;
        int candiesAfter;
    };
    const Case cases[] = {
        {0, 1, 25, 0},
        {40, 1, 15, 1},  // 65 credited dust buys the first candy
        {0, 20, 50, 2},  // multiplier 8: 200 dust, of which 150 buy two candies
    };
    for (const Case& c : cases) {
        Progress* progress = SaveObject::Get<Progress>();
        progress->candyDust = c.dustBefore;
        progress->candyDustThisGame = 7;
        progress->candiesTotal = 0;
        progress->rift = c.rift;
        progress->tokenMultiplierLevel = 0;
        PinataCard* card = MakeCard();
        GameObject* shards = Under(card->gameObject(), "shards");
        card->candyShardsCore = shards;
        card->ShowGetShard();
        EXPECT_EQ(progress->candyDustThisGame, 32) << "rift " << c.rift << ": raw dust counts 25";
        EXPECT_EQ(progress->candyDust, c.dustAfter) << "rift " << c.rift << ", dust " << c.dustBefore;
        EXPECT_EQ(progress->candiesTotal, c.candiesAfter) << "rift " << c.rift << ", dust " << c.dustBefore;
        Object::Destroy(card->gameObject());
    }
}

// A real card dealt the shop page's consumables: the card and the items as the game builds them.
class PinataCardDealTest : public ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Loto::isSuper = false;
        Loto::bigBunch = false;
        // The game's own texts, as a card in play shows them.
        Localization::Reset();
        ASSERT_TRUE(Localization::LoadDefaultTerms());
        pages = Templates::Instantiate("ui/ShopPages");
        ASSERT_NE(pages, nullptr);
        Transform* shop = pages->transform().Find("sc_shop");
        ASSERT_NE(shop, nullptr);
        shop->gameObject()->SetActive(true);
        // Items wake, and answer their names, when their section first shows.
        for (UIPage* section : shop->gameObject()->GetComponentsInChildren<UIPage>(true))
            section->gameObject()->SetActive(true);
        GameObject* ticket = Templates::Instantiate("ui/bonusTicket");
        ASSERT_NE(ticket, nullptr);
        card = ticket->GetComponent<PinataCard>();
        ASSERT_NE(card, nullptr);
        Frame();
    }
    void TearDown() override {
        Loto::bigBunch = false;
        ShopFixture::TearDown();
        Localization::Reset();
    }

    ShopItem* ItemOf(std::string_view name) const {
        for (ConsumableButton* item : pages->GetComponentsInChildren<ConsumableButton>(true))
            if (item->stat == name) return item;
        return nullptr;
    }
    std::string FaceText(std::string_view piece) const {
        const Transform* at = card->consumableCore->transform().Find(piece);
        const TextMesh* mesh = at != nullptr ? at->gameObject()->GetComponent<TextMesh>() : nullptr;
        return mesh != nullptr ? mesh->text() : "(no text)";
    }

    GameObject* pages = nullptr;
    PinataCard* card = nullptr;
};

constexpr std::array<std::string_view, 4> kConsumables = {"twiceMoney", "chiliBomb", "fuelFajita",
                                                          "paparazziPepper"};

// A card keeps the items answering a consumable's name and the texts it showed, with their room:
// once it has shown each consumable, a deal copies into what the card has, whatever the card
// showed just before, and still shows the item it names.
TEST_F(PinataCardDealTest, ConsumableDealsAfterTheFirstAllocateNothingAndShowTheirItem) {
    for (std::string_view name : kConsumables) {
        // The stand-in shop draws no item sprite; a long name makes the deal build the large
        // icon's name too.
        ShopItem* item = ItemOf(name);
        ASSERT_NE(item, nullptr);
        item->spriteDefinition = "ui_shop_item_icon_" + std::string(name) + "_large_card";
    }
    // The warm-up deals each, until the puppet's task list also has the room a game's has.
    for (int deal = 0; deal < 16; ++deal) {
        card->ShowConsumable(std::string(kConsumables[static_cast<size_t>(deal) % kConsumables.size()]));
        Frame(120);
    }
    // The longest texts first, then each shorter one, then the longest again.
    const std::array<std::string_view, 5> deals = {"paparazziPepper", "fuelFajita", "chiliBomb", "twiceMoney",
                                                   "paparazziPepper"};
    for (std::string_view name : deals) {
        SCOPED_TRACE(name);
        const ShopItem* item = ItemOf(name);
        ASSERT_NE(item, nullptr);
        LogCapture log;
        const uint64_t before = HeapProbe::ThreadCount();
        card->ShowConsumable(std::string(name));
        EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
        for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
        EXPECT_EQ(card->face, PinataCard::Face::consumable);
        EXPECT_EQ(FaceText("title"), Localization::Translate(item->curTitle()));
        EXPECT_EQ(FaceText("description"), Localization::Translate(item->curDescription()));
        Frame(120);
    }
}

}  // namespace
