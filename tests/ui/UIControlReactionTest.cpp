/*
 * Drives controller buttons through the simulated key input and checks when a page's reaction
 * calls its named handler. The fixture registers "Back", which logs the name of the element it is
 * given, and HoldB turns a held button into the list of frames that produced a call. The tests
 * cover hold-back and repeat timing, the per-player switch, registration lifetime across show,
 * hide and repeated enabling, the global navigation flag, and reactions that live in a shared
 * model.
 */
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/Input.h"
#include "framework/Inputs.h"
#include "framework/PuppetMaster.h"
#include "ui/UIClass.h"
#include "ui/UIControl.h"
#include "ui/UIControlReaction.h"
#include "ui/UIPage.h"

namespace {
using Lines = std::vector<std::string>;

// Runs its enable hook once more without a disable in between, as a lifecycle glitch would.
class ReEnabledReaction : public UIControlReaction {
  public:
    void EnableAgain() { OnEnable(); }
};

class ControllerReactionTest : public UIFixture {
  protected:
    // One entry per handler call, in order; tests clear it between presses so that each count
    // starts from zero.
    Lines calls;

    void SetUp() override {
        UIFixture::SetUp();
        PuppetMaster::EnsureInstance();
        Inputs::ResetAll();
        GameObject::Create("input")->AddComponent<Inputs>();
        Handlers()->AddAction("Back", [this](UIItem* item) {
            calls.push_back("Back:" + (item != nullptr ? item->gameObject()->name() : std::string("none")));
        });
    }

    // A popup with its navigation and a B-button reaction; `configure` runs before it wakes.
    template <class Configure>
    UIPage* Popup(const std::string& name, Configure&& configure) {
        GameObject* go = GameObject::Create(name);
        // The page, navigation and reaction must all be configured before waking, since enabling
        // is what registers the buttons.
        go->SetActive(false);
        auto* page = go->AddComponent<UIPage>();
        auto* control = go->AddComponent<UIControl>();
        auto* reaction = go->AddComponent<UIControlReaction>();
        reaction->buttons = {ControllerButton::B};
        reaction->function = "Back";
        configure(control, reaction);
        go->SetActive(true);
        return page;
    }

    // The frames (counted from 0) in which the handler was called while B of the player is held.
    std::vector<int> HoldB(int player, int frames) {
        const int key = Inputs::GetButtonKey(ControllerButton::B, player);
        Input::PressKey(key);
        std::vector<int> fired;
        for (int f = 0; f < frames; ++f) {
            // Compares sizes around the frame, so a frame is listed once even if it brought
            // several calls.
            const size_t before = calls.size();
            Frame();
            if (calls.size() != before) fired.push_back(f);
        }
        Input::ReleaseKey(key);
        // One frame with the key up lets the next HoldB count as a new press instead of a
        // continued hold.
        Frame();
        return fired;
    }
};
}  // namespace

TEST_F(ControllerReactionTest, HeldButtonIsIgnoredDuringTheHoldBackThenRepeatsAtFifteenAndEveryTen) {
    UIPage* popup = Popup("pop_back", [](UIControl*, UIControlReaction*) {});
    popup->Show();
    // Frames 0 to 35 are run. The press at frame 0 is swallowed, yet the repeat clock still counts
    // from it: 15, then 25 and 35.
    EXPECT_EQ(HoldB(1, 36), (std::vector<int>{15, 25, 35})) << "the press itself fell in the hold-back";
    EXPECT_EQ(calls.front(), "Back:pop_back") << "the handler gets the page's element";

    calls.clear();
    // The hold-back has run out by now, so the same hold also answers at frame 0.
    EXPECT_EQ(HoldB(1, 36), (std::vector<int>{0, 15, 25, 35}));
}

TEST_F(ControllerReactionTest, OnlyTheSwitchedOnPlayersDriveIt) {
    UIPage* popup = Popup("pop_back", [](UIControl* control, UIControlReaction*) {
        // Index 0 is player 1, so just that player's button may call the handler.
        control->controlSwitch = {true, false, false, false};
    });
    popup->Show();
    // Lets the hold-back after showing pass, otherwise a missing call would prove nothing about
    // the switch.
    Frame(20);
    struct Case {
        int player;
        bool answers;
    };
    for (Case c : {Case{2, false}, Case{3, false}, Case{4, false}, Case{1, true}}) {
        calls.clear();
        // Two frames end well before the first repeat at frame 15, so an answering player gives
        // exactly one call.
        HoldB(c.player, 2);
        EXPECT_EQ(calls.size(), c.answers ? 1u : 0u) << "player " << c.player;
    }
}

TEST_F(ControllerReactionTest, RegistrationsLastExactlyWhileThePageIsShown) {
    UIPage* popup = Popup("pop_back", [](UIControl*, UIControlReaction*) {});
    popup->Show();
    Frame(20);
    popup->Hide(true);
    EXPECT_TRUE(HoldB(1, 3).empty());
    popup->Show();
    // Showing again starts a new hold-back, which has to pass before frame 0 can answer.
    Frame(20);
    EXPECT_EQ(HoldB(1, 2), (std::vector<int>{0}));
}

TEST_F(ControllerReactionTest, BlockedNavigationBlocksItsReactions) {
    UIPage* popup = Popup("pop_back", [](UIControl*, UIControlReaction*) {});
    popup->Show();
    Frame(20);
    // A static flag shared by all navigation, so it must be set back to true; here that also shows
    // the registrations survived the block.
    UIControl::canControl = false;
    EXPECT_TRUE(HoldB(1, 3).empty());
    UIControl::canControl = true;
    EXPECT_EQ(HoldB(1, 3), (std::vector<int>{0}));
}

TEST_F(ControllerReactionTest, SharedModelPointsEveryControllerReactionAtItsElement) {
    Templates::Register("ui/models/pad", [] {
        GameObject* model = GameObject::Create("pad");
        model->SetActive(false);
        model->AddComponent<UIClassModel>();
        for (ControllerButton b : {ControllerButton::B, ControllerButton::X, ControllerButton::Y}) {
            auto* r = model->AddComponent<UIControlReaction>();
            r->buttons = {b};
            r->function = "Back";
        }
        model->SetActive(true);
        return model;
    });
    GameObject* element = GameObject::Create("bt_element");
    element->SetActive(false);
    auto* item = element->AddComponent<UIItem>();
    element->AddComponent<UIClass>()->modelTemplate = "ui/models/pad";
    element->SetActive(true);

    UIClassModel* copy = element->GetComponent<UIClass>()->model.Get();
    ASSERT_NE(copy, nullptr);
    const std::vector<UIControlReaction*> reactions = copy->gameObject()->GetComponents<UIControlReaction>();
    ASSERT_EQ(reactions.size(), 3u);
    // Checks all three, since a model that handed its element to just the first reaction found
    // would leave X and Y without one.
    for (UIControlReaction* r : reactions) EXPECT_EQ(r->myItem.Get(), item);
}

TEST_F(ControllerReactionTest, EnablingAgainReplacesTheEarlierRegistrations) {
    GameObject* go = GameObject::Create("pop_back");
    go->SetActive(false);
    auto* page = go->AddComponent<UIPage>();
    go->AddComponent<UIControl>();
    auto* reaction = go->AddComponent<ReEnabledReaction>();
    reaction->buttons = {ControllerButton::B};
    reaction->function = "Back";
    go->SetActive(true);
    page->Show();
    Frame(20);

    reaction->EnableAgain();
    HoldB(1, 2);
    // If the second enable added to the first registrations instead of replacing them, this press
    // would log two calls.
    EXPECT_EQ(calls, (Lines{"Back:pop_back"})) << "one press, one call";

    calls.clear();
    page->Hide(true);
    page->Show();
    Frame(20);
    HoldB(1, 2);
    // A registration forgotten by the second enable would survive the hide and show up here as an
    // extra call.
    EXPECT_EQ(calls, (Lines{"Back:pop_back"})) << "hiding took every registration away";
}
