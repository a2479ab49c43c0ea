/*
 * Takes a portal through its arrival, closed and open states, and its removal, as decided by saved
 * progress and by events on the run's bus. Progress has to be set before the portal is made,
 * because its state is already settled after the first frame. While arriving it pauses the game,
 * and it must give the earlier state back whether it lands or is destroyed on the way. Tests hold
 * it through a Handle, which reads null once the object is gone.
 */
#include <gtest/gtest.h>

#include "../run/RunFixture.h"
#include "effects/PortalGraphic.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/PuppetMaster.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
class PortalGraphicTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        ASSERT_GT(BeginAndLoad(), 0);
        // Each test places a portal of its own; the level's would answer the same events.
        if (GameObject* level = GameObject::Find("Portal")) Object::Destroy(level);
        // The frame lets the removal of the level's portal finish before a test adds its own.
        Frame();
    }

    static PortalGraphic* MakePortal() {
        GameObject* go = GameObject::Create("portal");
        go->SetActive(false);
        go->transform().SetPosition({800, 0, 0});
        auto* portal = go->AddComponent<PortalGraphic>();
        GameObject* clip = GameObject::Create("VanimPortal");
        clip->transform().SetPosition({800, 100, 0});
        ClipPlayer* player = clip->AddComponent<ClipPlayer>();
        player->data.frameCount = 40;
        player->data.labels = {{"closedSlow", 0}, {"closedFast", 10}, {"opening", 20}, {"closing", 30}};
        portal->VanimPortal = clip;
        portal->portalMask = GameObject::Create("portalMask");
        portal->portalMask->SetActive(false);
        // The portal wakes last, when its clip and mask are already assigned. The clip's four
        // labels start ten frames apart, giving each state its own stretch.
        go->SetActive(true);
        return portal;
    }
};
}  // namespace

TEST_F(PortalGraphicTest, FirstArrivalPausesThenLandsClosedOpensAndLeadsThrough) {
    progress().reachedBag = true;
    Handle<PortalGraphic> portal = MakePortal();
    Frame();
    ASSERT_EQ(portal->state(), PortalGraphic::State::arriving);
    // Taken before the pause begins, so it is the state the landing has to restore.
    const GameState before = PuppetMaster::gameState();

    Frame(45);
    EXPECT_EQ(PuppetMaster::gameState(), GameState::PauseAlternative);
    // The total is now 116 frames. The throw at 60 plus 45 frames of flight ends at about 105, so
    // the portal has landed with some frames to spare.
    Frame(20 + 50);  // thrown at 60 ticks, lands 0.75 s later
    EXPECT_EQ(portal->state(), PortalGraphic::State::closed);
    EXPECT_EQ(PuppetMaster::gameState(), before);
    EXPECT_NEAR(portal->VanimPortal->transform().position().x, 800, 1e-2);

    GameMaster::caller().Call("openPortal");
    EXPECT_EQ(portal->state(), PortalGraphic::State::open);
    EXPECT_TRUE(portal->portalMask->activeSelf());

    // Open, the launch no longer removes it: it waits to reach the hero.
    GameMaster::caller().Call("BeginBeginGame");
    Frame(2);
    ASSERT_NE(portal.Get(), nullptr);
    // Placing the portal by hand spares the test the run needed to bring it to the hero.
    portal->transform().SetPosition({-1, 0, 0});
    Frame(2);
    EXPECT_EQ(portal.Get(), nullptr);
    // Through the portal, the run is in the rift at the saved level.
    ASSERT_NE(GameHelper::instance.Get(), nullptr);
    EXPECT_EQ(GameHelper::instance->riftLevel, 1);
}

TEST_F(PortalGraphicTest, PortalOffAndBagNotReachedGoesAtTheFirstLaunch) {
    Handle<PortalGraphic> portal = MakePortal();
    Frame();
    EXPECT_EQ(portal->state(), PortalGraphic::State::closed);
    // A closed portal goes at this event, whereas the open one in the test above stays.
    GameMaster::caller().Call("BeginBeginGame");
    Frame();
    EXPECT_EQ(portal.Get(), nullptr);
}

TEST_F(PortalGraphicTest, OpeningWithNoRiftYetMakesTheFirstRiftNew) {
    progress().portalOpen = true;
    progress().rift = 0;
    Handle<PortalGraphic> portal = MakePortal();
    Frame();
    EXPECT_EQ(portal->state(), PortalGraphic::State::open);
    // The count moves from 0 to 1 on opening, so the portal has a rift to lead to.
    EXPECT_EQ(progress().rift, 1);
    EXPECT_TRUE(progress().newRift);
}

TEST_F(PortalGraphicTest, PortalRemovedDuringItsArrivalHandsThePauseBack) {
    progress().reachedBag = true;
    Handle<PortalGraphic> portal = MakePortal();
    const GameState before = PuppetMaster::gameState();
    Frame(45);
    ASSERT_EQ(PuppetMaster::gameState(), GameState::PauseAlternative);
    // Frame 45 lies before the throw at 60, so the portal is destroyed while it still holds the
    // pause. Without the hand-back the game would stay paused.
    portal->DestroyMe();
    Frame();
    EXPECT_EQ(PuppetMaster::gameState(), before);
}
