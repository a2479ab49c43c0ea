/*
 * Checks the order in which the engine calls component hooks, above all when a hook itself hides,
 * disables, shows or destroys something. Probe components write every hook they get into a shared
 * journal, and a test compares the lines gathered since its last Take() with the exact sequence it
 * expects. Activation hooks come within the SetActive, SetEnabled or AddComponent call, while
 * Start waits for the next Frame(). Thrower covers hooks that fail, whose exceptions have to end
 * up in the log and leave the other components running.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {
using Lines = std::vector<std::string>;
// Points at the running test's log and is null outside a test, so that a hook running then is
// dropped instead of written to a log that no longer exists.
Lines* journal = nullptr;

void Note(const std::string& line) {
    if (journal != nullptr) journal->push_back(line);
}

// Writes every hook it gets into the journal, and runs a test's own action in the hooks it
// is asked to.
class Probe : public Component {
  public:
    explicit Probe(std::string name, std::function<void(Probe&)> awake = {})
        : label(std::move(name)), onAwake(std::move(awake)) {}
    std::string label;
    // Actions a test can plant in a hook. They run after the hook's own line is noted, so whatever
    // they trigger appears behind that line in the journal.
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onPause;
    std::function<void(Probe&)> onFocus;

  protected:
    void Awake() override {
        Note(label + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
    void OnApplicationPause(bool) override {
        Note(label + ".OnApplicationPause");
        if (onPause) onPause(*this);
    }
    void OnApplicationFocus(bool) override {
        Note(label + ".OnApplicationFocus");
        if (onFocus) onFocus(*this);
    }
};

// Throws from the one hook it is told to.
class Thrower : public Component {
  public:
    // Empty until a test sets it, and then no hook throws. The name must match the method's
    // spelling exactly.
    std::string hook;
    // This name appears in the logged message, as in "Exception in Thrower.Awake: boom".
    std::string TypeName() const override { return "Thrower"; }

  protected:
    void Awake() override { Throw("Awake"); }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }
    void OnApplicationPause(bool) override { Throw("OnApplicationPause"); }
    // Asks for all three per-frame hooks, so that each of them gets its turn to throw.
    unsigned Ticks() const override { return TickUpdate | TickFixedUpdate | TickLateUpdate; }
    void Update() override { Throw("Update"); }
    void FixedUpdate() override { Throw("FixedUpdate"); }
    void LateUpdate() override { Throw("LateUpdate"); }

  private:
    void Throw(const char* now) {
        if (hook == now) throw std::runtime_error("boom");
    }
};

// Connects the journal to a log owned by the fixture. The order in both methods matters: the
// engine is set up before the journal is attached and torn down before it is detached, so hooks
// run during teardown still find a live log.
class LifecycleTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal = &log;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        journal = nullptr;
    }
    static Probe* AddProbe(GameObject* go, const std::string& label, std::function<void(Probe&)> awake = {}) {
        return go->AddComponent<Probe>(label, std::move(awake));
    }
    static void HideOwnObject(Probe& p) { p.gameObject()->SetActive(false); }
    // Empties the log as it returns it, so each expectation covers only the hooks since the
    // previous call.
    Lines Take() {
        Lines out = log;
        log.clear();
        return out;
    }
    Lines log;
};
}  // namespace

TEST_F(LifecycleTest, ObjectSwitchedOffDuringItsActivationWakesTheRestOnlyWhenNextActive) {
    // The first component hides its own object in Awake, as a page does; the second component
    // and the child must not wake or enable while the object is hidden.
    enum class Birth { ShownItself, ParentShown };
    for (Birth birth : {Birth::ShownItself, Birth::ParentShown}) {
        SCOPED_TRACE(birth == Birth::ShownItself ? "shown itself" : "parent shown");
        Engine::Reset();
        // Drops the lines that the reset may have caused by clearing away the previous round's
        // objects.
        Take();
        GameObject* top = GameObject::Create("top");
        top->SetActive(false);
        GameObject* go = GameObject::Create("page");
        go->transform().SetParent(&top->transform(), false);
        if (birth == Birth::ShownItself) {
            // Decides which switch keeps the page hidden. In this case the parent is on and the
            // page itself is off; in the other the page is on but its parent is off. No component
            // exists yet, so this leaves nothing in the journal.
            top->SetActive(true);
            go->SetActive(false);
        }
        AddProbe(go, "hider", HideOwnObject);
        AddProbe(go, "rest");
        GameObject* kid = GameObject::Create("kid");
        kid->transform().SetParent(&go->transform(), false);
        AddProbe(kid, "kid");
        (birth == Birth::ShownItself ? go : top)->SetActive(true);
        // The page goes off within the first Awake, so even the hider gets no OnEnable, and
        // neither the second component nor the child wakes.
        EXPECT_EQ(Take(), (Lines{"hider.Awake"}));
        EXPECT_FALSE(go->activeSelf());
        Frame();
        EXPECT_EQ(Take(), Lines{}) << "nothing hidden starts";

        go->SetActive(true);
        // The hider has already woken and is only enabled now, so its hiding action does not run
        // again. The others catch up with their first Awake, each followed directly by its own
        // OnEnable, parent before child.
        EXPECT_EQ(Take(),
                  (Lines{"hider.OnEnable", "rest.Awake", "rest.OnEnable", "kid.Awake", "kid.OnEnable"}));
        Frame();
        EXPECT_EQ(Take(), (Lines{"hider.Start", "rest.Start", "kid.Start"}));
    }
}

TEST_F(LifecycleTest, ShowingAnotherTreeFromAHookOfAChildReachesEveryChildOfBothOnce) {
    // The first child of a shown object shows a second hidden tree as it wakes: that spreading
    // runs inside the first one, and neither may lose, repeat or swap a child of the other.
    GameObject* other = GameObject::Create("other");
    other->SetActive(false);
    for (const char* name : {"o1", "o2"}) {
        GameObject* kid = GameObject::Create(name);
        kid->transform().SetParent(&other->transform(), false);
        // The probe is added once the object hangs under a hidden parent; on an active object it
        // would wake at once.
        AddProbe(kid, name);
    }
    GameObject* top = GameObject::Create("top");
    top->SetActive(false);
    GameObject* first = GameObject::Create("t1");
    first->transform().SetParent(&top->transform(), false);
    AddProbe(first, "t1", [other](Probe&) { other->SetActive(true); });
    for (const char* name : {"t2", "t3"}) {
        GameObject* kid = GameObject::Create(name);
        kid->transform().SetParent(&top->transform(), false);
        AddProbe(kid, name);
    }
    Take();
    top->SetActive(true);
    // The lines of the second tree sit between t1.Awake and t1.OnEnable, because it is shown from
    // inside that Awake. Afterwards the outer walk has to go on with t2 and t3.
    EXPECT_EQ(Take(), (Lines{"t1.Awake", "o1.Awake", "o1.OnEnable", "o2.Awake", "o2.OnEnable", "t1.OnEnable",
                             "t2.Awake", "t2.OnEnable", "t3.Awake", "t3.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedToAnActiveObjectThatHidesItInAwakeLeavesTheRestAsleep) {
    GameObject* go = GameObject::Create("page");
    AddProbe(go, "first");
    // The object is active, so the first probe has already woken and been enabled; those lines are
    // dropped here.
    Take();
    AddProbe(go, "hider", HideOwnObject);
    // Hiding the object disables the component that was on. The hider was not enabled yet, so it
    // gets neither OnEnable nor OnDisable.
    EXPECT_EQ(Take(), (Lines{"hider.Awake", "first.OnDisable"}));
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"first.OnEnable", "hider.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentSwitchedOffInItsOwnAwakeGetsItsSwitchOffAndNoStartUntilOn) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    Probe* self = AddProbe(go, "self", [](Probe& p) { p.SetEnabled(false); });
    // Switched off by another before it woke: it was never on, so no switch-off either.
    Probe* other = AddProbe(go, "other");
    // Index 1 is "other", as the components are listed in the order they were added. By the time
    // this Awake runs, "other" has woken and been enabled, so switching it off gives it an
    // OnDisable before its Start.
    AddProbe(go, "switcher", [](Probe& p) { p.gameObject()->GetComponents<Probe>()[1]->SetEnabled(false); });
    go->SetActive(true);
    // A component that switches itself off in Awake gets OnDisable without an OnEnable before it.
    EXPECT_EQ(Take(), (Lines{"self.Awake", "self.OnDisable", "other.Awake", "other.OnEnable",
                             "switcher.Awake", "other.OnDisable", "switcher.OnEnable"}));
    Frame();
    // The two that were switched off before the frame do not start.
    EXPECT_EQ(Take(), (Lines{"switcher.Start"}));

    self->SetEnabled(true);
    // Enabling brings OnEnable at once but no second Awake; the Start it missed follows in the
    // next frame.
    EXPECT_EQ(Take(), (Lines{"self.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"self.Start"}));
    EXPECT_FALSE(other->enabled());
    Object::DestroyImmediate(go);
    // Destroying runs backwards through the components, first disabling those that are on and then
    // destroying them all. "other" is still off, so it gets OnDestroy alone.
    EXPECT_EQ(Take(), (Lines{"switcher.OnDisable", "self.OnDisable", "switcher.OnDestroy", "other.OnDestroy",
                             "self.OnDestroy"}));
}

TEST_F(LifecycleTest, AnEarlierComponentsHookDestroyingAnotherObjectSkipsIt) {
    struct Case {
        const char* name;
        std::function<void()> send;
        // The hook this case sends; joined to a probe's label it gives the expected journal line.
        std::string hook;
    };
    const Case cases[] = {
        {"pause", [] { Engine::SetApplicationPaused(true); }, "OnApplicationPause"},
        {"focus", [] { Engine::SetApplicationFocus(false); }, "OnApplicationFocus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameObject* killer = GameObject::Create("killer");
        GameObject* victim = GameObject::Create("victim");
        GameObject* bystander = GameObject::Create("bystander");
        Probe* k = AddProbe(killer, "killer");
        AddProbe(victim, "victim");
        AddProbe(victim, "victim2");
        AddProbe(bystander, "bystander");
        // A handle turns false once its object is destroyed, where a plain pointer would dangle.
        // The lambda below keeps its own copy.
        Handle<GameObject> doomed(victim);
        auto kill = [doomed](Probe&) { Object::DestroyImmediate(doomed.Get()); };
        // Both hooks get the action, but each round sends just one of them, so the victim is
        // destroyed once.
        k->onPause = kill;
        k->onFocus = kill;
        Take();
        c.send();
        EXPECT_FALSE(doomed);
        // Both victim components are taken down inside the killer's hook and never receive the
        // event themselves, while the bystander, later in the order, still does.
        EXPECT_EQ(Take(), (Lines{"killer." + c.hook, "victim2.OnDisable", "victim.OnDisable",
                                 "victim2.OnDestroy", "victim.OnDestroy", "bystander." + c.hook}));
    }
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedByTypeAndHookAndTheOthersStillRun) {
    const char* hooks[] = {"Awake",      "OnEnable",  "Start",     "FixedUpdate",       "Update",
                           "LateUpdate", "OnDisable", "OnDestroy", "OnApplicationPause"};
    for (const char* hook : hooks) {
        SCOPED_TRACE(hook);
        Engine::Reset();
        Take();
        LogCapture capture;
        GameObject* go = GameObject::Create("a");
        // Hidden while it is being built: on an active object Awake would run inside AddComponent,
        // before the name of the failing hook is set.
        go->SetActive(false);
        go->AddComponent<Thrower>()->hook = hook;
        AddProbe(go, "after");
        go->SetActive(true);
        // One frame brings Start and the three per-frame hooks. Together with the activation
        // before it and the pause and destruction after it, every hook in the list is reached.
        Frame();
        Engine::SetApplicationPaused(true);
        Object::DestroyImmediate(go);
        // Exactly one message is expected, so the failing hook must run once in the round,
        // FixedUpdate included.
        EXPECT_EQ(capture.Count(std::string("Exception in Thrower.") + hook + ": boom"), 1);
        // The second component's journal is the same whichever hook of its neighbour throws, which
        // shows that the exception stops at the component that threw it.
        EXPECT_EQ(Take(), (Lines{"after.Awake", "after.OnEnable", "after.Start", "after.OnApplicationPause",
                                 "after.OnDisable", "after.OnDestroy"}));
    }
}
