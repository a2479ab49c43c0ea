/*
 * Drives the filler spawner inside a started run and checks what it places, where and when. A test
 * usually starts a session with Begin(), takes run.spawnerBasic, hands it a pack through
 * beginSpawn, then moves run.spawnDistance by hand and calls update() or Frame(). Results are read
 * from the spawner's fields, from live objects in the scene, or from the "spawnUpdate" entry on
 * the shared puppet. Saved progress that shapes a run, such as firstLaunch or activeMods, has to
 * be set before Begin().
 */
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "LevelFixture.h"
#include "data/PlayerStatsZF.h"
#include "data/Times.h"

namespace {
class NormalSpawnerTest : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Added on top of the base templates because the advert test needs both parts: EnemyPinata
        // provides the inst pointer it watches, and the Puppet lets it send the object back with
        // Pool().
        Templates::Register("enemies/AdGummy", [] {
            GameObject* go = GameObject::Create("AdGummy");
            go->AddComponent<Puppet>();
            go->AddComponent<EnemyPinata>();
            return go;
        });
    }

    // The sky band of the flying gummies: c = (sky − 150) × 0.33.
    static float SkyBand() { return (3800 - 150) * 0.33f; }
};

// The rows fit straight lines in p: minSpawn = 80 + 160p, maxSpawn = 600 − 120p, airPercent =
// 0.15p. For p = 0.75005 that gives 200.008, 509.994 and 0.1125075. The 7500 and 7501 rows pin the
// jump from 0.5 to about 0.75 at half of the 15000 ramp, and the 40000 row pins that p stays at 1
// afterwards.
TEST_F(NormalSpawnerTest, CrowdRampTightensTheGapsOverTheStage) {
    GameHelper& run = Begin();
    NormalSpawner& s = *run.spawnerBasic;
    s.beginSpawn(run.currentLevel->SpawnInfos[0], 10000);
    struct Case {
        float past;  // spawn counter past the pack's start
        float p, minSpawn, maxSpawn, air;
    };
    const Case cases[] = {
        {0, 0.5f, 160, 540, 0.075f},
        {7500, 0.5f, 160, 540, 0.075f},
        {7501, 0.75005f, 200.008f, 509.994f, 0.1125075f},
        {15000, 1, 240, 480, 0.15f},
        {40000, 1, 240, 480, 0.15f},
    };
    for (const Case& c : cases) {
        // The pack began at 10000, so the ramp must count from there and not from zero: the second
        // row sets 17500 and still expects 0.5.
        run.spawnDistance = 10000 + c.past;
        // Set again on each pass so that update() refreshes the ranges without placing anything,
        // which keeps the scene and the random draws out of this test.
        s.nextSpawn = 1e9f;  // no group now
        s.update();
        EXPECT_NEAR(NormalSpawner::percentOne, c.p, 1e-4) << c.past;
        EXPECT_NEAR(s.minSpawn, c.minSpawn, 1e-2) << c.past;
        EXPECT_NEAR(s.maxSpawn, c.maxSpawn, 1e-2) << c.past;
        EXPECT_NEAR(s.airPercent, c.air, 1e-5) << c.past;
        EXPECT_NEAR(s.clusterProximityMin, 0.02f * c.minSpawn, 1e-3) << c.past;
        EXPECT_NEAR(s.clusterProximityMax, 0.2f * c.minSpawn, 1e-2) << c.past;
    }
    GameMaster::EndSession();
}

TEST_F(NormalSpawnerTest, GroupsFillTheFieldInTheirBandsAhead) {
    GameHelper& run = Begin();
    NormalSpawner& s = *run.spawnerBasic;
    s.beginSpawn(run.currentLevel->SpawnInfos[4], 0);
    run.spawnDistance = 14000;  // late in the stage: air gummies and clusters are common
    // A run that far along is moving; on a still field a gummy placed far ahead would be
    // faster than the scroll and leave at once.
    run.generalSpeed(100);
    // One call has to work off the whole backlog of 14000, which is why more than twenty walkers
    // are expected from it and why nextSpawn must have caught up with spawnDistance afterwards.
    s.update();
    const float c = SkyBand();
    const std::vector<GameObject*> ground = Live("basic1");
    const std::vector<GameObject*> police = Live("police");
    const std::vector<GameObject*> flying = Live("flyingBasic1");
    EXPECT_GT(ground.size(), 20u);
    EXPECT_GE(s.nextSpawn, run.spawnDistance);
    for (const std::vector<GameObject*>* walkers : {&ground, &police}) {
        for (GameObject* go : *walkers) {
            const Vector3 at = go->transform().position();
            // Priority above 0 pushes the jitter down by 3: r in [−6, 0].
            EXPECT_GE(at.y, -634);
            // Height is −622 + 2r, so r = 0 gives −622 and r = −6 gives −634.
            EXPECT_LE(at.y, -622);
            // Solving the height for r gives (y + 622) / 2, so depth follows the same draw as
            // height: a gummy at y = −634 has r = −6 and stands at basicZ − 1.8.
            EXPECT_NEAR(at.z, s.basicZ + 0.3f * (at.y + 622) / 2, 1e-3);
            // The backlog since the pack began is laid out ahead, the oldest group farthest; a
            // cluster's later members stand a little nearer.
            EXPECT_LE(at.x, 2000 + 14000);
            EXPECT_GE(at.x, 2000 - 500);
        }
    }
    for (GameObject* go : flying) {
        const float y = go->transform().position().y;
        EXPECT_GE(y, 250);
        // With c = 1204.5 the three air bands together reach from 250 up to 3613.5.
        EXPECT_LE(y, 3 * c);
    }
    GameMaster::EndSession();
}

TEST_F(NormalSpawnerTest, PlacementTakesTheBandItIsGiven) {
    GameHelper& run = Begin();
    NormalSpawner& s = *run.spawnerBasic;
    s.beginSpawn(run.currentLevel->SpawnInfos[0], 0);
    run.spawnDistance = 5000;
    const float c = SkyBand();
    for (int i = 0; i < 200; ++i) {
        GameObject* flyer = Puppet::instantiate(NormalSpawner::flyingPath);
        // A {0, 0} band leaves the height to the pack's weights, and a zero start puts the object
        // at the plain 2000. It is not read as a distance, which would give 5000 − 0 + 2000 =
        // 7000.
        s.Spawn(flyer, {0, 0}, 0);
        const Vector3 at = flyer->transform().position();
        EXPECT_FLOAT_EQ(at.x, 2000);
        // One of the three air bands, from the pack's weights.
        const float y = at.y;
        // With c = 1204.5 the bands are 250 to 1454.5, 954.5 to 2659 and 2159 to 3613.5. They
        // overlap by 500, so a height can satisfy two of them and the check asks for at least one.
        const bool low = y >= 250 && y <= 250 + c;
        const bool mid = y >= c - 250 && y <= 2 * c + 250;
        const bool high = y >= 2 * c - 250 && y <= 3 * c;
        EXPECT_TRUE(low || mid || high) << y;

        GameObject* banded = Puppet::instantiate(NormalSpawner::flyingPath);
        // A real band and a start distance replace both defaults: the height stays within 100 to
        // 200, and x becomes 5000 − 3000 + 2000 = 4000.
        s.Spawn(banded, {100, 200}, 3000);
        EXPECT_FLOAT_EQ(banded->transform().position().x, 5000 - 3000 + 2000);
        EXPECT_GE(banded->transform().position().y, 100);
        EXPECT_LE(banded->transform().position().y, 200);
    }
    GameMaster::EndSession();
}

// The parent carries no BasicEnemy, so Spawn has to find the gummies among its children. Equal
// speeds keep the members together as they move; a draw per member would let the group drift
// apart.
TEST_F(NormalSpawnerTest, ObjectWithoutAGummyOfItsOwnSetsUpEveryGummyInside) {
    GameHelper& run = Begin();
    NormalSpawner& s = *run.spawnerBasic;
    run.easedSpeed = 100;
    GameObject* group = GameObject::Create("group");
    std::vector<BasicEnemy*> members;
    for (int i = 0; i < 3; ++i) {
        GameObject* child = GameObject::Create("member");
        child->transform().SetParent(&group->transform(), false);
        members.push_back(child->AddComponent<BasicEnemy>());
    }
    s.Spawn(group, {0, 0}, 0);
    for (BasicEnemy* e : members) {
        EXPECT_GE(e->vX, 90 - 13);
        EXPECT_LE(e->vX, 90 + 3);
        EXPECT_FLOAT_EQ(e->vX, members[0]->vX);  // one draw for the whole object
    }
    GameMaster::EndSession();
}

TEST_F(NormalSpawnerTest, PoliceRampStaysFiniteWhenBothDoorsStandAtOneDistance) {
    GameHelper& run = Begin();
    NormalSpawner& s = *run.spawnerBasic;
    // With both doors at 1275000 the stretch between them is zero, so a plain fraction would
    // divide by zero. The expected answer is 0, even though the run is already past that point.
    run.monitor->thisDoorDist = run.monitor->nextDoorDist = 1275000;
    run.distance = 1280000;
    EXPECT_FLOAT_EQ(s.percentZone(), 0);

    run.monitor->thisDoorDist = 75000;
    run.monitor->nextDoorDist = 187500;
    run.distance = 131250;
    // The share of the way between the doors: (131250 − 75000) / (187500 − 75000) = 56250 / 112500
    // = 0.5.
    EXPECT_FLOAT_EQ(s.percentZone(), 0.5f);
    GameMaster::EndSession();
}

TEST_F(NormalSpawnerTest, PoliceChanceOfATimeAttackIgnoresTheRamp) {
    GameHelper& run = Begin();
    NormalSpawner& s = *run.spawnerBasic;
    run.currentStep = -10;
    // No flyers, so a type other than police has to come from myStack and the check below needs
    // only two outcomes.
    s.airPercent = 0;
    // Without cop control the police chance is 0.05 + 0.05: about one in ten.
    int police = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string_view type = s.getEnemyType();
        // getEnemyType does more than return a name: it also points curStack at the pool to take
        // from, and the two must agree on each draw.
        EXPECT_EQ(s.curStack, type == "police" ? s.policeStack : s.myStack) << type;
        if (type == "police") ++police;
    }
    // Over 4000 draws a chance of 0.1 has a standard deviation of about 0.005, so the margin of
    // 0.02 leaves room for about four of them.
    EXPECT_NEAR(police / 4000.0, 0.1, 0.02);
    GameMaster::EndSession();
}

TEST_F(NormalSpawnerTest, HatModeMakesSingleGroupsAndLeavesNoFlyerOutsideItsPool) {
    progress().activeMods = {"hatGummiesMask"};
    GameHelper& run = Begin();
    NormalSpawner& s = *run.spawnerBasic;
    s.beginSpawn(run.currentLevel->SpawnInfos[0], 0);
    for (int step = 1; step <= 40; ++step) {
        run.spawnDistance = static_cast<float>(step) * 1000;
        s.update();
    }
    // The gap range of the mode is set as each group comes: make the last pass bring one.
    run.spawnDistance = s.nextSpawn;
    s.update();
    EXPECT_EQ(s.clusterSizeMin, 0);
    EXPECT_EQ(s.clusterSizeMax, 0);
    EXPECT_FLOAT_EQ(s.minSpawn, 1000);
    EXPECT_FLOAT_EQ(s.maxSpawn, 1600);
    // Every flyer taken out is either placed ahead of the hero or back on its pool's stack.
    for (GameObject* go : Live("flyingBasic1")) EXPECT_GT(go->transform().position().x, -50000);
    const size_t made = Live("flyingBasic1").size() + s.myFlyingStack->size();
    // The live count stands on both sides, so this bounds the flyer pool itself: at most one flyer
    // may be waiting on its stack.
    EXPECT_LE(made, Live("flyingBasic1").size() + 1);
    GameMaster::EndSession();
}

TEST_F(NormalSpawnerTest, AdvertGummyComesWhenItsCountdownRunsOutAndNotAfterItsReward) {
    progress().adGummy = true;
    GameHelper& run = Begin();
    NormalSpawner& s = *run.spawnerBasic;
    Times& times = *SaveObject::Get<Times>();
    // Keeps ordinary groups away so that only the advert countdown can bring something.
    s.nextSpawn = 1e9f;
    // Short enough to run out within the single Frame() that follows.
    times.adTime = 0.001f;
    Frame();
    ASSERT_EQ(Live("AdGummy").size(), 1u);
    EXPECT_TRUE(EnemyPinata::inst);
    EXPECT_GE(times.adTime, 20);
    EXPECT_LT(times.adTime, 70);
    // The new countdown is a whole number from 20 up to 69, drawn as the gummy appears.
    EXPECT_EQ(times.adTime, std::floor(times.adTime));

    // While it is out the countdown stands; once its reward is had none follows.
    const float left = times.adTime;
    Frame();
    EXPECT_FLOAT_EQ(times.adTime, left);
    // Pooling the gummy must also clear inst. Otherwise the next countdown would be held back by a
    // gummy that is gone, and the reward check below would prove nothing.
    EnemyPinata::inst->gameObject()->GetComponent<Puppet>()->Pool();
    EXPECT_FALSE(EnemyPinata::inst);
    GameMaster::playerStats->hadGummyAd = true;
    times.adTime = 0.001f;
    Frame();
    EXPECT_EQ(Live("AdGummy").size(), 0u);
    GameMaster::EndSession();
}

TEST_F(NormalSpawnerTest, ADoorStopsTheFillerUntilTheNextPack) {
    GameHelper& run = Begin();
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    ASSERT_NE(plays, nullptr);
    // The filler runs as an update named "spawnUpdate" on the shared puppet, so finding that
    // entry, or not, tells whether it is ticking.
    EXPECT_NE(plays->GetUpdate("spawnUpdate"), nullptr);
    GameMaster::caller().Call("nextDoor");
    EXPECT_EQ(plays->GetUpdate("spawnUpdate"), nullptr);
    run.BeginSpawn(1, 80000);
    EXPECT_NE(plays->GetUpdate("spawnUpdate"), nullptr);
    GameMaster::EndSession();
}

TEST_F(NormalSpawnerTest, TutorialRunSpawnsNothingUntilToldTo) {
    // Overrides the value the base fixture set, and must come before Begin() because the start of
    // the run decides whether to spawn.
    progress().firstLaunch = true;
    GameHelper& run = Begin();
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    EXPECT_EQ(plays->GetUpdate("spawnUpdate"), nullptr);
    // Handing over a pack is not enough in a tutorial run: neither the update nor the special set
    // appears until Begin2, which brings both.
    run.BeginSpawn(0, 0);
    EXPECT_EQ(plays->GetUpdate("spawnUpdate"), nullptr);
    EXPECT_EQ(run.spawnerBasic->specials, nullptr);
    run.spawnerBasic->Begin2();
    EXPECT_NE(plays->GetUpdate("spawnUpdate"), nullptr);
    EXPECT_EQ(run.spawnerBasic->specials, run.currentLevel->specialSpawns);
    GameMaster::EndSession();
}
}  // namespace
