/*
 * Checks the blast payouts and the pooled explosion that drives them. Collect fills the static
 * list enemsTouched; StompPayout or AreaPayout then blows up what is on it, empties it and writes
 * the totals into an ExplosionPayout. The ExplosionTest cases call these directly on hand-made
 * Explodable fakes, while the ExplosionInRunTest cases start a run and let frames, pooling and
 * field gummies take part. Because the list is static, entries left by one test would reach the
 * next, so both fixtures clear it in TearDown.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "../hero/GummyFixture.h"
#include "EngineFixture.h"
#include "effects/CottonExplosionBoulders.h"
#include "effects/Explosion.h"
#include "engine/GameObject.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"

namespace {
// A gummy as the explosion sees it: its rewards drop to nothing once it has exploded.
class Gummy : public Explodable {
  public:
    float bounce = 0, horizontal = 0, cash = 0, stomp = 0;
    bool hook = false, dead = false, police = false, invinc = false, exploder = false;
    SpecialEnemyType special = SpecialEnemyType::none;
    int explodedTimes = 0;
    bool lastSustain = false;

    float bounceBoostToGive() const override { return bounce; }
    float horizontalBoostToGive() const override { return horizontal; }
    // Cash halves after the first blast while the other rewards stay as set. That lets a test tell
    // when a payout read it: a cash of 40 counts as 40 if read before getExploded and as 20 if
    // read after.
    float cashToGive() const override { return explodedTimes > 0 ? cash * 0.5f : cash; }
    float stompToGive() const override { return stomp; }
    bool hooked() const override { return hook; }
    bool isDead() const override { return dead; }
    bool isPolice() const override { return police; }
    bool invincible() const override { return invinc; }
    bool isExploder() const override { return exploder; }
    SpecialEnemyType specialEffect() const override { return special; }
    // Counts the calls, so a gummy paid twice or skipped shows up, and keeps the sustain flag of
    // the latest one.
    void getExploded(bool, bool sustain, bool) override {
        ++explodedTimes;
        lastSustain = sustain;
    }
};

// A gummy whose death sets off a blast of its own at once, over the gummies under it, and can
// take a field gummy away for good while it goes.
class ChainGummy : public Gummy {
  public:
    std::vector<Explodable*> under;
    // The nested payout gets its own result, so the totals of the blast still being worked through
    // are not overwritten by it.
    ExplosionPayout blast;
    // Empty unless a test sets it; Get then gives null and nothing is destroyed.
    Handle<GameObject> destroys;
    // Runs inside the outer payout: Collect and StompPayout are entered again while the first
    // blast is still going through its gummies. The base call comes first, so this gummy already
    // counts as exploded when the inner blast starts.
    void getExploded(bool byCotton, bool sustain, bool isBoulder) override {
        Gummy::getExploded(byCotton, sustain, isBoulder);
        if (GameObject* go = destroys.Get()) Object::DestroyImmediate(go);
        if (under.empty()) return;
        Explosion::Collect(under);
        // Emptied after collecting, so a second explosion of this gummy would return early instead
        // of setting off the same gummies again.
        under.clear();
        Explosion::StompPayout(false, false, blast);
    }
};

class ExplosionTest : public EngineFixture {
  protected:
    ExplosionPayout out;
    void TearDown() override {
        // Entries can still be listed here, such as the gummy the plain blast test collects and
        // never pays. Those gummies were locals of the test body and are already gone, so the list
        // is dropped before the engine is torn down.
        Explosion::resetEnemsTouched();
        EngineFixture::TearDown();
    }
};

// Explosions going off in a started run, with the hero flying high above them.
class ExplosionInRunTest : public GummyFixture {
  protected:
    void TearDown() override {
        Explosion::resetEnemsTouched();
        GummyFixture::TearDown();
    }

    // An explosion of that template taken from its pool, its first frame done.
    static Explosion* Take(const char* path, Vector3 at) {
        // The template path picks the pool. A null result is passed on, so the caller's ASSERT_NE
        // reports it instead of the frame running without an explosion.
        GameObject* go = Puppet::instantiate(path, at);
        if (go == nullptr) return nullptr;
        Frame();
        return go->GetComponent<Explosion>();
    }
};
}  // namespace

TEST_F(ExplosionTest, GummyUnderTwoCollidersIsCollectedAndPaidOnce) {
    Gummy a;
    a.cash = 40;
    a.stomp = 2;
    Gummy shielded;
    shielded.invinc = true;
    // Three entries go in and one stays: the invincible gummy is turned away and the second
    // mention of a is dropped. The cash is therefore 0.75 * 40 = 30; counting a twice would give
    // 60.
    Explosion::Collect({&a, &shielded, &a});
    ASSERT_EQ(Explosion::enemsTouched.size(), 1u);
    Explosion::StompPayout(false, false, out);
    EXPECT_EQ(a.explodedTimes, 1);
    EXPECT_FLOAT_EQ(out.golds, 30);
    EXPECT_FLOAT_EQ(out.stompBoost, 2);
    EXPECT_TRUE(Explosion::enemsTouched.empty());
}

TEST_F(ExplosionTest, StompPayoutTakesTheLargestBoostsAndSumsCashAndStomp) {
    Gummy a, b;
    // The largest bounce and the largest horizontal boost sit on different gummies, so the payout
    // must pick each maximum by itself: 20 comes from b and 3 from a. Stomp is summed instead, 1 +
    // 0.5 = 1.5.
    a.cash = 10, a.bounce = 12, a.horizontal = 3, a.stomp = 1;
    b.cash = 30, b.bounce = 20, b.horizontal = 1, b.stomp = 0.5f;
    Explosion::Collect({&a, &b});
    Explosion::StompPayout(false, false, out);
    EXPECT_TRUE(out.vertical);
    EXPECT_FLOAT_EQ(out.bounce, 20);
    EXPECT_FLOAT_EQ(out.horizontalBoost, 3);
    EXPECT_FLOAT_EQ(out.stompBoost, 1.5f);
    EXPECT_FLOAT_EQ(out.golds, 30);  // 0.75 of 40, read before the blast
}

TEST_F(ExplosionTest, StompPayoutEdges) {
    struct Case {
        const char* name;
        bool exploder, police, dead, fallStomping;
        SpecialEnemyType special;
        bool vertical;
        float horizontal;
        float golds;
        size_t specials;
    };
    // Each row changes one thing against the plain gummy, whose cash of 10 pays 0.75 * 10 = 7.5.
    // Being an exploder costs the vertical bounce but not the cash or the push; being police costs
    // the push but not the bounce.
    const Case cases[] = {
        {"plain", false, false, false, false, SpecialEnemyType::none, true, 4, 7.5f, 0},
        {"exploder keeps cash, no bounce", true, false, false, false, SpecialEnemyType::none, false, 4, 7.5f,
         0},
        {"police adds no push", false, true, false, false, SpecialEnemyType::none, true, 0, 7.5f, 0},
        {"police special needs a fall-stomp", false, true, false, false, SpecialEnemyType::police, true, 0,
         7.5f, 0},
        {"police special while fall-stomping", false, true, false, true, SpecialEnemyType::police, true, 0,
         7.5f, 1},
        {"other specials always", false, false, false, false, SpecialEnemyType::barrel, true, 4, 7.5f, 1},
        {"dead is skipped", false, false, true, false, SpecialEnemyType::barrel, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Gummy g;
        g.cash = 10, g.bounce = 15, g.horizontal = 4;
        g.exploder = c.exploder, g.police = c.police, g.dead = c.dead, g.special = c.special;
        Explosion::Collect({&g});
        // The same payout object serves all rows, so each call has to start it afresh. The dead
        // row follows one that left 7.5 golds and one special, yet expects zero of both.
        Explosion::StompPayout(false, c.fallStomping, out);
        EXPECT_EQ(out.vertical, c.vertical) << c.name;
        EXPECT_FLOAT_EQ(out.horizontalBoost, c.horizontal) << c.name;
        EXPECT_FLOAT_EQ(out.golds, c.golds) << c.name;
        EXPECT_EQ(out.specials.size(), c.specials) << c.name;
    }
}

TEST_F(ExplosionTest, StompOverNothingStillPushesWithZero) {
    // With nothing collected the call still sets the horizontal and stomp flags, with boosts of
    // zero. The vertical flag stays off, as it needs a gummy that gives a bounce.
    Explosion::StompPayout(false, false, out);
    EXPECT_FALSE(out.vertical);
    EXPECT_TRUE(out.horizontal);
    EXPECT_FLOAT_EQ(out.horizontalBoost, 0);
    EXPECT_TRUE(out.stomp);
    EXPECT_FLOAT_EQ(out.stompBoost, 0);
    EXPECT_FLOAT_EQ(out.golds, 0);
}

TEST_F(ExplosionTest, ABlastSetOffByADeathPaysForItsOwnGummiesAndTheFirstGoesOn) {
    for (bool stomp : {true, false}) {
        SCOPED_TRACE(stomp ? "stomp" : "area");
        Gummy a, c, d;
        ChainGummy b;
        a.cash = 10;
        b.cash = 20;
        c.cash = 40;
        d.cash = 80;
        // Set again in each round, since b empties its own list when it explodes. d is not
        // collected with the others, so the inner blast alone can reach it.
        b.under = {&d};
        Explosion::Collect({&a, &b, &c});
        if (stomp) {
            Explosion::StompPayout(false, false, out);
        } else {
            Explosion::AreaPayout(0, false, false, out);
        }
        for (const Gummy* g : std::initializer_list<const Gummy*>{&a, &b, &c, &d})
            EXPECT_EQ(g->explodedTimes, 1);
        // Cash is read after the blast in the area payout: a blown-up double gives half.
        EXPECT_FLOAT_EQ(out.golds, stomp ? 0.75f * 70 : 0.5f * 70);
        // The inner stomp pays for d alone, 0.75 * 80 = 60, in both rounds. None of it leaks into
        // the outer total, which covers a, b and c: 52.5 for the stomp and 35 for the area.
        EXPECT_FLOAT_EQ(b.blast.golds, 0.75f * 80);
        EXPECT_TRUE(Explosion::enemsTouched.empty());
    }
}

TEST_F(ExplosionTest, AreaPayoutPaysOnlyNearTheHeroAndCottonPaysNothing) {
    struct Case {
        float distance;
        bool cotton;
        float golds;  // cash read after the blast: half of 40
        float stomp;
        size_t specials;
    };
    // The hero collects at 150 but not at 250, so the limit lies between them. Cotton pays no cash
    // or stomp even at 50, yet hands over its special at 250 where a plain blast does not. The
    // gummy blows up in every row, paid or not.
    const Case cases[] = {
        {150, false, 20, 3, 1},
        {250, false, 0, 0, 0},
        {250, true, 0, 0, 1},
        {50, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Gummy g;
        g.cash = 40, g.stomp = 3, g.special = SpecialEnemyType::cash;
        Gummy barrel;
        barrel.special = SpecialEnemyType::barrel;  // not an area special
        // The barrel is collected too, so a count of 1 in specials means the cash gummy's entry
        // went in and the barrel's was left out.
        Explosion::Collect({&g, &barrel});
        Explosion::AreaPayout(c.distance, c.cotton, false, out);
        EXPECT_EQ(g.explodedTimes, 1);
        EXPECT_FLOAT_EQ(out.golds, c.golds) << c.distance << (c.cotton ? " cotton" : "");
        EXPECT_FLOAT_EQ(out.stompBoost, c.stomp) << c.distance;
        EXPECT_EQ(out.specials.size(), c.specials) << c.distance;
    }
}

TEST_F(ExplosionTest, CameraShockFallsOffToNothingAt400) {
    GameObject* go = GameObject::Create("explosion");
    Explosion* e = go->AddComponent<Explosion>();
    e->shakeParam = {100, 50};
    // At distance zero the punch is 1.2 times shakeParam, so {100, 50} gives {120, 60}. It then
    // falls in a straight line: 200 is halfway to 400 and leaves 60. The second argument scales
    // the result, and 0 silences it.
    const Vector2 blank = e->ShockPunch(0, 1);
    EXPECT_FLOAT_EQ(blank.x, 120);
    EXPECT_FLOAT_EQ(blank.y, 60);
    EXPECT_FLOAT_EQ(e->ShockPunch(200, 1).x, 60);
    EXPECT_FLOAT_EQ(e->ShockPunch(400, 1).x, 0);
    EXPECT_FLOAT_EQ(e->ShockPunch(0, 0).x, 0);  // the shake-free medium blast
    // Without a shakeParam the punch is built from the radius: 40 * 1.5 * 1.2 = 72. A cotton
    // explosion gets no such fallback and stays at zero.
    e->shakeParam = {0, 0};
    e->radius = 40;
    EXPECT_FLOAT_EQ(e->ShockPunch(0, 1).y, 40 * 1.5f * 1.2f);
    e->isCottonExplosion = true;
    EXPECT_FLOAT_EQ(e->ShockPunch(0, 1).x, 0);
}

TEST_F(ExplosionInRunTest, CottonBlastKeepsPayingEveryFrameUntilItIsPooled) {
    ASSERT_NE(Flying(2000, 20, 0), nullptr);
    Explosion* e = Take("MainCharEffects/cottonExplosion", {0, 5000, 0});
    ASSERT_NE(e, nullptr);
    // init2 sets the blast off and decides sustain, so the flag is read after it.
    e->init2(1);
    EXPECT_TRUE(e->sustain);

    // Something collected after the blast is blown up by the next frame's step, as sustained.
    Gummy g;
    g.cash = 40;
    Explosion::Collect({&g});
    Frame();
    EXPECT_EQ(g.explodedTimes, 1);
    EXPECT_TRUE(g.lastSustain);
    EXPECT_TRUE(Explosion::enemsTouched.empty());
    Frame();
    EXPECT_EQ(g.explodedTimes, 1);  // paid once: the step emptied the list

    e->gameObject()->GetComponent<Puppet>()->Pool();
    // With the blast back in its pool no step goes through the list, so g stays on it until
    // TearDown clears it.
    Explosion::Collect({&g});
    Frame();
    EXPECT_EQ(g.explodedTimes, 1);  // a pooled blast pays no more
}

TEST_F(ExplosionInRunTest, PlainBlastPaysOnlyWhenItGoesOff) {
    ASSERT_NE(Flying(2000, 20, 0), nullptr);
    Explosion* e = Take("MainCharEffects/ExplosionBig", {0, 5000, 0});
    ASSERT_NE(e, nullptr);
    e->init2(1);
    EXPECT_FALSE(e->sustain);
    Gummy g;
    // Collected after init2 has already done its payout. This blast is not sustained, so the frame
    // that follows must leave g alone.
    Explosion::Collect({&g});
    Frame();
    EXPECT_EQ(g.explodedTimes, 0);
}

TEST_F(ExplosionInRunTest, BlastPlaysItsClipAndTheClipsEndPoolsIt) {
    ASSERT_NE(Flying(2000, 20, 0), nullptr);
    Explosion* e = Take("MainCharEffects/ExplosionBig", {0, 5000, 0});
    ASSERT_NE(e, nullptr);
    // Added before init2, because that call is what starts the animator's default clip.
    auto* animator = e->gameObject()->AddComponent<SpriteAnimator>();
    animator->defaultClip = "boom";
    e->onDoor = true;
    e->init2(1);
    EXPECT_EQ(animator->currentClip(), "boom");
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_FALSE(e->gameObject()->GetComponent<Puppet>()->pooled);

    // Ends the clip by hand instead of waiting for it. The end of the clip is what returns the
    // blast to its pool, and onDoor must be cleared on the way, or the next blast taken from there
    // would start with it set.
    animator->Complete();
    EXPECT_TRUE(e->gameObject()->GetComponent<Puppet>()->pooled);
    EXPECT_FALSE(e->onDoor);
}

TEST_F(ExplosionInRunTest, AGummyTakenAwayDuringThePayoutIsSkipped) {
    ASSERT_NE(Flying(2000, 20, 0), nullptr);
    BasicEnemy* gone = GummyFixture::Take("enemies/01_base/basic1", {1000, -400, 0});
    ASSERT_NE(gone, nullptr);
    ChainGummy first;
    first.cash = 20;
    // The first gummy's death destroys the field gummy while both are on the list, so the payout
    // must notice that an entry's object is gone before using it. Golds of 15 are 0.75 of the
    // first gummy's 20, with nothing added for the other.
    first.destroys = gone->gameObject();
    ExplosionPayout out;
    // Walked from the last collected: the chain's death comes before the field gummy's turn.
    Explosion::Collect({&first, &gone->blastView()});
    Explosion::StompPayout(false, false, out);
    EXPECT_EQ(first.explodedTimes, 1);
    EXPECT_FLOAT_EQ(out.golds, 0.75f * 20);
}

TEST_F(ExplosionInRunTest, AStompsWaitingGummiesDoNotOutliveTheRun) {
    ASSERT_NE(Flying(2000, 20, 0), nullptr);
    BasicEnemy* gummy = GummyFixture::Take("enemies/01_base/basic1", {1000, -400, 0});
    ASSERT_NE(gummy, nullptr);
    // AddTouched puts the gummy on stompedAhead, a second static list where it waits. Pooling the
    // gummy does not run a payout for it, so ending the session has to empty that list, or the
    // next run would begin with a gummy from this one.
    Explosion::AddTouched(gummy);
    ASSERT_EQ(Explosion::stompedAhead.size(), 1u);
    gummy->gameObject()->GetComponent<Puppet>()->Pool();
    GameMaster::EndSession();
    EXPECT_TRUE(Explosion::stompedAhead.empty());
}

TEST_F(ExplosionInRunTest, BoulderDyingForNothingBlowsUpTheGummiesUnderItsBigBlast) {
    ASSERT_NE(Flying(2000, 20, 0), nullptr);
    BasicEnemy* near = GummyFixture::Take("enemies/01_base/basic1", {1000, -400, 0});
    BasicEnemy* far = GummyFixture::Take("enemies/01_base/basic1", {2500, -400, 0});
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    GameObject* boulder = Puppet::instantiate("MainCharEffects/CottonBoulder", Vector3{1100, -400, 0});
    ASSERT_NE(boulder, nullptr);
    Frame();
    // Placed again after the frame, which may have moved them, so the distances are exact when the
    // boulder dies: 100 to the near gummy and 1400 to the far one.
    boulder->transform().SetPosition({1100, -400, 0});
    near->transform().SetPosition({1000, -400, 0});
    far->transform().SetPosition({2500, -400, 0});
    // No frame runs between this call and the checks, so the blast, its payout and the pooling of
    // the boulder all have to happen inside dieForNothing.
    boulder->GetComponent<CottonExplosionBoulders>()->dieForNothing();
    EXPECT_TRUE(near->isDead);
    EXPECT_FALSE(far->isDead);
    EXPECT_TRUE(boulder->GetComponent<Puppet>()->pooled);
    EXPECT_TRUE(Explosion::enemsTouched.empty());
}
