/*
 * Plays frame-based clips and checks how their events drive sounds, sequence switches and the
 * pages tied to them. ClipPlayer advances the frames, MovieClip acts on the event texts and passes
 * them to listeners, and the page components turn those events into the end of a show or hide.
 * Most tests use one shared clip at 60 frames a second, so counting test frames tells which events
 * have passed. Pages are built inside an inactive clip object, which is activated once everything
 * is attached.
 */
#include "hud/VanimForPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "framework/PuppetMaster.h"
#include "hud/MovieClip.h"
#include "ui/UI.h"
#include "ui/UITestKit.h"

namespace {

// A clip of 40 frames at 60 a second, so one test frame moves it one frame on.
ClipData PageClip() {
    ClipData data;
    data.frameCount = 40;
    data.frameRate = 60;
    // Show runs from frame 0, the shown state from 10 and hide from 20. Show and hide each have a
    // finish event a few frames before their stop, at 5 and 8 and at 25 and 28, so tests can tell
    // the end of the reaction from the end of the clip.
    data.labels = {{"show", 0}, {"showFinished", 10}, {"hide", 20}};
    data.events = {{5, "showFinish"}, {8, "stop"}, {12, "stop"}, {25, "hideFinish"}, {28, "stop"}};
    return data;
}

class MovieClipTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Audio::Clear();
    }
    MovieClip* MakeClip(GameObject* on) {
        // The player is added with its data first, so it is already in place when the MovieClip is
        // added to an object that may be active.
        on->AddComponent<ClipPlayer>()->data = PageClip();
        return on->AddComponent<MovieClip>();
    }
    // Matches whole lines only. Pages are recorded under their name, so a line reads like
    // "pop:ReactionFinished".
    int Count(const std::string& line) {
        return static_cast<int>(std::count(log->begin(), log->end(), line));
    }
};

TEST_F(MovieClipTest, FrameEventCommandsStopPlaySoundsAndSwitchSequences) {
    struct Case {
        const char* text;
        bool pauses;
        const char* sound;     // "" for none
        const char* sequence;  // the sequence switched to, "" for none
    };
    // "stop" works only in lower case, while the sound and gotoandplay commands also work in the
    // other spellings listed. Text after a second colon is dropped, so "SOUND:BoomBig:x" plays
    // BoomBig. A text that is no command still reaches its listeners and changes nothing else.
    const Case cases[] = {
        {"stop", true, "", ""},
        {"Stop", false, "", ""},
        {"STOP", false, "", ""},
        {"sound:Boom", false, "Boom", ""},
        {"Sound:Boom", false, "Boom", ""},
        {"SOUND:BoomBig:x", false, "BoomBig", ""},
        {"gotoandplay:hide", false, "", "hide"},
        {"GotoAndPlay:hide", false, "", "hide"},
        {"whatever:hide", false, "", ""},
        {"showFinish", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameObject* object = GameObject::Create("clip");
        MovieClip* mc = MakeClip(object);
        ClipPlayer* player = object->GetComponent<ClipPlayer>();
        bool playingWhenHeard = false;
        int heard = 0;
        mc->Listen(c.text, [&] {
            ++heard;
            playingWhenHeard = player->isPlaying();
        });
        // The clip has to be playing beforehand, or a pause could not be seen. It starts at frame
        // 0, so one more frame stays well below 20 unless the command switches it to "hide".
        mc->gotoAndPlay("show");
        Audio::Clear();
        mc->Callback(std::vector<std::string>{c.text});
        Frame();
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(playingWhenHeard);  // listeners hear it before the clip pauses
        EXPECT_EQ(player->isPlaying(), !c.pauses);
        const std::string sound = Audio::history().empty() ? "" : Audio::history().front().name;
        EXPECT_EQ(sound, c.sound);
        if (*c.sequence != '\0') {
            EXPECT_GE(player->currentFrame(), 20);
        } else {
            EXPECT_LT(player->currentFrame(), 20);
        }
        Object::DestroyImmediate(object);
    }
}

TEST_F(MovieClipTest, MutedClipStartsNoSound) {
    MovieClip* mc = MakeClip(GameObject::Create("clip"));
    mc->dontDoSounds = true;
    mc->Callback(std::vector<std::string>{"sound:Boom"});
    EXPECT_TRUE(Audio::history().empty());
}

TEST_F(MovieClipTest, FrameEventsOfThePlayingClipReachItsBus) {
    MovieClip* mc = MakeClip(GameObject::Create("clip"));
    std::vector<std::string> heard;
    for (const char* name : {"showFinish", "stop"})
        mc->Listen(name, [&heard, name] { heard.push_back(name); });
    mc->gotoAndPlay("show");
    // Ten frames would reach frame 10, but the stop at 8 pauses the clip, so each event is heard
    // once and the later stop at 12 is not reached.
    Frame(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"showFinish", "stop"}));
    EXPECT_FALSE(mc->clip->isPlaying());
}

TEST_F(MovieClipTest, SequenceSwitchFromAFrameEventLandsOnItsLabelAndSkipsTheRestOfTheStep) {
    GameObject* object = GameObject::Create("clip");
    MovieClip* mc = MakeClip(object);
    ClipPlayer* player = object->GetComponent<ClipPlayer>();
    player->data.frameRate = 600;  // ten clip frames a test frame
    player->data.events = {{3, "gotoandplay:hide"}, {6, "skipped"}, {25, "hideFinish"}};
    int skipped = 0;
    mc->Listen("skipped", [&] { ++skipped; });
    mc->gotoAndPlay("show");
    Frame();
    // One step would run from 0 to 10, but the event at 3 jumps to "hide" at 20. The other 7
    // frames of the step are dropped: the clip stands at 20 and not 27, and the events at 6 and 25
    // do not fire.
    EXPECT_EQ(player->currentFrame(), 20);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(skipped, 0);
}

class VanimPageTest : public MovieClipTest {
  protected:
    // The page lives inside its clip's object.
    UIPage* MakePage(const std::string& name) {
        GameObject* clipObject = GameObject::Create(name + "Clip");
        clipObject->SetActive(false);
        MakeClip(clipObject);
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&clipObject->transform(), false);
        // The clip page comes before the page: a page switches its object off in its own set-up,
        // and what comes after it on the object wakes only when the page is first shown.
        object->AddComponent<VanimForPage>();
        UIPage* page = object->AddComponent<UIPage>();
        Record(object, name);
        clipObject->SetActive(true);
        return page;
    }
    // The clip sits above the page in the tree, so it is looked up through the page's parents.
    static MovieClip* ClipOf(UIPage* page) { return page->gameObject()->GetComponentInParent<MovieClip>(); }
};

TEST_F(VanimPageTest, ShowPlaysTheShowSequenceAndEndsTheReactionOnceAtItsFirstEndingEvent) {
    UIPage* page = MakePage("pop");
    // With no page shown, this pass switches the clip off, so the Show below also has to bring it
    // back.
    Frame();
    page->Show();
    EXPECT_EQ(Count("pop:Interrupted"), 1);
    EXPECT_EQ(ClipOf(page)->clip->currentFrame(), 0);
    // Frame 4 is one short of "showFinish" at 5, so the page must still be held.
    Frame(4);
    EXPECT_EQ(Count("pop:ReactionFinished"), 0);
    Frame(6);  // past "showFinish" and the "stop" after it
    // Both the finish event at 5 and the stop at 8 could end the reaction; a count of 1 shows that
    // the second is ignored.
    EXPECT_EQ(Count("pop:ReactionFinished"), 1);
    EXPECT_EQ(Count("pop:OnShowFinished"), 1);
    EXPECT_FALSE(ClipOf(page)->clip->isPlaying());
}

TEST_F(VanimPageTest, InstantShowJumpsToTheShownSequenceWithoutHoldingThePage) {
    UIPage* page = MakePage("pop");
    page->Show(true);
    EXPECT_EQ(ClipOf(page)->clip->currentFrame(), 10);
    // Runs past the stop at frame 12, which must not report the end of a reaction that never held
    // the page.
    Frame(5);
    EXPECT_EQ(Count("pop:Interrupted"), 0);
    EXPECT_EQ(Count("pop:ReactionFinished"), 0);
    EXPECT_TRUE(ClipOf(page)->gameObject()->activeSelf());
}

TEST_F(VanimPageTest, ClipNoPageAskedForIsSwitchedOffAfterTheFirstPass) {
    UIPage* asked = MakePage("asked");
    UIPage* idle = MakePage("idle");
    // The page has to be shown before the first pass, because that pass is when a clip without a
    // shown page is switched off.
    asked->Show(true);
    Frame();
    EXPECT_TRUE(ClipOf(asked)->gameObject()->activeSelf());
    EXPECT_FALSE(ClipOf(idle)->gameObject()->activeSelf());
}

TEST_F(VanimPageTest, HidePlaysTheHideSequenceAndSwitchesTheClipOffWhenItStops) {
    UIPage* page = MakePage("pop");
    page->Show(true);
    Frame();
    // Clears the lines from the show, so the counts below belong to the hide alone.
    log->clear();
    page->Hide();
    EXPECT_EQ(Count("pop:Interrupted"), 1);
    EXPECT_EQ(ClipOf(page)->clip->currentFrame(), 20);
    // From 20 the clip passes "hideFinish" at 25, which ends the reaction, and then the stop at
    // 28, which switches the clip's object off.
    Frame(10);
    EXPECT_EQ(Count("pop:ReactionFinished"), 1);
    EXPECT_FALSE(page->isShown());
    EXPECT_FALSE(ClipOf(page)->gameObject()->activeSelf());
}

TEST_F(VanimPageTest, FrozenUIPausesTheClipUntilItThaws) {
    UIPage* page = MakePage("pop");
    page->Show();
    UI::caller().Call("Freeze");
    Frame(3);
    EXPECT_EQ(ClipOf(page)->clip->currentFrame(), 0);
    UI::caller().Call("Unfreeze");
    // Three frames after the thaw give frame 3, so the frames spent frozen were neither played nor
    // caught up.
    Frame(3);
    EXPECT_EQ(ClipOf(page)->clip->currentFrame(), 3);
}

class TwoPartsPopupTest : public VanimPageTest {
  protected:
    struct Popup {
        UIPage* page;
        Vanim2PartsPopup* vanim;
        GameObject* card;
    };
    Popup MakePopup(const std::string& name) {
        GameObject* clipObject = GameObject::Create(name + "Clip");
        clipObject->SetActive(false);
        MakeClip(clipObject);
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&clipObject->transform(), false);
        auto* vanim = object->AddComponent<Vanim2PartsPopup>();
        UIPage* page = object->AddComponent<UIPage>();
        GameObject* card = GameObject::Create(name + "Card");
        // The card is assigned before the clip object is activated, because waking the popup
        // switches its card off.
        vanim->myCard = card;
        clipObject->SetActive(true);
        return {page, vanim, card};
    }
};

TEST_F(TwoPartsPopupTest, ShowingASecondPopupTakesTheFirstOnesCardAndClipButNotItsPage) {
    Popup first = MakePopup("first");
    Popup second = MakePopup("second");
    EXPECT_FALSE(first.card->activeSelf());
    first.page->Show(true);
    EXPECT_TRUE(first.card->activeSelf());
    // Showing the second popup strips the first of its card and clip only. The first page still
    // counts as shown, so code that asks isShown gets true for a popup whose visuals are off.
    second.page->Show(true);
    EXPECT_FALSE(first.card->activeSelf());
    EXPECT_FALSE(ClipOf(first.page)->gameObject()->activeSelf());
    EXPECT_TRUE(first.page->isShown());
    EXPECT_TRUE(second.card->activeSelf());
    EXPECT_TRUE(ClipOf(second.page)->gameObject()->activeSelf());
    // The first one's listener went with it: showing the first again leaves the second intact
    // only through its own listener.
    first.page->Show(true, true);
    EXPECT_FALSE(second.card->activeSelf());
    EXPECT_TRUE(first.card->activeSelf());
}

TEST_F(TwoPartsPopupTest, InitialisationRunsOnceWhicheverCallsFirst) {
    Popup popup = MakePopup("pop");
    // Set-up is run by hand here, ahead of the Show that would otherwise come to it. If it ran
    // twice, a second creation listener would be left and the final count would be 2.
    popup.vanim->Awake2();
    popup.page->Show(true);
    PuppetMaster::caller().Call("hideOtherPopups");
    EXPECT_FALSE(popup.card->activeSelf());
    PuppetMaster::caller().Call("hideOtherPopups");  // drops the records cancelled by the first call
    EXPECT_EQ(PuppetMaster::caller().RecordCount("hideOtherPopups"), 1);  // the creation listener only
}

class TransitionVanimTest : public MovieClipTest {};

TEST_F(TransitionVanimTest, ClipCoversTheScreenHoldsForTheSwapAndHidesAtItsEnd) {
    GameObject* object = GameObject::Create("transition");
    // The player's data is filled in while the object is inactive, so the clip does not wake
    // without its events.
    object->SetActive(false);
    ClipPlayer* player = object->AddComponent<ClipPlayer>();
    player->data.frameCount = 30;
    player->data.frameRate = 60;
    player->data.events = {{10, "transition"}, {20, "transitionEnd"}};
    object->AddComponent<MovieClip>();
    auto* transition = object->AddComponent<TransitionVanim>();
    object->SetActive(true);
    int swaps = 0;
    transition->TransitTo([&] { ++swaps; });
    EXPECT_TRUE(transition->isShown());
    // Reaches the "transition" event at frame 10, where the clip pauses and the swap callback runs
    // once.
    Frame(10);
    EXPECT_FALSE(player->isPlaying());  // held at the midpoint
    EXPECT_EQ(swaps, 1);
    transition->Show();  // shown again while shown: the clip is not restarted
    EXPECT_EQ(player->currentFrame(), 10);
    Frame(3);  // the framework hides the page two passes after the swap: the clip resumes
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(transition->isShown());
    // Twelve more frames carry the resumed clip from about 10 past "transitionEnd" at 20, and only
    // that event hides the transition.
    Frame(12);
    EXPECT_FALSE(transition->isShown());
}

}  // namespace
