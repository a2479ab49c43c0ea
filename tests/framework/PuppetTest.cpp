/*
 * Drives a Puppet through its waits, updates, control bindings, on/off switching and tween groups,
 * one fixture Frame at a time, and checks what fires and when. A test builds its object through
 * MakePuppet or by hand, registers callbacks that bump a counter or append to a vector, steps
 * frames and reads the result. Whether the puppet is on depends on the global state set through
 * PuppetMaster and on Pause and Resume, so many tests register, switch and step again. Some
 * compare HeapProbe counts around a registration, so anything else that may allocate has to come
 * before the first reading.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/PhysicsBody2D.h"
#include "engine/Sprite.h"
#include "engine/TimeSource.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
// Gives one object a time scale of its own: the puppet beside it counts its waits by this value.
class FixedScale : public Component, public TimeSource {
  public:
    float scale = 1.0f;
    float CurrentTimeScale() const override { return scale; }
};

// Serves two ends: it counts OnInstantiate messages, and it is a plain behaviour whose enabled()
// shows what a pause switched off.
class Flag : public Component {
  public:
    int instantiated = 0;
    bool ReceiveMessage(std::string_view name, const MessageArg&) override {
        if (name != "OnInstantiate") return false;
        ++instantiated;
        return true;
    }
};

class Ticker : public Component {
  public:
    int ticks = 0;

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override { ++ticks; }
};

class PuppetTest : public EngineFixture {
  protected:
    template <class... Extra>
    Puppet* MakePuppet(GameState state = GameState::Generic) {
        GameObject* go = GameObject::Create("p");
        // The object stays inactive until the extra components, the puppet and its activeState are
        // in place. Activated earlier, the puppet would start under its default state, Play,
        // instead of the one asked for.
        go->SetActive(false);
        (go->AddComponent<Extra>(), ...);
        Puppet* p = go->AddComponent<Puppet>();
        p->activeState = state;
        go->SetActive(true);
        return p;
    }
    int fired = 0;
    // Callbacks made here share one counter, so a test that has to tell two of them apart keeps
    // counters of its own.
    std::function<void()> Fire() {
        return [this] { ++fired; };
    }
    // Fixed walks until the wait fires (each Frame is exactly one fixed step).
    int WalksUntilFired(int limit = 50) {
        // The result counts the walk in which the wait fired. A test must zero fired before
        // calling again, or the first walk returns 1 at once; -1 means the limit passed without a
        // call.
        for (int walk = 1; walk <= limit; ++walk) {
            Frame();
            if (fired > 0) return walk;
        }
        return -1;
    }
};
}  // namespace

// A wait fires on the pass after its count has run out: 3 at scale 1 takes 3 + 1 = 4 walks, and at
// scale 0.5 it takes 3 / 0.5 + 1 = 7.
TEST_F(PuppetTest, WaitCountsPassesOfItsPhaseByTheObjectsTimeScale) {
    Puppet* p = MakePuppet();
    p->WaitToDo(Fire(), 3);
    EXPECT_EQ(WalksUntilFired(), 4);

    fired = 0;
    Puppet* slow = MakePuppet<FixedScale>();
    slow->gameObject()->GetComponent<FixedScale>()->scale = 0.5f;
    slow->WaitToDo(Fire(), 3);
    EXPECT_EQ(WalksUntilFired(), 7);

    fired = 0;
    // At scale 0 even a wait of 0 must hold, though at a normal scale it fires on the first walk.
    slow->gameObject()->GetComponent<FixedScale>()->scale = 0.0f;
    slow->WaitToDo(Fire(), 0);
    EXPECT_EQ(WalksUntilFired(10), -1);
}

// Of the two waits tagged "t" the second survives, while both untagged ones run: first gets 1,
// second gets 1 + 1 = 2.
TEST_F(PuppetTest, TaggedWaitReplacesThePendingOneButUntaggedWaitsDoNot) {
    Puppet* p = MakePuppet();
    int first = 0;
    int second = 0;
    p->WaitToDo([&] { ++first; }, 2, "t");
    p->WaitToDo([&] { ++second; }, 2, "t");
    p->WaitToDo([&] { ++first; }, 1);
    p->WaitToDo([&] { ++second; }, 1);
    Frame(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// The cancelled wait of 2 would have fired on walk 3, well inside the 6 walks given.
TEST_F(PuppetTest, TagWithoutActionOnlyCancels) {
    Puppet* p = MakePuppet();
    p->WaitToDo(Fire(), 2, "t");
    p->WaitToDo(nullptr, 0, "t");
    EXPECT_EQ(WalksUntilFired(6), -1);
}

TEST_F(PuppetTest, LimitedUpdateRunsNumFramesPlusOneTimesThenLeaves) {
    Puppet* p = MakePuppet();
    p->SetLimitedUpdate(Fire(), "lim", 2);
    Frame(6);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(p->GetUpdate("lim"), nullptr);
}

// The higher order number runs first, so "driver" at 10 replaces "slot" at 0 before its turn
// comes. Neither the old callback nor the new one runs in that walk; the new one starts on the
// next frame.
TEST_F(PuppetTest, ReplacedUpdateNeverRunsAgainEvenLaterInTheSameWalk) {
    Puppet* p = MakePuppet();
    std::vector<std::string> ran;
    p->SetUpdate([&] { ran.push_back("old"); }, "slot", UpdatePhase::Update, 0);
    p->SetUpdate(
        [&] {
            ran.push_back("replacer");
            p->SetUpdate([&] { ran.push_back("new"); }, "slot", UpdatePhase::Update, 0);
        },
        "driver", UpdatePhase::Update, 10);
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"replacer"}));
    // Without this the driver would replace "slot" again on the next frame, and "new" would still
    // not get its turn.
    p->CancelUpdate("driver");
    ran.clear();
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"new"}));
}

// Passing nullopt with a null action removes the untagged update and leaves "named" running,
// unlike CancelWaitToDo() without a tag, which clears tagged waits too.
TEST_F(PuppetTest, AbsentTagIsATagOfItsOwnForUpdates) {
    Puppet* p = MakePuppet();
    int tagged = 0;
    p->SetUpdate(Fire(), std::nullopt);
    p->SetUpdate([&] { ++tagged; }, "named");
    p->SetUpdate(nullptr, std::nullopt);
    Frame(2);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(tagged, 2);
}

TEST_F(PuppetTest, CancelAllWaitsStopsEveryOne) {
    Puppet* p = MakePuppet();
    p->WaitToDo(Fire(), 1, "a");
    p->WaitToDo(Fire(), 2);
    p->CancelWaitToDo();
    EXPECT_EQ(p->GetWaitToDo("a"), nullptr);
    Frame(5);
    EXPECT_EQ(fired, 0);
}

// The 4 passes before the pause still count and the 20 during it do not: 4 + 7 = 11, the 10 + 1 of
// an unbroken wait.
TEST_F(PuppetTest, SuspendedWaitKeepsItsCountAcrossAStateChange) {
    Puppet* p = MakePuppet(GameState::Play);
    p->WaitToDo(Fire(), 10);
    Frame(4);
    PuppetMaster::SetGameState(GameState::Pause);
    Frame(20);
    EXPECT_EQ(fired, 0);
    PuppetMaster::SetGameState(GameState::Play);
    EXPECT_EQ(WalksUntilFired(), 7);
}

TEST_F(PuppetTest, WaitRegisteredWhileOffStartsCountingWhenOn) {
    Puppet* p = MakePuppet(GameState::Play);
    PuppetMaster::SetGameState(GameState::Interface);
    p->WaitToDo(Fire(), 0);
    Frame(5);
    EXPECT_EQ(fired, 0);
    PuppetMaster::SetGameState(GameState::Play);
    EXPECT_EQ(WalksUntilFired(), 1);
}

// Ten frames exceed the 5 + 1 passes the wait would have needed, so a second call would show up in
// fired.
TEST_F(PuppetTest, ExecuteNowRunsEvenWhileSuspendedAndNeverAgain) {
    Puppet* p = MakePuppet(GameState::Play);
    p->WaitToDo(Fire(), 5, "w");
    PuppetMaster::SetGameState(GameState::Pause);
    p->GetWaitToDo("w")->ExecuteNow();
    EXPECT_EQ(fired, 1);
    PuppetMaster::SetGameState(GameState::Play);
    Frame(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(PuppetTest, OnRuleFollowsTheStateKinds) {
    Puppet* play = MakePuppet(GameState::Play);
    Puppet* generic = MakePuppet(GameState::Generic);
    Puppet* multi = PuppetMaster::SetStaticPuppet(
        "allPlays", false, {GameState::Play, GameState::PlayAlternative, GameState::PlayEnding});
    struct Row {
        GameState state;
        bool play, generic, multi;
    };
    const Row rows[] = {
        {GameState::Pause, false, true, false},          {GameState::Play, true, true, true},
        {GameState::PlayAlternative, false, true, true}, {GameState::PlayEnding, false, true, true},
        {GameState::Interface, false, true, false},
    };
    // A Play puppet is on in Play alone, a Generic one in each state listed, and one given several
    // states in just those.
    for (const Row& r : rows) {
        PuppetMaster::SetGameState(r.state);
        EXPECT_EQ(play->isOn(), r.play) << GameStateName(r.state);
        EXPECT_EQ(generic->isOn(), r.generic) << GameStateName(r.state);
        EXPECT_EQ(multi->isOn(), r.multi) << GameStateName(r.state);
    }
}

// A Generic puppet is on in both states visited, so it is the explicit Pause that keeps it off
// through the changes.
TEST_F(PuppetTest, PausedPuppetStaysOffUntilResumed) {
    Puppet* p = MakePuppet(GameState::Generic);
    p->Pause();
    PuppetMaster::SetGameState(GameState::Interface);
    PuppetMaster::SetGameState(GameState::Play);
    EXPECT_FALSE(p->isOn());
    p->Resume();
    EXPECT_TRUE(p->isOn());
}

// Resume must put back what the pause changed, not enable everything: wasOff was disabled
// beforehand and has to stay so.
TEST_F(PuppetTest, SwitchOffRestoresOnlyBehavioursThatWereOnAndSparesNeverPause) {
    GameObject* go = GameObject::Create("p");
    go->SetActive(false);
    auto* wasOn = go->AddComponent<Flag>();
    auto* wasOff = go->AddComponent<Flag>();
    auto* spared = go->AddComponent<Flag>();
    wasOff->SetEnabled(false);
    Puppet* p = go->AddComponent<Puppet>();
    p->neverPause.emplace_back(spared);
    go->SetActive(true);
    p->Pause();
    EXPECT_FALSE(wasOn->enabled());
    EXPECT_FALSE(wasOff->enabled());
    EXPECT_TRUE(spared->enabled());
    p->Resume();
    EXPECT_TRUE(wasOn->enabled());
    EXPECT_FALSE(wasOff->enabled());
}

// Suspension holds a body by huge damping and sleep instead of disabling it, so the old velocity
// and both dampings have to be remembered for Resume.
TEST_F(PuppetTest, PhysicsBodyIsHeldStillAndGetsItsMotionBack) {
    Puppet* p = MakePuppet<PhysicsBody2D>();
    auto* body = p->gameObject()->GetComponent<PhysicsBody2D>();
    body->velocity = {3, -2};
    body->linearDamping = 0.5f;
    body->angularDamping = 0.25f;
    p->Pause();
    EXPECT_EQ(body->linearDamping, 10000.0f);
    EXPECT_EQ(body->angularDamping, 10000.0f);
    EXPECT_TRUE(body->IsSleeping());
    p->Resume();
    EXPECT_EQ(body->velocity, Vector2(3, -2));
    EXPECT_EQ(body->linearDamping, 0.5f);
    EXPECT_EQ(body->angularDamping, 0.25f);
    EXPECT_FALSE(body->IsSleeping());
}

// The motion set before activation must be saved even though the puppet has not been on yet, or
// the change to Play would have nothing to restore.
TEST_F(PuppetTest, PuppetBornWhereItsOnRuleSaysOffStartsSwitchedOff) {
    PuppetMaster::SetGameState(GameState::Pause);
    GameObject* go = GameObject::Create("p");
    go->SetActive(false);
    auto* ticker = go->AddComponent<Ticker>();
    auto* body = go->AddComponent<PhysicsBody2D>();
    body->velocity = {3, -2};
    body->linearDamping = 0.5f;
    Puppet* p = go->AddComponent<Puppet>();  // of state Play
    go->SetActive(true);
    Frame(3);
    EXPECT_FALSE(p->isOn());
    EXPECT_EQ(ticker->ticks, 0) << "its behaviours are off";
    EXPECT_EQ(body->linearDamping, 10000.0f);
    EXPECT_TRUE(body->IsSleeping());

    PuppetMaster::SetGameState(GameState::Play);
    Frame(3);
    EXPECT_GT(ticker->ticks, 0);
    EXPECT_EQ(body->velocity, Vector2(3, -2));
    EXPECT_EQ(body->linearDamping, 0.5f);
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(PuppetTest, BindingIsInTheHubExactlyWhileThePuppetIsOn) {
    Puppet* p = MakePuppet(GameState::Play);
    std::vector<std::string> hub;
    auto bind = [&](const std::string& name) {
        p->RegisterControlCalls(
            "jump", [&hub, name] { hub.push_back("+" + name); }, [&hub, name] { hub.push_back("-" + name); });
    };
    PuppetMaster::SetGameState(GameState::Pause);
    bind("a");
    EXPECT_TRUE(hub.empty());
    PuppetMaster::SetGameState(GameState::Play);
    PuppetMaster::SetGameState(GameState::Pause);
    EXPECT_EQ(hub, (std::vector<std::string>{"+a", "-a"}));
    PuppetMaster::SetGameState(GameState::Play);
    hub.clear();
    // Rebinding while on takes the old pair out before the new one goes in.
    bind("b");
    EXPECT_EQ(hub, (std::vector<std::string>{"-a", "+b"}));
    hub.clear();
    p->CancelEverything();
    EXPECT_EQ(hub, (std::vector<std::string>{"-b"}));
    p->Pause();
    p->Resume();
    EXPECT_EQ(hub.back(), "+b");  // bindings survive CancelEverything
    // The handlers refer to the local hub, so the binding is removed while hub still exists.
    p->UnRegisterControl("jump");
}

namespace {
int boundNow = 0;
}  // namespace

TEST_F(PuppetTest, BindingATagAgainTakesNothingFromTheHeap) {
    // A tap bound anew at every change of the hero's state reuses its tag's entries.
    Puppet* p = MakePuppet(GameState::Play);
    // The counter outlives a test run, so a repeat in the same process has to start from zero.
    boundNow = 0;
    const auto bind = [p] {
        p->RegisterControlCalls(
            "tap", [] { ++boundNow; }, [] { --boundNow; });
    };
    bind();
    EXPECT_EQ(boundNow, 1);
    const uint64_t before = HeapProbe::Count();
    bind();
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(boundNow, 1);  // the old binding went out as the new one came in
    p->UnRegisterControl("tap");
    EXPECT_EQ(boundNow, 0);
}

// Unlike control bindings, waits and updates must not come back when the puppet is switched off
// and on again.
TEST_F(PuppetTest, CancelEverythingEndsWaitsAndUpdatesForGood) {
    Puppet* p = MakePuppet();
    p->WaitToDo(Fire(), 2);
    p->SetUpdate(Fire(), "u");
    p->CancelEverything();
    p->Pause();
    p->Resume();
    Frame(5);
    EXPECT_EQ(fired, 0);
}

TEST_F(PuppetTest, OnInstantiateReachesComponentsOnceOnTheFirstFrame) {
    Puppet* p = MakePuppet<Flag>();
    auto* flag = p->gameObject()->GetComponent<Flag>();
    EXPECT_EQ(flag->instantiated, 0);
    Frame(3);
    EXPECT_EQ(flag->instantiated, 1);
}

TEST_F(PuppetTest, PuppetCreatedDuringAStateChangeIsNotRecheckedByThatRaise) {
    Puppet* made = nullptr;
    PuppetMaster::caller().Listen("changeGameState", [&] {
        if (made != nullptr) return;
        GameObject* go = GameObject::Create("late");
        made = go->AddComponent<Puppet>();  // state Play; created while the global is Pause
    });
    PuppetMaster::SetGameState(GameState::Pause);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isOn());
    EXPECT_EQ(PuppetMaster::caller().RecordCount("changeGameState"), 2);
}

TEST_F(PuppetTest, UpdateBehavioursLeavesOutNestedPuppetsParts) {
    Puppet* outer = MakePuppet();
    GameObject* innerGo = GameObject::Create("inner");
    innerGo->transform().SetParent(&outer->transform());
    auto* innerFlag = innerGo->AddComponent<Flag>();
    innerGo->AddComponent<Puppet>();
    // MakePuppet's scan ran before the inner object existed, so a new one is needed for the nested
    // parts to be met at all.
    outer->UpdateBehaviours();
    for (const auto& b : outer->behaviours) EXPECT_NE(b.Get(), innerFlag);
    EXPECT_EQ(innerGo->transform().parent(), &outer->transform());
}

TEST_F(PuppetTest, ScanSortsRenderersCollidersAndBehavioursApart) {
    Puppet* p = MakePuppet<Flag, Sprite, BoxCollider2D, PhysicsBody2D>();
    GameObject* go = p->gameObject();
    auto has = [](const std::vector<Handle<Component>>& list, const Component* c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    EXPECT_TRUE(has(p->behaviours, go->GetComponent<Flag>()));
    EXPECT_TRUE(has(p->renderers, go->GetComponent<Sprite>()));
    EXPECT_TRUE(has(p->colliders, go->GetComponent<BoxCollider2D>()));
    // The body belongs in none of the lists, since a pause handles it through damping and sleep.
    for (const auto* list : {&p->behaviours, &p->renderers, &p->colliders}) {
        EXPECT_FALSE(has(*list, go->GetComponent<PhysicsBody2D>()));
    }
    p->Pause();
    EXPECT_TRUE(go->GetComponent<Sprite>()->enabled());  // suspension stops behaviour, not drawing
}

namespace {
TEST_F(PuppetTest, WaitsAndUpdatesReplacedWhileThePuppetIsOffGoBackToTheirStores) {
    Puppet* p = MakePuppet(GameState::Play);
    const int before = PuppetActionPools::LiveCount();
    PuppetMaster::SetGameState(GameState::Pause);
    ASSERT_FALSE(p->isOn());
    // No frame runs in this loop, so replaced entries must return to their pools without waiting
    // for a walk. One wait and one update stay live.
    for (int i = 0; i < 1000; ++i) {
        p->WaitToDo(Fire(), 5, "w");
        p->SetUpdate(Fire(), "u");
    }
    EXPECT_EQ(PuppetActionPools::LiveCount() - before, 2);
    // size() also counts dead entries, hence the subtraction.
    EXPECT_EQ(p->myDelays.size() - p->myDelays.deadCount(), 1u);
    PuppetMaster::SetGameState(GameState::Play);
    Frame(7);
    EXPECT_EQ(fired, 7 + 1);  // the update on each of the 7 frames, the last wait once
    p->CancelEverything();
    Frame();
    EXPECT_EQ(PuppetActionPools::LiveCount(), before);
}

TEST_F(PuppetTest, AWaitHeldFromTheStartAndCancelledIsFoundNoMore) {
    Puppet* p = MakePuppet();
    // Pausing without a tag comes before the wait exists, so the wait is held from the moment it
    // is registered.
    p->PauseWaitToDo();
    p->WaitToDo(Fire(), 1, "w");
    p->PauseWaitToDo("w");
    Frame(3);  // the walk drops the paused wait from its list
    // Cancelling must still reach a wait the walk no longer lists; otherwise the later unpause
    // could bring it back.
    p->CancelWaitToDo("w");
    EXPECT_EQ(p->GetWaitToDo("w"), nullptr);
    p->UnPauseWaitToDo();
    Frame(3);
    EXPECT_EQ(fired, 0);
}
}  // namespace

TEST_F(PuppetTest, FirstWaitsUpdatesAndListensOfAFreshPuppetTakeNothingFromTheHeap) {
    // What a gummy registers on its first flight out of the pool. Its object was made before the
    // run, so its lists must already have room: the flight's frames allocate nothing.
    constexpr const char* kEvents[] = {"mainDied", "doorCovered", "ClearEverything", "useBomb", "updateTime"};
    auto registerFlight = [&kEvents](Puppet* p) {
        p->WaitToDo([] {}, 3, "place");
        p->WaitToDo([] {}, 5, "die");
        p->WaitToDo([] {}, 7);
        p->SetUpdate([] {}, "mainUpdate");
        p->SetUpdate([] {}, "hop", UpdatePhase::Fixed);
        for (const char* name : kEvents) p->Listen(name, Handler<void()>([] {}));
    };
    // Another puppet has run the same and gone back, so the scheduler's stores and the bus's
    // lists (emptied of its listens by a raise) have their room already.
    Puppet* earlier = MakePuppet();
    registerFlight(earlier);
    earlier->CancelEverything();
    for (const char* name : kEvents) PuppetMaster::gameCaller().Call(name);
    Frame(2);

    // Created before the first reading, so the puppet's own construction is not counted, just its
    // registrations.
    Puppet* fresh = MakePuppet();
    const uint64_t before = HeapProbe::Count();
    registerFlight(fresh);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
}

TEST_F(PuppetTest, AGroupUnderALongTagTakesASpareMadeBeforeTheFlight) {
    // A speedometer's groups are named past a short string's room: the puppet's own spares are
    // too small for them, the shared ones made before the flight are not.
    Puppet::ReserveTweenGroups(4);
    Puppet* p = MakePuppet();
    float value = 0;
    // Built ahead of the reading, so that the tween's own callbacks stay out of the count. The tag
    // has 24 characters.
    const ::Tween grow = ::Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.5f);
    const uint64_t before = HeapProbe::Count();
    p->Tween("scaleOverflowSpeedometer", {grow});
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    Frame(60);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(PuppetTest, SparesALongTagLeftBehindStayForTheNextLongTagsWhateverOrderGroupsEnd) {
    // A long group ending while a short one still runs, then the short one: the shared spares
    // must still have room for two long tags, not a short tag's node in place of one.
    Puppet::ReserveTweenGroups(2);
    Puppet* p = MakePuppet();
    float value = 0;
    auto grow = [&value](float seconds) {
        return ::Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, seconds);
    };
    // At 0.1 s the long-tagged group ends first and "hop" at 0.5 s last, the order in which a
    // short node could displace a long spare.
    p->Tween("scaleOverflowSpeedometer", {grow(0.1f)});
    p->Tween("hop", {grow(0.5f)});
    Frame(60);
    ASSERT_EQ(p->tweens.size(), 0u);

    const ::Tween overflow = grow(0.5f);
    const ::Tween boost = grow(0.5f);
    const uint64_t before = HeapProbe::Count();
    // Both tags are long, 24 and 27 characters, so this takes both reserved spares; a single one
    // lost would show as an allocation.
    p->Tween("scaleOverflowSpeedometer", {overflow});
    p->Tween("scaleSpeedoSpeedometerBoost", {boost});
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
}
