/*
 * Checks how a label swaps between its bitmap TextMesh and a second, dynamic TextMesh on the same
 * object, depending on the current language. Most tests set the language, build a label with
 * MakeText and run a frame before they read tm, the dynamic text. The bitmap text stays the source
 * throughout: its words, colour, wrap width and scale are set there, and the dynamic one is
 * expected to follow or override them.
 */
#include "hud/LocalizedTextMesh.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/TextMesh.h"
#include "ui/TextWidthLimiter.h"
#include "ui/UIItem.h"

namespace {

class LocalizedTextMeshTest : public EngineFixture {
  protected:
    // The language is global, so it goes back to English before the base teardown; otherwise the
    // next test would start in this one's language.
    void TearDown() override {
        Localization::SetCurrentLanguage("English");
        EngineFixture::TearDown();
    }
    LocalizedTextMesh* MakeText(float wrap = 0, float scale = 1) {
        // The label is built switched off, so LocalizedTextMesh finds a finished bitmap text when
        // it goes active. The bitmap member is overwritten on each call and refers to the latest
        // label alone.
        GameObject* object = GameObject::Create("label");
        object->SetActive(false);
        bitmap = object->AddComponent<TextMesh>();
        bitmap->SetText("Play");
        bitmap->SetWordWrapWidth(wrap);
        bitmap->SetScale({scale, scale, 1});
        bitmap->SetAnchor(TextAnchor::MiddleCenter);
        auto* text = object->AddComponent<LocalizedTextMesh>();
        object->SetActive(true);
        return text;
    }
    // Counts both kinds of text: 2 while the dynamic text exists beside the bitmap one, 1 when
    // only the bitmap text is left.
    static int TextCount(const LocalizedTextMesh* text) {
        return static_cast<int>(text->gameObject()->GetComponents<TextMesh>().size());
    }
    TextMesh* bitmap = nullptr;
};

TEST_F(LocalizedTextMeshTest, OnlyTheFiveLanguagesTheBitmapFontsLackGetTheDynamicFont) {
    // Names must match exactly: the last row differs from a listed language in case alone and
    // keeps the bitmap font.
    const struct {
        const char* language;
        bool dynamic;
    } cases[] = {{"Russian", true},
                 {"Japanese", true},
                 {"Korean", true},
                 {"Chinese (Simplified)", true},
                 {"Chinese (Traditional)", true},
                 {"English", false},
                 {"French", false},
                 {"chinese (simplified)", false}};
    for (const auto& c : cases) {
        Localization::SetCurrentLanguage(c.language);
        LocalizedTextMesh* text = MakeText();
        EXPECT_EQ(LocalizedTextMesh::needsDynamic(c.language), c.dynamic) << c.language;
        Frame();
        EXPECT_EQ(static_cast<bool>(text->tm), c.dynamic) << c.language;
        // The bitmap text is disabled, not removed, so just one of the two draws while the other
        // still supplies the words.
        EXPECT_EQ(bitmap->enabled(), !c.dynamic) << c.language;
        if (c.dynamic) {
            EXPECT_EQ(text->tm->font(), "Arial.ttf");
            EXPECT_EQ(text->tm->text(), "Play");
            EXPECT_EQ(text->tm->alignment(), TextAlignment::Center);
        }
        Object::DestroyImmediate(text->gameObject());
    }
}

TEST_F(LocalizedTextMeshTest, EnablingAgainInTheSameLanguageMakesNoSecondDynamicText) {
    Localization::SetCurrentLanguage("Korean");
    LocalizedTextMesh* text = MakeText();
    Frame();
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(TextCount(text), 2);
}

TEST_F(LocalizedTextMeshTest, DynamicTextFollowsTheBitmapTextAndSwitchingBackKeepsTheLastText) {
    Localization::SetCurrentLanguage("Japanese");
    LocalizedTextMesh* text = MakeText();
    Frame();
    bitmap->SetText("Jouer");
    Frame();
    EXPECT_EQ(text->tm->text(), "Jouer");
    Localization::SetCurrentLanguage("English");
    // The language changed while the label was on; switching it off and on makes it choose its
    // font again.
    text->gameObject()->SetActive(false);
    // The dynamic text still holds "Jouer" here. Copying it back during the swap would lose
    // "Again", which the check below would catch.
    bitmap->SetText("Again");  // written just before the swap back
    text->gameObject()->SetActive(true);
    Frame();
    EXPECT_FALSE(text->tm);
    EXPECT_EQ(TextCount(text), 1);
    EXPECT_TRUE(bitmap->enabled());
    EXPECT_EQ(bitmap->text(), "Again");
    EXPECT_EQ(text->gameObject()->GetComponent<TextWidthLimiter>(), nullptr);
}

TEST_F(LocalizedTextMeshTest, WidthLimitAndCharacterSizeComeFromTheBitmapText) {
    Localization::SetCurrentLanguage("Russian");
    // The size is 17 times the scale with the fraction dropped: 1.5 gives 25.5, so 25. The limit
    // is not simply wrap times scale: 120 at 1.5 would be 180 but 170 is expected, and 400 at 2
    // stays 400. No wrap gives a limit of 0.
    const struct {
        float wrap;
        float scale;
        float limit;
        float size;
    } cases[] = {{120, 1.5f, 170, 25}, {0, 1, 0, 17}, {400, 2, 400, 34}};
    for (const auto& c : cases) {
        LocalizedTextMesh* text = MakeText(c.wrap, c.scale);
        Frame();
        EXPECT_FLOAT_EQ(text->limiter->myWidth, c.limit) << c.wrap;
        EXPECT_FLOAT_EQ(text->tm->characterSize(), c.size) << c.scale;
        Object::DestroyImmediate(text->gameObject());
    }
}

TEST_F(LocalizedTextMeshTest, ForeignColourReplacesTheDynamicTextsColour) {
    Localization::SetCurrentLanguage("Korean");
    GameObject* object = GameObject::Create("label");
    object->SetActive(false);
    object->AddComponent<TextMesh>()->SetColor({0, 0, 1, 1});
    // The bitmap text is blue and this component red, so a red dynamic text shows that the
    // override won over the copied colour.
    auto* custom = object->AddComponent<CustomColorIfForeign>();
    custom->color = {1, 0, 0, 1};
    auto* text = object->AddComponent<LocalizedTextMesh>();
    object->SetActive(true);
    Frame();
    EXPECT_EQ(text->tm->color(), (Color{1, 0, 0, 1}));
}

TEST_F(LocalizedTextMeshTest, AMobileBuildGivesTheTextItsOtherTermTheDesktopKeepsItsOwn) {
    // The translation differs from its term by a capital letter, so the mobile result shows that
    // the text was looked up and not just replaced by the raw term.
    Localization::SetTranslation("tap to play", "English", "Tap to play");
    for (const auto& [mobile, shown] : {std::pair{true, "Tap to play"}, std::pair{false, "Click to play"}}) {
        Device::SetMobile(mobile);
        GameObject* object = GameObject::Create("hint");
        object->SetActive(false);
        auto* text = object->AddComponent<TextMesh>();
        text->SetText("Click to play");
        object->AddComponent<SetTermIfMobile>()->newTerm = "tap to play";
        object->SetActive(true);
        EXPECT_EQ(text->text(), "Click to play");  // on its first frame, not at once
        Frame();
        EXPECT_EQ(text->text(), shown) << mobile;
    }
}

}  // namespace
