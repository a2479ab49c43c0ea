#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/Caller.h"

namespace {
struct Target {
    std::vector<std::string>* out;
    std::string label;
    void Hit() { out->push_back(label); }
};
}  // namespace

TEST(CallerTest, ListenersRunFromLastRegisteredToFirst) {
    Caller bus;
    std::vector<std::string> out;
    for (const char* name : {"L1", "L2", "L3"}) bus.Listen("e", [&out, name] { out.push_back(name); });
    bus.Call("e");
    EXPECT_EQ(out, (std::vector<std::string>{"L3", "L2", "L1"}));
}

TEST(CallerTest, ListenerAddedDuringCallWaitsForTheNextCall) {
    Caller bus;
    int late = 0;
    bool added = false;
    bus.Listen("e", [&] {
        if (!added) {
            added = true;
            bus.Listen("e", [&] { ++late; });
        }
    });
    bus.Call("e");
    EXPECT_EQ(late, 0);
    bus.Call("e");
    EXPECT_EQ(late, 1);
}

TEST(CallerTest, ListenerCancelledEarlierInTheWalkIsSkipped) {
    Caller bus;
    std::vector<std::string> out;
    Target first{&out, "first"};
    bus.Listen("e", Bind<&Target::Hit>(&first));
    bus.Listen("e", [&] {
        out.push_back("canceller");
        bus.CancelListen("e", Bind<&Target::Hit>(&first));
    });
    bus.Call("e");
    EXPECT_EQ(out, (std::vector<std::string>{"canceller"}));
    EXPECT_EQ(bus.RecordCount("e"), 1);  // the cleared record was recycled by the walk
}

TEST(CallerTest, SameHandlerTwiceRunsTwiceAndOneCancelClearsTheEarlierOnly) {
    Caller bus;
    std::vector<std::string> out;
    Target t{&out, "t"};
    bus.Listen("e", Bind<&Target::Hit>(&t));
    bus.Listen("e", Bind<&Target::Hit>(&t));
    bus.Call("e");
    EXPECT_EQ(out.size(), 2u);
    bus.CancelListen("e", Bind<&Target::Hit>(&t));
    out.clear();
    bus.Call("e");
    EXPECT_EQ(out.size(), 1u);
}

TEST(CallerTest, HandlersOfOtherTargetsOrMembersAreNotTheSame) {
    Caller bus;
    std::vector<std::string> out;
    Target a{&out, "a"};
    Target b{&out, "b"};
    bus.Listen("e", Bind<&Target::Hit>(&a));
    bus.CancelListen("e", Bind<&Target::Hit>(&b));
    bus.Call("e");
    EXPECT_EQ(out, (std::vector<std::string>{"a"}));
}

TEST(CallerTest, EchoStopsAtTheFirstYesAskedFromTheNewest) {
    Caller bus;
    std::vector<int> asked;
    bus.ListenEcho("q", [&] {
        asked.push_back(1);
        return false;
    });
    bus.ListenEcho("q", [&] {
        asked.push_back(2);
        return true;
    });
    bus.ListenEcho("q", [&] {
        asked.push_back(3);
        return true;
    });
    EXPECT_TRUE(bus.Echo("q"));
    EXPECT_EQ(asked, (std::vector<int>{3}));
    EXPECT_FALSE(bus.Echo("nobody"));
    EXPECT_TRUE(bus.Echo<int>("nobody").empty());
}

TEST(CallerTest, TypedEchoCollectsAnswersInOrderAskedLeavingOutNulls) {
    Caller bus;
    int x = 1;
    int y = 2;
    bus.ListenEcho<int*>("q", [&]() -> int* { return &y; });
    bus.ListenEcho<int*>("q", []() -> int* { return nullptr; });
    bus.ListenEcho<int*>("q", [&]() -> int* { return &x; });
    EXPECT_EQ(bus.Echo<int*>("q"), (std::vector<int*>{&x, &y}));
}

TEST(CallerTest, ArgumentsReachTypedListenersAndAKindMismatchStopsTheCall) {
    Caller bus;
    std::vector<float> got;
    bus.Listen<float>("f", [&](float v) { got.push_back(v); });
    bus.Call("f", 0.5f);
    EXPECT_EQ(got, (std::vector<float>{0.5f}));
    bus.Listen("f", [] {});
    EXPECT_THROW(bus.Call("f", 1.0f), InvalidCastError);  // the newest is a plain listener
    EXPECT_EQ(got.size(), 1u);

    std::string text;
    bus.Listen<std::string>("s", [&](const std::string& v) { text = v; });
    bus.Call("s", "literal");
    EXPECT_EQ(text, "literal");
}

namespace {
struct ListReader {
    const std::vector<std::string>* seen = nullptr;
    void Read(const std::vector<std::string>& names) { seen = &names; }
};
}  // namespace

TEST(CallerTest, AListenerTakingTheValueByReferenceReadsTheCallersOwnAndCopiesNothing) {
    // Every button of a page hears one list of names: a copy each would be a page of copies.
    Caller bus;
    std::vector<ListReader> readers(8);
    std::vector<Listener> kept;
    for (ListReader& reader : readers) kept.push_back(bus.Listen("names", Bind<&ListReader::Read>(&reader)));
    std::vector<std::string> byValue;
    kept.push_back(bus.Listen<std::vector<std::string>>(
        "names", [&](std::vector<std::string> names) { byValue = std::move(names); }));
    const std::vector<std::string> names{"a name too long to sit in the string", "another long name"};
    bus.Call("names", names);
    EXPECT_EQ(byValue, names);  // one walk serves both kinds of listener

    const uint64_t before = HeapProbe::Count();
    for (ListReader& reader : readers) reader.seen = nullptr;
    kept.back().Clear();
    bus.Call("names", names);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    for (const ListReader& reader : readers) EXPECT_EQ(reader.seen, &names);
}

TEST(CallerTest, DroppingANameDuringItsCallFinishesTheRunningWalk) {
    Caller bus;
    std::vector<std::string> out;
    bus.Listen("e", [&] { out.push_back("oldest"); });
    bus.Listen("e", [&] {
        out.push_back("dropper");
        bus.CancelListen("e");
        bus.Listen("e", [&] { out.push_back("new list"); });
    });
    bus.Call("e");
    EXPECT_EQ(out, (std::vector<std::string>{"dropper", "oldest"}));
    out.clear();
    bus.Call("e");
    EXPECT_EQ(out, (std::vector<std::string>{"new list"}));
}

TEST(CallerTest, CancelledRecordStaysUntilItsNameIsCalledAgain) {
    Caller bus;
    Listener record = bus.Listen("e", [] {});
    record->Clear();
    EXPECT_EQ(bus.RecordCount("e"), 1);
    bus.Call("e");
    EXPECT_EQ(bus.RecordCount("e"), 0);
}

TEST(CallerTest, ListenerThatCancelsItselfMidCallIsSafe) {
    Caller bus;
    int runs = 0;
    Listener self;
    self = bus.Listen("e", [&] {
        ++runs;
        self->Clear();
        bus.Call("e");  // a nested call walks over the cleared record
    });
    bus.Call("e");
    bus.Call("e");
    EXPECT_EQ(runs, 1);
}

TEST(CallerTest, CancelledListenersOfANameNeverCalledDoNotPileUp) {
    Caller bus;
    const int before = Caller::LiveSignals();
    for (int i = 0; i < 100000; ++i) bus.Listen("never", [] {}).Clear();
    EXPECT_LT(bus.RecordCount("never"), 20);
    EXPECT_LT(Caller::LiveSignals() - before, 20);
}

TEST(CallerTest, AStaleListenerCannotCancelTheListenerThatTookItsRecord) {
    Caller bus;
    int runs = 0;
    Listener old = bus.Listen("e", [] {});
    old.Clear();
    bus.Call("e");  // drops the old record; the next listen may take it over
    Listener fresh = bus.Listen("e", [&] { ++runs; });
    old.Clear();
    EXPECT_FALSE(old.hasAct());
    bus.Call("e");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(fresh.hasAct());
}

TEST(CallerTest, DestroyingTheBusInsideItsOwnCallFinishesTheWalk) {
    auto bus = std::make_unique<Caller>();
    std::string ran;
    bus->Listen("e", [&] { ran += 'A'; });
    bus->Listen("e", [&] {
        ran += 'B';
        bus.reset();
    });
    bus->Call("e");
    EXPECT_EQ(ran, "BA");
}

TEST(CallerTest, AListenerOfALongEventNameOnAWarmBusTakesNothingFromTheHeap) {
    // Pooled objects listen again as they come out: a listener record last used for a short
    // name must take a long one without copying it anywhere new.
    Caller bus;
    constexpr const char* kLong = "updateDistanceWithTheLongestNameOfTheGame";
    Listener kept = bus.Listen(kLong, Handler<void()>([] {}));
    Listener spare = bus.Listen(kLong, Handler<void()>([] {}));  // the list has room for two
    spare.Clear();
    bus.Call(kLong);
    Listener shortOne = bus.Listen("hop", Handler<void()>([] {}));
    shortOne.Clear();
    bus.Call("hop");  // its record goes back to the store, the newest free one
    const uint64_t before = HeapProbe::Count();
    Listener again = bus.Listen(kLong, Handler<void()>([] {}));
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(again.listen(), kLong);
}

TEST(CallerTest, AnEventFirstHeardAfterRoomIsMadeTakesNothingFromTheHeap) {
    // Late in a game a flight still meets events for the first time (an unlock's cue): the name,
    // its list and its listener all come from room made before the flight.
    Caller bus;
    Listener bell = bus.Listen("bell", Handler<void()>([] {}));
    Caller::ReserveRoom(4, 4);
    int calls = 0;
    constexpr const char* kFirstHeard = "natureUnlockTimeAttackAfterTheBoss";
    const uint64_t before = HeapProbe::Count();
    Listener first = bus.Listen(kFirstHeard, Handler<void()>([&calls] { ++calls; }));
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    bus.Call(kFirstHeard);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first.listen(), kFirstHeard);
}

TEST(CallerTest, ANameInUseGetsRoomForACrowdBeforeTheFlight) {
    // Barrels each hear the same cues: a flight with more barrels out than ever before must not
    // grow the cue's list in the middle of a frame.
    Caller bus;
    std::vector<Listener> barrels;
    barrels.reserve(40);
    for (int i = 0; i < 8; ++i) barrels.push_back(bus.Listen("UnfreezeBarrelY", Handler<void()>([] {})));
    Caller::ReserveRoom(0, 64);
    const uint64_t before = HeapProbe::Count();
    for (int i = 0; i < 24; ++i) barrels.push_back(bus.Listen("UnfreezeBarrelY", Handler<void()>([] {})));
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(bus.RecordCount("UnfreezeBarrelY"), 32);
}

TEST(CallerTest, ANameEveryObjectHearsGetsRoomForTheWholeCrowdAhead) {
    // Every gummy and coin out in a flight hears the clock's changes: far more than the room
    // every list is given, and the name may not even be heard yet as the run starts.
    Caller bus;
    bus.ReserveListeners("updateTime", 300);
    Caller::ReserveRoom(0, 300);
    std::vector<Listener> crowd;
    crowd.reserve(300);
    int calls = 0;
    const uint64_t before = HeapProbe::Count();
    for (int i = 0; i < 300; ++i) crowd.push_back(bus.Listen("updateTime", Handler<void()>([&calls] { ++calls; })));
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    bus.Call("updateTime");
    EXPECT_EQ(calls, 300);
}

TEST(CallerTest, ARunsListenersComeBackAfterADestroyWithoutTakingFromTheHeap) {
    // The game's bus is emptied at the end of every run and the next run listens under the same
    // names again: the names keep their lists.
    Caller bus;
    constexpr const char* kNames[] = {"mainDied", "ClearEverything", "updateDistanceForTheMissions"};
    auto listenAll = [&bus, &kNames](int& calls) {
        std::vector<Listener> made;
        for (const char* name : kNames)
            for (int i = 0; i < 5; ++i)
                made.push_back(bus.Listen(name, Handler<void()>([&calls] { ++calls; })));
        return made;
    };
    int calls = 0;
    std::vector<Listener> first = listenAll(calls);
    bus.Destroy();
    for (const char* name : kNames) bus.Call(name);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bus.RecordCount("mainDied"), 0);
    std::vector<Listener> second;
    second.reserve(std::size(kNames) * 5);
    const uint64_t before = HeapProbe::Count();
    for (const char* name : kNames)
        for (int i = 0; i < 5; ++i)
            second.push_back(bus.Listen(name, Handler<void()>([&calls] { ++calls; })));
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    for (const char* name : kNames) bus.Call(name);
    EXPECT_EQ(calls, 15);
}

TEST(CallerTest, ADestroyFromInsideACallEndsThatNamesListenersAndTheNameListensAgainAfter) {
    Caller bus;
    int later = 0;
    int early = 0;
    Listener last = bus.Listen("tick", Handler<void()>([&early] { ++early; }));
    Listener first = bus.Listen("tick", Handler<void()>([&bus] { bus.Destroy(); }));
    bus.Call("tick");  // newest first: the destroy runs, then the walk ends with what it began
    EXPECT_EQ(early, 1);
    bus.Call("tick");
    EXPECT_EQ(early, 1);
    Listener again = bus.Listen("tick", Handler<void()>([&later] { ++later; }));
    bus.Call("tick");
    EXPECT_EQ(later, 1);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(bus.RecordCount("tick"), 1);
}

namespace {
// A component whose listener reaches into it through `this`, and that never cancels by hand.
class Counter : public Component {
  public:
    int heard = 0;
    void ListenTo(Caller& bus) {
        listen_ = bus.Listen("tick", [this] { ++heard; });
    }

  private:
    Connection listen_;
};
}  // namespace

using ConnectionTest = EngineFixture;

TEST_F(ConnectionTest, ListenerOfAnObjectGoesWithTheObject) {
    Caller bus;
    int others = 0;
    bus.Listen("tick", [&] { ++others; });
    const int before = Caller::ActiveSignals();
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroyed now" : "destroyed at the end of the frame");
        GameObject* go = GameObject::Create("counter");
        Counter* counter = go->AddComponent<Counter>();
        counter->ListenTo(bus);
        bus.Call("tick");
        EXPECT_EQ(counter->heard, 1);
        EXPECT_EQ(Caller::ActiveSignals(), before + 1);
        if (immediate) {
            Object::DestroyImmediate(go);
        } else {
            Object::Destroy(go);
            Frame();
        }
        ASSERT_EQ(Caller::ActiveSignals(), before);  // nothing left to reach the freed component
        bus.Call("tick");
        EXPECT_EQ(bus.RecordCount("tick"), 1);  // the call dropped the dead record
    }
    EXPECT_EQ(others, 4);
}

TEST(CallerTest, AConnectionCancelsOnlyFromItsLastHolderAndOnlyOnce) {
    Caller bus;
    std::string ran;
    {
        Connection first = bus.Listen("e", [&] { ran += 'A'; });
        std::vector<Connection> held;
        held.push_back(std::move(first));
        for (int i = 0; i < 40; ++i) held.emplace_back();  // growing moves the one it holds
        {
            Connection moved = std::move(held.front());
            bus.Call("e");
            EXPECT_TRUE(moved.hasAct());
            EXPECT_FALSE(held.front());
            held.front() = std::move(moved);
        }  // the moved-from holder cancels nothing as it goes
        bus.Call("e");
        EXPECT_EQ(ran, "AA");
    }  // the last holder goes: the listener with it
    bus.Call("e");
    EXPECT_EQ(ran, "AA");

    // A record given back is taken by the next listen: an old holder must not reach it.
    Listener fresh = bus.Listen("e", [&] { ran += 'B'; });
    bus.Call("e");
    EXPECT_EQ(ran, "AAB");
    EXPECT_TRUE(fresh.hasAct());
}

TEST(CallerTest, AssigningANewListenToAConnectionCancelsTheOldOne) {
    Caller bus;
    std::string ran;
    Connection held = bus.Listen("e", [&] { ran += 'A'; });
    held = bus.Listen("e", [&] { ran += 'B'; });
    bus.Call("e");
    EXPECT_EQ(ran, "B");
    held.Cancel();
    EXPECT_FALSE(held);
    bus.Call("e");
    EXPECT_EQ(ran, "B");
    EXPECT_EQ(bus.RecordCount("e"), 0);
}
