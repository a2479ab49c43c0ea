/*
 * Follows two hero companions, Tacorazzi and PayPals, through the messages that drive them.
 * Follower spawns one from its path beside the hero, and a test then sends calls on the bus or on
 * Master's caller, steps frames and looks at parents, distances and pooling. The stage object from
 * SetUp must exist before a launch, because the photographer ends up parented to it.
 * Tacorazzi::ready is static, so it is shared by the tests and has to be cleared between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PickupFixture.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "effects/Tacorazzi.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "ui/UI.h"
#include "ui/UIItem.h"

namespace {
class TacorazziTest : public PickupFixture {
  protected:
    void SetUp() override {
        PickupFixture::SetUp();
        stage = GameObject::Create("stageSymb");
        stage->transform().SetPosition({-300, -200, 0});
    }
    void TearDown() override {
        // A photographer left alive at the end of a test would leave the flag set for the next
        // one.
        Tacorazzi::ready = false;
        PickupFixture::TearDown();
    }

    // Spawns the object one unit further along z than the hero and runs a frame before handing out
    // the component. The result is null when nothing could be instantiated or the component is
    // absent, so callers assert on it first.
    template <class T>
    T* Follower(const char* path) {
        const Vector3 at = hero->transform().position();
        GameObject* go = Puppet::instantiate(path, {at.x, at.y, at.z + 1});
        if (go == nullptr) return nullptr;
        Frame();
        return go->GetComponent<T>();
    }

    GameObject* stage = nullptr;
};
}  // namespace

TEST_F(TacorazziTest, ThePhotographerShootsUntilTheLaunchThenStaysOnTheStage) {
    Tacorazzi* taco = Follower<Tacorazzi>("fairies/Tacorazzi");
    ASSERT_NE(taco, nullptr);
    EXPECT_TRUE(Tacorazzi::ready);
    Bus().Call("UseTacorazzi");
    EXPECT_EQ(taco->transform().parent(), &stage->transform());
    EXPECT_FLOAT_EQ(taco->dist, 0);
    Frame(200);
    EXPECT_NE(taco->pup()->GetUpdate("update2"), nullptr) << "still facing the opponent";
    // Taken just before the launch, so the comparison below shows that the launch itself leaves
    // the distance alone.
    const float beforeLaunch = taco->dist;
    Bus().Call("LaunchBegin");
    EXPECT_EQ(taco->pup()->GetUpdate("update2"), nullptr) << "the shooting stops at the launch";
    EXPECT_FLOAT_EQ(taco->dist, beforeLaunch) << "the follow of the launch is not the photographer's";
    EXPECT_FALSE(taco->launched);
    Frame(60);
    EXPECT_EQ(taco->transform().parent(), &stage->transform());
}

TEST_F(TacorazziTest, WithoutAnOpenStanceThePhotographerStillStaysOnTheStageAtTheLaunch) {
    Tacorazzi* taco = Follower<Tacorazzi>("fairies/Tacorazzi");
    ASSERT_NE(taco, nullptr);
    Bus().Call("LaunchBegin");
    EXPECT_EQ(taco->transform().parent(), &stage->transform());
}

TEST_F(TacorazziTest, InPhotographerModeItFliesToTheHeroExplodesAndSpendsOnePepper) {
    progress().paparazziPepper = 2;
    hero->isPaparazzi = true;
    Tacorazzi* taco = Follower<Tacorazzi>("fairies/Tacorazzi");
    ASSERT_NE(taco, nullptr);
    // The handle turns false once the photographer is gone, whereas the raw pointer must not be
    // used after the explosion.
    Handle<Tacorazzi> held = taco;
    Bus().Call("LaunchBegin");
    // The second call puts the game into PlayAlternative and takes one pepper, 2 to 1. Play
    // returns once the flight has ended.
    Bus().Call("paparazziPlease");
    EXPECT_EQ(PuppetMaster::gameState(), GameState::PlayAlternative);
    EXPECT_EQ(progress().paparazziPepper, 1);
    Frame(40);
    EXPECT_FALSE(held) << "it explodes";
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Play);
    EXPECT_FALSE(Tacorazzi::ready) << "no photographer, so no photographs in a later session";
    hero->isPaparazzi = false;
}

TEST_F(TacorazziTest, APooledPhotographerIsNoLongerReady) {
    Tacorazzi* taco = Follower<Tacorazzi>("fairies/Tacorazzi");
    ASSERT_NE(taco, nullptr);
    ASSERT_TRUE(Tacorazzi::ready);
    taco->pup()->Pool();
    EXPECT_FALSE(Tacorazzi::ready);
}

TEST_F(TacorazziTest, ThePalHangsAtAFixedRopeLengthAndSwingsUnderGravity) {
    PayPals* pals = Follower<PayPals>("fairies/Paypals");
    ASSERT_NE(pals, nullptr);
    ASSERT_TRUE(pals->thePalBehind);
    ASSERT_GT(pals->firstDistance, 0);
    // Starts far above any real offset, so the first frame replaces it. It ends as the pal's
    // deepest offset below the body, which must pass half the rope's length.
    float lowest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        const Vector3 body = pals->transform().position();
        const Vector3 pal = pals->thePalBehind->transform().position();
        EXPECT_NEAR(std::hypot(body.x - pal.x, body.y - pal.y), pals->distance, 1e-2f);
        lowest = std::min(lowest, pal.y - body.y);
    }
    EXPECT_LT(lowest, -pals->distance * 0.5f) << "the pal hangs below the body";
}

TEST_F(TacorazziTest, ThePalsFlyToTheDoubleMoneyCardOnceAndThenStopListening) {
    GameObject* card = GameObject::Create("timedDoubleCard");
    card->SetActive(false);
    card->transform().SetPosition({200, 300, 0});
    UIItem* item = card->AddComponent<UIItem>();
    card->SetActive(true);
    // The card is registered with the UI before the call goes out, so the pals have a target to
    // fly to.
    UI::AddItem(item);
    PayPals* pals = Follower<PayPals>("fairies/Paypals");
    ASSERT_NE(pals, nullptr);
    Master::caller().Call("callPaypals");
    Frame(16);
    EXPECT_EQ(pals->gameObject()->layer, 5) << "into the interface";
    Frame(60);
    EXPECT_TRUE(pals->pup()->pooled);
    EXPECT_NEAR(pals->distance, pals->firstDistance * 2, 1e-3f) << "the rope grew with the pals";
    // A second call after pooling must not bring the pals back; they would no longer read as
    // pooled if they still listened.
    Master::caller().Call("callPaypals");
    Frame(20);
    EXPECT_TRUE(pals->pup()->pooled) << "pooled pals do not answer the next call";
}
