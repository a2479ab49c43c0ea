/*
 * Moves two kinds of generator along x and checks how their distance countdowns react, then how a
 * finished countdown places a cloud. Leftward movement uses the countdown up; rightward movement
 * leaves the cloud's alone but lengthens the prop's. The first frame sets the countdowns, so it
 * has to run before any move is measured.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "effects/CloudGenerator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {
class CloudGeneratorTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Templates::Clear();
        // A fixed seed makes the random distances the same on every run.
        Random::InitState(3);
    }
    void TearDown() override {
        Templates::Clear();
        EngineFixture::TearDown();
    }
    static void Move(Component* c, float dx) {
        const Vector3 at = c->transform().position();
        c->transform().SetPosition({at.x + dx, at.y, at.z});
    }
};
}  // namespace

TEST_F(CloudGeneratorTest, MovingRightHoldsTheCloudCountdownButGivesPropsTheirDistanceBack) {
    CloudGenerator* clouds = GameObject::Create("clouds")->AddComponent<CloudGenerator>();
    clouds->myCloud = "6";
    GroundAssetsGenerator* props = GameObject::Create("props")->AddComponent<GroundAssetsGenerator>();
    Frame();
    // Read after the first frame, as the later checks are relative to these values: the prop's
    // ends at +50 - 30 = +20, the cloud's at -30.
    const float cloudLeft = clouds->curDistForCloud;
    const float propLeft = props->curDistForAsset;
    Move(clouds, 50);
    Move(props, 50);
    Frame();
    EXPECT_FLOAT_EQ(clouds->curDistForCloud, cloudLeft);
    EXPECT_FLOAT_EQ(props->curDistForAsset, propLeft + 50);
    Move(clouds, -30);
    Move(props, -30);
    Frame();
    EXPECT_FLOAT_EQ(clouds->curDistForCloud, cloudLeft - 30);
    EXPECT_FLOAT_EQ(props->curDistForAsset, propLeft + 20);
}

TEST_F(CloudGeneratorTest, CloudsComeEveryRandomDistanceTwoThousandAhead) {
    Templates::Register("Backgrounds/clouds/cloud", [] {
        GameObject* go = GameObject::Create("cloud");
        go->AddComponent<Cloud>();
        return go;
    });
    CloudGenerator* gen = GameObject::Create("clouds")->AddComponent<CloudGenerator>();
    gen->myCloud = "6";
    // Equal bounds leave the random draw a single possible distance.
    gen->minDistForCloud = gen->maxDistForCloud = 100;
    Frame();
    // Ten moves cover 200 units. The seventh reaches 140 and passes the 130 needed for a cloud; a
    // second would need at least 260, so exactly one exists.
    for (int i = 0; i < 10; ++i) {
        Move(gen, -20);
        Frame();
    }
    // 130 units a cloud: one after 140 units, made 2000 ahead and carried 60 left since.
    const auto clouds = World::Get().FindObjectsOfType<Cloud>();
    ASSERT_EQ(clouds.size(), 1u);
    EXPECT_NEAR(clouds[0]->transform().position().x, 2000 - 60, 1e-3);
}
