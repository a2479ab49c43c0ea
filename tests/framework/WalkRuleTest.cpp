#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "framework/Caller.h"
#include "framework/Inputs.h"
#include "framework/Puppet.h"
#include "framework/PuppetAction.h"
#include "framework/PuppetMaster.h"

// Every list that game code may change while the engine walks it follows one rule: a walk
// visits the entries present when it started, each at most once; one cancelled during the
// walk is skipped; one added waits for the next walk. The same table of re-entrant acts is
// played against each walker: three entries A, B and C, where B acts during the first walk.
namespace {
enum class Act {
    CancelOlder,          // B cancels A
    CancelNewer,          // B cancels C
    CancelItself,         // B cancels B
    AddOne,               // B adds D
    WalkAgainInside,      // B starts the same walk again (once)
    CancelOlderAndAgain,  // B cancels A, then starts the same walk again (once)
    DestroyOwnerOfOther,  // B destroys the object that A belongs to
};

struct Case {
    Act act;
    const char* firstWalk;
    const char* secondWalk;
};

const char* Name(Act act) {
    switch (act) {
        case Act::CancelOlder:
            return "cancel older";
        case Act::CancelNewer:
            return "cancel newer";
        case Act::CancelItself:
            return "cancel itself";
        case Act::AddOne:
            return "add one";
        case Act::WalkAgainInside:
            return "walk again inside";
        case Act::CancelOlderAndAgain:
            return "cancel older and walk again";
        case Act::DestroyOwnerOfOther:
            return "destroy the owner of another";
    }
    return "?";
}

// The object an entry belongs to; handlers bound to it stop with it.
class Owner : public Component {
  public:
    std::string* log = nullptr;
    char name = '?';
    void Hit() { *log += name; }
};

class WalkRuleTest : public EngineFixture {
  protected:
    std::string log;
    bool acted = false;

    Owner* MakeOwner(char name) {
        Owner* o = GameObject::Create(std::string(1, name))->AddComponent<Owner>();
        o->log = &log;
        o->name = name;
        return o;
    }

    Puppet* MakePuppet(const std::string& name) {
        Puppet* p = GameObject::Create(name)->AddComponent<Puppet>();
        p->activeState = GameState::Generic;
        p->CheckIfActive();
        return p;
    }

    void StartCase() {
        Engine::Reset();
        log.clear();
        acted = false;
    }

    // B's act happens in the first walk only; a walk started again inside acts no more.
    bool ActOnce() {
        if (acted) return false;
        acted = true;
        return true;
    }
};

Routine Looping(std::string& log, char name) {
    while (true) {
        log += name;
        co_await NextFrame{};
    }
}

// ---- the bus: listeners run from the newest to the oldest (C, B, A) ------------------------------

TEST_F(WalkRuleTest, BusCallFollowsTheWalkRule) {
    const Case cases[] = {
        {Act::CancelOlder, "CB", "CB"},          {Act::CancelNewer, "CBA", "BA"},
        {Act::CancelItself, "CBA", "CA"},        {Act::AddOne, "CBA", "DCBA"},
        {Act::WalkAgainInside, "CBCBAA", "CBA"}, {Act::CancelOlderAndAgain, "CBCB", "CB"},
        {Act::DestroyOwnerOfOther, "CB", "CB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.act));
        StartCase();
        Caller bus;
        Owner* a = MakeOwner('A');
        Listener listenA = bus.Listen("e", Bind<&Owner::Hit>(a));
        Listener listenB;
        Listener listenC;
        listenB = bus.Listen("e", [&] {
            log += 'B';
            if (!ActOnce()) return;
            switch (c.act) {
                case Act::CancelOlder:
                    listenA.Clear();
                    break;
                case Act::CancelNewer:
                    listenC.Clear();
                    break;
                case Act::CancelItself:
                    listenB.Clear();
                    break;
                case Act::AddOne:
                    bus.Listen("e", [&] { log += 'D'; });
                    break;
                case Act::WalkAgainInside:
                    bus.Call("e");
                    break;
                case Act::CancelOlderAndAgain:
                    listenA.Clear();
                    bus.Call("e");
                    break;
                case Act::DestroyOwnerOfOther:
                    Object::DestroyImmediate(a->gameObject());
                    break;
            }
        });
        listenC = bus.Listen("e", [&] { log += 'C'; });
        bus.Call("e");
        EXPECT_EQ(log, c.firstWalk);
        log.clear();
        bus.Call("e");
        EXPECT_EQ(log, c.secondWalk);
    }
}

// ---- the scheduler: equal priorities run in registration order (A, B, C) ------------------------

TEST_F(WalkRuleTest, SchedulerPassFollowsTheWalkRule) {
    const Case cases[] = {
        {Act::CancelOlder, "ABC", "BC"},        {Act::CancelNewer, "AB", "AB"},
        {Act::CancelItself, "ABC", "AC"},       {Act::AddOne, "ABC", "ABCD"},
        {Act::DestroyOwnerOfOther, "AB", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.act));
        StartCase();
        Puppet* a = MakePuppet("A");
        Puppet* b = MakePuppet("B");
        Puppet* cPuppet = MakePuppet("C");
        a->SetUpdate([&] { log += 'A'; }, "u");
        b->SetUpdate(
            [&, a, b, cPuppet] {
                log += 'B';
                if (!ActOnce()) return;
                switch (c.act) {
                    case Act::CancelOlder:
                        a->CancelUpdate("u");
                        break;
                    case Act::CancelNewer:
                        cPuppet->CancelUpdate("u");
                        break;
                    case Act::CancelItself:
                        b->CancelUpdate("u");
                        break;
                    case Act::AddOne:
                        b->SetUpdate([&] { log += 'D'; }, "d");
                        break;
                    case Act::DestroyOwnerOfOther:
                        Object::DestroyImmediate(cPuppet->gameObject());
                        break;
                    default:
                        break;
                }
            },
            "u");
        cPuppet->SetUpdate([&] { log += 'C'; }, "u");
        PuppetMaster* master = PuppetMaster::instance.Get();
        master->RunPhase(UpdatePhase::Update);
        EXPECT_EQ(log, c.firstWalk);
        log.clear();
        master->RunPhase(UpdatePhase::Update);
        EXPECT_EQ(log, c.secondWalk);
    }
}

// ---- the input hub: actions of one key run from the newest to the oldest (C, B, A) ---------------

TEST_F(WalkRuleTest, InputDispatchFollowsTheWalkRule) {
    const Case cases[] = {
        {Act::CancelOlder, "CB", "CB"},         {Act::CancelNewer, "CBA", "BA"},
        {Act::CancelItself, "CBA", "CA"},       {Act::AddOne, "CBA", "DCBA"},
        {Act::DestroyOwnerOfOther, "CB", "CB"},
    };
    const int key = Inputs::GetButtonKey(ControllerButton::A, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.act));
        StartCase();
        Input::PressKey(key);
        Frame();  // the press is read at the start of a frame
        Puppet* a = MakePuppet("A");
        a->myPlayer = 1;
        a->RegisterControl(
            InputPhase::Button, ControllerButton::A, [&] { log += 'A'; }, "a");
        InputBinding bindingB;
        InputBinding bindingC;
        bindingB = Inputs::RegisterControl(InputPhase::Button, ControllerButton::A, 1, [&] {
            log += 'B';
            if (!ActOnce()) return;
            switch (c.act) {
                case Act::CancelOlder:
                    a->UnRegisterControl("a");
                    break;
                case Act::CancelNewer:
                    Inputs::UnRegisterControl(bindingC);
                    break;
                case Act::CancelItself:
                    Inputs::UnRegisterControl(bindingB);
                    break;
                case Act::AddOne:
                    Inputs::RegisterControl(InputPhase::Button, ControllerButton::A, 1, [&] { log += 'D'; });
                    break;
                case Act::DestroyOwnerOfOther:
                    Object::DestroyImmediate(a->gameObject());
                    break;
                default:
                    break;
            }
        });
        bindingC = Inputs::RegisterControl(InputPhase::Button, ControllerButton::A, 1, [&] { log += 'C'; });
        Inputs::Poll();
        EXPECT_EQ(log, c.firstWalk);
        log.clear();
        Inputs::Poll();
        EXPECT_EQ(log, c.secondWalk);
        Input::ReleaseKey(key);
    }
}

TEST_F(WalkRuleTest, PuppetUnregistersTheBindingOfThePlayerItRegisteredWith) {
    Puppet* p = MakePuppet("hero");
    p->myPlayer = 1;
    int jumps = 0;
    p->RegisterControl(
        InputPhase::ButtonDown, ControllerButton::A, [&] { ++jumps; }, "jump");
    p->myPlayer = 2;  // changed after the binding was made
    Object::DestroyImmediate(p->gameObject());
    EXPECT_TRUE(Inputs::ButtonListeners(InputPhase::ButtonDown).empty());
    Input::PressKey(Inputs::GetButtonKey(ControllerButton::A, 1));
    Frame();
    Inputs::Poll();
    EXPECT_EQ(jumps, 0);
}

// ---- routines: resumed in the order they were started (A, B, C) --------------------------------

TEST_F(WalkRuleTest, RoutineRoundFollowsTheWalkRule) {
    const Case cases[] = {
        {Act::CancelOlder, "ABC", "BC"},
        {Act::CancelNewer, "AB", "AB"},
        {Act::CancelItself, "ABC", "AC"},
        {Act::AddOne, "ABDC", "ABCD"},  // a routine's first step runs when it is started
        {Act::DestroyOwnerOfOther, "AB", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.act));
        StartCase();
        Owner* ownerC = MakeOwner('C');
        RoutineId a = Routines::Start(nullptr, Looping(log, 'A'));
        RoutineId b{};
        auto acting = [&](std::string& out) -> Routine {
            bool startStep = true;  // B acts in the first round, not when it is started
            while (true) {
                out += 'B';
                if (!startStep && ActOnce()) {
                    switch (c.act) {
                        case Act::CancelOlder:
                            Routines::Stop(a);
                            break;
                        case Act::CancelNewer:
                            Routines::StopAll(ownerC);
                            break;
                        case Act::CancelItself:
                            Routines::Stop(b);
                            break;
                        case Act::AddOne:
                            Routines::Start(nullptr, Looping(out, 'D'));
                            break;
                        case Act::DestroyOwnerOfOther:
                            Object::DestroyImmediate(ownerC->gameObject());
                            break;
                        default:
                            break;
                    }
                }
                startStep = false;
                co_await NextFrame{};
            }
        };
        b = Routines::Start(nullptr, acting(log));
        Routines::Start(ownerC, Looping(log, 'C'));
        log.clear();
        Frame();
        EXPECT_EQ(log, c.firstWalk);
        log.clear();
        Frame();
        EXPECT_EQ(log, c.secondWalk);
        Routines::Clear();
    }
}

// ---- census: what a play session takes from the stores it gives back --------------------------

TEST_F(WalkRuleTest, EveryStoreIsBackToItsCountAfterEachSession) {
    GameObject::Create("input")->AddComponent<Inputs>();  // polls, and so sweeps, every frame
    float value = 0.0f;
    auto session = [&] {
        std::vector<Puppet*> made;
        for (int i = 0; i < 20; ++i) {
            Puppet* p = MakePuppet("session");
            p->activeState = GameState::Play;
            p->CheckIfActive();
            p->WaitToDo([] {}, 3 + i % 5, "w");
            p->SetUpdate([] {}, "u");
            p->SetLimitedUpdate([] {}, "l", 2);
            p->Listen("launch", [] {});
            p->RegisterControl(
                InputPhase::ButtonDown, ControllerButton::A, [] {}, "jump");
            p->Tween("move",
                     {Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.05f)});
            made.push_back(p);
        }
        PuppetMaster::WaitToDo([] {}, 2, std::nullopt, GameState::Play);
        Routines::Start(made.front(), Looping(log, 'r'));
        Frame(10);
        // The session ends from the pause menu: its puppets go while they are off.
        PuppetMaster::SetGameState(GameState::Pause);
        Frame();
        PuppetMaster::CycleGameplay();
        for (Puppet* p : made) Object::Destroy(p->gameObject());
        Frame(2);
        PuppetMaster::SetGameState(GameState::Play);
    };
    session();
    const int signals = Caller::LiveSignals();
    const int tasks = PuppetActionPools::LiveCount();
    const int bindings = Inputs::LiveBindings();
    const int routines = Routines::Count();
    for (int again = 0; again < 3; ++again) session();
    EXPECT_EQ(Caller::LiveSignals(), signals);
    EXPECT_EQ(PuppetActionPools::LiveCount(), tasks);
    EXPECT_EQ(Inputs::LiveBindings(), bindings);
    EXPECT_EQ(Routines::Count(), routines);
    EXPECT_EQ(bindings, 0);
    EXPECT_EQ(routines, 0);
}

// ---- random mutation across the bus, the scheduler and the bindings -----------------------------

// Random acts from inside listeners, tasks and actions, walks started inside walks among them,
// checked against the rule: an entry runs at most once in each walk, never after its cancel,
// and never in a walk that began before it was added. At the end every record is back in its
// store.
class WalkRuleMutationTest : public WalkRuleTest {
  protected:
    struct Entry {
        enum Kind { Listen, Update, Binding } kind = Listen;
        Listener listen;
        Handle<Puppet> puppet;
        InputBinding binding;
        bool live = false;
        int added = 0;         // the act count when it was added
        int lastRunWalk = -1;  // the walk it last ran in
    };
    struct WalkFrame {
        int id;
        int startedAt;  // the act count when it began
    };
    Caller bus;
    std::vector<Entry> entries;
    std::vector<WalkFrame> walks;  // innermost last
    int nextWalk = 0;
    int acts = 0;
    int violations = 0;
    int budget = 0;

    template <class F>
    void RunWalk(F&& walkIt) {
        walks.push_back({nextWalk++, acts});
        walkIt();
        walks.pop_back();
    }

    void Ran(size_t index) {
        Entry& e = entries[index];
        const WalkFrame& w = walks.back();
        if (!e.live || e.lastRunWalk == w.id || e.added > w.startedAt) ++violations;
        e.lastRunWalk = w.id;
        if (budget-- > 0) RandomAct();
    }

    void Add() {
        const size_t index = entries.size();
        Entry e;
        e.kind = static_cast<Entry::Kind>(Random::Range(0, 3));
        e.live = true;
        e.added = ++acts;
        auto run = [this, index] { Ran(index); };
        switch (e.kind) {
            case Entry::Listen:
                e.listen = bus.Listen("e", run);
                break;
            case Entry::Update: {
                Puppet* p = MakePuppet("u");
                p->SetUpdate(run, "u");
                e.puppet = p;
                break;
            }
            case Entry::Binding:
                e.binding = Inputs::RegisterControl(InputPhase::Button, ControllerButton::A, 1, run);
                break;
        }
        entries.push_back(e);
    }

    void Cancel(Entry& e) {
        ++acts;
        if (!e.live) return;
        e.live = false;
        switch (e.kind) {
            case Entry::Listen:
                e.listen.Clear();
                break;
            case Entry::Update:
                if (Puppet* p = e.puppet.Get()) {
                    // Either form ends the update: cancelled, or the whole object gone.
                    if (Random::Range(0, 2) == 0) {
                        p->CancelUpdate("u");
                    } else {
                        Object::DestroyImmediate(p->gameObject());
                    }
                }
                break;
            case Entry::Binding:
                Inputs::UnRegisterControl(e.binding);
                break;
        }
    }

    void RandomAct() {
        switch (Random::Range(0, 4)) {
            case 0:
            case 1:
                Add();
                break;
            case 2:
                if (!entries.empty())
                    Cancel(entries[static_cast<size_t>(Random::Range(0, static_cast<int>(entries.size())))]);
                break;
            default:
                // Walks inside walks: the bus raises its name again, the hub dispatches again.
                if (Random::Range(0, 2) == 0) {
                    RunWalk([this] { bus.Call("e"); });
                } else {
                    RunWalk([] { Inputs::Poll(); });
                }
                break;
        }
    }
};

TEST_F(WalkRuleMutationTest, RandomActsInsideWalksKeepTheRuleAndGiveEveryRecordBack) {
    for (uint32_t seed : {7u, 8u, 9u}) {
        SCOPED_TRACE(seed);
        StartCase();
        entries.clear();
        violations = 0;
        const int signalsBefore = Caller::LiveSignals();
        const int tasksBefore = PuppetActionPools::LiveCount();
        const int bindingsBefore = Inputs::LiveBindings();
        Random::InitState(seed);
        const int key = Inputs::GetButtonKey(ControllerButton::A, 1);
        Input::PressKey(key);
        Frame();  // the press is read at the start of a frame
        for (int i = 0; i < 30; ++i) Add();
        budget = 4000;
        PuppetMaster* master = PuppetMaster::instance.Get();
        for (int round = 0; round < 300 && budget > 0; ++round) {
            RunWalk([this] { bus.Call("e"); });
            RunWalk([master] { master->RunPhase(UpdatePhase::Update); });
            RunWalk([] { Inputs::Poll(); });
        }
        EXPECT_EQ(violations, 0);
        EXPECT_LE(budget, 0);  // the acts ran out: the walks were busy

        for (Entry& e : entries) {
            Cancel(e);
            if (Puppet* p = e.puppet.Get()) Object::DestroyImmediate(p->gameObject());
        }
        // One more walk of each list sweeps what was cancelled last (the puppets' own listens
        // on the global bus among them).
        RunWalk([this] { bus.Call("e"); });
        RunWalk([master] { master->RunPhase(UpdatePhase::Update); });
        RunWalk([] { Inputs::Poll(); });
        PuppetMaster::caller().Call("changeGameState");
        EXPECT_EQ(Caller::LiveSignals(), signalsBefore);
        EXPECT_EQ(PuppetActionPools::LiveCount(), tasksBefore);
        EXPECT_EQ(Inputs::LiveBindings(), bindingsBefore);
        Input::ReleaseKey(key);
    }
}
}  // namespace
