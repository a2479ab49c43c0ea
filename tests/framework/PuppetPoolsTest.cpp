/*
 * Checks the life of pooled puppets: made from a template, parked on the stack of their key,
 * handed out again or preloaded, and dealt with when gameplay ends. A component on the template
 * counts the OnInstantiate and OnPool messages, so the tests can tell when an object was notified
 * as well as where it is. Stacks are looked up by template path unless the caller passes its own,
 * and two tests measure heap use to show that parking needs no allocation.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"
#include "framework/Pool.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
// Counts the pool's messages as a gummy's scripts would see them.
class Recorder : public Component {
  public:
    int instantiated = 0;
    int pooledCount = 0;
    // Returns true for the two messages it counts and false for the rest, which tells the sender
    // whether the message was handled.
    bool ReceiveMessage(std::string_view name, const MessageArg&) override {
        if (name == "OnInstantiate") {
            ++instantiated;
            return true;
        }
        if (name == "OnPool") {
            ++pooledCount;
            return true;
        }
        return false;
    }
};

constexpr const char* kSplurt = "MainCharEffects/EnemySplurt";

// A template the way the game's assets are built: components added and their data set while
// the object is inactive, so creation sees the data.
void RegisterPuppetTemplate(const std::string& path, std::optional<std::string> dataPoolPath = std::nullopt,
                            ChangeSceneReaction reaction = ChangeSceneReaction::Destroy) {
    // Captured by value, since the template builder runs long after this function has returned.
    Templates::Register(path, [dataPoolPath, reaction] {
        GameObject* go = GameObject::Create("EnemySplurt");
        go->SetActive(false);
        go->AddComponent<SpriteRenderer>()->sprite = "splurt";
        go->AddComponent<Recorder>();
        Puppet* p = go->AddComponent<Puppet>();
        // With nullopt the data carries no key. The instance still gets one when instantiated, but
        // the end-of-gameplay reaction depends on the key being here.
        p->poolPath = dataPoolPath;
        p->onEndGameplay = reaction;
        go->SetActive(true);
        return go;
    });
}

class PuppetPoolsTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterPuppetTemplate(kSplurt);
    }
    void TearDown() override {
        // The base teardown runs while the templates are still registered.
        EngineFixture::TearDown();
        Templates::Clear();
    }
    static Puppet* PuppetOf(GameObject* go) { return go->GetComponent<Puppet>(); }
    static Recorder* RecorderOf(GameObject* go) { return go->GetComponent<Recorder>(); }
};

TEST_F(PuppetPoolsTest, ParkedInstanceComesBackAtTheNewPlaceAndIsTold) {
    GameObject* first = Puppet::instantiate(kSplurt, Vector3{1, 2, 3});
    GameObject* second = Puppet::instantiate(kSplurt, Vector3{4, 5, 6});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().parent(), &Puppet::gameIstantiated()->transform());
    EXPECT_EQ(first->transform().position(), (Vector3{1, 2, 3}));
    Frame();
    EXPECT_EQ(RecorderOf(first)->instantiated, 1);  // its first frame

    PuppetOf(first)->Pool();
    GameObject* again = Puppet::instantiate(kSplurt, Vector3{7, 8, 9});
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform().position(), (Vector3{7, 8, 9}));
    // No frame has run since the hand-out: a reused instance is told inside instantiate, while a
    // newly built one is told on its first frame.
    EXPECT_EQ(RecorderOf(again)->instantiated, 2);
    EXPECT_EQ(RecorderOf(again)->pooledCount, 1);
    EXPECT_TRUE(PuppetOf(again)->isOn());
    EXPECT_TRUE(again->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(PuppetPoolsTest, ParkedObjectWaitsFarAwayUnderThePoolSwitchedOff) {
    GameObject* go = Puppet::instantiate(kSplurt, Vector3{1, 1, 1});
    Frame();
    Puppet* p = PuppetOf(go);
    int fired = 0;
    // Parked before this update has had a frame to run in, so a count of zero means it was
    // cancelled.
    p->SetUpdate([&] { ++fired; }, "tick");
    p->Pool();
    Frame(3);
    EXPECT_EQ(go->transform().position(), kPoolParkingPosition);
    EXPECT_EQ(go->transform().parent(), &Puppet::pooledGOs()->transform());
    EXPECT_EQ(Puppet::pooledGOs()->name(), "Pool");
    EXPECT_EQ(Puppet::gameIstantiated()->name(), "GameIstantiated");
    EXPECT_TRUE(p->pooled);
    EXPECT_FALSE(p->isOn());
    EXPECT_FALSE(go->GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(go->GetComponent<Recorder>()->enabled());
    EXPECT_EQ(fired, 0);  // parking cancels its updates
    // The template data has no key, so this one was written by instantiate.
    EXPECT_EQ(p->poolPath, kSplurt);
    EXPECT_EQ(Puppet::GetStack(kSplurt).size(), 1u);
}

TEST_F(PuppetPoolsTest, LastParkedIsFirstHandedOut) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i) made.push_back(Puppet::instantiate(kSplurt));
    // Parked in the order 0, 1, 2, so they must come out as 2, 1, 0; the fourth request finds the
    // stack empty and builds.
    for (GameObject* go : made) PuppetOf(go)->Pool();
    EXPECT_EQ(Puppet::instantiate(kSplurt), made[2]);
    EXPECT_EQ(Puppet::instantiate(kSplurt), made[1]);
    EXPECT_EQ(Puppet::instantiate(kSplurt), made[0]);
    GameObject* fresh = Puppet::instantiate(kSplurt);
    EXPECT_TRUE(fresh != made[0] && fresh != made[1] && fresh != made[2]);
}

TEST_F(PuppetPoolsTest, AnObjectBuiltBesideAStackOfItsOwnParksTheFirstTimeWithoutTheHeap) {
    // A spawner hands its own stack in; the object still parks under its key, whose stack was
    // found, with room for it, as it was built.
    PoolStack own;
    GameObject* go = Puppet::instantiate(kSplurt, &own);
    ASSERT_NE(go, nullptr);
    // Moving the object under the pool container may grow its child list; reserving here keeps
    // that out of the measurement.
    Puppet::pooledGOs()->transform().ReserveChildren(16);
    const uint64_t before = HeapProbe::Count();
    PuppetOf(go)->Pool();
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(Puppet::GetStack(kSplurt).size(), 1u);
    // The caller's stack is only a source to take from; parking goes by the object's key.
    EXPECT_TRUE(own.empty());
}

TEST_F(PuppetPoolsTest, ObjectsBuiltOneByOneAllComeBackAtOnceWithoutTheStackGrowing) {
    // Each is parked and handed out again alone first, so the stack never held more than one.
    std::vector<GameObject*> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(Puppet::instantiate(kSplurt));
        PuppetOf(made.back())->Pool();
        ASSERT_EQ(Puppet::instantiate(kSplurt), made.back());
    }
    // The pool's container is given its room: what is measured is the stack.
    Puppet::pooledGOs()->transform().ReserveChildren(16);
    const uint64_t before = HeapProbe::Count();
    // Five objects are now parked together although the stack has held just one at a time, so room
    // for them must have been made as they were built.
    for (GameObject* go : made) PuppetOf(go)->Pool();
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    // The index is tested before it is decremented, so the loop visits 4 down to 0 without the
    // unsigned value wrapping.
    for (size_t i = made.size(); i-- > 0;) EXPECT_EQ(Puppet::instantiate(kSplurt), made[i]);
}

TEST_F(PuppetPoolsTest, CountedPreloadRunsOnlyForAKeyNeverAskedForUnlessForced) {
    Puppet::preload(kSplurt, 3);
    EXPECT_EQ(Puppet::GetStack(kSplurt).size(), 3u);
    // What counts is that the key already has a stack, not how many objects are in it. The same
    // rule makes the preload after an ordinary instantiate below do nothing, even though that
    // stack is empty.
    Puppet::preload(kSplurt, 3);
    EXPECT_EQ(Puppet::GetStack(kSplurt).size(), 3u);
    Puppet::preload(kSplurt, 3, true);
    EXPECT_EQ(Puppet::GetStack(kSplurt).size(), 6u);

    RegisterPuppetTemplate("enemies/01_base/basic1");
    Puppet::instantiate("enemies/01_base/basic1");  // any request makes the key's (empty) stack
    Puppet::preload("enemies/01_base/basic1", 3);
    EXPECT_TRUE(Puppet::GetStack("enemies/01_base/basic1").empty());
}

TEST_F(PuppetPoolsTest, PreloadedInstanceIsToldOnceOnItsFirstFrameOut) {
    Puppet::preload(kSplurt);
    GameObject* go = Puppet::instantiate(kSplurt, Vector3{});
    ASSERT_NE(go, nullptr);
    // Preloading built and parked it without a frame, so its first-frame notice is still to come
    // and the hand-out does not send one of its own.
    EXPECT_EQ(RecorderOf(go)->instantiated, 0);
    // Two frames, to show that the notice is not repeated.
    Frame(2);
    EXPECT_EQ(RecorderOf(go)->instantiated, 1);
}

TEST_F(PuppetPoolsTest, AnInstanceParkedAndHandedOutAgainBeforeItsFirstFrameIsToldAtOnceAndOnlyOnce) {
    Puppet::preload(kSplurt);
    GameObject* go = Puppet::instantiate(kSplurt, Vector3{});
    ASSERT_NE(go, nullptr);
    go->GetComponent<Puppet>()->Pool();
    // Out again in the same frame: what the first hand-out did to it must be reset now.
    ASSERT_EQ(Puppet::instantiate(kSplurt, Vector3{}), go);
    EXPECT_EQ(RecorderOf(go)->instantiated, 1);
    // The notice still pending from the first hand-out must have been used up, or these frames
    // would raise the count to 2.
    Frame(2);
    EXPECT_EQ(RecorderOf(go)->instantiated, 1);
}

TEST_F(PuppetPoolsTest, ExplicitStackIsPoppedAndTheMapLeftAlone) {
    GameObject* parked = Puppet::instantiate(kSplurt);
    PuppetOf(parked)->Pool();
    PoolStack mine;
    // An empty stack passed by the caller does not fall back to the one kept for the key, where an
    // instance is waiting.
    GameObject* fromMiss = Puppet::instantiate(kSplurt, Vector3{}, &mine);
    EXPECT_NE(fromMiss, parked);  // a miss on the given stack still makes the template
    EXPECT_EQ(Puppet::GetStack(kSplurt).size(), 1u);

    // Moved by hand from the key's stack to this one; it must not stay on both, or it could be
    // handed out twice.
    mine.push_back(parked);
    Puppet::GetStack(kSplurt).clear();
    EXPECT_EQ(Puppet::instantiate(kSplurt, Vector3{}, &mine), parked);
    EXPECT_TRUE(mine.empty());
}

TEST_F(PuppetPoolsTest, MissingTemplateLogsAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(Puppet::instantiate("enemies/none", Vector3{}), nullptr);
    Puppet::preload("enemies/none");
    // One message from instantiate and one from preload.
    EXPECT_EQ(log.Count("Cannot find asset enemies/none"), 2);
}

TEST_F(PuppetPoolsTest, SecondPoolOfAParkedObjectDoesNothing) {
    GameObject* go = Puppet::instantiate(kSplurt);
    PuppetOf(go)->Pool();
    PuppetOf(go)->Pool();
    EXPECT_EQ(RecorderOf(go)->pooledCount, 1);
    EXPECT_EQ(Puppet::GetStack(kSplurt).size(), 1u);
    // Taking two shows the object was stacked once: a duplicate entry would return it again on the
    // second request.
    EXPECT_EQ(Puppet::instantiate(kSplurt), go);
    EXPECT_NE(Puppet::instantiate(kSplurt), go);
}

TEST_F(PuppetPoolsTest, ParkedObjectSwitchedOnAndParkedAgainIsHandedOutOnce) {
    GameObject* go = Puppet::instantiate(kSplurt);
    Puppet* p = PuppetOf(go);
    p->Pool();
    p->SetEnabled(true);  // the switch-on hook clears `pooled` while it is still on the stack
    EXPECT_FALSE(p->pooled);
    // With the flag cleared, Pool runs in full again, so it must notice that the object is already
    // on the stack and not push it twice.
    p->Pool();
    EXPECT_EQ(Puppet::GetStack(kSplurt).size(), 1u);
    GameObject* a = Puppet::instantiate(kSplurt);
    GameObject* b = Puppet::instantiate(kSplurt);
    EXPECT_EQ(a, go);
    EXPECT_NE(b, go);
}

TEST_F(PuppetPoolsTest, DestroyedParkedObjectIsAMiss) {
    GameObject* go = Puppet::instantiate(kSplurt);
    PuppetOf(go)->Pool();
    // Destroy takes effect at the end of the frame, so the stack still holds a pointer to an
    // object that exists but is already marked as going.
    Object::Destroy(go);
    GameObject* next = Puppet::instantiate(kSplurt);  // destroyed at the frame's end: already a miss
    EXPECT_NE(next, go);
    Frame();
    // The dead entry was removed by the request that skipped it.
    EXPECT_TRUE(Puppet::GetStack(kSplurt).empty());
}

TEST_F(PuppetPoolsTest, TakenInAForeignStateItIsOnUntilTheNextStateChange) {
    GameObject* go = Puppet::instantiate(kSplurt);
    Puppet* p = PuppetOf(go);
    p->Pool();
    PuppetMaster::SetGameState(GameState::Pause);
    // This puppet belongs to Play, yet a hand-out switches it on even in Pause. Its state is next
    // compared with the game's at a state change, so Interface turns it off and Play turns it on.
    Puppet::instantiate(kSplurt);
    EXPECT_TRUE(p->isOn());
    PuppetMaster::SetGameState(GameState::Interface);
    EXPECT_FALSE(p->isOn());
    PuppetMaster::SetGameState(GameState::Play);
    EXPECT_TRUE(p->isOn());
}

// `parked` is read only when the object is still alive.
struct ReactionCase {
    ChangeSceneReaction reaction;
    bool alive;
    bool parked;
};

class EndOfGameplay : public PuppetPoolsTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(EndOfGameplay, KeyInTheDataSetsWhatHappensWhenGameplayEnds) {
    const ReactionCase& c = GetParam();
    // Key and reaction are both set in the template data, since the reaction is taken up only for
    // a puppet that has its key there.
    RegisterPuppetTemplate("enemies/keyed", std::string("enemies/keyed"), c.reaction);
    GameObject* go = Puppet::instantiate("enemies/keyed", Vector3{});
    ASSERT_NE(go, nullptr);
    // Turns false once the object is destroyed, where a raw pointer would be left dangling.
    Handle<GameObject> handle(go);
    Frame();
    // Raises the event alone, without the other work of CycleGameplay.
    PuppetMaster::caller().Call("endGameplay");
    // A destroy asked for by the reaction is completed in this frame.
    Frame();
    ASSERT_EQ(static_cast<bool>(handle), c.alive);
    if (c.alive) {
        EXPECT_EQ(PuppetOf(go)->pooled, c.parked);
        EXPECT_EQ(Puppet::GetStack("enemies/keyed").size(), c.parked ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Reactions, EndOfGameplay,
                         ::testing::Values(ReactionCase{ChangeSceneReaction::Destroy, false, false},
                                           ReactionCase{ChangeSceneReaction::Pool, true, true},
                                           ReactionCase{ChangeSceneReaction::None, true, false}));

// The key and the reaction as a template file gives them, the way the game's effects that may
// still fly when a run ends are parked with it.
TEST_F(PuppetPoolsTest, TemplateFileGivesThePuppetItsKeyAndItsEndOfGameplayReaction) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("gummyslam-pool-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "fx");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(root / "fx" / "Splash.json") << R"({"name": "Splash", "components": [
        {"type": "Puppet", "fields": {"poolPath": "fx/Splash", "onEndGameplay": "Pool"}}]})";
    // The reaction name is not a known one. The whole template is then refused and the name
    // logged, with no default reaction put in its place.
    std::ofstream(root / "fx" / "Odd.json") << R"({"name": "Odd", "components": [
        {"type": "Puppet", "fields": {"onEndGameplay": "Sometimes"}}]})";
    TemplateFiles::SetRoot(root.string());

    GameObject* go = Puppet::instantiate("fx/Splash", Vector3{});
    ASSERT_NE(go, nullptr);
    Handle<GameObject> handle(go);
    Frame();
    // The same event as for templates built in code, so this shows that both fields reached the
    // puppet before it took up its reaction.
    PuppetMaster::caller().Call("endGameplay");
    Frame();
    ASSERT_TRUE(handle);
    EXPECT_TRUE(PuppetOf(go)->pooled);
    EXPECT_EQ(Puppet::GetStack("fx/Splash").size(), 1u);

    LogCapture log;
    EXPECT_EQ(Puppet::instantiate("fx/Odd", Vector3{}), nullptr);
    EXPECT_TRUE(log.Contains("Sometimes"));

    TemplateFiles::SetRoot("");
    std::filesystem::remove_all(root);
}

TEST_F(PuppetPoolsTest, InstanceWithoutAKeyInItsDataGetsNoEndOfGameplayReaction) {
    GameObject* go = Puppet::instantiate(kSplurt);
    Handle<GameObject> handle(go);
    // The template's reaction is Destroy, but its data has no key, so the event leaves the object
    // alone. The key that instantiate wrote afterwards does not count.
    PuppetMaster::caller().Call("endGameplay");
    Frame();
    EXPECT_TRUE(handle);
    EXPECT_FALSE(PuppetOf(go)->pooled);
}

TEST_F(PuppetPoolsTest, UnPoolSpecialBringsOutWithoutALaterFirstFrameNotice) {
    GameObject* go = Puppet::instantiate(kSplurt);
    Puppet* p = PuppetOf(go);
    p->Pool();
    // Brings out this very object without going through instantiate or a template path.
    p->UnPoolSpecial();
    EXPECT_FALSE(p->pooled);
    EXPECT_TRUE(p->isOn());
    EXPECT_EQ(go->transform().parent(), &Puppet::gameIstantiated()->transform());
    // Read after the object is out, so the test fixes only that no notice follows. It was parked
    // before it ever had a frame, so its first-frame notice had been pending.
    int before = RecorderOf(go)->instantiated;
    Frame(2);
    EXPECT_EQ(RecorderOf(go)->instantiated, before);
}
}  // namespace
