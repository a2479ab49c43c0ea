/*
 * Registers groups of tweens on a puppet under a tag and checks what starts, holds, scales and
 * ends them. The longest tween is the group's master, and killing it ends the others and frees the
 * tag; cancelling the tag or reusing it also ends the old group. Time moves only through Seconds,
 * and the tweens write to the fixture's a and b, so those values show how far a tween has played.
 * The last tests use the same fixture for listens made through a puppet, which last until they are
 * cancelled or the puppet is destroyed.
 */
#include "framework/TweenPausedCouple.h"

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/TimeSource.h"
#include "engine/Tween.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {

class HalfSpeed : public Component, public TimeSource {
  public:
    float CurrentTimeScale() const override { return 0.5f; }
};

class TweenGroupTest : public EngineFixture {
  protected:
    // The extra components go on before the puppet, in the order given, so they are already there
    // when the puppet is added and switched on.
    template <class... Extra>
    Puppet* MakePuppet() {
        GameObject* go = GameObject::Create("p");
        go->SetActive(false);
        (go->AddComponent<Extra>(), ...);
        Puppet* p = go->AddComponent<Puppet>();
        p->activeState = GameState::Generic;
        go->SetActive(true);
        return p;
    }

    // A linear tween of one of the test's values.
    Tween Move(float& target, float endValue, float duration) {
        // Both lambdas hold a reference to target, so it must outlive the tween; a and b last as
        // long as the test. Linear easing lets a value be read straight off the time: a quarter of
        // the duration is a quarter of the way.
        return Tween::To([&target] { return target; }, [&target](float v) { target = v; }, endValue, duration)
            .SetEase(Ease::Linear);
    }

    static void Seconds(float s) { Engine::Step(s); }

    float a = 0.0f;
    float b = 0.0f;
};

// What counts is delay plus duration. In the third case 1 + 1 equals 2 + 0, so the later tween
// wins the tie; in the fourth 1.5 + 1 = 2.5 beats 2, so the first one is master although its
// duration is shorter.
TEST_F(TweenGroupTest, LongestTweenIsMasterAndATieKeepsTheLaterOne) {
    struct Case {
        float firstDuration, firstDelay, secondDuration, secondDelay;
        bool masterIsFirst;
    };
    const Case cases[] = {
        {2.0f, 0.0f, 1.0f, 0.0f, true},
        {1.0f, 0.0f, 2.0f, 0.0f, false},
        {1.0f, 1.0f, 2.0f, 0.0f, false},  // a tie: the later one stays master
        {1.0f, 1.5f, 2.0f, 0.0f, true},   // the delay counts
    };
    for (const Case& c : cases) {
        Puppet* p = MakePuppet();
        Tween first = Move(a, 1.0f, c.firstDuration).SetDelay(c.firstDelay);
        Tween second = Move(b, 1.0f, c.secondDuration).SetDelay(c.secondDelay);
        p->Tween("g", {first, second});
        const Tween& expected = c.masterIsFirst ? first : second;
        EXPECT_EQ(p->tweens.at("g")->master, expected);
        p->CancelTween();
    }
}

// The master is the first tween and lasts 2 seconds. At 1.5 seconds the other has been at its end
// for half a second but is still active; at 2 seconds both go.
TEST_F(TweenGroupTest, MasterOfTwoKillsTheGroupWhenItCompletes) {
    Puppet* p = MakePuppet();
    Tween first = Move(a, 1.0f, 2.0f);
    Tween second = Move(b, 1.0f, 1.0f);
    p->Tween("g", {first, second});
    Seconds(1.0f);
    Seconds(0.5f);
    EXPECT_TRUE(second.IsActive());  // kept alive at its end by the group
    EXPECT_FLOAT_EQ(b, 1.0f);
    Seconds(0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(p->tweens.count("g"), 0u);
}

// Here the master is the second tween, unlike in the test above, and its completion leaves the
// group and the tag in place.
TEST_F(TweenGroupTest, GroupWhoseMasterOutlastsItsEndStaysRegistered) {
    Puppet* p = MakePuppet();
    Tween first = Move(a, 1.0f, 1.0f);
    Tween second = Move(b, 1.0f, 2.0f);
    p->Tween("g", {first, second});
    Seconds(1.0f);
    Seconds(1.0f);
    // A full second past the master's end, which shows that the group is not merely dropped one
    // step late.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(p->tweens.count("g"), 1u);
    EXPECT_TRUE(second.IsActive());
}

TEST_F(TweenGroupTest, OneTweenGroupIsGoneOnceItsTweenCompletes) {
    Puppet* p = MakePuppet();
    Tween t = Move(a, 1.0f, 0.5f);
    p->Tween("g", {t});
    Seconds(0.5f);
    EXPECT_EQ(p->tweens.count("g"), 0u);
    p->CancelTween("g");  // nothing left to kill
    EXPECT_FLOAT_EQ(a, 1.0f);
}

// No step follows the kill, so the tag and the other tween must be gone by the time Kill returns.
TEST_F(TweenGroupTest, KillingTheMasterFromOutsideDropsTheGroup) {
    Puppet* p = MakePuppet();
    Tween master = Move(a, 1.0f, 2.0f);
    Tween other = Move(b, 1.0f, 1.0f);
    p->Tween("g", {master, other});
    Seconds(0.5f);
    master.Kill();
    EXPECT_EQ(p->tweens.count("g"), 0u);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FLOAT_EQ(b, 0.5f);  // killed where it stood
}

TEST_F(TweenGroupTest, AMastersOwnKillCallbackRunsBesideTheGroups) {
    Puppet* p = MakePuppet();
    int ownKills = 0;
    // Set before the tween joins a group, so registering must not replace this callback with the
    // group's own.
    Tween master = Move(a, 1.0f, 1.0f).OnKill([&] { ++ownKills; });
    p->Tween("g", {master});
    master.Kill();
    EXPECT_EQ(ownKills, 1);
    EXPECT_EQ(p->tweens.count("g"), 0u) << "the group went with its master";

    // Ended by its group rather than from outside: the tween still hears of it.
    Tween again = Move(a, 0.0f, 1.0f).OnKill([&] { ++ownKills; });
    p->Tween("g", {again});
    p->CancelTween("g");
    EXPECT_EQ(ownKills, 2);
}

TEST_F(TweenGroupTest, NewGroupUnderAUsedTagKillsTheOldOneWhereItStands) {
    Puppet* p = MakePuppet();
    bool oldCompleted = false;
    Tween old = Move(a, 1.0f, 1.0f).OnComplete([&] { oldCompleted = true; });
    p->Tween("g", {old});
    Seconds(0.25f);
    Tween fresh = Move(b, 1.0f, 1.0f);
    p->Tween("g", {fresh});
    // Checked before time moves again, so the replacement happens inside the second Tween call.
    // Completing the old tween instead would have set the flag and taken a to 1.
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(oldCompleted);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(p->tweens.at("g")->master, fresh);
    Seconds(0.25f);
    // Only the time since its own registration counts for the new tween: 0.25 seconds, not the 0.5
    // since the test began.
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenGroupTest, GroupRegisteredWhileOffStartsHeldAndPlaysFromSwitchOn) {
    Puppet* p = MakePuppet();
    p->Pause();
    p->Tween("g", {Move(a, 1.0f, 1.0f)});
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    p->Resume();
    Seconds(0.5f);
    // The half second spent held is not made up later; if it were, a would be at 1 here.
    EXPECT_FLOAT_EQ(a, 0.5f);
    p->Pause();  // switching off holds it again
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

// There are two separate holds, the tween's own pause and the puppet being off, and a tween plays
// only when neither applies. Resume lifts the second alone, so a stays at 0 until UnPauseTween.
TEST_F(TweenGroupTest, PausedTweensStayPausedThroughSuspensionUntilUnpaused) {
    Puppet* p = MakePuppet();
    Tween t = Move(a, 1.0f, 1.0f);
    t.Pause();
    p->Tween("g", {t});
    EXPECT_TRUE(p->tweens.at("g")->paused());
    p->Pause();
    p->Resume();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    p->UnPauseTween("g");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    p->PauseTween();  // every group
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenGroupTest, CancelEverythingEndsTheGroupsForGood) {
    Puppet* p = MakePuppet();
    Tween t = Move(a, 1.0f, 1.0f);
    p->Tween("g", {t});
    p->CancelEverything();
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(p->tweens.empty());
    // Switching off and on would restart a group that was merely held, so a staying at 0 shows
    // that nothing was kept to resume.
    p->Pause();
    p->Resume();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST_F(TweenGroupTest, TweensTakeTheTimelineScaleWhenRegistered) {
    Puppet* p = MakePuppet<HalfSpeed>();
    Tween t = Move(a, 1.0f, 1.0f);
    p->Tween("g", {t});
    EXPECT_FLOAT_EQ(t.timeScale(), 0.5f);
    Seconds(0.5f);
    // Half a second at half speed is 0.25 of a one-second tween.
    EXPECT_FLOAT_EQ(a, 0.25f);
}

// The new scale replaces the size of the old one and is not multiplied with it: -1 becomes -0.5,
// and 2 becomes 0.5 rather than 1.
TEST_F(TweenGroupTest, ChangingTheGroupsTimeScaleKeepsEachTweensSign) {
    Puppet* p = MakePuppet();
    Tween backwards = Move(a, 1.0f, 1.0f).SetTimeScale(-1.0f);
    Tween fast = Move(b, 1.0f, 1.0f).SetTimeScale(2.0f);
    p->Tween("g", {backwards, fast});
    p->changeTweenTimeScale(0.5f);
    EXPECT_FLOAT_EQ(backwards.timeScale(), -0.5f);
    EXPECT_FLOAT_EQ(fast.timeScale(), 0.5f);
}

TEST_F(TweenGroupTest, StaticPuppetsServeTweensBoundToNoObject) {
    Tween t = PuppetMaster::Tween("solo", Move(a, 1.0f, 1.0f));
    PuppetMaster::TweenGroup("pair", GameState::Generic, {Move(b, 1.0f, 1.0f)});
    // Pausing one tag must leave the other playing, so after half a second a is still 0 while b is
    // at 0.5.
    PuppetMaster::PauseTween("solo");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    PuppetMaster::CancelTween("solo");
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenGroupTest, GroupRecordsAreReused) {
    Puppet* p = MakePuppet();
    p->Tween("g", {Move(a, 1.0f, 1.0f)});
    p->CancelTween("g");
    // Read after the cancel, which has put a record back. With an empty cache, spare - 1 would
    // wrap round, since the type is unsigned.
    const size_t spare = TweenPausedCouple::cache().size();
    p->Tween("g", {Move(a, 1.0f, 1.0f)});
    EXPECT_EQ(TweenPausedCouple::cache().size(), spare - 1);
}

// ---- listens ---------------------------------------------------------------------------------

class Counter : public Component {
  public:
    // Both handlers count here and the float is dropped, so a test sees how often something was
    // heard, not what.
    int heard = 0;
    void Hear() { ++heard; }
    void HearValue(float) { ++heard; }
};

TEST_F(TweenGroupTest, OneCancelOfATwiceMadeListenLeavesOne) {
    Puppet* p = MakePuppet<Counter>();
    auto* c = p->gameObject()->GetComponent<Counter>();
    p->Listen("ping", Bind<&Counter::Hear>(c));
    p->Listen("ping", Bind<&Counter::Hear>(c));
    // This Bind makes a new handler, so the cancel has to match on the method and the object, not
    // on the handler passed to Listen. It takes away one match, not both.
    p->CancelListen("ping", Bind<&Counter::Hear>(c));
    PuppetMaster::gameCaller().Call("ping");
    EXPECT_EQ(c->heard, 1);
    EXPECT_EQ(p->listens.size(), 1u);
}

TEST_F(TweenGroupTest, TypedListensAndCancellingEveryListen) {
    Puppet* p = MakePuppet<Counter>();
    auto* c = p->gameObject()->GetComponent<Counter>();
    p->Listen<float>("value", Bind<&Counter::HearValue>(c));
    p->Listen("ping", Bind<&Counter::Hear>(c));
    PuppetMaster::gameCaller().Call("value", 2.0f);
    EXPECT_EQ(c->heard, 1);
    // Without arguments it drops typed and untyped listens alike, so neither of the next two calls
    // adds to the count.
    p->CancelListen();
    PuppetMaster::gameCaller().Call("value", 2.0f);
    PuppetMaster::gameCaller().Call("ping");
    EXPECT_EQ(c->heard, 1);
    EXPECT_TRUE(p->listens.empty());
    p->CancelListen("ping", Bind<&Counter::Hear>(c));  // nothing recorded: nothing happens
}

TEST_F(TweenGroupTest, DestroyedPuppetTakesItsListensAlong) {
    Puppet* p = MakePuppet<Counter>();
    GameObject* go = p->gameObject();
    // The listening component sits on an object that survives, so its silence comes from the
    // puppet's end and not from its own.
    Counter* other = GameObject::Create("other")->AddComponent<Counter>();
    p->Listen("ping", Bind<&Counter::Hear>(other));
    // p is gone after this call and must not be used again; the check reads only the other object.
    Object::DestroyImmediate(go);
    PuppetMaster::gameCaller().Call("ping");
    EXPECT_EQ(other->heard, 0);
}

}  // namespace
