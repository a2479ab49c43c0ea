#include "window/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <unistd.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/PlanarCamera.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

namespace {
// Draws into a picture in memory through the same renderer the window uses, no display needed.
class SceneRendererTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        scene = std::make_unique<SceneRenderer>(renderer);
        fit.windowSize = {640, 480};  // the screen is 640 x 360 between bars of 60
    }
    void TearDown() override {
        scene.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        EngineFixture::TearDown();
    }

    void Draw() {
        list.Build(fit);
        scene->Draw(list, fit);
    }

    SDL_Color Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Pixels of a window rectangle that pass a test.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(SDL_Color)>& test) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(surface->h, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(surface->w, x1); ++x) n += test(Pixel(x, y)) ? 1 : 0;
        }
        return n;
    }

    static bool Yellow(SDL_Color c) { return c.r > 150 && c.g > 150 && c.b < 100; }

    // The leftmost and rightmost columns with yellow in a band of rows.
    struct Span {
        int left = 1 << 20;
        int right = -1;
    };
    Span Yellows(int y0, int y1) const {
        Span span;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (!Yellow(Pixel(x, y))) continue;
                span.left = std::min(span.left, x);
                span.right = std::max(span.right, x);
            }
        }
        return span;
    }

    static TextMesh* Text(const char* words, Vector3 at, TextAnchor anchor) {
        GameObject* go = GameObject::Create("text");
        go->layer = 5;
        go->transform().SetPosition(at);
        auto* text = go->AddComponent<TextMesh>();
        text->SetText(words);
        text->SetCharacterSize(90);
        text->SetAnchor(anchor);
        text->SetColor({1, 1, 0, 1});
        return text;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    ScreenFit fit;
    DrawList list;
};

TEST_F(SceneRendererTest, BarsAreBlackAndShapesAreTheirColourBlendedByAlpha) {
    GameObject* go = GameObject::Create("shape");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = "shape";
    sprite->size = {300, 300};
    sprite->color = {1, 0, 0, 0.5f};
    Draw();
    const SDL_Color bar = Pixel(320, 20);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    const SDL_Color background = Pixel(10, 240);
    const SDL_Color shape = Pixel(320 - 40, 240 - 40);  // clear of the name written in the middle
    EXPECT_NEAR(shape.r, (255 + background.r) / 2, 2);
    EXPECT_NEAR(shape.g, background.g / 2, 2);
    EXPECT_NEAR(shape.b, background.b / 2, 2);
}

// Black figures of the HUD over an empty stretch of the run: the empty screen is a pale sky
// they read on, not a dark void.
TEST_F(SceneRendererTest, TheEmptyScreenIsAPaleSkyThatBlackTextReadsOn) {
    TextMesh* text = Text("35", {0, 0, 0}, TextAnchor::MiddleCenter);
    text->SetColor({0, 0, 0, 1});
    Draw();
    const SDL_Color sky = Pixel(10, 240);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(0.3f * sky.r + 0.59f * sky.g + 0.11f * sky.b, 150.0f) << "a dark screen hides dark text";
    EXPECT_GT(Count(0, 60, 640, 420, [](SDL_Color c) { return c.r + c.g + c.b < 60; }), 50)
        << "the black text shows on it";
}

TEST_F(SceneRendererTest, AStandInShapeCarriesItsPicturesName) {
    GameObject* go = GameObject::Create("shape");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = "gummy";
    sprite->size = {600, 120};  // 200 x 40 pixels around the window's centre
    sprite->color = {1, 1, 1, 1};
    Draw();
    // Dark writing on the white shape, around its centre only.
    auto dark = [](SDL_Color c) { return c.r < 100 && c.g < 100 && c.b < 100; };
    EXPECT_GT(Count(290, 230, 350, 250, dark), 10);
    EXPECT_EQ(Count(225, 225, 280, 255, dark), 0);
}

TEST_F(SceneRendererTest, LinesAreBandsAndDotsOfTheirColour) {
    // A world unit is a third of a window pixel here.
    auto* band = GameObject::Create("rope")->AddComponent<LineRenderer>();
    band->points = {{-600, 0}, {600, 0}};
    band->width = 60;
    band->color = {1, 0, 0, 1};
    band->Draw();
    auto* dots = GameObject::Create("Dots")->AddComponent<LineRenderer>();
    dots->kind = LineKind::Points;
    dots->points = {{-300, 300}, {300, 300}};
    dots->width = 90;
    dots->color = {0, 1, 0, 0.5f};
    dots->Draw();
    Draw();
    auto red = [](SDL_Color c) { return c.r > 200 && c.g < 50 && c.b < 50; };
    // Half of full green over the pale empty screen: the screen alone is redder and less green.
    auto green = [](SDL_Color c) { return c.g > 215 && c.r < 100; };
    // A band 20 pixels thick and 400 long around the centre row, and nothing of it beyond.
    EXPECT_EQ(Count(121, 231, 519, 249, red), 398 * 18);
    EXPECT_EQ(Count(0, 0, 640, 480, red), Count(118, 228, 522, 252, red));
    // Two dots of 30 pixels, 100 pixels above the centre, half see-through.
    EXPECT_EQ(Count(206, 126, 234, 154, green), 28 * 28);
    EXPECT_EQ(Count(406, 126, 434, 154, green), 28 * 28);
    EXPECT_EQ(Count(0, 0, 640, 480, green),
              Count(202, 122, 238, 158, green) + Count(402, 122, 438, 158, green));
    const SDL_Color background = Pixel(10, 240);
    EXPECT_NEAR(Pixel(220, 140).g, (255 + background.g) / 2, 2);
}

TEST_F(SceneRendererTest, TextIsDrawnInsideTheBoxItsMeshLaidOut) {
    struct Case {
        TextAnchor anchor;
        Vector3 at;
    };
    const Case cases[] = {
        {TextAnchor::MiddleCenter, {0, 0, 0}},
        {TextAnchor::UpperLeft, {-700, 400, 0}},
        {TextAnchor::LowerRight, {800, -400, 0}},
    };
    for (const Case& c : cases) {
        EngineFixture::SetUp();
        GameObject::Create("UICamera")->AddComponent<PlanarCamera>();
        TextMesh* text = Text("SLAM", c.at, c.anchor);
        Draw();
        // The mesh's box in world units, carried to the window (a third of the screen's size).
        const Bounds box = text->bounds();
        const ScreenFit::Area a = fit.area();
        const float s = fit.scale();
        const int left = static_cast<int>(a.x + (box.min().x + 960) * s);
        const int right = static_cast<int>(a.x + (box.max().x + 960) * s);
        const int top = static_cast<int>(a.y + (540 - box.max().y) * s);
        const int bottom = static_cast<int>(a.y + (540 - box.min().y) * s);
        const int inside = Count(left, top, right, bottom, Yellow);
        const int all = Count(0, 0, 640, 480, Yellow);
        EXPECT_GT(inside, 100) << static_cast<int>(c.anchor);
        // Real glyphs are a little wider or narrower than the laid-out box: allow a margin.
        EXPECT_EQ(Count(left - 8, top - 8, right + 8, bottom + 8, Yellow), all) << static_cast<int>(c.anchor);
    }
}

TEST_F(SceneRendererTest, WrappedLinesAreAlignedInTheirBlock) {
    struct Case {
        TextAlignment alignment;
        bool leftEdgesMeet;
        bool rightEdgesMeet;
    };
    const Case cases[] = {
        {TextAlignment::Left, true, false},
        {TextAlignment::Right, false, true},
        {TextAlignment::Center, false, false},
    };
    for (const Case& c : cases) {
        EngineFixture::SetUp();
        GameObject::Create("UICamera")->AddComponent<PlanarCamera>();
        TextMesh* text = Text("WIDE WIDE WIDE I", {0, 0, 0}, TextAnchor::MiddleCenter);
        text->SetWordWrapWidth(500);
        text->SetAlignment(c.alignment);
        ASSERT_EQ(text->lineCount(), 2);
        Draw();
        // Two lines of 36 pixels each around the centre row 240: the long one above.
        const Span first = Yellows(204, 240);
        const Span second = Yellows(240, 276);
        ASSERT_LT(first.left, first.right);
        ASSERT_LT(second.left, second.right);
        EXPECT_LT(second.right - second.left, first.right - first.left);
        EXPECT_EQ(std::abs(first.left - second.left) < 4, c.leftEdgesMeet) << static_cast<int>(c.alignment);
        EXPECT_EQ(std::abs(first.right - second.right) < 4, c.rightEdgesMeet)
            << static_cast<int>(c.alignment);
        if (c.alignment == TextAlignment::Center) {
            EXPECT_NEAR(first.left + first.right, second.left + second.right, 6);
        }
    }
}

TEST_F(SceneRendererTest, AMissingFontIsSaidOnceAndTheRestIsStillDrawn) {
    LogCapture log;
    scene = std::make_unique<SceneRenderer>(renderer, "/nonexistent/font.ttf");
    GameObject::Create("UICamera")->AddComponent<PlanarCamera>();
    Text("SLAM", {0, 0, 0}, TextAnchor::MiddleCenter);
    Text("GUMMY", {0, 300, 0}, TextAnchor::MiddleCenter);
    auto* shape = GameObject::Create("shape")->AddComponent<SpriteRenderer>();
    shape->sprite = "shape";
    shape->size = {300, 300};
    shape->color = {1, 0, 0, 1};
    Draw();
    Draw();
    int said = 0;
    for (const LogLine& line : log.Lines())
        said += line.text.find("cannot open the font") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(Count(0, 0, 640, 480, Yellow), 0);
    EXPECT_EQ(Pixel(320 - 40, 240 - 40).r, 255);
}

TEST_F(SceneRendererTest, AScreenshotIsAPngOfWhatWasDrawn) {
    Draw();
    const std::string path =
        ::testing::TempDir() + "scene-renderer-shot-" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(SaveScreenshot(renderer, path));
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(SDL_RWread(file, magic, 1, 8), 8u);
    SDL_RWclose(file);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
    std::remove(path.c_str());
    EXPECT_FALSE(SaveScreenshot(renderer, "/nonexistent-folder/shot.png"));
}
}  // namespace
