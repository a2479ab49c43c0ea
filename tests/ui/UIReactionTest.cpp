/*
 * Sends OnShow, OnHide, OnSelect and highlight messages to one item and checks how the reactions
 * on it move, scale, colour or pause things. SetUp makes the item with its recorder, a test adds
 * reactions through Add, sends a message and lets time pass with RunFor, Frame or Engine::Step.
 * Take hands over the lines recorded since the last Take and empties the list, so a test has to
 * call it between steps to tell which step caused what. Game state, templates and the Freeze
 * caller are reached through static calls and not through the item.
 */
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/SpriteRenderer.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "ui/UIPage.h"
#include "ui/UIReaction.h"

namespace {
using Lines = std::vector<std::string>;

class ReactionTest : public UIFixture {
  protected:
    GameObject* item = nullptr;

    // An item with a recorder first, then the reactions a test adds.
    void SetUp() override {
        UIFixture::SetUp();
        Root();
        item = GameObject::Create("item");
        // Three different non-zero components let a test tell which axes a reaction took from the
        // item and which from its own begin or end.
        item->transform().SetLocalPosition({10, 20, 5});
        Record(item);
    }

    template <class T>
    T* Add(ReactionTrigger trigger, float time = 0.1f) {
        auto* r = item->AddComponent<T>();
        r->trigger = trigger;
        // A reaction type without a time member still compiles; the argument is then dropped.
        if constexpr (requires { r->time; }) r->time = time;
        return r;
    }

    static void RunFor(float seconds) {
        // Counts a frame as a sixtieth of a second. Rounding in the float sum can shift the count
        // by a frame, so tests leave slack, such as 0.15 seconds for a play of 0.1.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) EngineFixture::Frame();
    }
};
}  // namespace

TEST_F(ReactionTest, ShowHideSlidePlaysForwardThenBackFromJustBeforeItsEnd) {
    auto* slide = Add<UIReactionSlide>(ReactionTrigger::ShowHide);
    slide->begin = {0, 50, 0};
    // Zero components stand for the item's own coordinates, so this end is (10, 20, 5) and the
    // begin above is (10, 50, 5).
    slide->end = {0, 0, 0};
    item->SendMessage("OnShow", false);
    EXPECT_EQ(Take(), (Lines{"OnShow(false)", "Interrupted"}));
    EXPECT_EQ(item->transform().localPosition(), (Vector3{10, 50, 5}))
        << "zero components take the item's own";
    RunFor(0.15f);
    EXPECT_EQ(Take(), (Lines{"ReactionFinished"}));
    EXPECT_EQ(item->transform().localPosition(), (Vector3{10, 20, 5}));

    item->SendMessage("OnHide", false);
    EXPECT_EQ(Take(), (Lines{"OnHide(false)", "Interrupted"}));
    // The play back starts 0.02 seconds short of the end. Of a 0.1 second slide over 30 units that
    // is 6 units, so y is 26 at once and not 20.
    EXPECT_NEAR(item->transform().localPosition().y, 20 + 30 * 0.02f / 0.1f, 1e-3f);
    RunFor(0.1f);
    EXPECT_EQ(Take(), (Lines{"ReactionFinished"}));
    EXPECT_EQ(item->transform().localPosition(), (Vector3{10, 50, 5}));
}

TEST_F(ReactionTest, RelativeSlideMovesByItsOffsetsFromWhereTheItemStood) {
    auto* slide = Add<UIReactionRelativeSlide>(ReactionTrigger::Show);
    slide->begin = {0, 50, 0};
    // Offsets are added to where the item stood: the begin is y 20 + 50 = 70, the end is x 10 - 4
    // = 6 with y back at 20.
    slide->end = {-4, 0, 0};
    item->SendMessage("OnShow", false);
    EXPECT_EQ(item->transform().localPosition(), (Vector3{10, 70, 5})) << "a zero offset stays put";
    RunFor(0.15f);
    EXPECT_EQ(item->transform().localPosition(), (Vector3{6, 20, 5}));
}

TEST_F(ReactionTest, OppositeMessageDuringAPlayReversesABilateralTweenWhereItStands) {
    auto* slide = Add<UIReactionSlide>(ReactionTrigger::ShowHide, 1.0f);
    slide->begin = {0, 120, 0};
    item->SendMessage("OnShow", false);
    RunFor(0.5f);
    const float midway = item->transform().localPosition().y;
    item->SendMessage("OnHide", false);
    // One frame is enough to see the direction. A fresh play back from near the end would drop y
    // below midway, and a jump to the begin would put it at 120.
    Frame();
    EXPECT_GT(item->transform().localPosition().y, midway) << "runs back toward the start";
    EXPECT_LT(item->transform().localPosition().y, 120.0f);
}

TEST_F(ReactionTest, InstantShowCompletesAndReportsBeforeTheMessageReturns) {
    Add<UIReactionScale>(ReactionTrigger::Show)->begin = {2, 2};
    item->SendMessage("OnShow", true);
    // No frame has run since the message, so the report must have been sent inside SendMessage. An
    // instant play also sends no Interrupted.
    EXPECT_EQ(Take(), (Lines{"OnShow(true)", "ReactionFinished"}));
    EXPECT_EQ(item->transform().localScale(), (Vector3{1, 1, 1}));
}

TEST_F(ReactionTest, ConditionKeepsThePlayFromStartingButTheHoldStepStillRuns) {
    auto* slide = Add<UIReactionSlide>(ReactionTrigger::Show);
    // The message below carries false, so it is not instant and this condition turns the play
    // down: y stays 20 and does not jump to 99.
    slide->condition = ReactionCondition::Instant;
    slide->begin = {0, 99, 0};
    item->SendMessage("OnShow", false);
    EXPECT_EQ(Take(), (Lines{"OnShow(false)", "Interrupted"}));
    EXPECT_FALSE(slide->reacting);
    EXPECT_EQ(item->transform().localPosition().y, 20.0f);
}

TEST_F(ReactionTest, OnlyTheLastInterruptingReactionToFinishReports) {
    Add<UIReactionSlide>(ReactionTrigger::Show, 0.1f)->begin = {0, 99, 0};
    Add<UIReactionScale>(ReactionTrigger::Show, 0.3f)->begin = {2, 2};
    item->SendMessage("OnShow", false);
    Take();
    // At 0.2 seconds the slide of 0.1 is over but the scale of 0.3 still runs, so nothing is
    // reported yet. By 0.4 the scale has ended too, and one report stands for both.
    RunFor(0.2f);
    EXPECT_TRUE(Take().empty());
    RunFor(0.2f);
    EXPECT_EQ(Take(), (Lines{"ReactionFinished"}));
}

TEST_F(ReactionTest, PeersOfExactlyTheSameClassAreCancelled) {
    auto* first = Add<UIReactionSlide>(ReactionTrigger::Show, 1.0f);
    first->begin = {0, 99, 0};
    auto* other = Add<UIReactionScale>(ReactionTrigger::Show, 1.0f);
    other->begin = {2, 2};
    item->SendMessage("OnShow", false);
    // Added after the first slide has begun, so its start on OnSelect has a running peer of its
    // own class to cancel.
    auto* second = Add<UIReactionSlide>(ReactionTrigger::Select, 1.0f);
    second->begin = {0, 7, 0};
    item->SendMessage("OnSelect", false);
    EXPECT_FALSE(first->holdsTween());
    EXPECT_FALSE(first->reacting);
    EXPECT_TRUE(other->holdsTween()) << "another class keeps running";
    EXPECT_TRUE(second->holdsTween());
}

TEST_F(ReactionTest, ColorLeftAtOpaqueBlackKeepsTheItemsColour) {
    auto* sprite = item->AddComponent<SpriteRenderer>();
    sprite->sprite = "dot";
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    // No colour is set on the fade, and the sprite must come out with its own colour, not black.
    auto* fade = Add<UIReactionColor>(ReactionTrigger::Show, 0.1f);
    fade->SetMyItem(item);
    item->SendMessage("OnShow", true);
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(ReactionTest, GameStateReactionRestoresThePreviousStateOnHide) {
    struct Case {
        bool instantHide;
    };
    for (Case c : {Case{false}, Case{true}}) {
        // Set anew in each round, because this is the state the reaction has to put back on hide.
        PuppetMaster::SetGameState(GameState::Play);
        auto* r = Add<UIReactionGameState>(ReactionTrigger::ShowHide);
        r->state = GameState::Pause;
        item->SendMessage("OnShow", false);
        EXPECT_EQ(PuppetMaster::gameState(), GameState::Pause);
        EXPECT_FALSE(r->interrupt);
        item->SendMessage("OnHide", c.instantHide);
        EXPECT_EQ(PuppetMaster::gameState(), GameState::Play);
        // Without this the next round would have two game state reactions answering the same
        // messages.
        Object::DestroyImmediate(r);
    }
}

TEST_F(ReactionTest, FreezePausesAPlayAndUnfreezeResumesOnlyWhatWasPlaying) {
    auto* slide = Add<UIReactionSlide>(ReactionTrigger::Show, 1.0f);
    // The slide runs down from y 100 to 20, so a smaller y means that it moved on.
    slide->begin = {0, 100, 0};
    UI::caller().Call("Unfreeze");
    EXPECT_FALSE(slide->holdsTween()) << "an idle reaction stays idle";
    item->SendMessage("OnShow", false);
    RunFor(0.2f);
    UI::caller().Call("Freeze");
    const float frozenAt = item->transform().localPosition().y;
    RunFor(0.2f);
    EXPECT_EQ(item->transform().localPosition().y, frozenAt);
    UI::caller().Call("Unfreeze");
    RunFor(0.2f);
    EXPECT_LT(item->transform().localPosition().y, frozenAt);
}

TEST_F(ReactionTest, UnHighlightReactionEndsAtOnceOnHighlight) {
    auto* r = Add<UIReactionScale>(ReactionTrigger::UnHighlight, 1.0f);
    r->begin = {3, 3};
    item->SendMessage("OnUnHighlight", false);
    // Drops the lines of the start, so the next Take shows just what OnHighlight caused.
    Take();
    item->SendMessage("OnHighlight", false);
    EXPECT_EQ(Take(), (Lines{"OnHighlight(false)"})) << "no hold step and no report";
    EXPECT_FALSE(r->holdsTween());
    EXPECT_EQ(item->transform().localScale(), (Vector3{1, 1, 1}));
}

TEST_F(ReactionTest, LongFramesPauseARunningPlayUntilFramesAreShortAgain) {
    Add<UIReactionSlide>(ReactionTrigger::Show, 1.0f)->begin = {0, 100, 0};
    item->SendMessage("OnShow", false);
    RunFor(0.2f);
    const float before = item->transform().localPosition().y;
    // Unpaused, a step of 0.1 would carry the one second slide visibly on. Even the first long
    // step must leave y as it was, and the short frame afterwards both lifts the pause and moves
    // the slide.
    Engine::Step(0.1f);
    Engine::Step(0.2f);
    EXPECT_EQ(item->transform().localPosition().y, before) << "the root's frame watch froze it";
    Frame();
    EXPECT_LT(item->transform().localPosition().y, before);
}

TEST_F(ReactionTest, DisablingTheObjectPausesThePlayUnlessItRunsAnyway) {
    struct Case {
        bool doAnyway;
        bool movesWhileOff;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        GameObject* holder = GameObject::Create("holder");
        auto* slide = holder->AddComponent<UIReactionSlide>();
        slide->trigger = ReactionTrigger::Show;
        slide->time = 1.0f;
        slide->doAnyway = c.doAnyway;
        // The reaction sits on the holder but moves the item, so the holder can be switched off
        // while the item stays active.
        slide->SetMyItem(item);
        slide->begin = {0, 100, 0};
        // Both rounds share the item and a round leaves it part of the way, so it is put back
        // before the next play.
        item->transform().SetLocalPosition({10, 20, 5});
        holder->SendMessage("OnShow", false);
        RunFor(0.2f);
        const float before = item->transform().localPosition().y;
        holder->SetActive(false);
        RunFor(0.2f);
        EXPECT_EQ(item->transform().localPosition().y < before, c.movesWhileOff) << c.doAnyway;
        const float whileOff = item->transform().localPosition().y;
        holder->SetActive(true);
        Frame();
        EXPECT_LT(item->transform().localPosition().y, whileOff) << "enabled again, it plays on";
        Object::DestroyImmediate(holder);
    }
}

TEST_F(ReactionTest, ShadeIsTakenFromThePoolAndPutBehindTheItem) {
    Templates::Register("test/shade", [] {
        GameObject* go = GameObject::Create("shade");
        // Inactive until its parts are added, so the puppet has its activeState before the object
        // is switched on.
        go->SetActive(false);
        go->AddComponent<Puppet>()->activeState = GameState::Generic;
        go->AddComponent<UIPage>();
        go->SetActive(true);
        return go;
    });
    Puppet::preload("test/shade");
    ASSERT_EQ(Puppet::GetStack("test/shade").size(), 1u);
    GameObject* parked = Puppet::GetStack("test/shade").back().Get();

    auto* shade = Add<UIReactionShade>(ReactionTrigger::ShowHide);
    shade->shadingPage = "test/shade";
    item->transform().SetPosition({30, 40, 5});
    item->SendMessage("OnShow", false);
    ASSERT_TRUE(shade->shade);
    EXPECT_EQ(shade->shade->gameObject(), parked) << "the parked copy, not a new one";
    EXPECT_TRUE(shade->shade->isShown());
    // Same x and y as the item, with z 5 + 10 = 15, which is behind it.
    EXPECT_EQ(parked->transform().position(), (Vector3{30, 40, 15}));
    EXPECT_TRUE(Puppet::GetStack("test/shade").empty());

    // Hidden instantly, so no frame is needed before the check. The reaction keeps its shade while
    // hidden and shows the same one again.
    item->SendMessage("OnHide", true);
    EXPECT_FALSE(shade->shade->isShown());
    item->SendMessage("OnShow", false);
    EXPECT_EQ(shade->shade->gameObject(), parked) << "one shade per reaction, made once";
    EXPECT_TRUE(shade->shade->isShown());
}
