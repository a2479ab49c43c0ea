#include <gtest/gtest.h>

#include <string>

#include "data/StartUpFixture.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TemplateFiles.h"
#include "hud/SmallAnimations.h"
#include "hud/UIDebriefCard.h"
#include "ui/UIButton.h"

namespace {
class HeroRevealPagesTest : public StartUpFixture {};

// The card popup hands an unlocked hero over to the hero's own page in the debrief's popups:
// each must be there, its reaction wired to its own flash and looks, its button calling the
// front end's tap, and a tap must show the hero with the rays turning faster.
TEST_F(HeroRevealPagesTest, EachUnlockableHeroHasARevealPageThatATapPlays) {
    const Template* popups = Templates::Load("ui/DebriefPopups");
    ASSERT_NE(popups, nullptr);
    GameObject* pack = popups->build();
    ASSERT_NE(pack, nullptr);
    for (const std::string hero : {"dovadivuv", "reviz"}) {
        SCOPED_TRACE(hero);
        Transform* page = pack->transform().Find("sc_" + hero + "Reveal");
        ASSERT_NE(page, nullptr);
        auto* reveal = page->gameObject()->GetComponent<UIReactionShowHurlaza>();
        ASSERT_NE(reveal, nullptr);
        EXPECT_EQ(reveal->trigger, ReactionTrigger::Show);
        ASSERT_NE(reveal->whiteFlash.Get(), nullptr);
        ASSERT_NE(reveal->hiddenGO.Get(), nullptr);
        ASSERT_NE(reveal->revealedGO.Get(), nullptr);
        Transform* button = page->Find("bt_" + hero + "Reveal");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->gameObject()->GetComponent<UIButton>(), nullptr);
        EXPECT_EQ(button->gameObject()->GetComponent<UIButton>()->function, "ClickParent");
        Rotate* rays = reveal->revealedGO->GetComponentInChildren<Rotate>(true);
        ASSERT_NE(rays, nullptr);
        const float speed = rays->rotateSpeed;

        page->gameObject()->SetActive(true);
        reveal->OnCalled(false, false);
        EXPECT_TRUE(reveal->hiddenGO->activeSelf());
        EXPECT_FALSE(reveal->revealedGO->activeSelf());
        reveal->OnClick();
        Frame(20);
        EXPECT_FALSE(reveal->hiddenGO->activeSelf());
        EXPECT_TRUE(reveal->revealedGO->activeSelf());
        EXPECT_FLOAT_EQ(rays->rotateSpeed, 2.0f * speed);
    }
    Object::DestroyImmediate(pack);
}
}  // namespace
