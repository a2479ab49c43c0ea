/*
 * Checks the hero as a new session makes it and the rules kept by its setters and gates: the
 * gauge, the free fall, clips, hurt, focus and speed. Tests get the hero from BeginWith, so saved
 * progress, a replaced template or a log capture has to be in place before that call. They then
 * set fields and read the result at once, stepping Frame where an effect has to run on. The last
 * ones follow the hero's links to the speed dial and to the best-distance marker, which outlives
 * its run.
 */
#include "hero/MainChar.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "effects/HiDistance.h"
#include "effects/ShadowCaster.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "entities/BasicEnemy.h"
#include "entities/FakeCollider.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "hero/HeroFixture.h"
#include "hud/Speedometer.h"
#include "ui/UI.h"

namespace {
class MainCharTest : public HeroFixture {};

TEST_F(MainCharTest, EachHeroTemplateComesUpOnItsRestPlaceWithItsOneFlag) {
    struct Case {
        const char* path;
        bool moxen, reviz, dovadivuv, fauvo;
        Vector3 rest;
    };
    const Case cases[] = {
        {"quesoroMoxen", true, false, false, false, {25.93143f, -479.2234f, 129.5f}},
        {"reviz", false, true, false, false, {51.1405f, -451.3705f, 129.5f}},
        {"dovadivuv", false, false, true, false, {76.59482f, -461.957f, 129.5f}},
        {"fauvo", false, false, false, true, {28.10523f, -427.4568f, 129.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Rebuilding comes first in the loop, so the row starts from a new fixture and the last
        // one is left for the framework to tear down.
        TearDown();
        SetUp();
        MainChar* hero = BeginWith(c.path);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->isMoxen, c.moxen);
        EXPECT_EQ(hero->isReviz, c.reviz);
        EXPECT_EQ(hero->isDovadivuv, c.dovadivuv);
        EXPECT_EQ(hero->isFauvo, c.fauvo);
        EXPECT_TRUE(hero->gameObject()->activeInHierarchy());
        const Vector3 at = hero->transform().position();
        EXPECT_FLOAT_EQ(at.x, c.rest.x);
        EXPECT_FLOAT_EQ(at.y, c.rest.y);
        EXPECT_FLOAT_EQ(at.z, c.rest.z);
        EXPECT_FLOAT_EQ(hero->originalRadius, 60);
        EXPECT_FALSE(MainCharState::canControl);
    }
}

// The gummy-boost upgrade reaches the gummies: a run starts them at the speed factor of the
// saved level, however the last run left it.
TEST_F(MainCharTest, TheRunStartGivesTheGummiesTheSpeedFactorOfTheGummyBoostLevel) {
    // From level 1 on, the gap to 1 shrinks to 0.66 of the one before: 0.04, then 0.0264, then
    // 0.017424. Level 0 stands apart at 0.045.
    const struct {
        int level;
        float boost;
    } cases[] = {{0, 0.955f}, {1, 0.96f}, {2, 0.9736f}, {3, 0.982576f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        progress().gummyBoost = c.level;
        // None of the expected factors is 1, so a run start that left the static value alone would
        // fail on all four levels.
        BasicEnemy::gummyBoost = 1;
        ASSERT_NE(BeginWith("quesoroMoxen"), nullptr);
        EXPECT_NEAR(BasicEnemy::gummyBoost, c.boost, 1e-5f);
    }
}

TEST_F(MainCharTest, HeroWithoutShadowIsSwitchedOffWithAnErrorNamingItsTemplate) {
    // A known hero's path, built without its shadow.
    Templates::Register("reviz", [] {
        // Replaces the usual template. The flag matches the path and a Puppet is there, so the
        // missing ShadowCaster is what the hero reports.
        GameObject* go = GameObject::Create("reviz");
        go->AddComponent<Puppet>();
        go->AddComponent<MainChar>()->isReviz = true;
        return go;
    });
    // Has to exist before BeginWith, since the error is logged while the hero is made.
    LogCapture log;
    MainChar* hero = BeginWith("reviz");
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("Hero template reviz"));
    EXPECT_TRUE(log.Contains("ShadowCaster"));
}

TEST_F(MainCharTest, FreeFallStompOnlyWhileFalling) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    GameObject* effect = hero->freeFallStompGO.Get();
    ASSERT_NE(effect, nullptr);
    // A speed of 0 is not falling, so the request is refused and the effect stays hidden; -1 is
    // enough to accept it.
    hero->vY = 0;
    hero->fallStomping(true);
    EXPECT_FALSE(hero->fallStomping());
    EXPECT_FALSE(effect->activeSelf());
    hero->vY = -1;
    hero->fallStomping(true);
    EXPECT_TRUE(hero->fallStomping());
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(hero->freeFallStompAnimator->currentClip(), "ignition");
    hero->fallStomping(false);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(MainCharTest, StompGaugeStaysWithinItsCapacityAndStompNeedsAFullCharge) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    hero->maxStomp = 3;
    struct Case {
        float written, stored;
    };
    for (const Case& c : {Case{-3, 0}, Case{8, 3}, Case{0.5f, 0.5f}}) {
        hero->stompPoints(c.written);
        EXPECT_FLOAT_EQ(hero->stompPoints(), c.stored) << c.written;
    }
    MainCharState::canControl = true;
    hero->stompPoints(0.96f);
    EXPECT_FALSE(hero->canStomp());
    // A charge counts as full from 0.97 upward, while 0.96 is still refused.
    hero->stompPoints(0.97f);
    EXPECT_TRUE(hero->canStomp());
    hero->stompPoints(0);
    hero->infiniteStomp = true;
    EXPECT_TRUE(hero->canStomp());
    // Infinite stomps lift the need for points but not the need to be alive.
    hero->isDead = true;
    EXPECT_FALSE(hero->canStomp());
}

TEST_F(MainCharTest, ClipGateOfTheHero) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    SpriteAnimator* animator = hero->anim();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(hero->playAnim("stompGo", false));  // it plays, and says no
    EXPECT_EQ(animator->currentClip(), "stompGo");
    // Hooking in ordinary flight shuts out an attack clip and leaves the running one in place, but
    // a hurt at a door still gets through.
    hero->hooking = true;
    hero->inNormalState = true;
    EXPECT_FALSE(hero->playAnim("att2", false));
    EXPECT_EQ(animator->currentClip(), "stompGo");
    EXPECT_TRUE(hero->playAnim("doorHurt", false));
    EXPECT_EQ(animator->currentClip(), "doorHurt");
}

TEST_F(MainCharTest, HurtShowsAndLeavesTheSpin) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    auto hurts = CountTrigger("hurt");
    hero->OnHurt(false);
    EXPECT_TRUE(hero->hurted());
    EXPECT_EQ(*hurts, 1);
    EXPECT_LT(hero->vR, 0);
    Frame(3);
    EXPECT_NE(hero->transform().localEulerAngles().z, 0);  // spinning
    // Clearing the flag turns the hero upright in the call itself. The frames after it show that
    // the spin's update is gone too, since it would otherwise turn the hero again.
    hero->hurted(false);
    EXPECT_EQ(hero->transform().localEulerAngles().z, 0);
    Frame(2);
    EXPECT_EQ(hero->transform().localEulerAngles().z, 0);  // the spin has ended
}

TEST_F(MainCharTest, LosingFocusPausesOnlyALiveUnpausedRun) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    auto pauses = std::make_shared<int>(0);
    PuppetMaster::caller().Listen("PauseGame", Handler<void()>([pauses] { ++*pauses; }));
    // The dead hero comes first, because the live case leaves the run paused, and a paused run is
    // not paused again.
    hero->isDead = true;
    Engine::SetApplicationFocus(false);
    EXPECT_EQ(*pauses, 0);
    hero->isDead = false;
    Engine::SetApplicationFocus(false);
    EXPECT_EQ(*pauses, 1);
    EXPECT_TRUE(GameMaster::paused);
}
}  // namespace

namespace {
// The HUD's pack has not come in when the session makes its hero (nothing has shown the HUD
// yet): the hero brings it in and hands its dial the maximum before any change of speed.
TEST_F(MainCharTest, TheHeroFindsTheHudsSpeedometerWhenItIsMade) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    Speedometer* dial = UI::Get<Speedometer>("hud_currentSpeed", false);
    ASSERT_NE(dial, nullptr) << "the session has no speed dial";
    EXPECT_EQ(hero->speedometer.Get(), dial);
    const Transform* max = dial->transform().Find("max");
    ASSERT_NE(max, nullptr);
    const TextMesh* maxText = max->gameObject()->GetComponent<TextMesh>();
    ASSERT_NE(maxText, nullptr);
    // strtof gives 0 for text it cannot read, so a maximum of 0 would match a broken label.
    ASSERT_GT(hero->maxSpd, 0.0f);
    ASSERT_EQ(maxText->text().rfind('/', 0), 0u) << maxText->text();
    EXPECT_FLOAT_EQ(std::strtof(maxText->text().c_str() + 1, nullptr), hero->maxSpd) << maxText->text();
    hero->generalSpeed(57.4f);
    EXPECT_EQ(dial->gameObject()->GetComponent<TextMesh>()->text(), "57");
}

TEST_F(MainCharTest, EveryChangeOfTheHerosSpeedShowsOnTheSpeedometer) {
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    // The HUD's speed display, as its page builds it.
    GameObject* page = GameObject::Create("hud_currentSpeed");
    const TextMesh* shown = page->AddComponent<TextMesh>();
    GameObject* max = GameObject::Create("max");
    // The child and both text meshes are in place before the Speedometer is added, so the dial can
    // find them from its first moment.
    max->transform().SetParent(&page->transform(), false);
    max->AddComponent<TextMesh>();
    Speedometer* dial = page->AddComponent<Speedometer>();
    dial->SetMaxSpeed(100);
    hero->speedometer = dial;
    hero->generalSpeed(57.4f);
    EXPECT_EQ(shown->text(), "57");
    hero->generalSpeed(12);
    EXPECT_EQ(shown->text(), "12");
}
}  // namespace

namespace {
// The best distance's marker is parked at the end of gameplay: the next run places the same one
// rather than building another from its template, and it comes back plain, whatever the last
// debrief made of it.
TEST_F(MainCharTest, TheNextRunPlacesTheBestDistanceMarkerBackFromItsPool) {
    progress().bestDistance = 123456;
    MainChar* hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    // A handle goes empty when its object is destroyed, where a raw pointer would dangle; the
    // check after the session relies on that.
    const Handle<GameObject> first = hero->bestDistanceSymb;
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_FLOAT_EQ(first->transform().localPosition().x, 123456);
    HiDistance* record = first->GetComponent<HiDistance>();
    ASSERT_NE(record, nullptr);
    // Leaves the marker altered by a record and a debrief, with a speed of 40, so the next run has
    // something to undo.
    record->ShowNewRecord();
    record->OnBeginDebrief();
    record->vY = 40;

    GameMaster::EndSession();
    Frame();
    ASSERT_NE(first.Get(), nullptr) << "parked rather than destroyed with the run";
    EXPECT_TRUE(first->GetComponent<Puppet>()->pooled);

    progress().bestDistance = 234567;
    hero = BeginWith("quesoroMoxen");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->bestDistanceSymb.Get(), first.Get());
    EXPECT_FLOAT_EQ(first->transform().localPosition().x, 234567);
    EXPECT_FALSE(first->GetComponent<Puppet>()->pooled);
    // The pointer from the first run can still be read because the same object came back; its
    // flag, speed and text show the reset.
    EXPECT_FALSE(record->newRecording);
    EXPECT_EQ(record->vY, 0);
    EXPECT_FALSE(record->newRecordgo->activeSelf());
    ASSERT_NE(record->distance.Get(), nullptr);
    EXPECT_TRUE(record->distance->gameObject()->activeSelf());
    EXPECT_EQ(record->distance->text(), "");
}
}  // namespace
