#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/ComponentTypes.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {
class EngineTest : public EngineFixture {};

class Tally : public Component {};
class Coin : public Component {};
class LateComer : public Component {};
class Unlisted : public Component {};  // no template names it
const bool kLateComerType = ComponentTypes::Register<LateComer>("LateComer");
}  // namespace

TEST_F(EngineTest, ResetLeavesNothingOfTheLastRunForTheNext) {
    // What one run (or one test) registers and asks for must not reach the next one.
    int built = 0;
    int loaded = 0;
    Templates::Register("fx/Pop", [&] {
        ++built;
        return GameObject::Create("Pop");
    });
    Templates::LoadAsync("fx/Pop", [&](const Template*) { ++loaded; });
    SceneManager::Register("Level", [&] { ++built; });
    SceneManager::LoadScene("Level");
    Time::targetFrameRate = 30;
    Time::fixedDeltaTime = 0.05f;
    Random::InitState(Random::startSeed);
    const int firstDraw = Random::Range(0, 1 << 30);
    Random::Range(0, 1 << 30);
    Device::SetSystemMemorySize(300);
    SpriteKit::SetPlatform("2x");
    Localization::SetCurrentLanguage("French");

    Engine::Reset();
    Frame(3);
    EXPECT_EQ(loaded, 0) << "an asynchronous load asked for before the reset";
    EXPECT_EQ(built, 0) << "a scene load asked for before the reset";
    EXPECT_FALSE(Templates::Exists("fx/Pop"));
    EXPECT_FALSE(SceneManager::Exists("Level"));
    EXPECT_EQ(SceneManager::activeSceneName(), "");
    EXPECT_EQ(Time::targetFrameRate, 60);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 1.0f / 60.0f);
    EXPECT_EQ(Random::Range(0, 1 << 30), firstDraw) << "the draws start again from the first";
    EXPECT_EQ(Device::systemMemorySize(), 4096);
    EXPECT_FALSE(SpriteKit::IsDoubleResolution());
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
}

// Asked every debrief: the kept list is emptied and filled again in its own room, with the
// same answer as the fresh list's, live objects' components only.
TEST_F(EngineTest, FindObjectsOfTypeFillsAKeptListWithoutAllocating) {
    std::vector<Tally*> made;
    for (int i = 0; i < 6; ++i) made.push_back(GameObject::Create("tally")->AddComponent<Tally>());
    made[2]->gameObject()->SetActive(false);
    std::vector<Tally*> kept;
    World::Get().FindObjectsOfType(kept);
    EXPECT_EQ(kept, World::Get().FindObjectsOfType<Tally>());
    EXPECT_EQ(kept.size(), 5u);
    const uint64_t before = HeapProbe::Count();
    World::Get().FindObjectsOfType(kept);
    World::Get().FindObjectsOfType(kept);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(kept.size(), 5u) << "emptied before it is filled";
    made[2]->gameObject()->SetActive(true);
    made[4]->gameObject()->SetActive(false);
    World::Get().FindObjectsOfType(kept);
    EXPECT_EQ(kept, World::Get().FindObjectsOfType<Tally>());
    EXPECT_EQ(std::count(kept.begin(), kept.end(), made[4]), 0);
}

// A debrief asks every component whether it is a coin, over a world that holds components of a
// type no question met before: a type the game registers is indexed as it registers, and one
// made by code alone (most of the game's) as its first component is made, so the first question
// about either, late in a session, grows no table.
namespace {
template <class Late>
void ExpectAFirstQuestionMeetingItAllocatesNothing() {
    std::vector<Coin*> coins;
    coins.reserve(4);
    World::Get().FindObjectsOfType(coins);  // the question itself is made before
    auto* late = GameObject::Create("late")->AddComponent<Late>();
    const uint64_t before = HeapProbe::Count();
    World::Get().FindObjectsOfType(coins);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(late->template As<Coin>(), nullptr);
}
}  // namespace

TEST_F(EngineTest, TheFirstTypeQuestionAboutARegisteredTypeAllocatesNothing) {
    ASSERT_TRUE(kLateComerType);
    ExpectAFirstQuestionMeetingItAllocatesNothing<LateComer>();
}

TEST_F(EngineTest, TheFirstTypeQuestionAboutATypeNoTemplateNamesAllocatesNothing) {
    ExpectAFirstQuestionMeetingItAllocatesNothing<Unlisted>();
}

// A flight's crowd of coins and bursts goes at once: the slots they leave are listed in room
// made as the slots were, so destroying them grows nothing.
TEST_F(EngineTest, DestroyingACrowdOfObjectsTakesNothingFromTheHeap) {
    std::vector<GameObject*> crowd;
    crowd.reserve(300);
    for (int i = 0; i < 300; ++i) crowd.push_back(GameObject::Create("coin"));
    Frame();
    const uint64_t before = HeapProbe::Count();
    for (GameObject* go : crowd) Object::DestroyImmediate(go);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
}
