/*
 * Checks a bag course from two sides, on a spawner built by hand while a hero is in flight. The
 * first test steps frames and records the ticks at which the spawn count changes. The second skips
 * the spawning, marks a bag as the last itself and kills it, then listens for the outcome event.
 * Both need one frame first, because the spawner sets its course up there.
 */
#include "entities/FlappySpawner.h"

#include <gtest/gtest.h>

#include <set>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "hero/GummyFixture.h"
#include "run/GameMaster.h"

namespace {

class FlappySpawnerTest : public GummyFixture {
  protected:
    void SetUp() override {
        GummyFixture::SetUp();
        hero = Flying(1500, 100, 0);
        ASSERT_NE(hero, nullptr);
        GameObject* go = GameObject::Create("FlappySpawner");
        go->AddComponent<Puppet>();
        spawner = go->AddComponent<FlappySpawner>();
        go->transform().SetPosition({2000, 800, 0});
    }

    // Leaves out gates flagged as pooled, so that one waiting for reuse is not taken for a bag in
    // play.
    static std::vector<FlappyGate*> Bags() {
        std::vector<FlappyGate*> out;
        for (FlappyGate* g : World::Get().FindObjectsOfType<FlappyGate>())
            if (!g->pup()->pooled) out.push_back(g);
        return out;
    }

    MainChar* hero = nullptr;
    FlappySpawner* spawner = nullptr;
};

TEST_F(FlappySpawnerTest, FourBagsLeaveFortyFiveTicksApartAndTheFourthIsTheLast) {
    Frame();  // the spawner's first frame sets the course up
    std::vector<int> spawnedAt;
    // A set, since the same bag is met again on every tick it stays out; its size is the number of
    // different bags marked.
    std::set<FlappyGate*> lastBags;  // every bag seen marked as the last
    for (int tick = 1; tick <= 200; ++tick) {
        const int before = spawner->numSpawned;
        Frame();
        if (spawner->numSpawned != before) spawnedAt.push_back(tick);
        for (FlappyGate* bag : Bags())
            if (bag->isLast) lastBags.insert(bag);
    }
    EXPECT_EQ(spawnedAt, (std::vector<int>{45, 90, 135, 180}));
    EXPECT_EQ(lastBags.size(), 1u);
}

TEST_F(FlappySpawnerTest, GrabbingAllFourBagsWinsTheCourseAndOneMissedFailsIt) {
    struct Case {
        int grabbed;
        const char* outcome;
    };
    for (const Case& c : {Case{4, "SuccessFlappyGame"}, Case{3, "FailedFlappyGame"}}) {
        auto raised = std::make_shared<int>(0);
        // The handler holds its own share of the counter, so the counter outlives the loop pass
        // that made it.
        GameMaster::caller().Listen(c.outcome, Handler<void()>([raised] { ++*raised; }));
        Frame();  // the spawner's first frame starts the course afresh
        GameObject* go = Puppet::instantiate("enemies/FlappyGate", {1000, 800, 0});
        ASSERT_NE(go, nullptr);
        Frame();
        FlappyGate* bag = go->GetComponent<FlappyGate>();
        // The ordinary bags before the fourth, all grabbed or one missed.
        FlappySpawner::success = c.grabbed - 1;
        bag->isLast = true;
        // The count stands at 3 or 2 before this bag goes, so its own grab makes 4, which wins, or
        // 3, which fails.
        bag->die();
        EXPECT_EQ(*raised, 1) << c.outcome;
    }
}

}  // namespace
