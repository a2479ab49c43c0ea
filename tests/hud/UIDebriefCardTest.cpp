/*
 * Checks the debrief card's flip and cover, and the page that swaps a hidden hero for a revealed
 * one. The card tests build a holder with the card inside it, flip the card, and read the burst
 * from the holder's depth and the glow's enabled flag. The reveal test sets the page's references
 * by hand, calls it, taps it and looks at the result some frames later.
 */
#include "hud/UIDebriefCard.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "hud/SmallAnimations.h"

namespace {

class UIDebriefCardTest : public EngineFixture {
  protected:
    static GameObject* Under(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }
    // A card under its holder, with a cover and, when asked, glow and rays.
    static UIDebriefCard* MakeCard(bool withBurst) {
        GameObject* holder = GameObject::Create("pickpocketCardHolder");
        GameObject* card = Under(holder, "pickpocketCard");
        // The card must be inactive until its children exist, because waking it is what sets up
        // the cover, glow and rays that the tests then read from it.
        card->SetActive(false);
        Under(card, "shader")->AddComponent<Sprite>();
        if (withBurst) {
            Under(card, "glow")->AddComponent<Sprite>();
            Under(card, "rays")->AddComponent<Sprite>();
        }
        UIDebriefCard* c = card->AddComponent<UIDebriefCard>();
        card->SetActive(true);
        return c;
    }
};

TEST_F(UIDebriefCardTest, FlipTakesTheCoverOffAndBurstsOnlyWhenAsked) {
    struct Case {
        bool withBurst;
        bool dontShowGlow;
        bool bursts;
    };
    // Only the first case bursts: the second has the glow and rays but is told not to show them,
    // and the third has none to show.
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        UIDebriefCard* card = MakeCard(c.withBurst);
        ASSERT_TRUE(card->grisaille);
        EXPECT_TRUE(card->grisaille->enabled());
        // The cover does not turn with the card.
        EXPECT_EQ(card->grisaille->transform().parent(), card->transform().parent());
        card->Show(c.dontShowGlow);
        card->gameObject()->SendMessage("FlipTransition");
        EXPECT_FALSE(card->grisaille->enabled());
        // The burst moves the holder and not the card: its z is -25 straight after the flip, and
        // stays 0 when there is no burst.
        const float z = card->transform().parent()->localPosition().z;
        EXPECT_FLOAT_EQ(z, c.bursts ? -25.0f : 0.0f);
        if (c.withBurst) {
            EXPECT_EQ(card->glow->enabled(), c.bursts);
        }
        // Forty frames outlast the burst, after which the holder is back at 0 and the glow is off
        // again.
        Frame(40);
        EXPECT_FLOAT_EQ(card->transform().parent()->localPosition().z, 0.0f);
        if (c.withBurst) {
            EXPECT_FALSE(card->glow->enabled());
        }
    }
}

TEST_F(UIDebriefCardTest, CoverReturnsEachTimeTheCardIsActivated) {
    UIDebriefCard* card = MakeCard(false);
    card->FlipTransition();
    card->gameObject()->SetActive(false);
    card->gameObject()->SetActive(true);
    EXPECT_TRUE(card->grisaille->enabled());
}

TEST_F(UIDebriefCardTest, FirstTapRevealsTheHeroBehindTheFlash) {
    GameObject* page = GameObject::Create("sc_revizReveal");
    auto* reveal = page->AddComponent<UIReactionShowHurlaza>();
    reveal->whiteFlash = Under(page, "flash")->AddComponent<Sprite>();
    reveal->hiddenGO = Under(page, "hidden");
    reveal->revealedGO = Under(page, "revealed");
    auto* spin = Under(page, "sunburst")->AddComponent<Rotate>();
    reveal->OnCalled(false, false);
    EXPECT_TRUE(reveal->hiddenGO->activeSelf());
    EXPECT_FALSE(reveal->revealedGO->activeSelf());
    reveal->OnClick();
    EXPECT_TRUE(reveal->shown);
    // The tap sets the shown flag at once, but the swap of the two objects is only checked after
    // the flash has had 20 frames to run.
    Frame(20);
    EXPECT_FALSE(reveal->hiddenGO->activeSelf());
    EXPECT_TRUE(reveal->revealedGO->activeSelf());
    EXPECT_FLOAT_EQ(spin->rotateSpeed, 4.0f);
}

}  // namespace
