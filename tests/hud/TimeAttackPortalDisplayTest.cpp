/*
 * Builds a banner tree in code, steps it frame by frame and checks when it opens, when its text
 * appears and where the scroll comes to rest. The tests read three things: the height of the
 * scroll top, the top edge of the clip and the active flag of the label. Fully open means a height
 * of 466.413 with a clip top of 1, and rolled up means a height of -422. The saved flag must be
 * set before the banner is created.
 */
#include "hud/TimeAttackPortalDisplay.h"

#include <gtest/gtest.h>

#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "hud/HudFixture.h"

namespace {

class TimeAttackPortalDisplayTest : public HudFixture {
  protected:
    TimeAttackPortalDisplay* MakeBanner() {
        GameObject* root = GameObject::Create("timeAttackBanner");
        // The root stays inactive while the tree is built, so the display wakes only once its
        // children are in place.
        root->SetActive(false);
        GameObject* holder = Child(root, "holder");
        GameObject* scroll = Child(holder, "banner");
        clip = scroll->AddComponent<ClippedSprite>();
        top = Child(scroll, "scrollTop", {9.177368f, -422, -0.1f});
        label = Child(root, "label")->AddComponent<TextMesh>();
        auto* display = root->AddComponent<TimeAttackPortalDisplay>();
        root->SetActive(true);
        return display;
    }
    bool Open(TimeAttackPortalDisplay* display) const { return display->myChild->activeSelf(); }

    ClippedSprite* clip = nullptr;
    GameObject* top = nullptr;
    TextMesh* label = nullptr;
};

TEST_F(TimeAttackPortalDisplayTest, SaveWithTimeAttackOnOpensTheBannerTwoPassesAfterCreation) {
    for (const bool on : {true, false}) {
        progress().timeAttackOpen = on;
        TimeAttackPortalDisplay* display = MakeBanner();
        EXPECT_FALSE(Open(display));
        Frame(2);
        EXPECT_FALSE(Open(display));
        Frame();
        EXPECT_EQ(Open(display), on);
        // Opened from the save, the scroll is already at its end position in the frame it appears,
        // with no unrolling.
        if (on) {
            EXPECT_FLOAT_EQ(top->transform().localPosition().y, 466.413f);
            EXPECT_FLOAT_EQ(clip->clipTopRight().y, 1);
        }
    }
}

TEST_F(TimeAttackPortalDisplayTest, EnableUnrollsTheScrollAndShowsTheTextThreePassesLater) {
    TimeAttackPortalDisplay* display = MakeBanner();
    // Five frames go past the third one, on which a save can open the banner, so what follows
    // comes from Enable alone.
    Frame(5);
    display->Enable();
    EXPECT_TRUE(Open(display));
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(clip->clipTopRight().y, 0);
    Frame(4);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    Frame(20);
    EXPECT_FLOAT_EQ(top->transform().localPosition().y, 466.413f);
    EXPECT_FLOAT_EQ(clip->clipTopRight().y, 1);
}

TEST_F(TimeAttackPortalDisplayTest, DisableRightAfterEnableRollsUpAndSwitchesTheTextOffLater) {
    TimeAttackPortalDisplay* display = MakeBanner();
    Frame(5);
    display->Enable();
    // Called in the same frame as Enable, so the delayed switching of the text is still pending
    // when the roll-up starts.
    display->Disable();
    Frame(5);
    EXPECT_TRUE(label->gameObject()->activeSelf());  // the pending enable wait switched it on
    Frame(5);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    Frame(20);
    EXPECT_FALSE(Open(display));
    EXPECT_FLOAT_EQ(top->transform().localPosition().y, -422);
}

}  // namespace
