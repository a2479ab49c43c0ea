/*
 * Checks the hero's blasts, flash and juice splashes by firing them on a live hero and reading the
 * resulting objects back from the world. Standing() starts a run and puts the hero at a known
 * height, and the tests then call one effect and compare its position, turn or shake count with
 * the hero's own. Blasts are found by object name, so pooled objects that keep such a name have to
 * be passed over. The table test opens and closes a session for each row, because the world and
 * the shaker are shared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/Explosion.h"
#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "entities/BasicRingOpponent.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"
#include "hero/HeroFixture.h"
#include "hero/MainChar.h"

namespace {
class MainCharExplosionsTest : public HeroFixture {
  protected:
    MainChar* Standing() {
        MainChar* hero = BeginWith("quesoroMoxen");
        if (hero == nullptr) return nullptr;
        // With its collider off, the ring opponent cannot be hit while the run starts and the
        // three frames pass.
        if (BasicRingOpponent* opponent = BasicRingOpponent::inst.Get()) opponent->coll->SetEnabled(false);
        hero->BeginBeginBeginGame();
        Frame(3);
        // Set after the frames, so no motion step moves the hero between this line and the test's
        // first reading.
        hero->y(300);
        return hero;
    }

    // The explosion of that name that went off last (the newest in the world out of its pool).
    static Explosion* Newest(const std::string& name) {
        Explosion* found = nullptr;
        for (Explosion* e : World::Get().FindObjectsOfType<Explosion>()) {
            const Puppet* p = e->gameObject()->GetComponent<Puppet>();
            // An object with no Puppet belongs to no pool and counts as live.
            const bool parked = p != nullptr && p->pooled;
            // There is no break: a later match replaces an earlier one, so the result rests on the
            // order in which the world lists its objects. Null stays if nothing matches.
            if (!parked && e->gameObject()->name() == name) found = e;
        }
        return found;
    }

    // Gives -1 when the run has no shaker. Both readings around a blast are then equal, so a row
    // that expects a shake fails instead of crashing.
    static int Shocks() {
        Shaker* shaker = GameHelper::instance->shaker.Get();
        return shaker != nullptr ? shaker->liveEffects() : -1;
    }
};

TEST_F(MainCharExplosionsTest, TheFootPointFollowsTheColliderAndTheFloorOffset) {
    MainChar* hero = Standing();
    ASSERT_NE(hero, nullptr);
    FakeCollider* coll = hero->myColl.Get();
    ASSERT_NE(coll, nullptr);
    const Vector3 at = hero->transform().position();
    struct Case {
        float radius, groundHeightMod;
    };
    // From the hero's y the foot lies at 30 - 60 = -30, then 30 - 90 = -60 with the wider
    // collider, then 30 - 60 - 25 = -55 with the floor offset.
    for (const Case c : {Case{60, 0}, Case{90, 0}, Case{60, 25}}) {
        coll->radius = c.radius;
        hero->groundHeightMod = c.groundHeightMod;
        const Vector3 foot = hero->footPoint();
        EXPECT_FLOAT_EQ(foot.x, at.x);
        EXPECT_FLOAT_EQ(foot.y, at.y + 30 - c.radius - c.groundHeightMod);
        EXPECT_FLOAT_EQ(foot.z, at.z - 30);
    }
}

TEST_F(MainCharExplosionsTest, EachBlastGoesOffAtTheFeetAndOnlyTheTurnedMidOneDoesNotShake) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to a plain function pointer.
        void (*call)(MainChar&);
        const char* name;
        bool shakes;
        float rotation;
    };
    const Case cases[] = {
        {"mid", [](MainChar& h) { h.midExplosion(); }, "ExplosionMid", true, 0},
        {"mid turned", [](MainChar& h) { h.midExplosion(30); }, "ExplosionMid", false, 30},
        {"big", [](MainChar& h) { h.bigExplosion(); }, "ExplosionBig", true, 0},
        {"big turned", [](MainChar& h) { h.bigExplosion(45); }, "ExplosionBig", true, 45},
        {"cake", [](MainChar& h) { h.cakeSplosionExplosion(); }, "ExplosionCakeSplosion", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainChar* hero = Standing();
        ASSERT_NE(hero, nullptr);
        // Shakes alive before the blast are counted first. No frame runs before the second count,
        // so only a rise caused by the call itself can satisfy a shaking row.
        const int before = Shocks();
        c.call(*hero);
        Explosion* blast = Newest(c.name);
        ASSERT_NE(blast, nullptr);
        const Vector3 at = blast->transform().position();
        const Vector3 foot = hero->footPoint();
        EXPECT_NEAR(at.x, foot.x, 1e-3);
        EXPECT_NEAR(at.y, foot.y, 1e-3);
        EXPECT_NEAR(blast->transform().localEulerAngles().z, c.rotation, 1e-3);
        EXPECT_EQ(Shocks() > before, c.shakes);
        // Closes the session so that this row's blast and shake are not met by the next row.
        GameMaster::EndSession();
    }
}

TEST_F(MainCharExplosionsTest, TheFlashPutsTheBigSmackBehindTheHero) {
    MainChar* hero = Standing();
    ASSERT_NE(hero, nullptr);
    const Vector3 at = hero->transform().position();
    hero->flashExplosion();
    GameObject* smack = nullptr;
    // Inactive objects of the same name are skipped, so a parked smack cannot pass for the one
    // just fired.
    for (const auto& go : World::Get().objects())
        if (go->name() == "BigSmackExplosion" && go->activeInHierarchy()) smack = go.get();
    ASSERT_NE(smack, nullptr);
    EXPECT_NEAR(smack->transform().position().x, at.x - 50, 1e-3);
    EXPECT_NEAR(smack->transform().position().z, at.z - 250, 1e-3);
}

TEST_F(MainCharExplosionsTest, ASplurtColoursTheJuiceAndEasesItBackHome) {
    MainChar* hero = Standing();
    ASSERT_NE(hero, nullptr);
    ParticleSystem* juice = hero->particler.Get();
    // A hero without its own particle system gets one here, parented to it and with the local
    // origin as home, so the way back can be measured either way.
    if (juice == nullptr) {
        GameObject* go = GameObject::Create("particler");
        go->transform().SetParent(&hero->transform(), false);
        juice = go->AddComponent<ParticleSystem>();
        hero->particler = juice;
        hero->particlerPos = {0, 0, 0};
    }
    const Color red{1, 0, 0, 1};
    const Vector3 hit = hero->transform().position() + Vector3{200, 50, 0};
    hero->SplurtMe(red, hit);
    EXPECT_NEAR(juice->transform().position().x, hit.x, 1e-3);
    EXPECT_EQ(juice->startColor, red);
    EXPECT_TRUE(juice->isPlaying());
    // The juice jumps to the hit at once, 200 to the right of the hero, and twelve frames are
    // enough for it to be back at its local home.
    Frame(12);
    EXPECT_NEAR(juice->transform().localPosition().x, hero->particlerPos.x, 1e-3);
}

}  // namespace
