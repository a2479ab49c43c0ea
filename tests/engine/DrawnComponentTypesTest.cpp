/*
 * Builds objects from template JSON and checks that the drawn component types read their fields
 * from it. A test passes component entries as text, Build wraps them in a whole template on disk
 * and instantiates it, and the test reads the components back. A wrong anchor name refuses the
 * whole template and yields a null object, while an unknown sprite or collection name is
 * tolerated. Template root, templates and sprite collection are shared state that SetUp prepares.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ClipPlayer.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/SlicedSprite.h"
#include "engine/Sprite.h"
#include "engine/TemplateFiles.h"
#include "engine/TextMesh.h"
#include "engine/World.h"

namespace {

class DrawnComponentTypesTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Tests write the same file name, so the test's own name in the path keeps their
        // directories apart.
        base = std::filesystem::temp_directory_path() /
               ("gummyslam-drawn-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "templates");
        TemplateFiles::SetRoot((base / "templates").string());
        // Build reuses the name "thing", so a template held from an earlier test must not answer
        // for the new file.
        Templates::Clear();
        // The order counts: ui_peg comes first and is what a sprite shows when its own name is not
        // in the collection.
        SpriteCollection::Register("hud", {{"ui_peg", {10, 20}}, {"ui_bar", {100, 10}}});
    }
    void TearDown() override {
        Templates::Clear();
        TemplateFiles::SetRoot("");
        EngineFixture::TearDown();
        std::filesystem::remove_all(base);
    }

    // Takes one or more component entries separated by commas, and returns null when the template
    // is refused.
    GameObject* Build(const std::string& components) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Instantiate reads the file.
        std::ofstream(base / "templates" / "thing.json")
            << R"({"name": "thing", "look": {"sprite": "thing", "size": [1, 1], "color": [1, 1, 1, 1]},
                   "components": [)"
            << components << "]}";
        GameObject* go = Templates::Instantiate("thing");
        return go;
    }

    std::filesystem::path base;
};

TEST_F(DrawnComponentTypesTest, SpritesTakeTheirCollectionPictureColourAndClip) {
    GameObject* go = Build(R"({"type": "ClippedSprite", "fields": {
        "collection": "hud", "sprite": "ui_bar", "color": [1, 0, 0, 0.5], "scale": [2, 1, 1],
        "clipBottomLeft": [0, 0], "clipTopRight": [0.25, 1]}})");
    ASSERT_NE(go, nullptr);
    auto* clipped = go->GetComponent<ClippedSprite>();
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->spriteName(), "ui_bar");
    EXPECT_FLOAT_EQ(clipped->color().a, 0.5f);
    EXPECT_FLOAT_EQ(clipped->scale().x, 2.0f);
    EXPECT_FLOAT_EQ(clipped->clipTopRight().x, 0.25f);
}

TEST_F(DrawnComponentTypesTest, ASpriteNameOutsideTheCollectionIsAMissNotARefusal) {
    LogCapture log;
    GameObject* go = Build(R"({"type": "Sprite", "fields": {"collection": "hud", "sprite": "nowhere"}},
                              {"type": "SlicedSprite", "fields": {"collection": "unknown", "sprite": "ui_peg",
                                                                  "dimensions": [300, 40]}})");
    ASSERT_NE(go, nullptr);
    // The collection shows its first picture; the name it lacks leaves that in place.
    EXPECT_EQ(go->GetComponent<Sprite>()->spriteName(), "ui_peg");
    auto* sliced = go->GetComponent<SlicedSprite>();
    // An unknown collection has no first picture to fall back on, so the name stays empty, while
    // dimensions from the same entry still apply.
    EXPECT_EQ(sliced->spriteName(), "");
    EXPECT_FLOAT_EQ(sliced->dimensions().x, 300.0f);
    EXPECT_FALSE(log.Contains("refused"));
}

TEST_F(DrawnComponentTypesTest, ATextIsLaidOutWithEverySettingFromData) {
    GameObject* go = Build(R"({"type": "TextMesh", "fields": {
        "font": "default", "characterSize": 10, "anchor": "MiddleLeft", "alignment": "Right",
        "wordWrapWidth": 120, "color": [0, 0, 0, 1], "scale": [1.5, 1.5, 1], "text": "/250"}})");
    ASSERT_NE(go, nullptr);
    auto* text = go->GetComponent<TextMesh>();
    EXPECT_EQ(text->text(), "/250");
    EXPECT_EQ(text->anchor(), TextAnchor::MiddleLeft);
    EXPECT_EQ(text->alignment(), TextAlignment::Right);
    EXPECT_FLOAT_EQ(text->wordWrapWidth(), 120.0f);
    EXPECT_FLOAT_EQ(text->scale().x, 1.5f);
    // Laid out at once: the bounds are there before any frame.
    EXPECT_GT(text->textSize().x, 0.0f);
}

TEST_F(DrawnComponentTypesTest, AnAnchorThatIsNotOneOfTheNineRefusesTheTemplate) {
    LogCapture log;
    EXPECT_EQ(Build(R"({"type": "TextMesh", "fields": {"anchor": "Middle"}})"), nullptr);
    // The message holds the path to the bad value: component 0, its fields, then anchor.
    EXPECT_TRUE(log.Contains("/components/0/fields/anchor"));
}

TEST_F(DrawnComponentTypesTest, AClipFromDataJumpsToItsLabelsAndFiresItsEvents) {
    GameObject* go = Build(R"({"type": "ClipPlayer", "fields": {
        "frameCount": 60, "frameRate": 30, "labels": {"hit": 0, "explode": 30},
        "events": [{"frame": 10, "text": "askForStop"}, {"frame": 10, "text": "sound:boom"},
                   {"frame": 45, "text": "explodeForReal"}]}})");
    ASSERT_NE(go, nullptr);
    auto* clip = go->GetComponent<ClipPlayer>();
    std::vector<std::string> fired;
    clip->onEvent.Append([&](const std::string& text) { fired.push_back(text); });
    clip->GotoAndPlay("explode");
    EXPECT_EQ(clip->currentFrame(), 30);
    // From 30 to 50 the playhead crosses 45 but not 10, so one event fires, and 50 is still short
    // of the clip's end.
    clip->AdvanceFrames(20);
    EXPECT_EQ(fired, (std::vector<std::string>{"explodeForReal"}));
    clip->GotoAndPlay("hit");
    // Lands exactly on frame 10, whose two events join the one already recorded: 1 + 2 = 3.
    clip->AdvanceFrames(10);
    // Two events on one frame both fire.
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(DrawnComponentTypesTest, ALineTakesItsPointsAndKind) {
    GameObject* go = Build(R"({"type": "LineRenderer", "fields": {
        "points": [[0, 0], [10, 5]], "kind": "Points", "width": 3, "texture": "dot", "drawEnd": 1}})");
    ASSERT_NE(go, nullptr);
    auto* line = go->GetComponent<LineRenderer>();
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_FLOAT_EQ(line->points[1].y, 5.0f);
    EXPECT_EQ(line->kind, LineKind::Points);
    // No frame runs in this test, so Draw is called by hand to fill drawnPoints; drawEnd 1 leaves
    // one of the two points.
    line->Draw();
    EXPECT_EQ(line->drawnPoints().size(), 1u);
}

}  // namespace
