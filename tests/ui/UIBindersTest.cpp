/*
 * Checks how handler methods are found by name and called from reactions, and how a yes-or-no
 * handler decides whether a child is shown. The fixture registers an action, a plain call and a
 * condition: the first two write into `calls`, the condition returns `answer`, so a test reads the
 * one and flips the other. Components get their function names while their object is inactive,
 * before it is switched on. Take returns the messages recorded since the last Take, which lets a
 * test check them step by step.
 */
#include <gtest/gtest.h>

#include "HeapProbe.h"
#include "UITestKit.h"
#include "ui/UIBinders.h"
#include "ui/UIButton.h"

namespace {
using Lines = std::vector<std::string>;

class BinderTest : public UIFixture {
  protected:
    std::vector<std::string> calls;
    bool answer = true;

    void SetUp() override {
        UIFixture::SetUp();
        Handlers()->AddAction("Pressed", [this](UIItem* item) {
            calls.push_back("Pressed:" +
                            (item != nullptr ? item->gameObject()->name() : std::string("none")));
        });
        Handlers()->AddPlain("Ping", [this] { calls.push_back("Ping"); });
        Handlers()->AddCondition("IsOn", [this] { return answer; });
    }
};
}  // namespace

TEST_F(BinderTest, LookupIsExactAndAMissIsALogLineNotACrash) {
    LogCapture capture;
    EXPECT_TRUE(UIMethod::Resolve(Handlers(), "Pressed").found());
    // Differs from the registered name only in the case of its first letter.
    const UIMethod miss = UIMethod::Resolve(Handlers(), "pressed");
    EXPECT_FALSE(miss.found());
    EXPECT_TRUE(capture.Contains("\"pressed\" not found"));
    // A miss can still be used: Invoke calls nothing and Check returns false.
    miss.Invoke(nullptr);
    bool out = false;
    EXPECT_FALSE(miss.Check(out));
    EXPECT_TRUE(calls.empty());
}

TEST_F(BinderTest, BinderKeepsCallingTheHandlerObjectItWasBoundTo) {
    const UIMethod bound = UIMethod::Resolve(Handlers(), "Ping");
    UI* root = UI::instance();
    auto* replacement = root->gameObject()->AddComponent<TestHandlers>();
    replacement->AddPlain("Ping", [this] { calls.push_back("new"); });
    // The root now points at another object with a "Ping" of its own, which would write "new". The
    // method was resolved before the switch and stays with the first object.
    root->_FPI = replacement;
    bound.InvokeWithoutArgument();
    EXPECT_EQ(calls, (Lines{"Ping"}));
}

// A page's buttons bind their methods as the page wakes, and a flying key calls one by name as
// it lands: a method bound to its object (more than a function holds in its own room) is shared
// with the table, not copied, so binding it allocates nothing however long its name.
TEST_F(BinderTest, BindingAMethodOfAnObjectAllocatesNothing) {
    const std::string_view said = "long";
    Handlers()->AddPlain("OnSomethingLongFinished", [this, said] { calls.emplace_back(said); });
    // Counted from here because storing the function in the table may allocate; only the lookup
    // and binding are measured.
    const uint64_t before = HeapProbe::ThreadCount();
    const UIMethod bound = UIMethod::Resolve(Handlers(), "OnSomethingLongFinished");
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
    bound.InvokeWithoutArgument();
    EXPECT_EQ(calls, (Lines{"long"}));
}

TEST_F(BinderTest, ImmediateFunctionReactionCallsAtOnceAndReportsNothing) {
    GameObject* go = GameObject::Create("bt_go");
    go->SetActive(false);
    Record(go);
    go->AddComponent<UIButton>();
    auto* r = go->AddComponent<UIReactionFunction>();
    r->function = "Pressed";
    r->trigger = ReactionTrigger::Select;
    go->SetActive(true);
    // With no time set the reaction does not interrupt, so the record below holds the message
    // alone, without "Interrupted" or "ReactionFinished".
    EXPECT_FALSE(r->interrupt);
    go->SendMessage("OnSelect", false);
    EXPECT_EQ(calls, (Lines{"Pressed:bt_go"}));
    EXPECT_EQ(Take(), (Lines{"OnSelect(false)"}));
}

TEST_F(BinderTest, DelayedFunctionReactionHoldsItsElementUntilTheCall) {
    struct Case {
        bool instant;
        int framesBeforeCall;
    };
    for (Case c : {Case{false, 30}, Case{true, 0}}) {
        GameObject* go = GameObject::Create("noItem");
        go->SetActive(false);
        Record(go);
        auto* r = go->AddComponent<UIReactionFunction>();
        // "Ping" takes no argument, so the object needs no UIItem.
        r->function = "Ping";
        r->trigger = ReactionTrigger::Show;
        r->time = 0.5f;
        go->SetActive(true);
        EXPECT_TRUE(r->interrupt);
        go->SendMessage("OnShow", c.instant);
        if (c.instant) {
            EXPECT_EQ(calls, (Lines{"Ping"})) << "an instant play calls before the message returns";
            EXPECT_EQ(Take(), (Lines{"OnShow(true)", "ReactionFinished"}));
        } else {
            // At 60 frames a second 0.5 s is 30 frames. After 29 nothing has been called yet; the
            // two frames that follow go one past the end, which leaves room for rounding in the
            // timer.
            Frame(c.framesBeforeCall - 1);
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(Take(), (Lines{"OnShow(false)", "Interrupted"}));
            Frame(2);
            EXPECT_EQ(calls, (Lines{"Ping"})) << "called once, when the timer ends";
            EXPECT_EQ(Take(), (Lines{"ReactionFinished"}));
        }
        // Runs well past the timer to show that neither kind of play calls a second time.
        Frame(40);
        EXPECT_EQ(calls.size(), 1u);
        calls.clear();
        Object::DestroyImmediate(go);
    }
}

TEST_F(BinderTest, ShowOnlyIfAppliesTheAnswerOnePassAfterEnabling) {
    struct Case {
        bool answer;
        bool negative;
        bool shown;
    };
    // The child is shown when the answer differs from `negative`: true with false shows it, true
    // with true hides it.
    for (Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                   Case{false, true, true}}) {
        answer = c.answer;
        GameObject* go = GameObject::Create("holder");
        go->SetActive(false);
        GameObject* child = GameObject::Create("child");
        child->transform().SetParent(&go->transform(), false);
        // Starts opposite to the expected state, so only an applied answer can bring it there.
        child->SetActive(!c.shown);
        auto* s = go->AddComponent<ShowOnlyIf>();
        s->function = "IsOn";
        s->negative = c.negative;
        go->SetActive(true);
        EXPECT_EQ(child->activeSelf(), !c.shown) << "not in the same pass";
        Frame();
        EXPECT_EQ(child->activeSelf(), !c.shown) << "the wait of one pass is only counted down";
        Frame();
        EXPECT_EQ(child->activeSelf(), c.shown);
        // The opposite answer would flip the child if the condition were still followed.
        answer = !c.answer;
        Frame(3);
        EXPECT_EQ(child->activeSelf(), c.shown) << "decided once per enabling";
        Object::DestroyImmediate(go);
    }
}

TEST_F(BinderTest, ShowOnlyIfConstantReappliesDuringItsFirstTenthOfASecond) {
    GameObject* go = GameObject::Create("holder");
    go->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&go->transform(), false);
    go->AddComponent<ShowOnlyIfConstant>()->function = "IsOn";
    go->SetActive(true);
    Frame();
    // Hidden from outside while the answer stays true, so it can only come back by the answer
    // being applied again.
    child->SetActive(false);
    Frame();
    EXPECT_TRUE(child->activeSelf()) << "within 0.1 s the answer is applied every frame";
    // Makes twelve frames since enabling, about 0.2 s, well past the first tenth.
    Frame(10);
    child->SetActive(false);
    Frame(3);
    EXPECT_FALSE(child->activeSelf()) << "afterwards only a change of answer applies";
    answer = false;
    // The false answer needs a frame to be seen; set back to true at once, it would be no change.
    Frame();
    answer = true;
    Frame();
    EXPECT_TRUE(child->activeSelf());
}
