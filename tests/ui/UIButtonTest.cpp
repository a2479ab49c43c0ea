/*
 * Drives buttons by touches and direct calls and checks which are selected, which are held back
 * and which return after being switched off. Buttons made here call the "Press" handler, which
 * writes the name of their object into `pressed`, so tests read the winner from that list. Touches
 * are given in screen points, which ScreenOf works out through the fixture's camera, and a frame
 * must follow before their effect is checked. The control flag, the permissions and the selected
 * buttons are static state, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "HeapProbe.h"
#include "UITestKit.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/PlanarCamera.h"
#include "framework/PuppetMaster.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"
#include "ui/UIReaction.h"

namespace {
using Lines = std::vector<std::string>;

class ButtonTest : public UIFixture {
  protected:
    std::vector<std::string> pressed;
    PlanarCamera* camera = nullptr;

    void SetUp() override {
        UIFixture::SetUp();
        PuppetMaster::EnsureInstance();
        GameObject* cam = GameObject::Create("uiCamera");
        cam->transform().SetParent(&Root()->transform(), false);
        camera = cam->AddComponent<PlanarCamera>();
        Handlers()->AddAction("Press",
                              [this](UIItem* item) { pressed.push_back(item->gameObject()->name()); });
    }

    // A touchable button of the UI layer at a world position, with a 100 x 100 box.
    UIButton* MakeButton(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        // Inactive while it is built, so the layer, place, box and function name are set before
        // the button comes alive.
        go->SetActive(false);
        go->layer = 5;
        // Parented before it is placed, so `at` stays the button's world position wherever the
        // parent is.
        if (parent != nullptr) go->transform().SetParent(&parent->transform(), false);
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider2D>()->size = {100, 100};
        auto* b = go->AddComponent<UIButton>();
        b->function = "Press";
        go->SetActive(true);
        return b;
    }

    Vector2 ScreenOf(Vector3 world) const { return camera->WorldToScreenPoint(world).xy(); }
};
}  // namespace

TEST_F(ButtonTest, FrontMostOfOverlappingTouchedButtonsIsSelectedOnce) {
    MakeButton("back", {0, 0, 10});
    MakeButton("front", {20, 0, -5});
    MakeButton("middle", {-20, 0, 0});
    // The boxes reach 50 to each side, so x = 0 lies in all three: "front" covers -30 to 70 and
    // "middle" -70 to 30. The smallest z, -5, decides.
    Input::BeginTouch(0, ScreenOf({0, 0, 0}));
    Frame();
    EXPECT_EQ(pressed, (Lines{"front"}));
    EXPECT_TRUE(UIButton::selecteds().empty());
    // The touch is still down, and holding it selects nothing more.
    Frame(3);
    EXPECT_EQ(pressed, (Lines{"front"}));
}

TEST_F(ButtonTest, OnlyTouchesInTheirFirstFrameSelect) {
    MakeButton("target", {300, 0, 0});
    Input::BeginTouch(0, ScreenOf({-300, 0, 0}));
    Frame();
    // The button covers x from 250 to 350, so the touch began well outside it. Sliding onto it
    // comes too late, as this is no longer the touch's first frame.
    Input::MoveTouch(0, ScreenOf({300, 0, 0}));
    Frame(2);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(ButtonTest, BlockedNavigationLetsOnlyPermittedButtonsThrough) {
    GameObject* page = GameObject::Create("page");
    page->SetActive(false);
    UIButton* buy = MakeButton("buyButton", {0, 0, 0}, page);
    UIButton* other = MakeButton("other", {200, 0, 0}, page);
    page->AddComponent<UIControl>();
    page->SetActive(true);
    // Half a second takes the page past its hold-back, so from here on only `canControl` blocks
    // the buttons.
    Frame(30);
    UIControl::canControl = false;
    // Permission goes by the name of the button's object.
    UIButton::specialPermissions().push_back("buyButton");
    EXPECT_TRUE(buy->canBeSelected());
    EXPECT_FALSE(other->canBeSelected());
    EXPECT_FALSE(other->Select(false));
    EXPECT_TRUE(other->Select(true)) << "an instant select goes through anyway";
}

TEST_F(ButtonTest, DisableAllButAndRecoverRestoreExactlyTheButtonsItDisabled) {
    UIButton* a = MakeButton("a", {0, 0, 0});
    UIButton* b = MakeButton("b", {200, 0, 0});
    UIButton* keep = MakeButton("keep", {400, 0, 0});
    // Already unavailable when DisableAllBut runs, so the recovery must not count it among the
    // buttons to bring back.
    b->available(false);  // made unavailable by the game before
    UIButton::DisableAllBut({"keep"});
    EXPECT_FALSE(a->available());
    EXPECT_TRUE(a->wasOnDisable);
    EXPECT_TRUE(keep->available());
    UIButton::RecoverFromDisableAll();
    EXPECT_TRUE(a->available());
    EXPECT_FALSE(b->available());

    // An empty list spares no button, so "keep" goes off as well.
    UIButton::DisableAllBut({});
    EXPECT_FALSE(keep->available());
    UIButton::RecoverFromDisableAll();
    EXPECT_TRUE(keep->available());
}

TEST_F(ButtonTest, SwitchingACrowdOfButtonsOffAndBackInAMenuTakesNothingFromTheHeap) {
    // A tutorial step switches every button but one off in the middle of a menu: the list of
    // buttons waiting to come back got its room as the buttons were built.
    Caller::ReserveRoom(8, 256);
    for (int i = 0; i < 40; ++i) MakeButton("b" + std::to_string(i), {0, 0, 0});
    UIButton* keep = MakeButton("keep", {0, 0, 0});
    Frame();
    // Counting starts once the buttons are built, so both calls below have to manage with the room
    // made before.
    const uint64_t before = HeapProbe::Count();
    UIButton::DisableAllBut({"keep"});
    UIButton::RecoverFromDisableAll();
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_TRUE(keep->available());
}

TEST_F(ButtonTest, InactiveButtonStillHearsItsAvailabilityAndStaysInactive) {
    GameObject* parent = GameObject::Create("closed");
    UIButton* b = MakeButton("b", {0, 0, 0}, parent);
    Record(b->gameObject());
    // Both the button and its parent are off when the availability changes, and the message must
    // still arrive.
    parent->SetActive(false);
    b->gameObject()->SetActive(false);
    b->available(false);
    EXPECT_EQ(Take(), (Lines{"OnUnavailable"}));
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Hearing the message must not leave the button moved out from under its closed parent.
    EXPECT_EQ(b->transform().parent(), &parent->transform());
}

TEST_F(ButtonTest, HighlightRespectsTheNavigationUnlessInstant) {
    GameObject* page = GameObject::Create("page");
    page->SetActive(false);
    UIButton* b = MakeButton("b", {0, 0, 0}, page);
    Record(b->gameObject());
    page->AddComponent<UIControl>();
    page->SetActive(true);
    Frame(30);
    // Puts the button in a known state; the Take after it throws away what was recorded so far.
    b->UnHighlight(true);
    Take();
    UIControl::canControl = false;
    b->Highlight(false);
    EXPECT_TRUE(Take().empty());
    b->Highlight(true);
    EXPECT_EQ(Take(), (Lines{"OnHighlight(true)"}));
    // With control back on, only the highlight it already has can keep the button silent.
    UIControl::canControl = true;
    b->Highlight(false);
    EXPECT_TRUE(Take().empty()) << "already highlighted";
}

TEST_F(ButtonTest, PageAcceptsTouchesOnlyAfterItsHoldBack) {
    GameObject* page = GameObject::Create("page");
    page->SetActive(false);
    MakeButton("b", {0, 0, 0}, page);
    page->AddComponent<UIControl>();
    page->SetActive(true);
    auto tap = [&] {
        Input::BeginTouch(0, ScreenOf({0, 0, 0}));
        Frame();
        Input::EndTouch(0);
        Frame();
    };
    // This tap comes as the page opens and is refused. Its two frames and the twelve below make
    // 14, past the hold-back of 0.2 s, which is 12 frames.
    tap();
    EXPECT_TRUE(pressed.empty());
    Frame(12);
    tap();
    EXPECT_EQ(pressed, (Lines{"b"}));
}

TEST_F(ButtonTest, AnnouncingPopupsBlockThePageUntilEachHides) {
    GameObject* page = GameObject::Create("page");
    UIControl* pageControl = page->AddComponent<UIControl>();
    GameObject* popup1 = GameObject::Create("popup1");
    GameObject* popup2 = GameObject::Create("popup2");
    popup1->SetActive(false);
    popup2->SetActive(false);
    popup1->AddComponent<UIControl>();
    popup2->AddComponent<UIControl>();
    GameObject* top = GameObject::Create("always");
    UIControl* always = top->AddComponent<UIControl>();
    always->alwaysControl = true;
    always->allowPagesBehind = true;  // announces nothing itself
    // Lets the first hold-back of both controls run out, so what blocks the page below is the
    // popups.
    Frame(20);
    ASSERT_TRUE(pageControl->isAllActive());

    popup1->SetActive(true);
    popup2->SetActive(true);
    Frame(2);
    EXPECT_FALSE(pageControl->isAllActive());
    EXPECT_TRUE(always->isAllActive());
    // No frame passes between a hide and the check after it: the page's state has to change while
    // the popup is being switched off.
    popup1->SetActive(false);
    EXPECT_FALSE(pageControl->isAllActive()) << "a second announcing popup needs a second hide";
    popup2->SetActive(false);
    EXPECT_TRUE(pageControl->isAllActive());
}

TEST_F(ButtonTest, ChoiceAmongTouchedButtonsTakesTheSmallestZAndSettlesTiesByOrder) {
    struct Case {
        std::vector<float> zs;  // in the order the buttons were touched
        std::string winner;
    };
    // In {5, 0, 0} b1 beats b0, then b2 ties with b1 and takes over. In {-2, 1, -2, -2} the
    // smallest z already belongs to b0, the first touched, so the later ties change nothing.
    const Case cases[] = {
        {{0, 0}, "b0"},           // equal z: the first keeps the choice
        {{5, 0, 0}, "b2"},        // among later ties the last touched wins
        {{0, -1, -1, 3}, "b2"},   //
        {{-2, 1, -2, -2}, "b0"},  // a tie with the first never replaces it
        {{3, 2, 1}, "b2"},        //
    };
    for (const Case& c : cases) {
        std::vector<UIButton*> made;
        // The buttons stand 1000 apart and their boxes do not overlap; MouseSelect marks them
        // directly, so no touch position plays a part.
        for (size_t i = 0; i < c.zs.size(); ++i)
            made.push_back(
                MakeButton("b" + std::to_string(i), {1000.0f * static_cast<float>(i), 0, c.zs[i]}));
        // The order of these calls is the order of touching that settles the ties.
        for (UIButton* b : made) b->MouseSelect();
        Frame();
        EXPECT_EQ(pressed, (Lines{c.winner})) << c.winner;
        EXPECT_TRUE(UIButton::selecteds().empty());
        pressed.clear();
        for (UIButton* b : made) Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(ButtonTest, PermittedButtonTakesATouchWhileControlIsOffAndOthersDoNot) {
    GameObject* page = GameObject::Create("page");
    page->SetActive(false);
    MakeButton("buyButton", {0, 0, 0}, page);
    MakeButton("other", {300, 0, 0}, page);
    page->AddComponent<UIControl>();
    page->SetActive(true);
    Frame(30);
    UIControl::canControl = false;
    UIButton::specialPermissions().push_back("buyButton");
    // The button without permission is touched first, so its name would come first in the list if
    // it got through.
    for (Vector3 at : {Vector3{300, 0, 0}, Vector3{0, 0, 0}}) {
        Input::BeginTouch(0, ScreenOf(at));
        Frame();
        Input::EndTouch(0);
        Frame();
    }
    EXPECT_EQ(pressed, (Lines{"buyButton"}));
    UIButton::specialPermissions().clear();
    // Touches the same place with control still off; only the permission is gone.
    Input::BeginTouch(0, ScreenOf({0, 0, 0}));
    Frame(2);
    EXPECT_EQ(pressed, (Lines{"buyButton"})) << "the permission is what let it through";
}

TEST_F(ButtonTest, SecondDisableAllButOnlyTouchesButtonsNotAlreadyWaiting) {
    UIButton* a = MakeButton("a", {0, 0, 0});
    UIButton* keep = MakeButton("keep", {200, 0, 0});
    UIButton::DisableAllBut({"keep"});
    // The two swap places: "a" was waiting and is released because it is named, "keep" was spared
    // before and now goes off and waits.
    UIButton::DisableAllBut({"a"});
    EXPECT_TRUE(a->available()) << "named now: available again and no longer waiting";
    EXPECT_FALSE(a->wasOnDisable);
    EXPECT_FALSE(keep->available());
    EXPECT_TRUE(keep->wasOnDisable);

    a->available(false);  // the game's own choice, after the call
    UIButton::RecoverFromDisableAll();
    EXPECT_FALSE(a->available()) << "a button that stopped waiting is not brought back";
    EXPECT_TRUE(keep->available());
    EXPECT_FALSE(keep->wasOnDisable);

    // The recovery above took "keep" off the waiting buttons, so the second one has no claim on
    // it.
    keep->available(false);
    UIButton::RecoverFromDisableAll();
    EXPECT_FALSE(keep->available()) << "one recovery per disable";
}

TEST_F(ButtonTest, HoldBackOpensAfterAFifthOfASecondOrWhenTheShowAnimationEnds) {
    struct Case {
        float animation;  // 0: no show animation
        int heldFrames;   // frames during which the page must still hold its input
        int openBy;       // frames after which it must be open
    };
    // At 60 frames a second 0.2 s is 12 frames and 0.5 s is 30. The longer animation outlasts the
    // fixed time, so the page stays held until it ends.
    for (Case c : {Case{0.0f, 12, 14}, Case{0.5f, 30, 32}}) {
        GameObject* page = GameObject::Create("page");
        page->SetActive(false);
        UIControl* control = page->AddComponent<UIControl>();
        auto* uiPage = page->AddComponent<UIPage>();
        if (c.animation > 0.0f) {
            auto* slide = page->AddComponent<UIReactionSlide>();
            // Plays on show, so the Show call below starts the animation the hold-back waits for.
            slide->trigger = ReactionTrigger::ShowHide;
            slide->time = c.animation;
            slide->begin = {0, 500, 0};
        }
        page->SetActive(true);
        uiPage->Show();
        int frames = 0;
        // The check comes before each frame, so the last one is made after 11 frames, or after 29
        // with the animation.
        for (; frames < c.heldFrames; ++frames) {
            EXPECT_FALSE(control->isAllActive()) << "frame " << frames << " of " << c.animation;
            Frame();
        }
        // Two more frames leave room for rounding before the page must be open.
        Frame(c.openBy - c.heldFrames);
        EXPECT_TRUE(control->isAllActive()) << c.animation;
        Object::DestroyImmediate(page);
    }
}
