/*
 * Takes gummies of many kinds from their prefabs, or builds them by hand, and checks the motion,
 * kind and links that set each one apart. Most tests call Field() first for a running hero, place
 * a gummy, then either step it alone with update() or run whole frames when waits and set-up
 * matter. Progress values that shape a gummy are written before it is placed. Random results are
 * checked against ranges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Progress.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/TimeScale.h"
#include "engine/Transform.h"
#include "entities/GummyKinds.h"
#include "hero/GummyFixture.h"

namespace {

class GummyKindsTest : public GummyFixture {
  protected:
    // A hero at speed; the gummies' own motion is stepped by the test.
    MainChar* Field() {
        MainChar* hero = Flying(0, 100, 0);
        // Returns null instead of asserting, because a fatal gtest assertion can only be used in a
        // function returning void; the callers assert on the result.
        if (hero == nullptr) return nullptr;
        Run().easedSpeed = 100;
        Run().hookSpeed = 0;
        // Seeded after the hero is set up, so the draws a test sees start from the same point on
        // each run.
        Random::InitState(7);
        return hero;
    }
    static bool Pooled(BasicEnemy* e) { return e->pup()->onPoolStack(); }
};

TEST_F(GummyKindsTest, HoppersLandOnTheirLevelAndFallAtTheirOwnGravity) {
    struct Case {
        const char* path;
        float lift;     // how far above the spawn line it lands
        float gravity;  // vY lost per frame in the air (the pogo's follows the frame time)
        float drift;    // x gained per frame in the air, on top of the run
    };
    ASSERT_NE(Field(), nullptr);
    // The length of one frame in the entities' own frame unit. The pogo rows lose this much vY per
    // frame, and the pepper one more than it.
    const float frame = Time::deltaTime / BasicSimpleEntity::kFrameUnit;
    const Case cases[] = {
        {"enemies/CandyWrappedGummy", 100, 1.75f, 0},
        {"enemies/Manboy", 100, 2, 0},
        {"enemies/Pogo", 160, frame, 3},           // a balloon lifts it 60 more
        {"enemies/PogoGlove", 100, frame, 3},      // a glove does not
        {"enemies/HotPepper", 160, frame + 1, 6},  // both its tests pull and push
    };
    for (const Case& c : cases) {
        BasicEnemy* e = Take(c.path, {1000, -560, 0});
        ASSERT_NE(e, nullptr) << c.path;
        // Placed on the spawn line, the lift leaves it 20 under its level; the set-up's own
        // update lands it there.
        e->y(-560);
        e->vY = 0;
        // From -560 the candy gummy must end at -460 and the ballooned pogo at -400. Height and vY
        // are reset just before, so whatever the entry frame did to them does not count.
        e->init2(1);
        EXPECT_NEAR(e->y(), -560 + c.lift, 1e-3) << c.path;

        // A height of 0 is well above every landing level in the table, so the next update is a
        // frame in the air and not a landing.
        e->y(0);
        e->vY = 10;
        e->x(1000);
        // Read before the update, since the expected step is built from the speed the gummy had
        // going into it.
        const float vX = e->vX;
        e->update();
        EXPECT_NEAR(e->vY, 10 - c.gravity, 1e-3) << c.path;
        // The field scrolls past the hero, so the run's speed is taken off the gummy's own before
        // the drift is added. For the candy gummy the drift is 0 and vY goes from 10 to 8.25.
        EXPECT_NEAR(e->x(), 1000 + (vX - Run().generalSpeed()) + c.drift, 1e-2) << c.path;
        // Cleared away so that the next kind is measured without this one in the field.
        e->ReturnToPool();
    }
}

TEST_F(GummyKindsTest, ALandingHopperSpringsBackUp) {
    ASSERT_NE(Field(), nullptr);
    BasicEnemy* candy = Take("enemies/CandyWrappedGummy", {1000, -560, 0});
    ASSERT_NE(candy, nullptr);
    // Still at its spawn height, the candy gummy lands in this update and springs up in the same
    // call. The negative vR is the spin it picks up.
    candy->update();
    EXPECT_GE(candy->vY, 2);
    EXPECT_LE(candy->vY, 47);
    EXPECT_LE(candy->vR, -10);
    EXPECT_GE(candy->vR, -45);

    // The pogo waits three ticks on the ground, then bounces 20 to 26 up.
    BasicEnemy* pogo = Take("enemies/Pogo", {1000, -560, 0});
    ASSERT_NE(pogo, nullptr);
    EXPECT_TRUE(pogo->isGroundEnemy);
    EXPECT_EQ(pogo->vY, 0);
    // Three ticks use up the wait and the fourth holds the bounce, which also takes away the
    // ground flag.
    Frame(4);
    EXPECT_FALSE(pogo->isGroundEnemy);
    EXPECT_GE(pogo->vY, 20);
    EXPECT_LE(pogo->vY, 26);
}

TEST_F(GummyKindsTest, AGlovedPogoPunchesThirtyDownFromWhereTheGloveSits) {
    ASSERT_NE(Field(), nullptr);
    // The cast gives null both for a failed placement and for a gummy of another type, so the one
    // assertion below covers both.
    auto* pogo = dynamic_cast<EnemyPogo*>(Take("enemies/PogoGlove", {1000, -560, 0}));
    ASSERT_NE(pogo, nullptr);
    ASSERT_TRUE(pogo->punchGlove);
    // The resting height is taken from the glove's own local position, not from a constant. A
    // glove sitting at 10 would punch out to -20.
    EXPECT_FLOAT_EQ(pogo->glovePosIn, pogo->punchGlove->transform().localPosition().y);
    EXPECT_FLOAT_EQ(pogo->glovePosOut, pogo->glovePosIn - 30);
    // With no balloon, this pogo gets the plain lift of 100 and not the 160 of the ballooned one.
    EXPECT_FALSE(pogo->balloon);
}

TEST_F(GummyKindsTest, ACorruptedCopLeadsItsFollowersRightAndUp) {
    struct Case {
        int level;
        size_t followers;
    };
    const Case cases[] = {{0, 0}, {3, 2}};
    for (const Case& c : cases) {
        // The level has to be in place before the leader is taken, because the number of followers
        // depends on it: none at 0, two at 3.
        progress().corruptedCop = c.level;
        ASSERT_NE(Field(), nullptr);
        auto* leader = dynamic_cast<EnemyEscalator*>(Take("enemies/Escalator", {1200, 0, 0}));
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->specialEffect, SpecialEnemyType::goodPolice);
        std::vector<EnemyEscalatorIndividual*> followers;
        // Followers are found through the collider registry and matched by their leftMost link, so
        // escalators belonging to another leader are left out. They are kept in registry order,
        // which the spacing check below relies on.
        for (const Handle<FakeCollider>& col : FakeCollider::allCols)
            if (auto* f = col->gameObject()->GetComponent<EnemyEscalatorIndividual>();
                f != nullptr && f->leftMost == leader)
                followers.push_back(f);
        ASSERT_EQ(followers.size(), c.followers) << c.level;
        // Each one stands further right and higher than the one before.
        for (size_t i = 1; i < followers.size(); ++i) {
            // Starting at the second follower means an empty list makes no comparison, and two
            // followers make one.
            const Vector3 at = followers[i]->transform().position();
            const Vector3 previous = followers[i - 1]->transform().position();
            EXPECT_GE(at.x - previous.x, 650);
            EXPECT_LT(at.x - previous.x, 900);
            EXPECT_GE(at.y - previous.y, 225);
            EXPECT_LT(at.y - previous.y, 425);
        }
        for (EnemyEscalatorIndividual* f : followers) {
            // While the leader lives the followers ride at its speed.
            leader->vX = 42;
            // The two speeds differ, so a value copied into the wrong field would show.
            leader->targetVXInScreen = 7;
            f->update();
            EXPECT_FLOAT_EQ(f->vX, 42);
            EXPECT_FLOAT_EQ(f->targetVXInScreen, 7);
        }
        // Ends the run so that the next level starts without this leader and its followers.
        GameMaster::EndSession();
    }
}

TEST_F(GummyKindsTest, ACashGummyLeavesATimeAttackAsSoonAsItIsPlaced) {
    progress().timeAttackOpen = true;
    ASSERT_NE(Field(), nullptr);
    GameObject* go = Puppet::instantiate("enemies/01_base/cashWalker", Vector3{1000, -560, 0});
    ASSERT_NE(go, nullptr);
    // The gummy goes back during its first frame. Its object stays valid in the pool, which is why
    // it can still be asked for its component.
    Frame();
    EXPECT_TRUE(Pooled(go->GetComponent<BasicEnemy>()));
}

TEST_F(GummyKindsTest, TheAdvertGummyDriftsTowardTheHerosHeightWithinItsBand) {
    struct Case {
        float heroY, gummyY, after;
    };
    // Each step covers 0.005 of the gap. From 2999 toward 10000 that is about 35, which would give
    // 3034 and is held at 3000; from -220 toward -5000 it is about -24, held at -225.
    const Case cases[] = {
        {1000, 0, 5},         // 0.5% of the gap
        {10000, 2999, 3000},  // never above 3000
        {-5000, -220, -225},  // never below -225
    };
    MainChar* hero = Field();
    ASSERT_NE(hero, nullptr);
    auto* pinata = dynamic_cast<EnemyPinata*>(Take("enemies/AdGummy", {1500, 0, 0}));
    ASSERT_NE(pinata, nullptr);
    EXPECT_EQ(EnemyPinata::inst.Get(), pinata);
    EXPECT_EQ(pinata->specialEffect, SpecialEnemyType::advertisement);
    for (const Case& c : cases) {
        hero->y(c.heroY);
        pinata->y(c.gummyY);
        // Called directly, so the change in height comes from this step alone and not from the
        // rest of a frame.
        pinata->SomehowFollowMainChar();
        EXPECT_NEAR(pinata->y(), c.after, 1e-2) << c.heroY;
    }
    // The static handle names the gummy only while it is out; going back to the pool must empty
    // it.
    pinata->ReturnToPool();
    EXPECT_FALSE(EnemyPinata::inst);
}

TEST_F(GummyKindsTest, KindsFixedInCodeCarryTheirKind) {
    struct Case {
        const char* path;
        SpecialEnemyType kind;
    };
    // The pepper is the row whose kind does not follow from its path: it counts as an infinite
    // stomp.
    const Case cases[] = {
        {"enemies/Barrel", SpecialEnemyType::barrel},
        {"enemies/Drill", SpecialEnemyType::drill},
        {"enemies/Flappy", SpecialEnemyType::flappy},
        {"enemies/HoneyPot", SpecialEnemyType::honeyPot},
        {"enemies/HotPepper", SpecialEnemyType::infiniteStomp},
    };
    ASSERT_NE(Field(), nullptr);
    for (const Case& c : cases) {
        BasicEnemy* e = Take(c.path, {1000, -560, 0});
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_EQ(e->specialEffect, c.kind) << c.path;
    }
}

TEST_F(GummyKindsTest, AnExploderGoesOffAsABlastThatCatchesItsNeighbour) {
    MainChar* hero = Field();
    ASSERT_NE(hero, nullptr);
    BasicEnemy* bomb = Take("enemies/01_base/explosiveWalker", {1500, -560, 0});
    BasicEnemy* neighbour = Take("enemies/01_base/basic1", {1600, -560, 0});
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(neighbour, nullptr);
    // The two stand 100 apart at the same height. No frame runs between the blast and the checks,
    // so the neighbour has to be caught within this call.
    bomb->explode(false);
    EXPECT_TRUE(neighbour->exploded);
    EXPECT_TRUE(neighbour->isDead);
}

TEST_F(GummyKindsTest, ABalloonRidesBesideItsWielderAndFloatsOnSlowingWhenItDies) {
    ASSERT_NE(Field(), nullptr);
    GameObject* carrier = GameObject::Create("carrier");
    carrier->AddComponent<Puppet>();
    auto* wielder = carrier->AddComponent<BasicEnemy>();
    GameObject* held = GameObject::Create("balloon");
    // The balloon finds its wielder from its place in the hierarchy, so it is parented before the
    // frame that sets it up.
    held->transform().SetParent(&carrier->transform(), false);
    held->transform().SetLocalPosition({0, 100, 0});
    held->AddComponent<Puppet>();
    auto* balloon = held->AddComponent<EnemyBalloon>();
    Frame();
    ASSERT_EQ(balloon->wielder.Get(), wielder);
    Hold(wielder);
    Hold(balloon);

    carrier->transform().SetPosition({800, -200, 0});
    // The local offset of 100 is kept on top of the wielder's new place: -200 + 100 = -100.
    balloon->update();
    EXPECT_FLOAT_EQ(balloon->x(), 800);
    EXPECT_FLOAT_EQ(balloon->y(), -100);

    wielder->isDead = true;
    wielder->vX = 30;
    balloon->minvX = 0;
    // The update that notices the death moves the balloon up to the wielder's own parent and hands
    // it the wielder's speed, still unslowed at 30.
    balloon->update();
    EXPECT_EQ(held->transform().parent(), carrier->transform().parent());
    EXPECT_FLOAT_EQ(balloon->vX, 30);
    const float vX = balloon->vX;
    // Each later step keeps nine tenths of the speed, so 30 becomes 27.
    balloon->updateWielderDead();
    EXPECT_NEAR(balloon->vX, vX * 0.9f, 1e-3);
}

TEST_F(GummyKindsTest, APumpkinLandingWhileItSquashesStartsNoSecondJump) {
    ASSERT_NE(Field(), nullptr);
    GameObject* go = GameObject::Create("pumpkin");
    go->AddComponent<Puppet>();
    go->AddComponent<Timeline>();
    auto* pumpkin = go->AddComponent<EnemyPumpkinHoliday>();
    Frame();
    Hold(pumpkin);
    Puppet* puppet = pumpkin->pup();
    // At ground level with a downward speed, the next update counts as a landing.
    pumpkin->groundLevel = 0;
    pumpkin->y(0);
    pumpkin->vY = -1;
    pumpkin->update();
    ASSERT_TRUE(pumpkin->aboutToJump);
    const Delay* wait = puppet->GetWaitToDo("JumpingCandy");
    ASSERT_NE(wait, nullptr);
    // Copied out as a number, because the delay itself goes on running and the later check needs
    // the old value.
    const int left = wait->time;
    EXPECT_EQ(puppet->tweens.count("flattenPumpkin"), 1u);
    Frame();
    pumpkin->y(0);
    pumpkin->vY = -1;
    pumpkin->update();
    ASSERT_NE(puppet->GetWaitToDo("JumpingCandy"), nullptr);
    // A second landing that restarted the wait would put it back to its full length. Less time
    // than before shows that the first wait is still the one running.
    EXPECT_LT(puppet->GetWaitToDo("JumpingCandy")->time, left);
    // Enough frames for the wait to run out and the jump to begin.
    Frame(4);
    EXPECT_FALSE(pumpkin->aboutToJump);
    EXPECT_FALSE(pumpkin->isGroundEnemy);
    EXPECT_GE(pumpkin->vY, 35);
    EXPECT_LE(pumpkin->vY, 45);
}

TEST_F(GummyKindsTest, AJetpackerFliesUnderItsOwnBalloon) {
    ASSERT_NE(Field(), nullptr);
    BasicEnemy* jetpacker = Take("enemies/01_base/jetpacker", {1500, 0, 0});
    ASSERT_NE(jetpacker, nullptr);
    EXPECT_EQ(jetpacker->specialEffect, SpecialEnemyType::balloon);
    auto* balloon = jetpacker->gameObject()->GetComponentInChildren<EnemyBalloon>();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->wielder.Get(), jetpacker);
    balloon->update();
    // The height is the jetpacker's plus the offset the balloon remembers from its start, so the
    // check holds for any offset in the prefab.
    EXPECT_FLOAT_EQ(balloon->y(), jetpacker->y() + balloon->startingPos.y);
}

}  // namespace
