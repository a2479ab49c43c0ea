/*
 * Drives objects, components, scenes, templates and routines one frame at a time through
 * EngineFixture and checks what each frame left behind. The components defined here report their
 * callbacks as strings or counters, and the tests compare these with the expected order and
 * number. Recorder writes through the shared journal pointer, which SceneTest aims at its own log
 * for the length of a test. Many checks turn on timing: some effects are visible at once, others
 * only after Frame() has run. The last test stands outside the fixture because its misuses are
 * meant to kill the process.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {
// Not owned: it points at the running test's log and is null between tests, when Note drops what
// it is given.
std::vector<std::string>* journal = nullptr;

// Writes its lifecycle callbacks and the Ping message to the journal as "label.event". Updates are
// only counted, so a frame adds nothing to the log unless the component changes state.
class Recorder : public Component {
  public:
    std::string label = "r";
    int updates = 0;
    bool IsBehaviour() const override { return true; }
    // The argument is read as a bool, so a Ping sent with true is noted as "r.Ping:true". Other
    // names return false and leave the log alone.
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override {
        if (name == "Ping") {
            Note("Ping:" + std::string(MessageBool(arg) ? "true" : "false"));
            return true;
        }
        return false;
    }

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override { ++updates; }

  private:
    void Note(const std::string& what) {
        if (journal != nullptr) journal->push_back(label + "." + what);
    }
};

// A small class tree for look-ups by type: a base, a derived type, and a side base that is no
// component at all.
class Shape : public Component {};
class Circle : public Shape {};
class Painted {
  public:
    virtual ~Painted() = default;
    int colour = 7;
};
// Painted is the second base, so its part of a Disc normally lies at another address than the Disc
// itself. A look-up for Painted therefore has to convert the pointer, not just relabel it.
class Disc : public Circle, public Painted {};

class SceneTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set after the base setup, so nothing created there can reach the log.
        journal = &log;
    }
    void TearDown() override {
        // The base teardown comes first, while journal still points at a living log. Clearing the
        // pointer afterwards keeps it from dangling once this test object is gone.
        EngineFixture::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};
}  // namespace

// On an active object AddComponent runs Awake and OnEnable before it returns; Start waits for the
// next frame.
TEST_F(SceneTest, LifecycleRunsAwakeEnableThenStartOnFirstFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(log.back(), "r.Start");
}

// Adding a component to an inactive object runs no callback at all. The first activation then
// gives Awake and OnEnable together, with no frame needed.
TEST_F(SceneTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(log.back(), "r.OnDisable");
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameAndHandlesReadAbsent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&parent->transform());
    Handle<GameObject> hp(parent);
    Handle<GameObject> hc(child);
    Handle<Recorder> rec(child->AddComponent<Recorder>());
    // Destroying the parent takes its child and the child's component with it. After the next
    // frame the raw pointers dangle, so the test asks only the handles.
    Object::Destroy(parent);
    EXPECT_TRUE(hp);  // still there until the frame ends
    Frame();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(rec);
    EXPECT_EQ(rec.Get(), nullptr);
}

TEST_F(SceneTest, StaleHandleNeverReachesTheObjectThatReusedTheSlot) {
    GameObject* first = GameObject::Create("first");
    Handle<GameObject> stale(first);
    // Frees the object without waiting for a frame, so the next Create is able to take its slot.
    // The old handle must read empty even then, instead of resolving to the newcomer.
    Object::DestroyImmediate(first);
    GameObject* second = GameObject::Create("second");
    EXPECT_FALSE(stale);
    EXPECT_EQ(Handle<GameObject>(second)->name(), "second");
}

TEST_F(SceneTest, SendMessageReachesActiveObjectsOnlyAndUnknownNamesAreFine) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    log.clear();
    go->SendMessage("Ping", true);
    go->SendMessage("NobodyHandlesThis");
    go->SetActive(false);
    // Deactivating logs OnDisable, so the log is emptied after it; anything found below could come
    // only from the second Ping.
    log.clear();
    go->SendMessage("Ping", false);
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, TransformKeepsWorldPlacementWhenReparented) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 5, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* child = GameObject::Create("child");
    child->transform().SetPosition({12, 5, 0});
    // Passing true keeps the world placement, so the local values must be worked out anew. The
    // child is (2, 0) from the parent; undoing the 90 degree turn gives (0, -2), and dividing by
    // the scale of 2 gives (0, -1).
    child->transform().SetParent(&parent->transform(), true);
    Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.y, 5, 1e-4);
    Vector3 local = child->transform().localPosition();
    EXPECT_NEAR(local.x, 0, 1e-4);
    EXPECT_NEAR(local.y, -1, 1e-4);
    // The child had world scale 1 and angle 0 before the move, and the parent's scale and turn
    // must not show in either.
    EXPECT_NEAR(child->transform().lossyScale().x, 1, 1e-5);
    EXPECT_NEAR(child->transform().eulerAngles().z, 0, 1e-3);
    EXPECT_EQ(parent->transform().Find("child"), &child->transform());
    EXPECT_EQ(GameObject::Find("parent/child"), child);
}

// The index of names must answer as the walk over the world's list did: the first active one
// in that list, which a removal reorders (the last object takes the leaver's place), and a
// rename moves an object from one name to the other.
TEST_F(SceneTest, FindByNameAnswersInTheWorldsOrderThroughRemovalsAndRenames) {
    GameObject* first = GameObject::Create("twin");
    GameObject* second = GameObject::Create("twin");
    GameObject::Create("filler");
    GameObject* last = GameObject::Create("twin");
    EXPECT_EQ(GameObject::Find("twin"), first);
    // An inactive object is passed over but keeps its place, so switching it on again makes it the
    // first answer once more.
    first->SetActive(false);
    EXPECT_EQ(GameObject::Find("twin"), second);
    first->SetActive(true);
    // Of these four the order was first, second, filler, last. Moving the final object into the
    // gap gives last, second, filler, so the answer is last and not second, as creation order
    // would suggest.
    Object::Destroy(first);
    Frame();
    EXPECT_EQ(GameObject::Find("twin"), last);  // it took the first one's place
    last->SetName("solo");
    EXPECT_EQ(GameObject::Find("twin"), second);
    EXPECT_EQ(GameObject::Find("solo"), last);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);

    // A path tries the roots of its first name in order until one holds the rest.
    GameObject* bare = GameObject::Create("root");
    // The earlier "root" has no leaf below it, so the path search must go on to this one instead
    // of giving up at the first match.
    GameObject* holder = GameObject::Create("root");
    GameObject* leaf = GameObject::Create("leaf");
    leaf->transform().SetParent(&holder->transform());
    GameObject* nested = GameObject::Create("root");
    nested->transform().SetParent(&bare->transform());  // a "root" that is no root
    EXPECT_EQ(GameObject::Find("root/leaf"), leaf);
    EXPECT_EQ(GameObject::Find("root"), bare);
    // The path must end at an active object: both roots are still active, yet the result is now
    // null.
    leaf->SetActive(false);
    EXPECT_EQ(GameObject::Find("root/leaf"), nullptr);
}

TEST_F(SceneTest, LookUpsByTypeFindBasesSideBasesAndSkipWhatIsBeingDestroyed) {
    GameObject* plain = GameObject::Create("plain");
    plain->AddComponent<Recorder>();
    GameObject* go = GameObject::Create("shapes");
    go->AddComponent<Recorder>();
    auto* circle = go->AddComponent<Circle>();
    auto* disc = go->AddComponent<Disc>();

    EXPECT_EQ(plain->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(go->GetComponent<Shape>(), circle);
    EXPECT_EQ(go->GetComponent<Disc>(), disc);
    // Asking for a base type gathers the derived components too, in the order they were added.
    EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{circle, disc}));
    Painted* painted = go->GetComponent<Painted>();
    ASSERT_EQ(painted, static_cast<Painted*>(disc));
    EXPECT_EQ(painted->colour, 7);
    EXPECT_EQ(plain->GetComponent<Painted>(), nullptr);

    Object::Destroy(circle);  // pending until the frame's end: no longer found
    // Disc derives from Circle, so with the real Circle pending destruction the look-up falls
    // through to the disc.
    EXPECT_EQ(go->GetComponent<Circle>(), disc);
    EXPECT_EQ(World::Get().FindObjectOfType<Shape>(), disc);
    GameObject* parent = GameObject::Create("parent");
    go->transform().SetParent(&parent->transform());
    EXPECT_EQ(parent->GetComponentInChildren<Painted>(), static_cast<Painted*>(disc));
    // Two Recorders exist, but the one on "plain" is not below this parent, so the search through
    // the children must count one.
    EXPECT_EQ(parent->GetComponentsInChildren<Recorder>().size(), 1u);
}

TEST_F(SceneTest, SceneLoadKeepsOnlyObjectsThatSurvive) {
    // The callback fills the new scene. Finding "fresh" after the frame shows that it ran and that
    // its object was not swept away with the old ones.
    SceneManager::Register("Level", [] { GameObject::Create("fresh"); });
    Handle<GameObject> keeper(GameObject::Create("keeper"));
    keeper->DontDestroyOnLoad();
    Handle<GameObject> doomed(GameObject::Create("doomed"));
    SceneManager::LoadScene("Level");
    Frame();
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(doomed);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level");
}

TEST_F(SceneTest, UnknownSceneAndTemplateAreLoggedMisses) {
    // Must exist before the two misses so that it catches their messages. Neither miss throws: the
    // template gives null at once, and the scene load is followed by an ordinary frame.
    LogCapture capture;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(Templates::Instantiate("enemies/none"), nullptr);
    Frame();
    EXPECT_TRUE(capture.Contains("Nowhere"));
    EXPECT_TRUE(capture.Contains("enemies/none"));
}

TEST_F(SceneTest, AsyncTemplateLoadIsReadyOnALaterFrame) {
    Templates::Register("fx/Pop", [] { return GameObject::Create("Pop"); });
    const Template* loaded = nullptr;
    bool called = false;
    // The callback writes to locals by reference, so they have to live until it has run. It must
    // not run inside LoadAsync, even though the template is already registered.
    Templates::LoadAsync("fx/Pop", [&](const Template* t) {
        loaded = t;
        called = true;
    });
    EXPECT_FALSE(called);
    Frame();
    ASSERT_TRUE(called);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Instantiate({1, 2, 3})->transform().position(), Vector3(1, 2, 3));
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int fixed = 0;
        unsigned Ticks() const override { return TickFixedUpdate; }
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Frame();  // the first frame starts it; fixed steps begin after Start
    // Counting starts from here, so fixed steps that ran in the starting frame do not matter.
    int before = c->fixed;
    Engine::Step(1.0f / 30.0f);
    // A step of 1/30 s is expected to hold two fixed steps. With a time scale of 0 the same step
    // adds none, so the difference stays at 2.
    EXPECT_EQ(c->fixed - before, 2);
    Time::timeScale = 0.0f;
    Engine::Step(1.0f / 30.0f);
    EXPECT_EQ(c->fixed - before, 2);
}

TEST_F(SceneTest, RandomRangesExcludeIntegerTopAndIncludeFloatBounds) {
    Random::InitState(42);
    bool sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        // Staying below 3 is not enough: 2 must also turn up, or a range that stopped one short
        // would pass.
        sawTop |= v == 2;
    }
    EXPECT_TRUE(sawTop);
    // An empty integer range gives its lower bound, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000);
    // Seeding again with the same number must replay the same sequence, so the first draw is
    // equal.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

namespace {
// The first entry is written by the time Start returns, the others by later frames. The coroutine
// holds a reference to the vector, so the vector must outlive every resumption.
Routine Steps(std::vector<std::string>& out) {
    out.push_back("first");
    co_await NextFrame{};
    out.push_back("next frame");
    co_await WaitForSeconds{0.1f};
    out.push_back("after seconds");
    co_await EndOfFrame{};
    out.push_back("end of frame");
}

// Waits a frame before throwing, so the exception rises while the engine resumes the routine and
// not in the caller of Start.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

// Adds three to the counter per full run: one at the start, one on the next frame and one at a
// frame's end.
Routine Counts(int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
    co_await EndOfFrame{};
    ++steps;
}
}  // namespace

TEST_F(SceneTest, ARoutineStartedAgainTakesTheFrameTheLastOneLeft) {
    // A menu starts the same routine at every showing of a page: only its first start may
    // take from the heap.
    int steps = 0;
    Routines::Start(nullptr, Counts(steps));
    Frame(2);
    ASSERT_EQ(steps, 3);
    // Read after one complete run, so the first start's allocations fall outside the measured
    // span. Three more runs add 9 to the 3 steps, giving 12, and must take nothing from the heap.
    const uint64_t before = HeapProbe::Count();
    for (int again = 0; again < 3; ++again) {
        Routines::Start(nullptr, Counts(steps));
        Frame(2);
    }
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(SceneTest, RoutinesWaitFramesSecondsAndStopWithTheirOwner) {
    std::vector<std::string> out;
    GameObject* owner = GameObject::Create("owner");
    Routines::Start(owner, Steps(out));
    EXPECT_EQ(out, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(out.back(), "next frame");
    Frame(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(out.back(), "next frame");
    // Brings the wait to 7/60 s, about 0.117 s. Stopping at 6/60 s would land right on the 0.1 s
    // limit, where rounding decides.
    Frame(2);
    EXPECT_EQ(out.size(), 4u);  // the seconds passed and the end of that frame came

    std::vector<std::string> other;
    GameObject* second = GameObject::Create("second");
    Routines::Start(second, Steps(other));
    Object::Destroy(second);
    // Twenty frames are about 0.33 s, well past the 0.1 s wait, so a routine still running would
    // have written all four entries.
    Frame(20);
    EXPECT_EQ(other.size(), 2u);  // ran "next frame" in the frame it was destroyed, then stopped
}

TEST_F(SceneTest, TimeScaleZeroHoldsScaledWaits) {
    std::vector<std::string> out;
    Routines::Start(nullptr, Steps(out));
    Frame();
    Time::timeScale = 0.0f;
    // At normal speed 100 frames would be about 1.7 s, far longer than the 0.1 s wait. The scale
    // is set only after the first frame, once the routine has reached that wait.
    Frame(100);
    EXPECT_EQ(out.back(), "next frame");
}

TEST_F(SceneTest, ExceptionInRoutineIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture capture;
    Routines::Start(nullptr, Throws());
    Frame(2);
    EXPECT_TRUE(capture.Contains("boom"));
    // The routine that threw must also leave the list of running ones, not just be reported.
    EXPECT_EQ(Routines::Count(), 0);
}

namespace {
// Counts its updates, then runs an optional hook, which lets a test change the scene from inside a
// running pass.
struct Counted : Component {
    int updates = 0;
    int order = 0;
    std::function<void()> onUpdate;
    unsigned Ticks() const override { return TickUpdate; }
    int ExecutionOrder() const override { return order; }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
};
}  // namespace

TEST_F(SceneTest, ComponentWokenDuringAPassNeitherShiftsTheWalkNorTicksEarly) {
    auto* late = GameObject::Create("late")->AddComponent<Counted>();
    late->order = 10;
    auto* last = GameObject::Create("last")->AddComponent<Counted>();
    last->order = 20;
    Counted* early = nullptr;
    late->onUpdate = [&] {
        // The hook runs on every update of this ticker, but the newcomer is to be made only on the
        // first.
        if (early != nullptr) return;
        GameObject* go = GameObject::Create("early");
        // Hidden before the component is added, so the component wakes only after its order has
        // been set.
        go->SetActive(false);
        early = go->AddComponent<Counted>();
        early->order = -10;  // sorts before the component that is ticking right now
        go->SetActive(true);
    };
    Frame(2);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(late->updates, 2);
    // Inserting ahead of the running ticker moves those behind it along. Two updates in two frames
    // show that none was skipped or ticked twice.
    EXPECT_EQ(last->updates, 2);
    EXPECT_EQ(early->updates, 1);  // started on the second frame, ticked once
}

// More tickers than one word of the walk's switch bits holds, listed out of order so each
// listing lands inside the list, then some switched off, some destroyed (the list closes up)
// and some switched back on, one of them by a ticker earlier in the same pass: each ticks on a
// frame exactly when it is on then, whatever happened to its neighbours in the list.
TEST_F(SceneTest, ManyTickersTickByTheirOwnSwitchesWhileTheListGrowsAndShrinks) {
    constexpr int kCount = 150;
    std::vector<Counted*> tickers;
    for (int i = 0; i < kCount; ++i) {
        GameObject* go = GameObject::Create("ticker " + std::to_string(i));
        go->SetActive(false);
        Counted* c = go->AddComponent<Counted>();
        // Spreads the orders over -5 to 5 and out of step with creation: indices 0 to 4 get -5,
        // -1, 3, -4 and 0.
        c->order = (i * 37) % 11 - 5;
        go->SetActive(true);
        tickers.push_back(c);
    }
    std::vector<int> expected(kCount, 0);
    std::vector<bool> gone(kCount, false);
    auto frameAndCheck = [&](const std::string& what) {
        Frame();
        for (int i = 0; i < kCount; ++i) {
            // This test has to come first, since the pointer to a destroyed ticker may no longer
            // be read.
            if (gone[static_cast<size_t>(i)]) continue;
            Counted* c = tickers[static_cast<size_t>(i)];
            // The switches are read after the frame has run. That works because no ticker changes
            // them during the frames checked this way.
            if (c->enabled() && c->gameObject()->activeInHierarchy()) ++expected[static_cast<size_t>(i)];
            EXPECT_EQ(c->updates, expected[static_cast<size_t>(i)]) << what << ": ticker " << i;
        }
    };
    frameAndCheck("all on");
    // The steps of 3, 5 and 7 overlap on purpose of coverage: 6 is both disabled and hidden, 9
    // disabled and destroyed, 16 hidden and destroyed.
    for (int i = 0; i < kCount; i += 3) tickers[static_cast<size_t>(i)]->SetEnabled(false);
    for (int i = 1; i < kCount; i += 5) tickers[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    frameAndCheck("some off");
    for (int i = 2; i < kCount; i += 7) {
        Object::Destroy(tickers[static_cast<size_t>(i)]->gameObject());
        gone[static_cast<size_t>(i)] = true;
    }
    frameAndCheck("some destroyed at the frame's end");
    frameAndCheck("after the list closed up");
    // The first ticker of the pass switches one later in the list on and another off.
    // (The first listed of the lowest order, so the first of the walk.)
    Counted* first = tickers[0];
    // Index 0 was disabled by the step of 3. Its order of -5 puts it ahead of index 3 at -4 and
    // index 4 at 0, so its hook runs before the pass reaches either.
    first->SetEnabled(true);
    frameAndCheck("first back on");
    Counted* wakes = tickers[3];   // off since "some off", listed later
    Counted* sleeps = tickers[4];  // on, listed later
    first->onUpdate = [wakes, sleeps] {
        wakes->SetEnabled(true);
        sleeps->SetEnabled(false);
    };
    const int wakesBefore = wakes->updates;
    const int sleepsBefore = sleeps->updates;
    Frame();
    // The pass must read a switch when it reaches the ticker. Switches copied at the start of the
    // pass would leave this one silent and let the other tick.
    EXPECT_EQ(wakes->updates, wakesBefore + 1);
    EXPECT_EQ(sleeps->updates, sleepsBefore);
}

namespace {
// Writes "<name>.<pass>" for each pass it asked for.
struct PassNoter : Component {
    // Taking the passes and the order in the constructor makes them ready before the component can
    // be listed for any pass.
    PassNoter(std::string n, unsigned p, int o, std::vector<std::string>* journalOut)
        : name(std::move(n)), passes(p), order(o), out(journalOut) {}
    std::string name;
    unsigned passes;
    int order;
    std::vector<std::string>* out;
    unsigned Ticks() const override { return passes; }
    int ExecutionOrder() const override { return order; }
    void FixedUpdate() override { out->push_back(name + ".fixed"); }
    void Update() override { out->push_back(name + ".update"); }
    void LateUpdate() override { out->push_back(name + ".late"); }
};
}  // namespace

TEST_F(SceneTest, EachPassTicksOnlyWhoAskedForItInExecutionOrder) {
    std::vector<std::string> ticks;
    auto add = [&](const char* name, unsigned passes, int order) {
        return GameObject::Create(name)->AddComponent<PassNoter>(name, passes, order, &ticks);
    };
    add("all", TickFixedUpdate | TickUpdate | TickLateUpdate, 5);
    add("late", TickLateUpdate, -5);
    add("update", TickUpdate, 0);
    add("fixedLate", TickFixedUpdate | TickLateUpdate, 5);  // same order as "all": woke after it
    // With order -10 it would come first among the updates if it ticked, so a disabled ticker that
    // slipped through would show.
    PassNoter* off = add("off", TickUpdate, -10);
    off->SetEnabled(false);
    Frame();
    // The fixed steps come first, then the updates, then the late updates, each sorted on its own.
    // "all" and "fixedLate" share order 5, so they keep the order in which they woke.
    EXPECT_EQ(ticks, (std::vector<std::string>{"all.fixed", "fixedLate.fixed", "update.update", "all.update",
                                               "late.late", "all.late", "fixedLate.late"}));
}

// Every way a ticker is switched off and back on, and whether it ticks on the frame after:
// a switch-off the ticks skip quickly must never outlive the switch that undid it.
TEST_F(SceneTest, TickerTicksExactlyWhenStartedEnabledAndActiveWhateverSwitchedItOffAndOn) {
    // One change made between two frames, together with whether the ticker should tick on the
    // second of them.
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& other, Counted& ticker)> change;
        bool ticks;
    };
    const std::vector<Case> cases = {
        {"disabled", [](GameObject&, GameObject&, Counted& t) { t.SetEnabled(false); }, false},
        {"disabled then enabled",
         [](GameObject&, GameObject&, Counted& t) {
             t.SetEnabled(false);
             t.SetEnabled(true);
         },
         true},
        {"object hidden", [](GameObject&, GameObject&, Counted& t) { t.gameObject()->SetActive(false); },
         false},
        {"object hidden then shown",
         [](GameObject&, GameObject&, Counted& t) {
             t.gameObject()->SetActive(false);
             t.gameObject()->SetActive(true);
         },
         true},
        {"parent hidden then shown",
         [](GameObject& parent, GameObject&, Counted&) {
             parent.SetActive(false);
             parent.SetActive(true);
         },
         true},
        {"moved under a hidden object and back",
         [](GameObject& parent, GameObject& other, Counted& t) {
             other.SetActive(false);
             // The ticker goes off here through its new parent alone; its own switches stay on, so
             // moving back must be enough to restart it.
             t.transform().SetParent(&other.transform());
             t.transform().SetParent(&parent.transform());
         },
         true},
        {"disabled while hidden, then shown",
         [](GameObject& parent, GameObject&, Counted& t) {
             parent.SetActive(false);
             t.SetEnabled(false);
             // Showing the parent must not override the ticker's own switch, which was turned off
             // meanwhile.
             parent.SetActive(true);
         },
         false},
        {"hidden, then enabled and its hidden parent shown",
         [](GameObject& parent, GameObject&, Counted& t) {
             t.SetEnabled(false);
             parent.SetActive(false);
             // Has no effect yet, as the parent is still hidden; the ticker resumes once the
             // parent is shown.
             t.SetEnabled(true);
             parent.SetActive(true);
         },
         true},
        {"disabled, destroyed and enabled again: ticks until the frame's end",
         [](GameObject&, GameObject&, Counted& t) {
             t.SetEnabled(false);
             Object::Destroy(&t);
             // A pending destruction takes effect only at the frame's end, so until then the
             // component still obeys its switch.
             t.SetEnabled(true);
         },
         true},
        {"hidden, destroyed and shown again: ticks until the frame's end",
         [](GameObject&, GameObject&, Counted& t) {
             t.gameObject()->SetActive(false);
             // Names the component and not its object, so the object can be shown again on the
             // next line.
             Object::Destroy(&t);
             t.gameObject()->SetActive(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("parent");
        GameObject* other = GameObject::Create("other");
        GameObject* child = GameObject::Create("child");
        child->transform().SetParent(&parent->transform());
        auto* ticker = child->AddComponent<Counted>();
        Frame();
        ASSERT_EQ(ticker->updates, 1);
        Handle<Counted> alive(ticker);
        c.change(*parent, *other, *ticker);
        int ticked = 0;
        // Counts in a local because two of the cases destroy the ticker during the coming frame,
        // after which its own counter can't be read. Installed after the change, so it sees that
        // one frame only.
        ticker->onUpdate = [&ticked] { ++ticked; };
        Frame();
        EXPECT_EQ(ticked == 1, c.ticks);
        // The child hangs below this parent again after every change, so the ticker must go with
        // it and its handle read empty.
        Object::DestroyImmediate(parent);
        Object::DestroyImmediate(other);
        if (alive) ADD_FAILURE() << "the ticker outlived its object";
    }
}

TEST(SceneDeathTest, EngineChecksStopAChildIndexOutOfRangeAndAStaleHandle) {
#ifdef NDEBUG
    GTEST_SKIP() << "the engine's checks are compiled out";
#else
    // In this style the child process starts the test program afresh and runs up to the death
    // statement, instead of carrying on from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing: each builds its
        // own objects inside the process that is to die.
        void (*misuse)();
    };
    const Case cases[] = {
        {"negative child index", [] { GameObject::Create("parent")->transform().GetChild(-1); }},
        {"child index past the end",
         [] {
             GameObject* parent = GameObject::Create("parent");
             GameObject::Create("child")->transform().SetParent(&parent->transform());
             // With one child the only valid index is 0, so 1 is the nearest one past the end.
             parent->transform().GetChild(1);
         }},
        {"stale handle",
         [] {
             Handle<GameObject> gone(GameObject::Create("gone"));
             Object::DestroyImmediate(gone.Get());
             (void)gone->name();
         }},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(c.misuse(), "Engine check failed") << c.name;
    }
#endif
}
