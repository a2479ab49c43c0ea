/*
 * Builds the pinata and glitch pages from their template and plays them by opening pages, hitting
 * the pinata and letting frames pass. Dealing the cards takes two BeginPinata calls, then
 * kHitsToBurst hits, then thirty frames before the cards are checked. Pages are looked up by name
 * through UI, and the pinata's state is read from fpi().loto, the saved nP count and static flags,
 * which the fixture clears around each test.
 */
#include <gtest/gtest.h>

#include "data/PlexStats.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "frontend/FrontEndFixture.h"
#include "shop/Loto.h"
#include "shop/Mod.h"
#include "shop/PinataCard.h"
#include "shop/PinataPage.h"
#include "shop/PrizeComponentTypes.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {

class PinataPagesTest : public FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        ResetStatics();
        LogCapture log;
        GameObject* pack = Templates::Instantiate("ui/PinataPages");
        // Any line logged while the template is built fails the test. The lines are read before
        // the first frame, so later messages do not count.
        for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
        // A fatal failure here also keeps the test body from running, so the tests can rely on the
        // template having been built.
        ASSERT_NE(pack, nullptr);
        Frame();
    }
    void TearDown() override {
        FrontEndFixture::TearDown();
        ResetStatics();
    }
    // A pinata left on screen would make the next test's menus ignore their page closings.
    static void ResetStatics() {
        Loto::isSuper = false;
        Loto::bigBunch = false;
        Loto::pinataShown = false;
        PinataPage::isSuper = false;
    }
};

TEST_F(PinataPagesTest, StandInPinataPageDealsSevenCardsFromItsPlaces) {
    Loto& loto = *fpi().loto;
    SaveObject::Get<PlexStats>()->nP = 1;
    loto.BeginPinata(false);
    UIPage* stage = UI::GetPage("sc_pinata", false);
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->isShown());
    EXPECT_TRUE(Loto::isSuper);
    // After the first call the stage is shown; after the second each card handle must be live,
    // with its object still inactive until the burst.
    loto.BeginPinata(false);
    for (const Handle<PinataCard>& card : loto.bonusTickets) {
        ASSERT_TRUE(card);
        EXPECT_FALSE(card->gameObject()->activeSelf());
    }
    // The last hit bursts it; the stand-in page has no clip to wait for, so the cards come at once.
    for (int i = 0; i < Loto::kHitsToBurst; ++i) loto.HitPinata();
    Frame(30);
    for (const Handle<PinataCard>& card : loto.bonusTickets) {
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->gameObject()->activeSelf());
        EXPECT_NE(card->face, PinataCard::Face::none);
        // The face it shows says what it gives: a title or an amount in words or digits.
        int texts = 0;
        // Passing false skips inactive children, so text on a hidden face does not count.
        for (const TextMesh* text : card->gameObject()->GetComponentsInChildren<TextMesh>(false))
            texts += text->text().empty() ? 0 : 1;
        EXPECT_GT(texts, 0) << card->gameObject()->name() << " shows nothing of its prize";
    }
    EXPECT_EQ(loto.prevPrizes.size(), 7u);
    // The pinata dealt here was the one saved, so nP goes from 1 to 0.
    EXPECT_EQ(SaveObject::Get<PlexStats>()->nP, 0);
}

TEST_F(PinataPagesTest, GlitchListBuildsOneRowPerGlitch) {
    UIPage* shop = UI::GetPage("sc_modShop", false);
    ASSERT_NE(shop, nullptr);
    shop->Show();
    Frame();
    EXPECT_EQ(shop->gameObject()->GetComponentsInChildren<ModEntry>(true).size(), Mod::mods().size());
}

// Each dealt card shows a figure or a name on the face it turned to, not a blank face.
TEST_F(PinataPagesTest, DealtCardsWriteOnTheFaceTheyShow) {
    Loto& loto = *fpi().loto;
    SaveObject::Get<PlexStats>()->nP = 1;
    loto.BeginPinata(false);
    loto.BeginPinata(false);
    for (int i = 0; i < Loto::kHitsToBurst; ++i) loto.HitPinata();
    Frame(30);
    for (const Handle<PinataCard>& card : loto.bonusTickets) {
        ASSERT_TRUE(card);
        // Looks under the current face alone, since text on another face of the same card would
        // mask a blank one.
        GameObject* face = card->currentCore.Get();
        ASSERT_NE(face, nullptr);
        bool written = false;
        for (const TextMesh* text : face->GetComponentsInChildren<TextMesh>(true))
            written = written || !text->text().empty();
        EXPECT_TRUE(written) << card->gameObject()->name() << " shows a blank " << face->name() << " face";
    }
}

// A glitch row shows its name, its description and its price, and has a sprite for its icon.
TEST_F(PinataPagesTest, GlitchRowsShowTheirNameAndPrice) {
    UIPage* shop = UI::GetPage("sc_modShop", false);
    ASSERT_NE(shop, nullptr);
    shop->Show();
    Frame();
    for (const ModEntry* row : shop->gameObject()->GetComponentsInChildren<ModEntry>(true)) {
        ASSERT_NE(row->source, nullptr);
        // Finds the text on the named child or below it. A missing child or text gives "(no
        // text)", so the comparison fails with a readable message instead of a null access.
        auto text = [row](const char* path) -> std::string {
            const Transform* at = row->transform().Find(path);
            const TextMesh* mesh =
                at != nullptr ? at->gameObject()->GetComponentInChildren<TextMesh>(true) : nullptr;
            return mesh != nullptr ? mesh->text() : "(no text)";
        };
        EXPECT_EQ(text("title"), Localization::Translate(row->source->title));
        EXPECT_EQ(text("description"), Localization::Translate(row->source->description));
        // The price is compared as plain digits, with no thousands separators: 1500 would read
        // 1500.
        EXPECT_EQ(text("buyButton"), std::to_string(row->source->price));
        const Transform* icon = row->transform().Find("icon/icon1");
        const Sprite* sprite = icon != nullptr ? icon->gameObject()->GetComponent<Sprite>() : nullptr;
        EXPECT_NE(sprite, nullptr) << row->source->id << ": no sprite for the glitch's icon";
    }
}

TEST_F(PinataPagesTest, PinataAfterAnAdvertKeepsThePinatasWaiting) {
    SaveObject::Get<PlexStats>()->nP = 2;
    UIPage* page = UI::GetPage("pop_getPinata", false);
    ASSERT_NE(page, nullptr);
    page->Show();
    Frame();
    PinataPage* pinata = page->gameObject()->GetComponent<PinataPage>();
    ASSERT_NE(pinata, nullptr);
    // Unlike the pinata in the first test, which takes nP from 1 to 0, one begun this way leaves
    // nP at 2.
    pinata->continueAfterAd();
    Frame(25);
    EXPECT_EQ(SaveObject::Get<PlexStats>()->nP, 2);
    EXPECT_TRUE(Loto::pinataShown);
    EXPECT_TRUE(UI::GetPage("sc_pinata", false)->isShown());
}

}  // namespace
