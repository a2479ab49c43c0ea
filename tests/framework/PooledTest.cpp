/*
 * Checks the pool for plain objects: an instance is made from a template path, parked on that
 * path's stack and handed out again. The template carries both a Pooled and a Puppet component, so
 * the same path can be run through either pool and the two kept apart.
 */
#include "framework/Pooled.h"

#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "framework/Puppet.h"

namespace {
constexpr const char* kSplat = "MainCharEffects/EnemySplurt";

class PooledTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Templates::Register(kSplat, [] {
            GameObject* go = GameObject::Create("Splat");
            go->AddComponent<SpriteRenderer>()->sprite = "splat";
            go->AddComponent<Pooled>();
            go->AddComponent<Puppet>()->activeState = GameState::Generic;
            return go;
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Templates::Clear();
    }
};

TEST_F(PooledTest, ParkedPlainObjectIsOffFarAwayAndComesBackOn) {
    GameObject* go = Pooled::instantiate(kSplat, Vector3{1, 2, 3});
    ASSERT_NE(go, nullptr);
    Pooled* plain = go->GetComponent<Pooled>();
    // The template sets no path; instantiate writes the one it was called with, which is how Pool
    // knows the stack to use.
    EXPECT_EQ(plain->poolPath, kSplat);
    plain->Pool();
    EXPECT_TRUE(plain->pooled);
    EXPECT_FALSE(plain->enabled());
    EXPECT_FALSE(go->GetComponent<SpriteRenderer>()->enabled());
    // Parking moves the object away and under the pool's container as well as disabling its
    // components.
    EXPECT_EQ(go->transform().position(), kPoolParkingPosition);
    EXPECT_EQ(go->transform().parent(), &PoolContainers::pooledGOs()->transform());

    // The same pointer proves reuse; place, parent and enabled flags must then be undone.
    EXPECT_EQ(Pooled::instantiate(kSplat, Vector3{4, 5, 6}), go);
    EXPECT_TRUE(plain->enabled());
    EXPECT_TRUE(go->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(go->transform().position(), (Vector3{4, 5, 6}));
    EXPECT_EQ(go->transform().parent(), &PoolContainers::gameIstantiated()->transform());
}

TEST_F(PooledTest, SecondPoolOfAParkedObjectDoesNothing) {
    Pooled* plain = Pooled::instantiate(kSplat)->GetComponent<Pooled>();
    plain->Pool();
    plain->Pool();
    // A second entry would let two callers be handed the same object.
    EXPECT_EQ(Pooled::GetStack(kSplat).size(), 1u);
}

TEST_F(PooledTest, CountedPreloadHonoursAnExistingStack) {
    Pooled::preload(kSplat, 2);
    // The stack already exists, so this adds nothing; the forced call below adds two more, 2 + 2 =
    // 4.
    Pooled::preload(kSplat, 2);
    EXPECT_EQ(Pooled::GetStack(kSplat).size(), 2u);
    Pooled::preload(kSplat, 2, true);
    EXPECT_EQ(Pooled::GetStack(kSplat).size(), 4u);
}

TEST_F(PooledTest, PlainAndPuppetPoolsNeverShareInstancesUnderOneKey) {
    GameObject* plainOne = Pooled::instantiate(kSplat);
    plainOne->GetComponent<Pooled>()->Pool();
    GameObject* puppetOne = Puppet::instantiate(kSplat);
    // The plain pool holds a parked instance under this path, yet the puppet request must build
    // its own.
    EXPECT_NE(puppetOne, plainOne);
    puppetOne->GetComponent<Puppet>()->Pool();
    // Both stacks now hold one object under the same key, and each request has to find its own.
    EXPECT_EQ(Pooled::instantiate(kSplat), plainOne);
    EXPECT_EQ(Puppet::instantiate(kSplat), puppetOne);
}

TEST_F(PooledTest, MissingTemplateLogsAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(Pooled::instantiate("fx/none", Vector3{}), nullptr);
    EXPECT_TRUE(log.Contains("Cannot find asset fx/none"));
}
}  // namespace
