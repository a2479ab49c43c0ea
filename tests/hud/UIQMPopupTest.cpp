#include "hud/UIQMPopup.h"

#include <gtest/gtest.h>

#include "HeapProbe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "hud/HudFixture.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {

class UIQMPopupTest : public HudFixture {
  protected:
    UIQMPopup* MakePopup() {
        GameObject* object = GameObject::Create("pop_forDebrief");
        object->DontDestroyOnLoad();
        auto* popup = object->AddComponent<UIQMPopup>();
        popup->cardText = Child(object, "card")->AddComponent<TextMesh>();
        UI::AddItem(popup);
        return popup;
    }
};

// The hero's reveal page is what moves the debrief on after an unlocked hero; a game without it
// must still announce the hero, on the card, or the debrief waits for ever.
TEST_F(UIQMPopupTest, AnUnlockedHeroWithoutItsRevealPageIsShownOnTheCard) {
    UIQMPopup* popup = MakePopup();
    LogCapture log;
    popup->Show("unlock luchador title", "unlock luchador mango card title", "unlock luchador mango desc",
                "ui_icon_large_qm_dovadivuv");
    EXPECT_FALSE(popup->isShown());
    Frame(60);
    EXPECT_TRUE(popup->isShown());
    EXPECT_FALSE(popup->cardText->text().empty());
    bool told = false;
    for (const LogLine& line : log.Lines())
        told = told || line.text.find("sc_dovadivuvReveal") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(UIQMPopupTest, AnUnlockedHeroWithItsRevealPageShowsThePageAndNoCard) {
    UIQMPopup* popup = MakePopup();
    GameObject* object = GameObject::Create("sc_revizReveal");
    object->DontDestroyOnLoad();
    auto* reveal = object->AddComponent<UIPage>();
    UI::AddItem(reveal);
    popup->Show("unlock luchador title", "unlock luchador chicken card title", "unlock luchador chicken desc",
                "ui_icon_large_qm_reviz");
    Frame(60);
    EXPECT_TRUE(reveal->isShown());
    EXPECT_FALSE(popup->isShown());
}

// A debrief shows one card after another: each is written into the card's texts in place, and
// its colour's sprite is named without building a string.
TEST_F(UIQMPopupTest, ACardShownAgainWritesItsTextsAndSpriteWithoutAllocating) {
    UIQMPopup* popup = MakePopup();
    GameObject* object = popup->gameObject();
    popup->titleText = Child(object, "title")->AddComponent<TextMesh>();
    popup->descriptionText = Child(object, "description")->AddComponent<TextMesh>();
    popup->cardSprite = Child(object, "cardSprite")->AddComponent<Sprite>();
    const char* title = "a long title that no small string holds";
    const char* description = "a long description that no small string holds";
    popup->Show(title, "unlock luchador mango card title", description, "ui_icon_large_consumables_x");
    popup->Show(title, "unlock luchador mango card title", description, "ui_icon_large_consumables_x");
    const uint64_t before = HeapProbe::ThreadCount();
    popup->Show(title, "unlock luchador mango card title", description, "ui_icon_large_consumables_x");
    EXPECT_EQ(HeapProbe::ThreadCount() - before, 0u);
    EXPECT_EQ(popup->titleText->text(), title);
    EXPECT_EQ(popup->descriptionText->text(), description);
    EXPECT_TRUE(popup->isShown());
}

}  // namespace
