#include "shop/PinataCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/StartUpFixture.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "framework/SaveObject.h"
#include "shop/Loto.h"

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

}  // namespace
