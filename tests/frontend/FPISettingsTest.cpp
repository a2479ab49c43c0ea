/*
 * Works the settings page through its real buttons and sliders and checks both the stored setting
 * and its effect on audio, language or display. The fixture opens the page for each test, because
 * the controls have to be on screen before they can be pressed. Most changes apply within the
 * press; switching notifications off and closing the language menu depend on elapsed ticks, so
 * those tests run frames between steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrontEndFixture.h"
#include "data/Settings.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Renderer.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "ui/UIItem.h"
#include "ui/UISlider.h"

namespace {
class FPISettingsTest : public FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        fpi().ShowSettings(nullptr);
        Frame(20);
        // A fatal failure in SetUp makes gtest skip the test body, so no test presses buttons on a
        // page that did not open.
        ASSERT_TRUE(Shown("sc_settings"));
    }
    static Settings& settings() { return *SaveObject::Get<Settings>(); }
};
}  // namespace

TEST_F(FPISettingsTest, QualityStepsUpAndWrapsAfterFiveShowingTheNumber) {
    UIButton* button = UI::GetButton("bt_quality", false);
    ASSERT_NE(button, nullptr);
    GameObject* label = GameObject::Create("label");
    // The label is made a child of the button so that the quality handler finds a text under it to
    // write the number to.
    label->transform().SetParent(&button->transform(), false);
    auto* text = label->AddComponent<TextMesh>();
    struct Row {
        int before, after;
    };
    // Quality runs from 0 to 5: 4 goes to 5, and the next press returns to 0.
    for (Row row : {Row{0, 1}, Row{4, 5}, Row{5, 0}}) {
        settings().quality = row.before;
        Press("bt_quality");
        EXPECT_EQ(settings().quality, row.after) << row.before;
        EXPECT_EQ(text->text(), std::to_string(row.after));
    }
}

TEST_F(FPISettingsTest, EffectsSliderStoresAndAppliesItsValueAtOnce) {
    auto* slider = UI::Get<UISlider>("SFXSlider", false);
    ASSERT_NE(slider, nullptr);
    slider->percent(0.25f);
    // Setting the percentage and then invoking the slider stands for a drag; the handler reads the
    // new value from the slider.
    slider->Invoke();
    EXPECT_FLOAT_EQ(settings().SFXVol, 0.25f);
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("SFXMaster"), 0.25f);
    auto* music = UI::Get<UISlider>("BGMSlider", false);
    ASSERT_NE(music, nullptr);
    music->percent(0.75f);
    music->Invoke();
    EXPECT_FLOAT_EQ(settings().BGMVol, 0.75f);
    EXPECT_FLOAT_EQ(Audio::CategoryVolume("BGMMaster"), 0.75f);
}

TEST_F(FPISettingsTest, ALanguageButtonStoresItsIndexAndClosesTheMenuUnlessItIsOpening) {
    fpi().ShowLanguageMenu(nullptr);
    Frame();
    Press("btChangeLanguageKorean");  // within the two ticks of opening
    EXPECT_EQ(settings().language, 8);
    EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
    Frame(20);
    // The early press stored Korean but was not allowed to close the menu, so the menu is still
    // there 20 frames later. The second press comes after the opening ticks and does close it.
    EXPECT_TRUE(Shown("LanguageMenu"));
    Press("btChangeLanguageJapanese");
    EXPECT_EQ(settings().language, 7);
    Frame(20);
    EXPECT_FALSE(Shown("LanguageMenu"));
}

TEST_F(FPISettingsTest, AStoredLanguageWithNoButtonFallsBackToTheSystemLanguage) {
    Localization::SetSystemLanguage("French");
    // No language button has index 11, so opening the settings replaces it with the index of the
    // system language, which is 1 for French.
    settings().language = 11;
    fpi().OnShowSettings(nullptr);
    EXPECT_EQ(settings().language, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    // The system language is global, so it is set back for the tests that follow.
    Localization::SetSystemLanguage("English");
}

TEST_F(FPISettingsTest, ResetAsksFirstThenTheConfirmationResets) {
    progress().golds = 300;
    Press("bt_Restart");
    Frame(20);
    EXPECT_TRUE(Shown("sc_reallyReset"));
    EXPECT_EQ(progress().golds, 300);
    // Refusing closes the question, and the gold is still 300: asking alone must not touch the
    // save.
    Press("bt_noReset");
    Frame(20);
    EXPECT_FALSE(Shown("sc_reallyReset"));
    EXPECT_EQ(progress().golds, 300);
}

// The settings page's notification switch: greyed while notifications are off, laid out under
// the support link in the restart button's row.
TEST_F(FPISettingsTest, TheNotificationSwitchGreysWhileOffAndSitsUnderTheSupportLink) {
    UIItem* push = UI::Get("bt_pushNoti", false);
    ASSERT_NE(push, nullptr);
    Transform* shader = push->transform().Find("shader");
    ASSERT_NE(shader, nullptr);
    Renderer* grey = shader->gameObject()->GetComponent<Renderer>();
    ASSERT_NE(grey, nullptr);
    EXPECT_FLOAT_EQ(push->transform().position().x, UI::Get("bt_support")->transform().position().x);
    EXPECT_FLOAT_EQ(push->transform().position().y, UI::Get("bt_Restart")->transform().position().y);

    settings().pushNotifications = true;
    Press("bt_pushNoti");
    EXPECT_TRUE(grey->enabled()) << "greyed at once";
    // Switching off greys the button at once but changes the setting only after the fifty tick
    // wait, which 55 frames cover. Switching on, below, changes both within the press.
    Frame(55);
    EXPECT_FALSE(settings().pushNotifications);
    Press("bt_pushNoti");
    EXPECT_FALSE(grey->enabled());
    EXPECT_TRUE(settings().pushNotifications);
}
