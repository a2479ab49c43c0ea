/*
 * Tests the tween engine through its handles: values, loops, callbacks, control calls, pooling and
 * sequences. The tests create tweens around a getter and a setter, drive them with
 * TweenManager::Update through Advance, and compare the value written or the callbacks noted.
 * Handles refer to pooled records, and a killed tween's record returns to the pool at a later
 * update, so several tests advance once between killing and reusing. Tests that count heap
 * allocations first do all their own allocating, then take the count just before the code they
 * measure.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeapProbe.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace {

// Holds the value most tweens here write and the list of callback names. Both are reached through
// this, so a tween made with FloatTo or Note must not run once the fixture is gone.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Engine::Reset();
        TweenManager::Reset();
    }
    // Tweens left running keep lambdas that refer to the fixture or to a test's locals, so they
    // are dropped before another update could call them.
    void TearDown() override {
        TweenManager::Reset();
        Engine::Reset();
    }

    // A negative second argument means that both clocks get the same step. Zero cannot serve as
    // that mark, because it is a real step: a frozen clock.
    static void Advance(float seconds, float unscaled = -1.0f) {
        TweenManager::Update(seconds, unscaled < 0.0f ? seconds : unscaled);
    }

    Tween FloatTo(float endValue, float duration) {
        // Getter and setter work on the fixture's value, so two such tweens alive at once write
        // the same float.
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, endValue, duration);
    }

    float value = 0.0f;
    std::vector<std::string> events;
    // Keeps the pointer and not a copy of the text, so the name must outlive the callback; the
    // string literals used here do.
    std::function<void()> Note(const char* name) {
        return [this, name] { events.emplace_back(name); };
    }
};

TEST_F(TweenTest, FloatTweenFollowsTheDefaultEaseAndDiesAtTheEnd) {
    Tween t = FloatTo(10.0f, 1.0f);
    Advance(0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-5f);  // OutQuad at one half
    EXPECT_TRUE(t.IsActive());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, OvershootPastTheEdgeOfTheIntegerRangeStopsAtTheEdge) {
    // OutBack runs past its end value before the end of the tween, then settles back onto it.
    struct Seen {
        // The limits start the wrong way round, so the first value taken replaces both.
        int64_t lowest = INT64_MAX;
        int64_t highest = INT64_MIN;
        int64_t last = 0;
        void Take(int64_t v) {
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            last = v;
        }
    };
    struct Case {
        bool wide;  // a 64-bit value, else a 32-bit one
        int64_t endValue;
    };
    // The targets are the very edges of the two integer types, so even the smallest overshoot
    // falls outside what the type can hold.
    const Case cases[] = {
        {false, INT32_MAX},
        {false, INT32_MIN},
        {true, INT64_MAX},
        {true, INT64_MIN},
    };
    for (const Case& c : cases) {
        Seen seen;
        int64_t wide = 0;
        int narrow = 0;
        if (c.wide) {
            // The assignment inside the call hands the stored value on, so the target and the
            // record see the same number.
            Tween::To([&wide] { return wide; }, [&](int64_t x) { seen.Take(wide = x); }, c.endValue, 1.0f)
                .SetEase(Ease::OutBack);
        } else {
            Tween::To([&narrow] { return narrow; }, [&](int x) { seen.Take(narrow = x); },
                      static_cast<int>(c.endValue), 1.0f)
                .SetEase(Ease::OutBack);
        }
        // Seventy frames of 1/60 s run past the one second of the tween, so the settled value is
        // among those seen.
        for (int f = 0; f < 70; ++f) Advance(1.0f / 60.0f);
        const bool up = c.endValue > 0;
        // A value can never show as beyond the edge of its own type. An overshoot that wrapped
        // would appear on the far side of zero instead, which is what the checks after this one
        // look for.
        EXPECT_EQ(up ? seen.highest : seen.lowest, c.endValue)
            << c.endValue << ": the overshoot stops at the edge";
        if (up) {
            EXPECT_GE(seen.lowest, 0) << c.endValue << ": nothing wraps round to the other side";
        } else {
            EXPECT_LE(seen.highest, 0) << c.endValue << ": nothing wraps round to the other side";
        }
        EXPECT_EQ(seen.last, c.endValue) << c.endValue;
    }
}

TEST_F(TweenTest, EveryValueKindMovesComponentWise) {
    int i = 0;
    int64_t big = 0;
    Vector2 v2;
    Vector3 v3{1, 1, 1};
    Color c{0, 0, 0, 0};
    // Doubles near this size lie 1024 apart, so the 1 at the end survives only if the end value is
    // written as an integer.
    const int64_t huge = 9'000'000'000'000'000'001LL;
    Tween::To([&] { return i; }, [&](int x) { i = x; }, 5, 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return big; }, [&](int64_t x) { big = x; }, huge, 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{2, -4}, 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3{3, 5, 7}, 1.0f).SetEase(Ease::Linear);
    Tween::To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0.25f, 1}, 1.0f)
        .SetEase(Ease::Linear);

    Advance(0.5f);
    EXPECT_EQ(i, 3);  // 2.5 rounds away from zero
    EXPECT_NEAR(static_cast<double>(big), 4.5e18, 1e6);
    EXPECT_EQ(v2, (Vector2{1, -2}));
    // From (1, 1, 1), halfway is (1+3)/2, (1+5)/2 and (1+7)/2.
    EXPECT_EQ(v3, (Vector3{2, 3, 4}));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0.125f, 0.5f}));

    Advance(0.5f);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(big, huge);  // exact at the end, beyond what a double holds
    EXPECT_EQ(v3, (Vector3{3, 5, 7}));
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    // Relative makes the end the start plus 10. With the start read at the first step, that is 100
    // + 10 = 110, and 105 halfway.
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    value = 100.0f;  // moved before the first step
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 105.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 110.0f);
}

TEST_F(TweenTest, FromTweenJumpsAtOnceAndPlaysBackToTheCurrentValue) {
    value = 4.0f;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).From();
    // No Advance has run yet: From itself writes the far value.
    EXPECT_FLOAT_EQ(value, 10.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 4.0f);

    value = 4.0f;
    FloatTo(2.0f, 1.0f).SetEase(Ease::Linear).From(true);  // from current + 2
    EXPECT_FLOAT_EQ(value, 6.0f);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 4.0f);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartCallback) {
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
    // Four tenths lie inside the delay, so neither the value nor the start callback may show yet.
    Advance(0.4f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(events.empty());
    Advance(0.2f);  // 0.1 s past the delay counts
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
}

// One point in time of a three-loop tween from 0 to 10 with one-second loops, and the value
// expected there.
struct LoopCase {
    LoopType type;
    float elapsed;
    float expected;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementAtTheirBoundaries) {
    // A time exactly on a boundary belongs to the loop that ends there: Restart at 1.0 reads 10,
    // not 0. Yoyo at 1.25 is a quarter of the way back, 7.5. Incremental at 1.5 adds half a loop
    // to the first loop's 10, giving 15.
    const LoopCase cases[] = {
        {LoopType::Restart, 0.5f, 5.0f},      {LoopType::Restart, 1.0f, 10.0f},
        {LoopType::Restart, 1.25f, 2.5f},     {LoopType::Restart, 3.0f, 10.0f},
        {LoopType::Yoyo, 1.0f, 10.0f},        {LoopType::Yoyo, 1.25f, 7.5f},
        {LoopType::Yoyo, 2.0f, 0.0f},         {LoopType::Yoyo, 2.5f, 5.0f},
        {LoopType::Yoyo, 3.0f, 10.0f},        {LoopType::Incremental, 1.5f, 15.0f},
        {LoopType::Incremental, 3.0f, 30.0f},
    };
    for (const LoopCase& c : cases) {
        // A case that stops before the third second leaves its tween running, and it would go on
        // writing the shared value in the next case.
        TweenManager::Reset();
        value = 0.0f;
        int steps = 0;
        FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
        // Steps of an eighth are exact in binary, so the loop boundaries are hit without rounding
        // error building up.
        for (float t = 0.0f; t + 0.125f <= c.elapsed + 1e-4f; t += 0.125f) Advance(0.125f);
        EXPECT_NEAR(value, c.expected, 1e-4f) << static_cast<int>(c.type) << " at " << c.elapsed;
        EXPECT_EQ(steps, static_cast<int>(std::floor(c.elapsed + 1e-4f))) << static_cast<int>(c.type);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    Tween t = FloatTo(1.0f, 0.25f).SetLoops(-1).OnComplete([&] { completed = true; });
    // Ten seconds in all, which is forty loops of a quarter second.
    for (int i = 0; i < 100; ++i) Advance(0.1f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(std::isinf(t.Duration()));
    t.Complete();  // cannot complete: left alone
    EXPECT_TRUE(t.IsActive());
}

// A float tween with nothing to report each step takes a short path through the frame loop;
// a twin with an update callback takes the general one. Both must write the same bits every
// frame and agree on where they stand whenever they are asked (asking moves a tween off the
// short path, and the next frame brings it back).
TEST_F(TweenTest, TweensOnTheShortPathWriteTheSameBitsAsTheGeneralPath) {
    struct Case {
        Ease ease;
        float param;
        float period;
        int loops;
        LoopType type;
        float duration;
        float timeScale;
        bool unscaled;
        float from;
        float to;
    };
    // The cases mix easings, loop types, finite and endless loops, both clocks and several time
    // scales. The last one moves by 7 around a million, where neighbouring floats are 0.0625
    // apart, so rounding shows at once.
    const Case cases[] = {
        {Ease::OutQuad, 1.70158f, 0.0f, -1, LoopType::Restart, 1.0f, 1.0f, false, 0.0f, 10.0f},
        {Ease::InOutSine, 1.70158f, 0.0f, 7, LoopType::Yoyo, 0.7f, 1.0f, false, 2.0f, -3.0f},
        {Ease::OutBack, 2.5f, 0.0f, 4, LoopType::Incremental, 0.3f, 1.0f, false, 1.0f, 4.0f},
        {Ease::OutElastic, 1.3f, 0.2f, -1, LoopType::Restart, 0.45f, 1.7f, false, 0.0f, 1.0f},
        {Ease::InBounce, 1.70158f, 0.0f, -1, LoopType::Yoyo, 0.25f, 1.0f, true, -5.0f, 5.0f},
        {Ease::Linear, 1.70158f, 0.0f, 3, LoopType::Restart, 1.0f / 3.0f, 0.25f, false, 3.0f, -2.0f},
        {Ease::InOutExpo, 1.70158f, 0.0f, -1, LoopType::Incremental, 0.2f, 3.0f, true, 1e6f, 1e6f + 7.0f},
    };
    // The steps include none at all, a tiny one, and one long enough to cross loops: 0.2 on the
    // unscaled clock, times 1.5 and a time scale of 3, is 0.9 s, more than four loops of 0.2 s.
    const float deltas[] = {1.0f / 60.0f, 1.0f / 144.0f, 0.05f, 1e-7f, 1.0f / 30.0f, 0.0f, 0.2f};
    for (const Case& c : cases) {
        TweenManager::Reset();
        float shortValue = c.from;
        float generalValue = c.from;
        auto make = [&](float& v) {
            return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, c.to, c.duration)
                .SetEase(c.ease, c.param, c.period)
                .SetLoops(c.loops, c.type)
                .SetTimeScale(c.timeScale)
                .SetUnscaled(c.unscaled);
        };
        Tween shortOne = make(shortValue);
        // The empty callback does nothing, but its presence keeps this twin on the general path.
        Tween general = make(generalValue).OnUpdate([] {});
        const std::string name(Eases::Name(c.ease));
        for (int frame = 0; frame < 400; ++frame) {
            const float delta = deltas[frame % std::size(deltas)];
            // The two clocks get different steps, so a path that read the wrong one would part
            // from its twin.
            Advance(delta, c.unscaled ? delta * 1.5f : delta * 0.5f);
            ASSERT_EQ(std::bit_cast<uint32_t>(shortValue), std::bit_cast<uint32_t>(generalValue))
                << name << " frame " << frame << ": " << shortValue << " against " << generalValue;
            // Asked seldom, so that the frames between are spent on the short path. As 37 is no
            // multiple of the seven steps, the asking also falls on different step lengths.
            if (frame % 37 == 0) {
                ASSERT_EQ(shortOne.Elapsed(), general.Elapsed()) << name << " frame " << frame;
                ASSERT_EQ(shortOne.CompletedLoops(), general.CompletedLoops()) << name << " frame " << frame;
                ASSERT_EQ(shortOne.IsActive(), general.IsActive()) << name << " frame " << frame;
            }
        }
    }
}

// The frame loop calls each setter where the tween keeps it: a setter that makes enough tweens
// for the pool to grow, and kills the tween after it, must still run to its end, and the killed
// tween must not write again.
TEST_F(TweenTest, SettersMayMakeAndKillTweensInTheMiddleOfAFrame) {
    float first = 0.0f;
    float second = 0.0f;
    Tween secondTween;
    // Sized once and never resized, because the tweens made below keep references to its elements.
    std::vector<float> made(600, 0.0f);
    int calls = 0;
    FloatTo(1.0f, 1.0f).SetLoops(-1);  // a tween in front, on the short path
    Tween::To([&] { return first; },
              [&](float x) {
                  if (++calls == 3) {  // the third frame: on the short path by then
                      for (float& m : made)
                          Tween::To([&m] { return m; }, [&m](float y) { m = y; }, 1.0f, 1.0f);
                      // The second tween was made later and comes after this one in the frame, so
                      // it is killed before its own step and must not write even in this frame.
                      secondTween.Kill();
                  }
                  // Written after the making and killing, so the setter's captured references are
                  // used again once the pool has grown.
                  first = x;
              },
              10.0f, 1.0f)
        .SetLoops(-1);
    secondTween = Tween::To([&] { return second; }, [&](float x) { second = x; }, 10.0f, 1.0f).SetLoops(-1);
    Advance(0.1f);
    Advance(0.1f);  // both on the short path now
    const float secondBefore = second;
    const float firstBefore = first;
    Advance(0.1f);  // the first setter makes 600 tweens and kills the second
    EXPECT_GT(first, firstBefore);
    EXPECT_EQ(second, secondBefore);
    EXPECT_FALSE(secondTween.IsActive());
    EXPECT_EQ(made.front(), 0.0f);  // made tweens take their first step next frame
    Advance(0.1f);
    EXPECT_GT(made.front(), 0.0f);
    EXPECT_GT(made.back(), 0.0f);
    EXPECT_EQ(second, secondBefore);
}

TEST_F(TweenTest, KillingACrowdOfTweensAndFreeingThemTakesNothingFromTheHeap) {
    // A flight's busiest moment ends with most of its tweens killed at once: their records go
    // back to the pool at the next update, which must not grow a list in the middle of play.
    std::vector<Tween> crowd;
    crowd.reserve(600);
    for (int i = 0; i < 600; ++i) crowd.push_back(FloatTo(1.0f, 1.0f));
    // One frame first, so the crowd is running and not merely created when it is killed.
    Advance(0.1f);
    const uint64_t before = HeapProbe::Count();
    // The count covers both halves: the killing here and the freeing in the update that follows.
    for (Tween& t : crowd) t.Kill();
    Advance(0.1f);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_FALSE(crowd.front().IsActive());
}

TEST_F(TweenTest, OneFrameCrossingManyLoopsReportsEachLoopEnd) {
    int steps = 0;
    FloatTo(1.0f, 0.1f).SetLoops(5).OnStepComplete([&] { ++steps; });
    Advance(0.35f);
    EXPECT_EQ(steps, 3);
    // Far more time than is left, yet only the two remaining loops may report.
    Advance(5.0f);
    EXPECT_EQ(steps, 5);
}

TEST_F(TweenTest, CompletionAndKillRunTheirOwnCallbacks) {
    struct Case {
        const char* how;
        std::vector<std::string> expected;
    };
    // Killing with completion gives the same callbacks, in the same order, as playing out; a plain
    // kill reports nothing but the kill. The rewind callback is set in all cases and expected in
    // none.
    const Case cases[] = {
        {"played out", {"update", "step", "complete", "kill"}},
        {"killed", {"kill"}},
        {"killed completing", {"update", "step", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        events.clear();
        Tween t = FloatTo(1.0f, 1.0f)
                      .OnUpdate(Note("update"))
                      .OnStepComplete(Note("step"))
                      .OnComplete(Note("complete"))
                      .OnRewind(Note("rewind"))
                      .OnKill(Note("kill"))
                      .OnStart([] {});
        // Made a std::string so that the comparisons below look at the text and not at pointers.
        const std::string how = c.how;
        if (how == "played out") Advance(1.0f);
        if (how == "killed") t.Kill();
        if (how == "killed completing") t.Kill(true);
        EXPECT_EQ(events, c.expected) << c.how;
        EXPECT_FALSE(t.IsActive()) << c.how;
    }
}

TEST_F(TweenTest, PlayingBackwardsReachesTheStartAndRunsRewindNotComplete) {
    Tween t =
        FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnRewind(Note("rewind")).OnComplete(Note("complete"));
    Advance(0.5f);
    t.PlayBackwards();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // Only a quarter second is left before the start, so this step overruns it. The value stops at
    // 0 and the rewind is reported once.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"rewind"});
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Advance(1.0f);
    EXPECT_EQ(events.size(), 1u);  // stays at the start, no second rewind
}

TEST_F(TweenTest, NegativeTimeScaleRunsBackwardsAndKeepsItsSign) {
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnRewind(Note("rewind"));
    Advance(0.5f);
    // Half speed backwards: the next 0.5 s take back 0.25 s, from 5 down to 2.5.
    t.SetTimeScale(-0.5f);
    EXPECT_FLOAT_EQ(t.timeScale(), -0.5f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"rewind"});
}

TEST_F(TweenTest, UnscaledTweensFollowRealTime) {
    float scaled = 0.0f;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled(true);
    Advance(0.0f, 0.5f);  // the game is frozen, real time goes on
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysAndCanPlayBack) {
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Advance(2.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();  // nothing left to play forward
    EXPECT_FALSE(t.IsPlaying());
    t.PlayBackwards();
    // Playback begins at the tween's end. The second by which the earlier step overran it is not
    // played back first, so half a second gives 5.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(t.IsComplete());
}

TEST_F(TweenTest, KilledTweenHandleIsInertEvenAfterItsSlotIsReused) {
    Tween old = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    old.Kill();
    // A step of no time is enough, since an update is what returns killed records.
    Advance(0.0f);  // the record goes back to the pool
    const int poolSize = TweenManager::PoolSize();
    float other = 0.0f;
    Tween fresh = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    EXPECT_EQ(TweenManager::PoolSize(), poolSize);  // a spare record serves the new tween

    // The old handle may now name the record that serves the new tween. Each of these calls must
    // do nothing; if one slipped through, it would show in the new tween's state or time scale.
    old.Complete();
    old.Goto(0.5f);
    old.SetTimeScale(4.0f).SetEase(Ease::InQuad).OnComplete([] { FAIL(); });
    old.Kill(true);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FLOAT_EQ(old.Duration(), 0.0f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FLOAT_EQ(fresh.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, TweenLinkedToADestroyedObjectStopsCleanly) {
    GameObject* go = GameObject::Create("mover");
    Handle<GameObject> h = go;
    Tween t = Tween::To([h] { return h ? h->transform().localPosition().x : 0.0f; },
                        [h](float x) {
                            // ASSERT leaves only this lambda, so the test goes on and still checks
                            // the callbacks.
                            ASSERT_TRUE(h);  // never written once the object is gone
                            h->transform().SetLocalPosition({x, 0, 0});
                        },
                        10.0f, 1.0f)
                  .SetLink(go)
                  .OnKill(Note("kill"))
                  .OnComplete(Note("complete"));
    Advance(0.25f);
    Object::DestroyImmediate(go);
    Advance(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
}

TEST_F(TweenTest, GotoRestartAndRewindPlaceTheTween) {
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).OnRewind(Note("rewind"));
    // The position is counted without the delay: 0.5 is halfway through the one-second tween
    // although the delay has not run.
    t.Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(t.IsPlaying());
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);  // Goto pauses

    t.Restart();  // back to the start, with the delay again
    EXPECT_FLOAT_EQ(value, 0.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // That makes 1.5 s since the restart: one second of delay, then half of the tween. Restart
    // itself reports no rewind, unlike Rewind below.
    Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(events.empty());

    t.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"rewind"});
    t.Rewind();  // already at the start
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    t.Pause();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    t.Play();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, ZeroLengthTweensCompleteAtOnceWithoutHanging) {
    Tween once = FloatTo(3.0f, 0.0f).OnComplete(Note("complete"));
    float other = 0.0f;
    // Endless loops of no length would never use up a frame's time, so such a tween must end after
    // writing its end value.
    Tween endless = Tween::To([&] { return other; }, [&](float v) { other = v; }, 2.0f, 0.0f).SetLoops(-1);
    Advance(0.016f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_FLOAT_EQ(other, 2.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(once.IsActive());
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndEndsOnlyItsTween) {
    LogCapture log;
    float other = 0.0f;
    Tween bad = FloatTo(1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    // Made after the failing tween, so it shows that the same update carries on past the
    // exception.
    Tween good =
        Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_TRUE(log.Contains("Exception in a tween callback: boom"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenTest, RotationGoesTheShortWayOrBeyond360AsAsked) {
    Vector3 angles{350, 0, 0};
    auto get = [&] { return angles; };
    auto set = [&](Vector3 v) { angles = v; };
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360, which fmod turns into
    // 0.
    Tween::ToAngles(get, set, {10, 0, 0}, 1.0f, RotateMode::Fast).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_NEAR(std::fmod(angles.x, 360.0f), 0.0f, 1e-3f);  // through 0, not back through 180
    Advance(0.5f);
    EXPECT_NEAR(std::fmod(angles.x, 360.0f), 10.0f, 1e-3f);

    angles = {0, 0, 0};
    Tween::ToAngles(get, set, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // Beyond 360 the angle is taken as written, so a quarter of two full turns is 180.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(angles.z, 180.0f);
    Advance(0.75f);
    EXPECT_FLOAT_EQ(angles.z, 720.0f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    Random::InitState(7);
    Vector3 p{5, 5, 0};
    std::vector<Vector3> seen;
    Tween::Shake([&] { return p; }, [&](Vector3 v) { p = v; }, 1.0f, {2, 1, 0}, 10, 90.0f, true);
    for (int i = 0; i < 60; ++i) {
        Advance(1.0f / 60.0f);
        seen.push_back(p);
        // The start is (5, 5, 0), so the distance from 5 on an axis is that axis's offset; the
        // strengths are 2 on x and 1 on y.
        EXPECT_LE(std::fabs(p.x - 5.0f), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 5.0f), 1.0f + 1e-4f);
    }
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.y, 5.0f, 1e-4f);
    float furthest = 0.0f;
    for (const Vector3& v : seen) furthest = std::max(furthest, std::fabs(v.x - 5.0f));
    // A shake that hardly moved would satisfy all the limits above, so it must also have gone some
    // way.
    EXPECT_GT(furthest, 0.5f);

    // The same seed shakes the same way.
    Random::InitState(7);
    Vector3 q{5, 5, 0};
    Tween::Shake([&] { return q; }, [&](Vector3 v) { q = v; }, 1.0f, {2, 1, 0}, 10, 90.0f, true);
    Advance(1.0f / 60.0f);
    // Both runs start from the same place with the same seed and the same step, so the first
    // offsets must match exactly.
    EXPECT_EQ(q, seen[0]);
}

TEST_F(TweenTest, PunchSpringsBackToTheStart) {
    Vector3 s{1, 1, 1};
    float peak = 0.0f;
    Tween::Punch([&] { return s; }, [&](Vector3 v) { s = v; }, {0.5f, 0, 0}, 1.0f, 4, 0.0f);
    for (int i = 0; i < 60; ++i) {
        Advance(1.0f / 60.0f);
        peak = std::max(peak, s.x);
        EXPECT_GE(s.x, 1.0f - 1e-5f);  // no elasticity: never past the start
    }
    // The punch is 0.5 on x, so it must come well towards 1.5 at its highest.
    EXPECT_GT(peak, 1.3f);
    EXPECT_EQ(s, (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, JumpHopsToTheEnd) {
    Vector3 p{0, 0, 0};
    Tween::Jump([&] { return p; }, [&](Vector3 v) { p = v; }, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    // Two hops share four units and one second, so the first peaks at a quarter second, one unit
    // along and at the full height of 2.
    Advance(0.25f);  // top of the first hop
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    Advance(0.25f);  // landed between hops
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    Advance(0.5f);
    EXPECT_EQ(p, (Vector3{4, 0, 0}));
}

TEST_F(TweenTest, EngineFrameAdvancesTweensAndResetDropsThem) {
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // Engine::Step advances the tweens with scaled time, so a scale of 0 holds this one still
    // while frames go on.
    Time::timeScale = 0.0f;
    Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);  // scaled time stands still
    Engine::Reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, RecordsAreReusedSoThePoolStopsGrowing) {
    // Each tween lasts 0.05 s and is finished by the 0.1 s frame that follows. The first fifty
    // frames bring the pool to its working size; the next fifty must manage with that.
    for (int frame = 0; frame < 50; ++frame) {
        for (int i = 0; i < 20; ++i) FloatTo(1.0f, 0.05f);
        Advance(0.1f);
    }
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    const int poolSize = TweenManager::PoolSize();
    for (int frame = 0; frame < 50; ++frame) {
        for (int i = 0; i < 20; ++i) FloatTo(1.0f, 0.05f);
        Advance(0.1f);
    }
    EXPECT_EQ(TweenManager::PoolSize(), poolSize);
}

// --- Sequences ------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlacesTweensByAppendJoinInsertAndPrepend) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    // Captures the target by reference, so the float must outlive the tween.
    auto make = [](float& target, float duration) {
        return Tween::To([&target] { return target; }, [&target](float v) { target = v; }, 1.0f, duration)
            .SetEase(Ease::Linear);
    };
    Sequence s = Sequence::Create();
    s.Append(make(a, 1.0f));         // a: 1..2 once the prepend below pushes it
    s.Join(make(b, 0.5f));           // b: with a
    s.Insert(0.25f, make(c, 0.5f));  // c: 1.25..1.75
    s.Prepend(make(d, 1.0f));        // d: 0..1, everything else one second later
    // One second prepended and one appended; the joined and inserted tweens end inside that span
    // and add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

    Advance(0.5f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // At 1.5 s, a is half done and b, begun with it, has finished. The inserted c is 0.25 s into
    // its 0.5 s.
    Advance(1.0f);  // 1.5
    EXPECT_FLOAT_EQ(d, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceChildReadsItsStartWhenItsTurnComes) {
    Sequence s = Sequence::Create();
    s.Append(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear));
    s.AppendInterval(0.5f);
    // Its start is read at 1.5 s, when the value is 10, so it ends at 15. Read when it was made,
    // the start would have been 0.
    s.Append(FloatTo(5.0f, 1.0f).SetEase(Ease::Linear).SetRelative());
    Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);  // the interval
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 12.5f);  // relative to where the first one left it
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 15.0f);
}

TEST_F(TweenTest, SequenceCallbacksFireInTimelineOrderOnEveryLoop) {
    Sequence s = Sequence::Create();
    s.AppendCallback(Note("begin"));
    s.Append(FloatTo(1.0f, 1.0f).OnComplete(Note("child complete")));
    s.InsertCallback(0.5f, Note("middle"));
    s.AppendCallback(Note("end"));
    s.SetLoops(2).OnStepComplete(Note("loop")).OnComplete(Note("complete"));
    Advance(0.75f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "middle"}));
    // The step crosses the end of the first loop at 1.0 and stops at 1.25. What belongs to the
    // ending loop is reported before the next loop's first callback, and the middle one at 1.5 is
    // still to come.
    Advance(0.5f);  // into the second loop
    EXPECT_EQ(events,
              (std::vector<std::string>{"begin", "middle", "child complete", "end", "loop", "begin"}));
    Advance(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "middle", "child complete", "end", "loop", "begin",
                                                "middle", "child complete", "end", "loop", "complete"}));
}

TEST_F(TweenTest, YoyoSequencePlaysItsTimelineBack) {
    Sequence s = Sequence::Create();
    s.Append(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    // Half a second into the way back, the child is played in reverse to 5.
    Advance(1.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceControlsItsChildrenAndKillsThemWithIt) {
    Tween child = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnKill(Note("child kill"));
    Sequence s = Sequence::Create();
    s.Append(child);
    child.Pause();  // a nested tween follows its sequence
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // The child answers with the state of its sequence, so its own Pause above had no effect.
    EXPECT_TRUE(child.IsPlaying());
    s.Pause();
    EXPECT_FALSE(child.IsPlaying());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"child kill"});
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStartedAndRefusesLoops) {
    LogCapture log;
    Sequence outer = Sequence::Create();
    Sequence inner = Sequence::Create();
    outer.Append(inner);
    // Refused and logged: outer already holds inner, and accepting this would close a circle.
    inner.Append(outer);  // would hold itself
    EXPECT_TRUE(log.Contains("A sequence cannot be placed inside itself"));

    Tween lone = FloatTo(1.0f, 1.0f);
    Sequence other = Sequence::Create();
    other.Append(lone);
    // Refused as well, because the tween already belongs to another sequence.
    outer.Append(lone);
    EXPECT_TRUE(log.Contains("A tween can be placed in one sequence only"));

    outer.AppendInterval(1.0f);
    Advance(0.1f);
    outer.AppendInterval(5.0f);
    EXPECT_TRUE(log.Contains("A sequence that has started cannot take more tweens or callbacks"));
    // Only the first interval counts: the empty inner sequence adds no length, and the refused
    // five seconds leave none behind.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
}

TEST_F(TweenTest, SequenceChildLinkedToADestroyedObjectDropsOut) {
    GameObject* go = GameObject::Create("owner");
    float other = 0.0f;
    Sequence s = Sequence::Create();
    s.Append(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLink(go));
    s.Join(Tween::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f).SetEase(Ease::Linear));
    Advance(0.25f);
    Object::DestroyImmediate(go);
    Advance(0.25f);
    // The value stays where the last step before the destruction put it, while its neighbour plays
    // on to 5.
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(other, 5.0f);
    EXPECT_TRUE(s.IsActive());
}

}  // namespace

TEST_F(TweenTest, ASequenceMadeAfterPlainTweensWereFreedTakesARecordWithRoomForItsSteps) {
    // A card's glow is a sequence made again at every deal, among many plain tweens: it must
    // find a record that kept a sequence's room, not the plain tween freed last.
    auto steps = [this] {
        return std::array<Tween, 3>{FloatTo(1.0f, 0.1f), FloatTo(2.0f, 0.1f), FloatTo(3.0f, 0.1f)};
    };
    auto sequenceOf = [](std::array<Tween, 3>& parts) {
        Sequence s = Sequence::Create();
        // Three steps of 0.1 s in a row, 0.3 s in all, which the last Advance of 0.35 s plays out.
        for (Tween& t : parts) s.Append(t);
        return s;
    };
    std::array<Tween, 3> first = steps();
    sequenceOf(first).Kill();
    // Returns the killed sequence's record to the pool before the plain tweens are made and freed.
    Advance(0.1f);
    std::vector<Tween> plain;
    plain.reserve(8);
    for (int i = 0; i < 8; ++i) plain.push_back(FloatTo(1.0f, 1.0f));
    for (Tween& t : plain) t.Kill();
    Advance(0.1f);

    // The steps are made ahead of the count, so it measures only the creation of the sequence and
    // the appending.
    std::array<Tween, 3> next = steps();
    const uint64_t before = HeapProbe::Count();
    Sequence again = sequenceOf(next);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    Advance(0.35f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, ALongerSequenceOnARecordThatHostedAShorterOneGrowsNothing) {
    // A rare card's pulse of two fades takes the record a one-step sequence gave back: its room
    // must already hold them.
    Sequence::Create().Append(FloatTo(1.0f, 0.1f)).Kill();
    // With these freed, there are spare records enough for a sequence and three steps. The count
    // then speaks only for the room inside the sequence's record.
    std::array<Tween, 4> plain{FloatTo(1.0f, 1.0f), FloatTo(1.0f, 1.0f), FloatTo(1.0f, 1.0f),
                               FloatTo(1.0f, 1.0f)};
    for (Tween& t : plain) t.Kill();
    Advance(0.1f);
    const uint64_t before = HeapProbe::Count();
    Sequence again = Sequence::Create();
    again.Append(FloatTo(1.0f, 0.1f)).Append(FloatTo(2.0f, 0.1f)).Append(FloatTo(3.0f, 0.1f));
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    Advance(0.35f);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, SequencesReservedAheadAreMadeWithoutTheHeapWhilePlainTweensRunBeside) {
    // A pinata page keeps a looping glow per rare card: with their room reserved, making them
    // in the middle of a menu grows nothing, and the plain tweens made meanwhile leave the
    // reserved records to them.
    constexpr int kGlows = 6;
    // Reserved before the plain tweens exist, so that making forty of them has the chance to use
    // up the reserved records.
    TweenManager::ReserveSequences(kGlows);
    std::vector<Tween> plain;
    plain.reserve(40);
    for (int i = 0; i < 40; ++i) plain.push_back(FloatTo(1.0f, 10.0f));
    std::vector<Sequence> glows;
    // The list is given its size before the count, as a growing vector would be counted too.
    glows.reserve(kGlows);
    const uint64_t before = HeapProbe::Count();
    for (int i = 0; i < kGlows; ++i) {
        Sequence glow = Sequence::Create();
        glow.Append(FloatTo(0.75f, 0.75f)).Append(FloatTo(0.25f, 1.0f)).SetLoops(-1);
        // Stores a handle only: the sequence goes on running after the local one leaves scope.
        glows.push_back(glow);
    }
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    Advance(0.5f);
    for (Sequence& glow : glows) EXPECT_TRUE(glow.IsActive());
}
