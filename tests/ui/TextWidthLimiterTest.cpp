/*
 * Checks how a text is wrapped, stripped of its markers or shrunk to fit the width of a box. Make
 * builds a label and sets the fixture's text and limiter pointers; Fit writes a string, lets one
 * frame pass and returns what the text then holds. Expected breaks and sizes are worked out by
 * hand from the character widths given at Make. The language is static state, so a test sets it
 * before Make and TearDown resets it.
 */
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "engine/Localization.h"
#include "engine/TextMesh.h"
#include "ui/TextWidthLimiter.h"

namespace {
class TextFitTest : public UIFixture {
  protected:
    TextMesh* text = nullptr;
    TextWidthLimiter* limiter = nullptr;

    // A text of character size 10 in the default font: "a" is 6 wide, a space 3, an ideograph 10.
    void Make(float width, bool blockLineBreaks = false) {
        GameObject* go = GameObject::Create("label");
        // Inactive while the components go on, so the width and the line-break flag are set before
        // the label comes alive.
        go->SetActive(false);
        text = go->AddComponent<TextMesh>();
        text->SetCharacterSize(10.0f);
        if (blockLineBreaks) go->AddComponent<ForeignTextParams>()->blockLineBreaks = true;
        limiter = go->AddComponent<TextWidthLimiter>();
        limiter->myWidth = width;
        go->SetActive(true);
    }

    std::string Fit(const std::string& raw) {
        text->SetText(raw);
        Frame();
        return text->text();
    }

    void TearDown() override {
        Localization::Reset();
        UIFixture::TearDown();
    }
};

std::string Strip(std::string s, const std::string& what) {
    // Each search starts again from the front, so a match formed by joining the two sides of an
    // erased one goes too. `what` must not be empty: an empty string is found every time and the
    // loop would not end.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what)) s.erase(at, what.size());
    return s;
}
}  // namespace

TEST_F(TextFitTest, WrapsByModeAndNeverShowsTheMarker) {
    struct Case {
        std::string raw;
        float width;
        std::string want;
    };
    // With 6 per letter and 3 per space, "aaaa aaaa" is 24 + 3 + 24 = 51 and breaks at 40, while
    // "aa aa" is 27. In character mode three letters (18) would fit in 24, but the last two stay
    // together, which gives "aa\naa".
    const Case cases[] = {
        {"aaaa aaaa", 40, "aaaa\naaaa"},           // the space becomes the line break
        {"aa aa", 100, "aa aa"},                   // fits: untouched
        {"aa\u00A4aa\u00A4aa", 30, "aa\naa\naa"},  // breaks only at the markers
        {"aa\u00A4aa", 100, "aaaa"},               // unbroken, the marker still goes
        {"aaaaaaaaaa", 25,
         "aaaa\naaaa\naa"},  // no space or marker: between characters; the last two go together
        {"aaaa aaaa\naa aa", 40, "aaaa\naaaa\naa aa"},  // every line is wrapped in full
        {"aa aa", 27, "aa\naa"},                        // exactly as wide as the box: breaks
        {"aa aa", 27.5f, "aa aa"},                      //
        {"aaaa", 24, "aa\naa"},                         // the same in character mode
        {"aaaa", 24.5f, "aaaa"},                        //
        {"\u00A4aa\u00A4", 100, "aa"},                  // a marker at either end goes too
    };
    for (const Case& c : cases) {
        Make(c.width);
        EXPECT_EQ(Fit(c.raw), c.want) << c.raw;
        Object::DestroyImmediate(text->gameObject());
    }
}

TEST_F(TextFitTest, CharacterModeKeepsEveryLineInsideTheBox) {
    Make(25);
    // Seventeen letters are 102 wide, and a line in a box of 25 holds four at most (24).
    const std::string fitted = Fit("aaaaaaaaaaaaaaaaa");
    EXPECT_EQ(Strip(fitted, "\n"), "aaaaaaaaaaaaaaaaa");
    size_t start = 0;
    while (start <= fitted.size()) {
        size_t end = fitted.find('\n', start);
        std::string line = fitted.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_LT(TextMesh::MeasureLine(line, Fonts::Get(Fonts::kDefault), 10.0f), 25.0f + 1e-3f) << line;
        // The last line has no break after it, so it is measured before the loop ends.
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

TEST_F(TextFitTest, JapaneseLineWithoutSpacesIsShrunkNotBroken) {
    struct Case {
        std::string language;
        bool overrideJapResize;
        bool broken;
    };
    const std::string raw = "\u65E5\u672C\u8A9E\u65E5\u672C\u8A9E";  // six ideographs: 60 wide
    // Only Japanese without the override keeps its line whole, at size 10 x 30 / 60 = 5.
    for (const Case& c :
         {Case{"Japanese", false, false}, Case{"Japanese", true, true}, Case{"English", false, true}}) {
        Localization::SetCurrentLanguage(c.language);
        Make(30);
        limiter->overrideJapResize = c.overrideJapResize;
        const std::string fitted = Fit(raw);
        EXPECT_EQ(Strip(fitted, "\n"), raw);
        EXPECT_EQ(fitted != raw, c.broken) << c.language << " " << c.overrideJapResize;
        const float size = c.broken ? 10.0f : 10.0f * 30.0f / 60.0f;  // size x box width / line width
        EXPECT_NEAR(text->characterSize(), size, 1e-3f) << c.language << " " << c.overrideJapResize;
        Object::DestroyImmediate(text->gameObject());
    }
}

TEST_F(TextFitTest, JapaneseWithSpacesWrapsAtTheSpaces) {
    Localization::SetCurrentLanguage("Japanese");
    Make(35);
    // Each half is 30 wide and fits in 35, the whole is 63: breaking at the space is enough and
    // the size stays.
    EXPECT_EQ(Fit("\u65E5\u672C\u8A9E \u65E5\u672C\u8A9E"), "\u65E5\u672C\u8A9E\n\u65E5\u672C\u8A9E");
    EXPECT_NEAR(text->characterSize(), 10.0f, 1e-3f);
}

TEST_F(TextFitTest, BlockedLineBreaksOnlyDropMarkersAndShrink) {
    Make(30, true);
    limiter->UpdateText();  // takes the parameters
    limiter->myWidth = 30;
    EXPECT_EQ(Fit("aa\u00A4aa\u00A4aa"), "aaaaaa");
    // Without the markers six letters remain, 36 wide in a box of 30, so the size falls to about
    // 8.33.
    EXPECT_NEAR(text->characterSize(), 10.0f * 30.0f / 36.0f, 1e-3f);
}

TEST_F(TextFitTest, FitsAgainOnlyWhenTheTextIsWrittenStartingFromTheRecordedSize) {
    Make(30);
    Fit("aaaaaaaaaa aaaaaaaaaa");
    const float shrunk = text->characterSize();
    // Each word alone is 60 wide, twice the box.
    EXPECT_LT(shrunk, 10.0f);
    Frame(3);
    EXPECT_EQ(text->characterSize(), shrunk) << "a fitted text left alone is not fitted again";
    Fit("aaaaaaaaaa aaaaaaaaaa");
    EXPECT_NEAR(text->characterSize(), shrunk, 1e-3f) << "the fit starts from the recorded size";
}
