/*
 * Checks how a text component measures itself, comparing its bounds, text size and line count with
 * multiples of the font's own metrics instead of fixed numbers. A test makes a component, sets its
 * text and options, and reads the measurements back with no engine step between, so a setter's
 * effect must show at once. The parameterised suite at the end swaps in a font whose metrics are
 * all 1, which lets the anchor cases spell out plain coordinates.
 */
#include "engine/TextMesh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "EngineFixture.h"
#include "HeapProbe.h"
#include "engine/GameObject.h"

namespace {
class TextMeshTest : public EngineFixture {
  protected:
    TextMesh* Make() { return GameObject::Create("text")->AddComponent<TextMesh>(); }
    // Bound while the fixture is constructed, before SetUp runs, so the default font has to be
    // available by then.
    const FontMetrics& font = Fonts::Get(Fonts::kDefault);
};

TEST_F(TextMeshTest, BoundsAreReadyAsSoonAsTheTextIsSet) {
    TextMesh* t = Make();
    t->SetText("aa");
    float before = t->bounds().size().x;
    t->SetText("aaaa");
    EXPECT_FLOAT_EQ(t->bounds().size().x, 2.0f * before);
    EXPECT_FLOAT_EQ(before, 2.0f * font.glyphWidth);
}

TEST_F(TextMeshTest, ALongerCaptionWrittenLaterFitsTheRoomTheTextWasBuiltWith) {
    // A card's title or a price is rewritten over a menu's frames: once built, a text of a
    // caption's length takes nothing from the heap, even after a short text was set by value.
    TextMesh* t = Make();
    t->SetText(std::string("x"));
    // The caption is built before the count is taken, so its own allocation is not charged to
    // AssignText.
    const std::string caption(100, 'a');
    const uint64_t before = HeapProbe::Count();
    t->AssignText(caption);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(t->text(), caption);
    t->SetText(std::string(300, 'b'));  // past the room: taken whole
    EXPECT_EQ(t->text().size(), 300u);
}

TEST_F(TextMeshTest, SpaceWidthIsWhatTwoLettersAndASpaceLeaveOver) {
    TextMesh* t = Make();
    t->SetText("a");
    float wa = t->bounds().size().x;
    t->SetText("a a");
    float waa = t->bounds().size().x;
    EXPECT_FLOAT_EQ(waa - 2.0f * wa, font.spaceWidth);
}

TEST_F(TextMeshTest, CharacterSizeScaleAndTransformAllWidenTheBounds) {
    TextMesh* t = Make();
    t->SetText("abc");
    float base = t->bounds().size().x;
    t->SetCharacterSize(2.0f);
    t->SetScale({1.5f, 1, 1});
    t->transform().SetLocalScale({2, 1, 1});
    EXPECT_FLOAT_EQ(t->bounds().size().x, base * 2.0f * 1.5f * 2.0f);
    // Height grows by the character size alone, because both scales are 1 on y.
    EXPECT_FLOAT_EQ(t->bounds().size().y, font.lineHeight * 2.0f);
}

TEST_F(TextMeshTest, WideGlyphsMeasureWiderThanLatinLetters) {
    EXPECT_FLOAT_EQ(TextMesh::MeasureLine("日本", font, 1.0f), 2.0f * font.cjkWidth);
    EXPECT_FLOAT_EQ(TextMesh::MeasureLine("한", font, 1.0f), font.cjkWidth);
    // Without this the checks above would also pass for a font that gave both kinds of glyph one
    // width.
    EXPECT_GT(font.cjkWidth, font.glyphWidth);
    EXPECT_FLOAT_EQ(TextMesh::MeasureLine("é", font, 1.0f), font.glyphWidth);  // two bytes, one glyph
    EXPECT_FLOAT_EQ(TextMesh::MeasureLine("\xE6\x97", font, 1.0f),
                    2.0f * font.glyphWidth);  // broken text still lays out
}

TEST_F(TextMeshTest, LinesStackAndTheWidestSetsTheWidth) {
    TextMesh* t = Make();
    t->SetText("ab\nabcd\n");
    // The newline at the end opens an empty third line, which counts towards the height too.
    EXPECT_EQ(t->lineCount(), 3);
    EXPECT_FLOAT_EQ(t->textSize().x, 4.0f * font.glyphWidth);
    EXPECT_FLOAT_EQ(t->textSize().y, 3.0f * font.lineHeight);
}

TEST_F(TextMeshTest, WordWrapBreaksAtSpacesOnly) {
    TextMesh* t = Make();
    t->SetWordWrapWidth(5.0f * font.glyphWidth);
    t->SetText("abc abc abcdefgh");
    EXPECT_EQ(t->lineCount(), 3);  // "abc" / "abc" / the long word on a line of its own
    // The long word is not split, so the text ends up wider than the wrap width of five glyphs.
    EXPECT_FLOAT_EQ(t->textSize().x, 8.0f * font.glyphWidth);
}

struct AnchorCase {
    TextAnchor anchor;
    float minX, maxX, minY, maxY;
};

class TextAnchors : public TextMeshTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchors, AnchorPlacesTheBoxAroundTheObject) {
    const AnchorCase& c = GetParam();
    TextMesh* t = Make();
    Fonts::Register({"box", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    t->SetFont("box");
    t->SetText("abcd");  // 4 x 1
    t->SetAnchor(c.anchor);
    Bounds b = t->bounds();
    EXPECT_FLOAT_EQ(b.min().x, c.minX);
    EXPECT_FLOAT_EQ(b.max().x, c.maxX);
    EXPECT_FLOAT_EQ(b.min().y, c.minY);
    EXPECT_FLOAT_EQ(b.max().y, c.maxY);
}

// Y points up: UpperLeft hangs the 4 by 1 box below and to the right of the object, so y runs from
// -1 to 0.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchors,
                         ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 4, -1, 0},
                                           AnchorCase{TextAnchor::MiddleCenter, -2, 2, -0.5f, 0.5f},
                                           AnchorCase{TextAnchor::LowerRight, -4, 0, 0, 1}));
}  // namespace
