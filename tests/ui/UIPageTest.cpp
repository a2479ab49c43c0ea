/*
 * Follows pages through show and hide by recording the messages their objects receive. A recorder
 * on the page's object logs them, Take hands over and empties that log, and RunFor advances frames
 * so that slides can end. Tests build pages inside packs, discard the messages of the setup, then
 * compare exact sequences or check which pages are active and selected. Groups, transitions,
 * shared models, pooling, navigation and allocation counts are covered as well, with the group
 * lists and selections held in static state of UIGrouped and in the UI root.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HeapProbe.h"
#include "UITestKit.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "ui/UIBinders.h"
#include "ui/UIButton.h"
#include "ui/UIClass.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"
#include "ui/UIReaction.h"

namespace {
using Lines = std::vector<std::string>;

class PageTest : public UIFixture {
  protected:
    // A page of a group with a recorder first (so it sees each message before the page's
    // reactions answer it) and, when asked, one interrupting ShowHide slide of 0.1 s.
    UIPage* AddPage(GameObject* top, const std::string& name, const std::string& group, bool slide) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&top->transform(), false);
        Record(go, name);
        auto* page = go->AddComponent<UIPage>();
        page->group = group;
        if (slide) {
            auto* r = go->AddComponent<UIReactionSlide>();
            r->trigger = ReactionTrigger::ShowHide;
            r->time = 0.1f;
            // The slide starts 500 units off, and through ShowHide the same reaction serves as
            // entry and exit.
            r->begin = {0, 500, 0};
        }
        return page;
    }

    // The debrief's screens and the title's, in a group each, with one of each shown: names long
    // enough to live on the heap when copied.
    void TwoGroupsEachWithAPageShown() {
        Root();
        BuildPack("pack", [&](GameObject* top) {
            // Two names against three: the groups differ in size, so the order in which they are
            // hidden matters to any room reused between them.
            for (const char* name : {"debriefScreenNumberOne", "debriefScreenNumberTwo"})
                AddPage(top, name, "small", true);
            for (const char* name :
                 {"titleScreenNumberOne", "titleScreenNumberTwo", "titleScreenNumberThree"})
                AddPage(top, name, "big", true);
        });
        UI::GetPage("debriefScreenNumberOne", false)->Show(true);
        UI::GetPage("titleScreenNumberTwo", false)->Show(true);
    }

    // The UI root and one pack that holds this one page.
    UIPage* LonePage(const std::string& name, const std::string& group, bool slide) {
        Root();
        UIPage* page = nullptr;
        // The callback fills page before BuildPack returns, which is what lets the next line hand
        // it back.
        BuildPack("pack", [&](GameObject* top) { page = AddPage(top, name, group, slide); });
        return page;
    }

    static void RunFor(float seconds) {
        // Steps of 1/60 s, with a started step counted as a whole frame: 0.2 s is about 12 frames,
        // twice the length of a 0.1 s slide.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame();
    }
};
}  // namespace

TEST_F(PageTest, ShowingAPageOfAGroupHidesThePreviousOneAfterItsOwnShowStarts) {
    Root();
    UIPage *p = nullptr, *q = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        p = AddPage(top, "P", "screens", true);
        q = AddPage(top, "Q", "screens", true);
    });
    q->Show(true);
    // Empties the log of the setup, so the next Take holds just what P's show causes.
    Take();

    p->Show();
    // All four arrive within the Show call: P starts first, then the group hides Q. "Interrupted"
    // marks each page's slide starting to play.
    EXPECT_EQ(Take(), (Lines{"P:OnShow(false)", "P:Interrupted", "Q:OnHide(false)", "Q:Interrupted"}));
    EXPECT_TRUE(q->gameObject()->activeSelf()) << "Q waits for its exit animation";

    RunFor(0.2f);
    // Q's exit plays back from 0.02 s before the end, so it is done before P's entry.
    EXPECT_EQ(Take(),
              (Lines{"Q:ReactionFinished", "Q:OnHideFinished", "P:ReactionFinished", "P:OnShowFinished"}));
    // The object goes inactive when the exit is over, not when Hide is called.
    EXPECT_FALSE(q->gameObject()->activeSelf());
    EXPECT_EQ(UIGrouped::groupSelected()["screens"].Get(), p);

    p->Hide();
    EXPECT_EQ(Take(), (Lines{"P:OnHide(false)", "P:Interrupted"}));
    EXPECT_FALSE(p->isShown());
    EXPECT_TRUE(p->gameObject()->activeSelf());
    // An exit starts 0.02 s before the end of the 0.1 s slide, so about 0.08 s is left and this is
    // enough.
    RunFor(0.1f);
    EXPECT_EQ(Take(), (Lines{"P:ReactionFinished", "P:OnHideFinished"}));
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(PageTest, PageWithoutReactionsNeverFinishesItsShowButHidesAtOnce) {
    UIPage* page = LonePage("plain", "", false);
    page->Show();
    RunFor(0.5f);
    // Finishing a show depends on a reaction reporting its end; with none on the page,
    // OnShowFinished is not sent even after 0.5 s.
    EXPECT_EQ(Take(), (Lines{"plain:OnShow(false)"}));

    page->Hide();
    // With nothing to wait for, the hide completes inside the call, before any frame runs.
    EXPECT_EQ(Take(), (Lines{"plain:OnHide(false)", "plain:OnHideFinished"}));
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

TEST_F(PageTest, ShowOnAShownPageOnlySendsAgainWhenOpenedAnyway) {
    UIPage* page = LonePage("plain", "g", false);
    page->Show(true);
    Take();
    page->Show();
    EXPECT_TRUE(Take().empty());
    // The refused show leaves this flag behind, though it sends no message.
    EXPECT_TRUE(page->alreadyShown);
    // The second argument opens the page anyway. It is still its group's selected page, so the
    // step that hides the previous selection must skip it.
    page->Show(false, true);
    EXPECT_EQ(Take(), (Lines{"plain:OnShow(false)"})) << "the selected page is not hidden by its own show";
}

TEST_F(PageTest, InstantHideDuringTheExitAnimationFinishesItAtOnce) {
    UIPage* page = LonePage("P", "", true);
    page->Show(true);
    // Starts the 0.1 s exit; no frame is run, so the page is still active though it already counts
    // as not shown.
    page->Hide();
    Take();
    // Must not be dismissed as hiding a hidden page: an exit under way has to be cut short, or the
    // page would stay active until the slide ends.
    page->Hide(true);
    EXPECT_EQ(Take(), (Lines{"P:OnHide(true)", "P:OnHideFinished"}));
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

TEST_F(PageTest, HidingAHiddenPageDoesNothing) {
    UIPage* page = LonePage("P", "", true);
    // Building the pack may already have logged messages, so they are dropped before the two
    // hides.
    Take();
    page->Hide();
    page->Hide(true);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PageTest, InstantShowHidesEveryOtherPageOfTheGroupAtOnce) {
    Root();
    UIPage *a = nullptr, *b = nullptr, *c = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        a = AddPage(top, "A", "g", true);
        b = AddPage(top, "B", "g", true);
        c = AddPage(top, "C", "g", true);
    });
    a->Show(true);
    c->ShowGroup(true);  // shown as part of the group: takes no selection
    Take();
    b->Show(true);
    // A was the selection and C was merely shown with the group. Both must go, so hiding the
    // selected page alone would not be enough.
    EXPECT_FALSE(a->isShown());
    EXPECT_FALSE(c->isShown());
    // Inactive with no frame run: the instant show makes the other pages hide instantly too,
    // despite their slides.
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(UIGrouped::groupSelected()["g"].Get(), b);
}

// The first hide of a group, in the middle of a menu, copies the names into room made as its
// pages joined the group.
TEST_F(PageTest, TheFirstHideOfAGroupAllocatesNothing) {
    TwoGroupsEachWithAPageShown();
    // Read after the pages are built and shown, since that work may allocate; just the two hides
    // fall between the readings.
    const uint64_t before = HeapProbe::ThreadCount();
    // The bigger group goes first here, so no earlier hide has made room for its three long names.
    UI::HideGroup("big", true, true);
    UI::HideGroup("small", true, true);
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
    EXPECT_FALSE(UI::GetPage("debriefScreenNumberOne", false)->isShown());
    EXPECT_FALSE(UI::GetPage("titleScreenNumberTwo", false)->isShown());
}

// The debrief hides its screens' group at every step: a group hidden again, after a bigger
// group was hidden in between, walks names copied into the room the earlier hides left.
TEST_F(PageTest, HidingGroupsAgainAllocatesNothing) {
    TwoGroupsEachWithAPageShown();
    UI::HideGroup("small", true, true);
    UI::HideGroup("big", true, true);
    // These lookups and checks stay outside the counted stretch below, because they may allocate
    // themselves.
    EXPECT_FALSE(UI::GetPage("debriefScreenNumberOne", false)->isShown());
    EXPECT_FALSE(UI::GetPage("titleScreenNumberTwo", false)->isShown());
    const uint64_t before = HeapProbe::ThreadCount();
    UI::HideGroup("small", true, true);
    UI::HideGroup("big", true, true);
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
}

TEST_F(PageTest, ShowGroupLoadsMissingPacksAndKeepsTheSelection) {
    UI* root = Root();
    // Registered but not built: pack B comes into being when something asks for its template.
    Templates::Register("test/packB", [this] {
        return BuildPack("packB", [&](GameObject* top) { AddPage(top, "B", "g", false); });
    });
    UIPage* a = nullptr;
    BuildPack("packA", [&](GameObject* top) { a = AddPage(top, "A", "g", false); });
    // Links the page name to the template that holds it, which is how ShowGroup can find a page
    // not loaded yet.
    root->topmostLinks.Add("B", "test/packB");
    root->groups.TryGetList("g")->list.push_back("B");  // what the editor lists in advance
    a->Show(true);

    UI::ShowGroup("g");
    UIPage* b = UI::GetPage("B", false);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isShown());
    EXPECT_TRUE(a->isShown());
    // Showing a whole group takes no selection, so A keeps the one it got from its own Show.
    EXPECT_EQ(UIGrouped::groupSelected()["g"].Get(), a);

    // Hides the page loaded on demand along with the one that was there from the start.
    UI::HideGroup("g", true, true);
    EXPECT_FALSE(a->isShown());
    EXPECT_FALSE(b->isShown());
}

TEST_F(PageTest, HideEverythingHidesShownPagesButNotTransitionsWithoutMessages) {
    Root();
    UIPage* page = nullptr;
    Transition* transition = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        page = AddPage(top, "P", "", true);
        GameObject* go = GameObject::Create("T");
        go->transform().SetParent(&top->transform(), false);
        transition = go->AddComponent<Transition>();
    });
    page->Show(true);
    transition->Show(true);
    Take();
    // Called by name through the UI's caller rather than as a method.
    UI::caller().Call("hideEverything");
    // Even OnHide is left out, so reactions and handlers waiting for that message do not run on
    // this path.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(page->isShown());
    EXPECT_FALSE(page->gameObject()->activeSelf());
    // A transition covers the screen while pages change beneath it, so it has to stay up here.
    EXPECT_TRUE(transition->isShown());
}

TEST_F(PageTest, TransitionRunsTheLatestActionWhenCoveredThenHidesTwoPassesLater) {
    Root();
    Transition* transition = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        GameObject* go = GameObject::Create("T");
        go->transform().SetParent(&top->transform(), false);
        Record(go, "T");
        transition = go->AddComponent<Transition>();
        auto* r = go->AddComponent<UIReactionSlide>();
        r->trigger = ReactionTrigger::ShowHide;
        r->time = 0.1f;
        r->begin = {0, 500, 0};
    });
    std::vector<std::string> ran;
    // Shows the transition and stores the action, which waits until the entry slide has covered
    // the screen.
    transition->TransitTo([&] { ran.push_back("first"); });
    Frame();
    // Arrives one frame into the 0.1 s entry, so it replaces the stored action and "first" is
    // never run.
    transition->TransitTo([&] { ran.push_back("second"); });
    RunFor(0.1f);
    while (transition->isShown() && ran.empty()) Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    // The action runs while the cover is still up; the two frames below count down to the hide.
    ASSERT_TRUE(transition->isShown());
    Frame();
    EXPECT_TRUE(transition->isShown());
    Frame();
    EXPECT_FALSE(transition->isShown()) << "hidden on the second scheduler pass after the cover";
}

TEST_F(PageTest, DestroyedGroupedButtonLeavesItsGroupWithoutSelection) {
    Root();
    UIButton* button = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        button = Child<UIButton>(top, "bt_one");
        button->group = "buttons";
    });
    // Gives the group a selection, so the destruction has something to clear.
    button->GroupSelectMe();
    ASSERT_EQ(UIGrouped::groupSelected()["buttons"].Get(), button);
    Object::DestroyImmediate(button->gameObject());
    EXPECT_FALSE(UIGrouped::groupSelected()["buttons"]);
    // A button leaves both records, the static list of buttons and the name list in the UI root. A
    // page behaves differently: its name stays listed.
    EXPECT_TRUE(UIGrouped::groupsBt()["buttons"].empty());
    EXPECT_TRUE(UI::instance()->groups.TryGetList("buttons")->list.empty());
}

TEST_F(PageTest, DestroyedPageStaysListedInItsGroup) {
    UIPage* page = LonePage("P", "g", false);
    Object::DestroyImmediate(page->gameObject());
    // The list holds names, not pointers, so the entry remains valid after the page is gone, and
    // ShowGroup can use such names to load pages.
    EXPECT_EQ(UI::instance()->groups.TryGetList("g")->list, (std::vector<std::string>{"P"}));
    EXPECT_EQ(UI::Get("P", false), nullptr);
}

TEST_F(PageTest, HideDuringTheShowAnimationNeverFinishesTheShow) {
    UIPage* page = LonePage("P", "", true);
    page->Show();
    // Two frames are about 0.03 s, so the 0.1 s entry is still under way when the hide comes.
    Frame(2);
    page->Hide();
    RunFor(0.3f);
    const Lines seen = Take();
    // Counted over the whole log: the turned-back slide does report an end, and that must be taken
    // for the hide's end, not the show's.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "P:OnShowFinished"), 0);
    EXPECT_EQ(seen.back(), "P:OnHideFinished");
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

TEST_F(PageTest, HideReactionThatAnnouncesItselfButPlaysNothingDoesNotHoldThePage) {
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*addReaction)(GameObject* page);
    };
    // Two ways to play nothing: a condition that admits just instant hides, while the test hides
    // with animation, and a function name with no handler behind it.
    const Case cases[] = {
        {"ruledOut",
         [](GameObject* page) {
             auto* slide = page->AddComponent<UIReactionSlide>();
             slide->trigger = ReactionTrigger::Hide;
             slide->condition = ReactionCondition::Instant;
             slide->begin = {0, 500, 0};
         }},
        {"missingHandler",
         [](GameObject* page) {
             auto* call = page->AddComponent<UIReactionFunction>();
             call->trigger = ReactionTrigger::Hide;
             call->time = 0.5f;
             call->function = "NoSuchHandler";
         }},
    };
    Root();
    for (const Case& c : cases) {
        UIPage* page = nullptr;
        BuildPack(std::string("pack_") + c.name, [&](GameObject* top) {
            page = AddPage(top, c.name, "", false);
            c.addReaction(page->gameObject());
        });
        page->Show(true);
        Take();
        page->Hide();
        const std::string n = c.name;
        // "Interrupted" shows that the reaction announced itself, yet the hide finishes within the
        // same call. Waiting for its end would leave the page up for good.
        EXPECT_EQ(Take(), (Lines{n + ":OnHide(false)", n + ":Interrupted", n + ":OnHideFinished"})) << n;
        EXPECT_FALSE(page->gameObject()->activeSelf()) << n;
    }
}

TEST_F(PageTest, ReactionThatPlaysNothingLeavesThePageToTheOneThatPlays) {
    Root();
    UIPage* page = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        page = AddPage(top, "P", "", true);
        auto* call = page->gameObject()->AddComponent<UIReactionFunction>();
        call->trigger = ReactionTrigger::Hide;
        // Longer than the 0.2 s run below, so a page wrongly waiting for this reaction would still
        // be active at the last check.
        call->time = 0.5f;
        call->function = "NoSuchHandler";
    });
    page->Show(true);
    Take();
    page->Hide();
    EXPECT_TRUE(page->gameObject()->activeSelf()) << "the slide runs back first";
    RunFor(0.2f);
    // Two reactions announce themselves, but one finish arrives, from the slide. The page must
    // drop the silent one from its wait and still wait for the other.
    EXPECT_EQ(Take(), (Lines{"P:OnHide(false)", "P:Interrupted", "P:Interrupted", "P:ReactionFinished",
                             "P:OnHideFinished"}));
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

TEST_F(PageTest, PageAnimatedByASharedModelWaitsForTheModelsExit) {
    Templates::Register("ui/models/slideIn", [] {
        GameObject* model = GameObject::Create("slideIn");
        model->SetActive(false);
        model->AddComponent<UIClassModel>();
        auto* slide = model->AddComponent<UIReactionSlide>();
        // The same slide as AddPage gives a page, but living on the model, so the two setups can
        // be compared message for message.
        slide->trigger = ReactionTrigger::ShowHide;
        slide->time = 0.1f;
        slide->begin = {0, 500, 0};
        model->SetActive(true);
        return model;
    });
    Root();
    UIPage* page = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        GameObject* go = GameObject::Create("P");
        go->transform().SetParent(&top->transform(), false);
        Record(go, "P");
        // The page has no reaction of its own; its animation comes from the copy made for this
        // component.
        go->AddComponent<UIClass>()->modelTemplate = "ui/models/slideIn";
        page = go->AddComponent<UIPage>();
    });
    page->Show(true);
    Take();
    page->Hide();
    EXPECT_TRUE(page->gameObject()->activeSelf()) << "the model's slide runs back first";
    RunFor(0.2f);
    // The copy is a separate object, so its start and finish must be reported to the page's object
    // for the page to know when to go inactive.
    EXPECT_EQ(Take(), (Lines{"P:OnHide(false)", "P:Interrupted", "P:ReactionFinished", "P:OnHideFinished"}));
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

TEST_F(PageTest, TransitToOnAFinishedTransitionOnlyStoresTheActionForItsNextShow) {
    Root();
    Transition* transition = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        GameObject* go = GameObject::Create("T");
        go->transform().SetParent(&top->transform(), false);
        transition = go->AddComponent<Transition>();
        auto* r = go->AddComponent<UIReactionSlide>();
        r->trigger = ReactionTrigger::ShowHide;
        r->time = 0.1f;
        r->begin = {0, 500, 0};
    });
    std::vector<std::string> ran;
    // The loop below stops in the frame in which the action runs, when the cover is complete but
    // the hide is still two passes away.
    transition->TransitTo([&] { ran.push_back("first"); });
    while (ran.empty()) Frame();
    ASSERT_TRUE(transition->isShown());
    // The entry has already finished, so no cover event is left to run this action; it is kept and
    // the scheduled hide is not cancelled.
    transition->TransitTo([&] { ran.push_back("second"); });
    RunFor(0.5f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(transition->isShown()) << "the pending hide of the first cover went ahead";

    // A new show brings a new cover, which runs the stored action without another TransitTo.
    transition->Show();
    RunFor(0.3f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PageTest, ShowingAPooledPageBringsItsPuppetOutOfThePool) {
    Root();
    Templates::Register("test/pop_pooled", [] {
        GameObject* go = GameObject::Create("pop_pooled");
        go->SetActive(false);
        go->AddComponent<Puppet>()->activeState = GameState::Generic;
        go->AddComponent<UIPage>();
        // Woken once the puppet's state and the page are in place, so both start fully set up.
        go->SetActive(true);
        return go;
    });
    GameObject* made = Puppet::instantiate("test/pop_pooled");
    ASSERT_NE(made, nullptr);
    auto* puppet = made->GetComponent<Puppet>();
    auto* page = made->GetComponent<UIPage>();
    // Puts the object among those that instantiate may hand out again.
    puppet->Pool();
    ASSERT_TRUE(puppet->pooled);

    page->Show(true);
    // Showing the page has to take the puppet out of the pool too, not merely activate the object.
    EXPECT_FALSE(puppet->pooled);
    EXPECT_TRUE(page->isShown());
    EXPECT_TRUE(made->activeInHierarchy());
    // Were it still listed as pooled, this request could return the page that is on screen.
    EXPECT_NE(Puppet::instantiate("test/pop_pooled"), made) << "a page that is out is no longer handed out";
}

TEST_F(PageTest, HiddenPageWithNavigationBindsNothingAndWhenShownHasItsButtonsHoldBackAndBlocking) {
    Root();
    PuppetMaster::EnsureInstance();
    UIPage* page = nullptr;
    UIControl* control = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        GameObject* go = GameObject::Create("sc_menu");
        go->transform().SetParent(&top->transform(), false);
        // The page before its navigation: the page hides itself while the object wakes.
        page = go->AddComponent<UIPage>();
        control = go->AddComponent<UIControl>();
        for (const char* name : {"play", "shop"}) Child<UIButton>(go, name);
    });
    // Gives the navigation plenty of frames to bind its buttons, so the empty list below is not
    // just a matter of timing.
    Frame(20);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_TRUE(control->unregisters.empty()) << "no A button or stick bound for a hidden page";
    EXPECT_FALSE(control->isEnabled);

    page->Show(true);
    // The buttons are collected and bound by the end of the first frame, while the hold-back is
    // still running.
    Frame();
    EXPECT_EQ(control->buttons.size(), 2u);
    EXPECT_FALSE(control->unregisters.empty());
    EXPECT_TRUE(control->isEnabled);
    EXPECT_FALSE(control->isAllActive()) << "held back just after showing";
    // About 15 frames, enough for the hold-back to run out.
    RunFor(0.25f);
    ASSERT_TRUE(control->isAllActive());

    GameObject* popup = GameObject::Create("pop_over");
    popup->SetActive(false);
    // No UIPage here: a navigation without a page counts as shown while its object is active.
    popup->AddComponent<UIControl>();
    popup->SetActive(true);
    Frame(2);
    EXPECT_FALSE(control->isAllActive()) << "a popup over the page blocks it";
    popup->SetActive(false);
    // Asked with no frame in between: deactivating the popup must lift the block at once.
    EXPECT_TRUE(control->isAllActive());
}

// A page's navigation binds the A button and the stick of every player each time the page is
// shown: once it has been bound before, binding it again takes no new memory.
TEST_F(PageTest, NavigationBoundAgainAllocatesNothing) {
    Root();
    PuppetMaster::EnsureInstance();
    UIControl* control = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        GameObject* go = GameObject::Create("sc_menu");
        go->transform().SetParent(&top->transform(), false);
        go->AddComponent<UIPage>();
        control = go->AddComponent<UIControl>();
        Child<UIButton>(go, "play");
    });
    Frame(20);
    UI::GetPage("sc_menu", false)->Show(true);
    Frame();
    ASSERT_FALSE(control->unregisters.empty());
    // A warm-up: this binding may still allocate, and the one after it has to get by with the room
    // already made.
    control->RefreshControls();
    const uint64_t before = HeapProbe::ThreadCount();
    control->RefreshControls();
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
    // Two bindings for each of four players make 8. A rebind that failed to remove the old ones
    // would show 16 or more.
    EXPECT_EQ(control->unregisters.size(), 8u) << "the A button and the stick of four players";
}

TEST_F(PageTest, GroupedButtonLeavesCleanlyAfterTheGroupListsWereDropped) {
    Root();
    UIButton* button = nullptr;
    BuildPack("pack", [&](GameObject* top) {
        button = Child<UIButton>(top, "bt_one");
        button->group = "buttons";
    });
    // Proves that the button had joined its list, so clearing the lists really takes its entry
    // away.
    ASSERT_EQ(UIGrouped::groupsBt()["buttons"].size(), 1u);
    UIGrouped::groupsBt().clear();  // the lists go first, as an engine reset may drop them
    // Leaving the group must cope with finding no list, or a list without this button.
    Object::DestroyImmediate(button->gameObject());
    EXPECT_TRUE(UIGrouped::groupsBt()["buttons"].empty());
}

TEST_F(PageTest, WakingAPacksPagesAheadMakesTheirGroupsAndShowsNothing) {
    // A special's how-to is first shown late in a game, over the flight: woken whole at the
    // run's start, its close button is in its group by then, and the page is still hidden.
    UI* root = Root();
    std::vector<UIPage*> pages;
    BuildPack("popups", [&](GameObject* top) {
        for (const char* name : {"pop_tutoBarrel", "pop_tutoFlappy", "pop_elsewhere"}) {
            UIPage* page = AddPage(top, name, "popups", true);
            // A grouped child button is the probe: it joins "closers" when it wakes, so the size
            // of that list tells whether its page has been woken.
            Child<UIButton>(page->gameObject(), std::string("bt_close_") + name)->group = "closers";
            pages.push_back(page);
        }
    });
    // Two pages point to one pack and the third to another; WakePagesOf picks pages by this link,
    // not by the object they were built under.
    root->topmostLinks.Add("pop_tutoBarrel", "ui/RunPopups");
    root->topmostLinks.Add("pop_tutoFlappy", "ui/RunPopups");
    root->topmostLinks.Add("pop_elsewhere", "ui/OtherPopups");
    ASSERT_EQ(UIGrouped::groupsBt()["closers"].size(), 0u);  // the pages hid before their buttons woke

    UI::WakePagesOf("ui/RunPopups");
    EXPECT_EQ(UIGrouped::groupsBt()["closers"].size(), 2u);  // not the other pack's
    for (UIPage* page : pages) {
        // Waking is temporary: the children have joined their groups, but each page is inactive
        // again and does not count as shown.
        EXPECT_FALSE(page->gameObject()->activeSelf());
        EXPECT_FALSE(page->isShown());
    }

    // A page shown since is left as it is.
    pages[2]->Show(true);
    // Waking this pack must skip the page on screen, since putting it back to sleep afterwards
    // would close it under the player.
    UI::WakePagesOf("ui/OtherPopups");
    EXPECT_TRUE(pages[2]->isShown());
    EXPECT_TRUE(pages[2]->gameObject()->activeSelf());
}
