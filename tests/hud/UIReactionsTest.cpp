/*
 * Sends show and hide messages, back key presses and frames to the UI reactions and checks what
 * they do to pages, sounds and pooled objects. The shade reactions share a static count of the
 * shades that are up, which helps decide the template the next one uses, so the fixture resets it
 * around each test. Back key tests go through the shared PuppetMaster caller, where a shown page
 * takes the key. Reactions are configured on inactive objects and then activated.
 */
#include "hud/UIReactions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "run/GameMaster.h"
#include "ui/UI.h"
#include "ui/UIPage.h"
#include "ui/UITestKit.h"

namespace {

class UIReactionsTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        UIReactionShade2::alreadyShaded = 0;
        for (const char* path : {"ui/shade", "ui/shade2"}) {
            // Each object is named after the path it was registered under, which is how ShadeName
            // can tell which of the two templates a reaction used. The path is captured by value
            // because the factory runs long after this loop.
            Templates::Register(path, [path] {
                GameObject* object = GameObject::Create(path);
                object->AddComponent<UIPage>();
                return object;
            });
        }
    }
    void TearDown() override {
        // Both values are static and would carry over into the next test, where a leftover shade
        // count would change the template chosen.
        GameMaster::ingame = false;
        UIReactionShade2::alreadyShaded = 0;
        UIFixture::TearDown();
        Templates::Clear();
    }
    UIReactionShade2* MakeShade(const std::string& name) {
        GameObject* item = GameObject::Create(name);
        // The trigger and the page paths have to be set before the reaction wakes, so the item is
        // activated last.
        item->SetActive(false);
        auto* reaction = item->AddComponent<UIReactionShade2>();
        reaction->trigger = ReactionTrigger::ShowHide;
        reaction->shadingPage = "ui/shade";
        reaction->shadingPage2 = "ui/shade2";
        item->SetActive(true);
        return reaction;
    }
    static std::string ShadeName(const UIReactionShade2* reaction) {
        return reaction->myShade ? reaction->myShade->gameObject()->name() : "";
    }
};

TEST_F(UIReactionsTest, ShadeUsesTheSecondTemplateOverAnotherShadeOrInTheMenus) {
    GameMaster::ingame = true;
    UIReactionShade2* first = MakeShade("first");
    UIReactionShade2* second = MakeShade("second");
    // In the game with no shade up, the first gets the plain template. The second finds a count of
    // 1 and gets the other one, and the count becomes 2.
    first->gameObject()->SendMessage("OnShow", false);
    EXPECT_EQ(ShadeName(first), "ui/shade");
    EXPECT_TRUE(first->myShade->isShown());
    EXPECT_FLOAT_EQ(first->myShade->transform().position().z, 10);
    second->gameObject()->SendMessage("OnShow", false);
    EXPECT_EQ(ShadeName(second), "ui/shade2");
    EXPECT_EQ(UIReactionShade2::alreadyShaded, 2);

    first->gameObject()->SendMessage("OnHide", true);
    second->gameObject()->SendMessage("OnHide", true);
    EXPECT_EQ(UIReactionShade2::alreadyShaded, 0);
    // The count is back at 0 here, so only being outside the game can make the first reaction pick
    // the second template.
    GameMaster::ingame = false;
    first->gameObject()->SendMessage("OnShow", false);
    EXPECT_EQ(ShadeName(first), "ui/shade2");
}

TEST_F(UIReactionsTest, HidingAShadeTwiceNeverCountsBelowTheShadesUp) {
    GameMaster::ingame = true;
    UIReactionShade2* first = MakeShade("first");
    UIReactionShade2* second = MakeShade("second");
    first->gameObject()->SendMessage("OnShow", false);
    first->gameObject()->SendMessage("OnShow", false);  // shown again: still one shade
    first->gameObject()->SendMessage("OnHide", true);
    first->gameObject()->SendMessage("OnHide", true);
    // Four hides or repeats must leave the count at 0: a count below that, or stuck at 1, would
    // show up in the template the second reaction gets next.
    second->gameObject()->SendMessage("OnHide", true);  // never shown
    EXPECT_EQ(UIReactionShade2::alreadyShaded, 0);
    second->gameObject()->SendMessage("OnShow", false);
    EXPECT_EQ(ShadeName(second), "ui/shade");  // nothing else is up
}

TEST_F(UIReactionsTest, ShadeWithAOneWayTriggerWarnsAndNeverHoldsItsPage) {
    LogCapture lines;
    GameObject* item = GameObject::Create("item");
    item->SetActive(false);
    auto* reaction = item->AddComponent<UIReactionShade2>();
    // Show has no matching hide, so the shade could not be taken down by the same reaction; the
    // expected result is a logged warning and no interrupt.
    reaction->trigger = ReactionTrigger::Show;
    item->SetActive(true);
    EXPECT_TRUE(lines.Contains("It is better to use a UIReactionShade with a bilateral trigger"));
    EXPECT_FALSE(reaction->interrupt);
}

TEST_F(UIReactionsTest, SoundReactionPlaysItsSoundOnlyWhenCalledForward) {
    Audio::Clear();
    GameObject* item = GameObject::Create("item");
    item->SetActive(false);
    auto* reaction = item->AddComponent<UIReactionSound>();
    reaction->trigger = ReactionTrigger::ShowHide;
    reaction->sound = "Pop";
    item->SetActive(true);
    // The trigger covers both messages, but only the show runs the reaction forward, so the
    // history must hold one sound and not two.
    item->SendMessage("OnShow", false);
    item->SendMessage("OnHide", false);
    ASSERT_EQ(Audio::history().size(), 1u);
    EXPECT_EQ(Audio::history()[0].name, "Pop");
}

class ReturnKeyTest : public UIReactionsTest {
  protected:
    UIPage* MakePage(const std::string& name, const std::string& handler) {
        GameObject* object = GameObject::Create(name);
        UIPage* page = object->AddComponent<UIPage>();
        GameObject* inner = GameObject::Create(name + "Return");
        // The reaction sits on a child that stays inactive until its handler name is set, and it
        // follows the page through being that page's child.
        inner->SetActive(false);
        inner->transform().SetParent(&object->transform(), false);
        inner->AddComponent<UIReactionReturn>()->function = handler;
        inner->SetActive(true);
        return page;
    }
};

TEST_F(ReturnKeyTest, ShownPageTakesTheBackKeyAndOnlyTheNewestRuns) {
    std::vector<std::string> calls;
    Handlers()->AddAction("ClosePopup", [&](UIItem* item) { calls.push_back(item->gameObject()->name()); });
    UIPage* older = MakePage("older", "ClosePopup");
    UIPage* newer = MakePage("newer", "ClosePopup");
    // No page is shown yet, so nothing takes the key and Echo reports false.
    EXPECT_FALSE(PuppetMaster::caller().Echo("return"));
    older->Show(true);
    newer->Show(true);
    EXPECT_TRUE(PuppetMaster::caller().Echo("return"));
    EXPECT_EQ(calls, std::vector<std::string>{"newer"});
    // Hiding the newer page gives the key back to the older one, which is still shown, so the
    // second press adds "older" to the calls.
    newer->Hide(true);
    EXPECT_TRUE(PuppetMaster::caller().Echo("return"));
    EXPECT_EQ(calls, (std::vector<std::string>{"newer", "older"}));
}

TEST_F(ReturnKeyTest, UnknownHandlerStillTakesTheKeyAndCallsNothing) {
    Handlers()->AddAction("ClosePopup", [](UIItem*) { FAIL(); });
    // The name has a space that the registered "ClosePopup" lacks, so no handler matches. The key
    // is still taken, and the registered handler fails the test if it runs.
    UIPage* page = MakePage("pop", "Close Popup");
    page->Show(true);
    EXPECT_TRUE(PuppetMaster::caller().Echo("return"));
    // Destroying a page that is still shown must also release the key, or later presses would be
    // taken by a page that is gone.
    Object::DestroyImmediate(page->gameObject());
    EXPECT_FALSE(PuppetMaster::caller().Echo("return"));
}

TEST_F(UIReactionsTest, FlashGrowsThenGoesBackToItsPool) {
    for (const bool big : {false, true}) {
        const std::string path = big ? "ui/card_glow_big" : "ui/card_glow";
        Templates::Register(path, [] {
            GameObject* flash = GameObject::Create("card_glow");
            flash->AddComponent<Puppet>()->activeState = GameState::Generic;
            flash->AddComponent<UIReactionExpandMeBrief>();
            return flash;
        });
        GameObject* flash = Puppet::instantiate(path, Vector3{});
        ASSERT_NE(flash, nullptr);
        EXPECT_FLOAT_EQ(flash->transform().localScale().x, 0.2f);
        // Called after the flash is already active at 0.2, this makes it grow to 6 instead of 1.
        if (big) flash->GetComponent<UIReactionExpandMeBrief>()->overrideOnEnable();
        float widest = 0;
        // Stops as soon as the flash is pooled, with 30 frames as a limit so that one which never
        // returns fails the check below instead of looping for ever.
        for (int frame = 0; frame < 30 && !flash->GetComponent<Puppet>()->pooled; ++frame) {
            Frame();
            widest = std::max(widest, flash->transform().localScale().x);
        }
        EXPECT_TRUE(flash->GetComponent<Puppet>()->pooled) << big;
        EXPECT_NEAR(widest, big ? 6.0f : 1.0f, 1e-3) << big;
    }
}

}  // namespace
