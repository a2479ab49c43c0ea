/*
 * Checks how DrawList turns a scene into an ordered list of items in window pixels. A test builds
 * objects through the engine, sets the window size in the shared fit, calls Build and reads
 * items(), where a line item points into quads(). Expected numbers rest on a game screen of 1920 x
 * 1080: the default 1280 x 720 window scales by two thirds, while a full-size window makes pixels
 * equal world units. Quad corners run bottom-left, bottom-right, top-right, top-left, and window y
 * grows downwards, so many checks flip it. Tables of cases repeat the engine's set-up before each
 * case to start from an empty scene.
 */
#include "window/DrawList.h"

#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PlanarCamera.h"
#include "engine/SlicedSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/StandInLook.h"
#include "engine/TextMesh.h"

namespace {
// Loops that call EngineFixture::SetUp directly skip the set-up below, so a window size chosen by
// a test holds for all of its cases.
class DrawListTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Sizes are width and height in world units at scale 1: a box spans 50 to each side and 25
        // up and down.
        SpriteCollection::Register("drawTest", {{"box", {100, 50}}, {"dot", {10, 10}}});
        fit.windowSize = {1280, 720};  // two thirds of the game's screen
    }

    // The one name goes to both the object and its sprite. The sprite's name comes back as the
    // item's label, which lets the tests compare drawing order by name.
    static SpriteRenderer* Plain(const char* name, Vector3 at, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform().SetPosition(at);
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->sprite = name;
        // The renderer is given its size directly, without a picture from a collection. In the
        // default window 30 units become 20 pixels.
        sprite->size = {30, 30};
        return sprite;
    }

    // The camera's position is the world point shown at the window's centre, and the zoom
    // multiplies sizes before the fit to the window: at zoom 2, 30 units take 60 screen pixels, or
    // 40 in the default window.
    static PlanarCamera* Camera(const char* name, Vector3 at, float zoom) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* camera = go->AddComponent<PlanarCamera>();
        camera->SetZoom(zoom);
        return camera;
    }

    // Rebuilds the list on each call, so scene changes made since the last call are seen. The
    // labels are copied into strings that do not depend on the list.
    std::vector<std::string> Order() {
        list.Build(fit);
        std::vector<std::string> names;
        for (const DrawItem& item : list.items()) names.emplace_back(item.label);
        return names;
    }

    // Has to be set before Build, which turns world positions into window pixels through it.
    ScreenFit fit;
    // Reused for several builds within a test; each Build replaces the items of the one before.
    DrawList list;
};

// Layer 5 marks the interface. The level box stands where gameCamera looks and the hud where
// UICamera looks, so both should be centred in the window, each through its own camera.
TEST_F(DrawListTest, LevelSpritesFollowTheLevelCameraAndInterfaceSpritesTheUICamera) {
    Camera("UICamera", {0, 0, -10}, 1.0f);
    // Both the offset and the zoom differ from the UI camera's, so an item placed through the
    // wrong camera fails on position or on size.
    Camera("gameCamera", {500, 200, -10}, 2.0f);
    GameObject* world = GameObject::Create("world");
    world->transform().SetPosition({500, 200, 0});
    auto* box = world->AddComponent<Sprite>();
    ASSERT_TRUE(box->SetSprite(SpriteCollection::Find("drawTest"), "box"));
    // The channels differ from one another, so a swapped or dropped one would show.
    box->SetColor({1, 0.5f, 0, 0.25f});
    GameObject* hud = GameObject::Create("hud");
    hud->layer = 5;
    auto* panel = hud->AddComponent<Sprite>();
    ASSERT_TRUE(panel->SetSprite(SpriteCollection::Find("drawTest"), "box"));

    list.Build(fit);
    ASSERT_EQ(list.items().size(), 2u);
    // The level camera's zoom doubles the box: 100 x 50 world units are 200 x 100 screen
    // pixels, two thirds of that in the window, centred where the camera looks.
    const DrawItem& level = list.items()[0];
    EXPECT_FALSE(level.ui);
    EXPECT_EQ(level.label, "box");
    EXPECT_EQ(level.color, (Color{1, 0.5f, 0, 0.25f}));
    // Half of 200 x 2/3 is 66.667 and half of 100 x 2/3 is 33.333. Corner 0 is the bottom-left
    // one, so its x lies below 640 and its y above 360.
    EXPECT_NEAR(level.corners[0].x, 640 - 66.667f, 0.01f);
    EXPECT_NEAR(level.corners[0].y, 360 + 33.333f, 0.01f);
    EXPECT_NEAR(level.corners[2].x, 640 + 66.667f, 0.01f);
    EXPECT_NEAR(level.corners[2].y, 360 - 33.333f, 0.01f);
    // The interface box is drawn on top, at zoom 1 around the UI camera.
    const DrawItem& ui = list.items()[1];
    EXPECT_TRUE(ui.ui);
    // 100 x 2/3 is 66.667: the level camera's zoom of 2 must not reach the interface.
    EXPECT_NEAR(ui.corners[2].x - ui.corners[0].x, 66.667f, 0.01f);
    EXPECT_NEAR(ui.corners[0].y - ui.corners[2].y, 33.333f, 0.01f);
}

TEST_F(DrawListTest, WithoutALevelCameraTheOriginIsTheScreensCentre) {
    Plain("centre", {0, 0, 0});
    list.Build(fit);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    // The midpoint of two opposite corners is the item's centre, expected at half of 1280 x 720.
    EXPECT_NEAR((item.corners[0].x + item.corners[2].x) * 0.5f, 640, 0.01f);
    EXPECT_NEAR((item.corners[0].y + item.corners[2].y) * 0.5f, 360, 0.01f);
    // 30 x 2/3 is 20, so a missing camera also counts as zoom 1.
    EXPECT_NEAR(item.corners[1].x - item.corners[0].x, 20, 0.01f);
}

TEST_F(DrawListTest, EachSpriteKindIsDrawnAsItsOwnShape) {
    // A window the size of the game's screen, so window pixels are world units here.
    fit.windowSize = {1920, 1080};
    auto collection = SpriteCollection::Find("drawTest");
    // Each case adds one sprite to a new object at the origin and gives the edges expected around
    // it.
    struct Case {
        const char* what;
        std::function<Sprite*(GameObject*)> make;
        float left, right, bottom, top;  // around the object, y up
    };
    const Case cases[] = {
        {"whole picture, own scale",
         [&](GameObject* go) {
             auto* s = go->AddComponent<Sprite>();
             s->SetSprite(collection, "box");
             // The sprite's own scale stretches only the width: 100 x 2 / 2 is 100 to each side,
             // while the height stays at 25 up and down.
             s->SetScale({2, 1, 1});
             return s;
         },
         -100, 100, -25, 25},
        {"left half of a clipped picture",
         [&](GameObject* go) {
             auto* s = go->AddComponent<ClippedSprite>();
             s->SetSprite(collection, "box");
             // Clipping cuts the quad where it stands and does not centre it again: of -50 to 50,
             // the left half from -50 to 0 remains.
             s->SetClipTopRight({0.5f, 1});
             return s;
         },
         -50, 0, -25, 25},
        {"sliced to its dimensions",
         [&](GameObject* go) {
             auto* s = go->AddComponent<SlicedSprite>();
             s->SetSprite(collection, "dot");
             // The dimensions take the place of the dot's 10 x 10, giving 300 / 2 = 150 and 20 / 2
             // = 10.
             s->SetDimensions({300, 20});
             return s;
         },
         -150, 150, -10, 10},
    };
    for (const Case& c : cases) {
        // Clears away the previous case's object, which would otherwise be a second item. The base
        // version is named because this fixture's own would put the window back to 1280 x 720.
        EngineFixture::SetUp();
        c.make(GameObject::Create(c.what));
        list.Build(fit);
        ASSERT_EQ(list.items().size(), 1u) << c.what;
        const DrawItem& item = list.items()[0];
        // 960 and 540 are half of the window. Subtracting y from 540 turns it upwards, to match
        // the table.
        EXPECT_NEAR(item.corners[0].x - 960, c.left, 0.01f) << c.what;
        EXPECT_NEAR(item.corners[2].x - 960, c.right, 0.01f) << c.what;
        EXPECT_NEAR(540 - item.corners[0].y, c.bottom, 0.01f) << c.what;
        EXPECT_NEAR(540 - item.corners[2].y, c.top, 0.01f) << c.what;
    }
}

// The objects are made out of drawing order on purpose. A larger z is farther away, so z 5 comes
// before z -5 within layer 2, yet z -100 on layer 0 still comes first because the layer counts
// before depth.
TEST_F(DrawListTest, DrawsByCameraThenLayerThenFarToNearThenSceneOrder) {
    Plain("ui low layer", {0, 0, 0}, 5);
    Plain("near", {0, 0, -5}, 2);
    Plain("far", {0, 0, 5}, 2);
    // This sprite and the next tie on camera, layer and depth, so they must keep the order in
    // which they were created.
    Plain("first of a layer", {0, 0, 0}, 3);
    Plain("second of a layer", {0, 0, 0}, 3);
    Plain("low layer", {0, 0, -100}, 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"low layer", "far", "near", "first of a layer",
                                                 "second of a layer", "ui low layer"}));
}

// Each object but the first is left out for a different reason, so an extra name in the result
// tells which rule failed.
TEST_F(DrawListTest, HiddenOrEmptyOrOffWindowThingsAreNotDrawn) {
    Plain("shown", {0, 0, 0});
    Plain("inactive", {0, 0, 0})->gameObject()->SetActive(false);
    Plain("switched off", {0, 0, 0})->SetEnabled(false);
    // 5000 x 2/3 is about 3333 pixels right of the centre, far beyond the window's half width of
    // 640.
    Plain("far away", {5000, 0, 0});
    GameObject* parent = GameObject::Create("parent");
    // The child stays active itself; it is hidden only through its parent, so the whole chain of
    // parents counts.
    Plain("under an inactive parent", {0, 0, 0})->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    // With neither a picture nor a look on its object, the sprite has no size to draw.
    GameObject::Create("no picture")->AddComponent<Sprite>();
    EXPECT_EQ(Order(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawListTest, TextIsPlacedAtItsAnchorSizedAndTurnedWithItsObject) {
    Camera("UICamera", {0, 0, -10}, 1.0f);
    GameObject* go = GameObject::Create("title");
    go->layer = 5;
    go->transform().SetPosition({0, 150, 0});
    go->transform().SetLocalScale({2, 2, 1});
    go->transform().SetLocalEulerAngles({0, 0, 90});
    auto* text = go->AddComponent<TextMesh>();
    text->SetText("GUMMY");
    text->SetCharacterSize(30);
    text->SetColor({1, 1, 0, 1});

    list.Build(fit);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Text);
    // The item points at the component instead of copying its string, so it may be used only while
    // that component lives.
    EXPECT_EQ(item.text, text);
    EXPECT_NEAR(item.origin.x, 640, 0.01f);
    // 150 units up are 150 x 2/3 = 100 pixels, subtracted because window y grows downwards.
    EXPECT_NEAR(item.origin.y, 360 - 100, 0.01f);
    // 30 units, doubled by the object, two thirds in the window.
    EXPECT_NEAR(item.emPixels, 40, 0.01f);
    // A quarter turn anticlockwise in the world is a quarter turn back on the window.
    EXPECT_NEAR(item.angle, -90, 0.01f);
    EXPECT_EQ(item.color, (Color{1, 1, 0, 1}));
}

TEST_F(DrawListTest, EachLiveParticleIsOneSmallQuadOfTheStartColour) {
    GameObject* go = GameObject::Create("sparks");
    auto* sparks = go->AddComponent<ParticleSystem>();
    // Keeps the system from starting by itself, so the seven particles emitted below are the only
    // ones.
    sparks->playOnAwake = false;
    sparks->startColor = {0, 1, 1, 0.5f};
    sparks->startSize = 6;
    sparks->Emit(7);
    list.Build(fit);
    ASSERT_EQ(list.items().size(), 7u);
    for (const DrawItem& item : list.items()) {
        EXPECT_EQ(item.color, (Color{0, 1, 1, 0.5f}));
        // The start size of 6 becomes 6 x 2/3 = 4 pixels.
        EXPECT_NEAR(item.corners[1].x - item.corners[0].x, 4, 0.01f);
    }
}

// The quads of a line item, as offsets from the window's centre with y up (a window the size
// of the game's screen makes them world units around the origin).
std::vector<std::array<Vector2, 4>> QuadsAroundCentre(const DrawList& list, const DrawItem& item) {
    std::vector<std::array<Vector2, 4>> out;
    // A line item refers to a run of quadCount entries in the list's shared quads, starting at
    // firstQuad.
    for (int q = 0; q < item.quadCount; ++q) {
        std::array<Vector2, 4> quad = list.quads()[static_cast<size_t>(item.firstQuad + q)];
        // The constants fit a 1920 x 1080 window only; callers must set that size before Build.
        for (Vector2& c : quad) c = {c.x - 960, 540 - c.y};
        out.push_back(quad);
    }
    return out;
}

// Compares corner by corner, so the starting corner and direction of the quad matter as well as
// its shape.
void ExpectQuad(const std::array<Vector2, 4>& quad, const std::array<Vector2, 4>& expected,
                const char* what) {
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad[i].x, expected[i].x, 0.01f) << what << " corner " << i;
        EXPECT_NEAR(quad[i].y, expected[i].y, 0.01f) << what << " corner " << i;
    }
}

TEST_F(DrawListTest, ALineIsABandOfItsWidthFromPointToPointAndDotsAreSquares) {
    fit.windowSize = {1920, 1080};
    struct Case {
        const char* what;
        LineKind kind;
        bool useWorldSpace;
        // Three points make two bands or three dots. A band's corners start on the right-hand side
        // of its direction, go to its end and return along the left, so the upward segment begins
        // at x 210. In the local case a point at x 50 lands at 100 + 2 x 50 = 200, and the half
        // width is 10 x 2 / 2 = 10.
        std::vector<std::array<Vector2, 4>> quads;
    };
    // The line's object sits at (100, 0) at twice the size; its points are (0, 0), (50, 0) and
    // (50, 50), width 10.
    const Case cases[] = {
        {"a local line grows with its object",
         LineKind::Continuous,
         false,
         {{{{100, -10}, {200, -10}, {200, 10}, {100, 10}}}, {{{210, 0}, {210, 100}, {190, 100}, {190, 0}}}}},
        {"a world line stays where its points are",
         LineKind::Continuous,
         true,
         {{{{0, -5}, {50, -5}, {50, 5}, {0, 5}}}, {{{55, 0}, {55, 50}, {45, 50}, {45, 0}}}}},
        {"dots",
         LineKind::Points,
         true,
         {{{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}},
          {{{45, -5}, {55, -5}, {55, 5}, {45, 5}}},
          {{{45, 45}, {55, 45}, {55, 55}, {45, 55}}}}},
    };
    for (const Case& c : cases) {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("line");
        go->transform().SetPosition({100, 0, 0});
        go->transform().SetLocalScale({2, 2, 1});
        auto* line = go->AddComponent<LineRenderer>();
        line->kind = c.kind;
        line->useWorldSpace = c.useWorldSpace;
        line->width = 10;
        line->color = {1, 0, 0, 0.5f};
        line->points = {{0, 0}, {50, 0}, {50, 50}};
        // Comes after the points are set, because the list shows them as they were at the last
        // Draw.
        line->Draw();
        list.Build(fit);
        ASSERT_EQ(list.items().size(), 1u) << c.what;
        const DrawItem& item = list.items()[0];
        EXPECT_EQ(item.kind, DrawItem::Kind::Line) << c.what;
        EXPECT_EQ(item.color, (Color{1, 0, 0, 0.5f})) << c.what;
        const auto quads = QuadsAroundCentre(list, item);
        // Stops the test on a different count, since the loop below indexes both lists together.
        ASSERT_EQ(quads.size(), c.quads.size()) << c.what;
        for (size_t i = 0; i < quads.size(); ++i) ExpectQuad(quads[i], c.quads[i], c.what);
    }
}

TEST_F(DrawListTest, ALineShowsOnlyWhatWasDrawnAndNothingOffTheWindow) {
    fit.windowSize = {1920, 1080};
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->kind = LineKind::Points;
    line->points = {{0, 0}, {5000, 0}, {10, 0}};
    list.Build(fit);
    EXPECT_TRUE(list.items().empty()) << "never drawn";
    line->Draw();
    // Added after Draw, so it must stay out of the next build.
    line->points.push_back({20, 0});
    list.Build(fit);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].quadCount, 2);  // the far dot is culled, the new one not drawn yet
    line->points.clear();
    // Drawing with no points removes the item altogether, not just its quads.
    line->Draw();
    list.Build(fit);
    EXPECT_TRUE(list.items().empty());
}

// Sprites on layers 12 and 13 belong to the level and the one on layer 5 to the interface, so the
// interface comes later despite its lower layer number.
TEST_F(DrawListTest, CanvasLinesTakeTheCanvasLayerAndSortingOrderOrLieOverTheScreen) {
    Camera("UICamera", {0, 0, -10}, 1.0f);
    LineCanvas& canvas = LineCanvas::Shared();
    canvas.renderMode = LineCanvas::RenderMode::WorldSpace;
    canvas.gameObject()->layer = 13;
    LineRenderer& dots = LineCanvas::MakeLine("Dots", {{0, 0}}, "", 10, LineKind::Points);
    dots.transform().SetLocalPosition({0, 0, 50});  // far behind the sprites below
    dots.Draw();
    Plain("below", {0, 0, 0}, 12);
    Plain("same layer, nearer", {0, 0, -5}, 13);
    Plain("interface", {0, 0, 0}, 5);
    // Builds again on each call, so the canvas settings changed between the checks take effect.
    auto kinds = [&] {
        list.Build(fit);
        std::vector<std::string> out;
        for (const DrawItem& item : list.items())
            out.emplace_back(item.kind == DrawItem::Kind::Line ? "line" : std::string(item.label));
        return out;
    };
    // The line's own object is on layer 0, but it is seen on the canvas's layer, and from far to
    // near there.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"below", "line", "same layer, nearer", "interface"}));
    // Sorting order counts before depth within a layer: the line at z 50 now passes the sprite at
    // z -5, but still stays below the interface.
    canvas.sortingOrder = 1;
    EXPECT_EQ(kinds(), (std::vector<std::string>{"below", "same layer, nearer", "line", "interface"}));

    // Over the screen the points are the game screen's pixels, and the lines come last.
    canvas.renderMode = LineCanvas::RenderMode::ScreenSpaceOverlay;
    EXPECT_EQ(kinds(), (std::vector<std::string>{"below", "same layer, nearer", "interface", "line"}));
    const DrawItem& line = list.items().back();
    // The dot is 10 wide around (0, 0), so its corner 0 lies 5 x 2/3 = 3.33 pixels left of and
    // below the window's corner. A dot that is partly outside is still drawn.
    const std::array<Vector2, 4>& dot = list.quads()[static_cast<size_t>(line.firstQuad)];
    EXPECT_NEAR(dot[0].x, -5 * 2 / 3.0f, 0.01f);  // around the screen's bottom-left corner
    EXPECT_NEAR(dot[0].y, 720 + 5 * 2 / 3.0f, 0.01f);

    // Switching off the canvas hides its lines even though the line's own component is untouched.
    canvas.SetEnabled(false);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"below", "same layer, nearer", "interface"}));
}

TEST_F(DrawListTest, AnObjectWithALookAndNoSpriteShowsTheLookUnderWhatElseItDraws) {
    fit.windowSize = {1920, 1080};
    struct Case {
        const char* sprite;
        const char* clip;
        const char* label;
    };
    // When a look has both a sprite and a clip, the sprite gives the label: the last case expects
    // "gummy", not "stomp".
    const Case cases[] = {{"pointer", "", "pointer"}, {"", "stomp", "stomp"}, {"gummy", "stomp", "gummy"}};
    for (const Case& c : cases) {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("pointer");
        go->transform().SetPosition({100, 0, 0});
        // The text is added before the look and must still come out second, so the look goes
        // underneath whatever the order of the components.
        auto* text = go->AddComponent<TextMesh>();
        text->SetText("GO");
        auto* look = go->AddComponent<StandInLook>();  // templates add the look last
        look->sprite = c.sprite;
        look->clip = c.clip;
        look->size = {96, 48};
        look->color = {0.2f, 0.4f, 0.6f, 0.8f};
        list.Build(fit);
        ASSERT_EQ(list.items().size(), 2u) << c.label;
        const DrawItem& shape = list.items()[0];
        EXPECT_EQ(shape.kind, DrawItem::Kind::Quad) << c.label;
        EXPECT_EQ(shape.label, c.label);
        EXPECT_EQ(shape.color, (Color{0.2f, 0.4f, 0.6f, 0.8f})) << c.label;
        // The width of 96 reaches 48 to each side of the object at x 100.
        EXPECT_NEAR(shape.corners[0].x - 960, 100 - 48, 0.01f) << c.label;
        EXPECT_NEAR(shape.corners[2].x - 960, 100 + 48, 0.01f) << c.label;
        EXPECT_NEAR(540 - shape.corners[2].y, 24, 0.01f) << c.label;
        EXPECT_EQ(list.items()[1].kind, DrawItem::Kind::Text) << c.label;
    }
}

// The look lends its 80 x 40 size and its colour to a sprite that has no picture, and the sprite's
// own settings then apply on top. Only one item comes out, not a look and a sprite.
TEST_F(DrawListTest, ASpriteWithoutAPictureTakesTheLooksSizeUnderItsOwnScaleClipSliceAndTint) {
    fit.windowSize = {1920, 1080};
    auto collection = SpriteCollection::Find("drawTest");
    struct Case {
        const char* what;
        std::function<void(GameObject*)> make;
        const char* label;  // nullptr: nothing is drawn
        float left, right, bottom, top;
        Color color;
    };
    // The half green makes tinting visible: the first case's {0.5, 1, 1, 0.5} times this gives
    // {0.5, 0.5, 1, 0.5}.
    const Color look{1, 0.5f, 1, 1};
    const Case cases[] = {
        {"sprite with no picture, own scale and tint",
         [](GameObject* go) {
             auto* s = go->AddComponent<Sprite>();
             // Stretches the borrowed width to 80 x 2 = 160, or 80 to each side, and leaves the
             // height at 20 up and down.
             s->SetScale({2, 1, 1});
             s->SetColor({0.5f, 1, 1, 0.5f});
         },
         "barrel",
         -80,
         80,
         -20,
         20,
         {0.5f, 0.5f, 1, 0.5f}},
        {"clipped to its left half",
         [](GameObject* go) {
             // The borrowed quad runs from -40 to 40, and its left half ends at 0.
             go->AddComponent<ClippedSprite>()->SetClipTopRight({0.5f, 1});
         },
         "barrel", -40, 0, -20, 20, look},
        {"sliced to its dimensions",
         [](GameObject* go) {
             // The dimensions replace the look's 80 x 40 just as they replace a picture's size.
             go->AddComponent<SlicedSprite>()->SetDimensions({300, 20});
         },
         "barrel", -150, 150, -10, 10, look},
        {"plain sprite with no name",
         [](GameObject* go) {
             go->AddComponent<SpriteRenderer>()->color = {1, 1, 1, 0.25f};
         },
         "barrel",
         -40,
         40,
         -20,
         20,
         {1, 0.5f, 1, 0.25f}},
        {"a picture of its own wins",
         [&](GameObject* go) { go->AddComponent<Sprite>()->SetSprite(collection, "box"); }, "box", -50, 50,
         -25, 25, Color{}},
        {"a switched-off sprite hides the look too",
         [](GameObject* go) { go->AddComponent<Sprite>()->SetEnabled(false); }, nullptr, 0, 0, 0, 0, look},
    };
    for (const Case& c : cases) {
        EngineFixture::SetUp();
        SpriteCollection::Register("drawTest", {{"box", {100, 50}}});
        GameObject* go = GameObject::Create(c.what);
        c.make(go);
        auto* stand = go->AddComponent<StandInLook>();
        stand->sprite = "barrel";
        stand->size = {80, 40};
        stand->color = look;
        list.Build(fit);
        // Has to come before the checks below, which read item 0.
        if (c.label == nullptr) {
            EXPECT_TRUE(list.items().empty()) << c.what;
            continue;
        }
        ASSERT_EQ(list.items().size(), 1u) << c.what;
        const DrawItem& item = list.items()[0];
        EXPECT_EQ(item.label, c.label) << c.what;
        EXPECT_EQ(item.color, c.color) << c.what;
        EXPECT_NEAR(item.corners[0].x - 960, c.left, 0.01f) << c.what;
        EXPECT_NEAR(item.corners[2].x - 960, c.right, 0.01f) << c.what;
        EXPECT_NEAR(540 - item.corners[0].y, c.bottom, 0.01f) << c.what;
        EXPECT_NEAR(540 - item.corners[2].y, c.top, 0.01f) << c.what;
    }
}
}  // namespace

namespace {
// The name doubles as the look's sprite, so it is the item's label unless a running clip replaces
// it. Lower bands are drawn first, and the band counts before layer and depth.
GameObject* WithLook(const char* name, Vector3 at, int band, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform().SetPosition(at);
    auto* look = go->AddComponent<StandInLook>();
    look->sprite = name;
    look->size = {40, 40};
    look->color = {1, 1, 1, 1};
    look->band = band;
    return go;
}

TEST_F(DrawListTest, BackdropsStandBehindTheRunAndTheHeroInFrontWhateverTheirLayerOrDepth) {
    // The backdrop is nearest of all and on the lowest layer; the gummy is on a higher layer
    // than the hero and nearer: the bands still decide.
    GameObject* backdrop = WithLook("backdrop", {0, 0, -1226}, -2);
    // It takes the backdrop's band from its parent. In band 0 it would be drawn after the ground,
    // which is in band -1.
    GameObject* panel = GameObject::Create("panel");  // a part of the backdrop, no band of its own
    panel->transform().SetParent(&backdrop->transform(), false);
    auto* panelSprite = panel->AddComponent<SpriteRenderer>();
    panelSprite->sprite = "panel";
    panelSprite->size = {30, 30};
    WithLook("ground", {0, 0, 200}, -1);
    WithLook("hero", {0, 0, 130}, 1);
    WithLook("gummy", {0, 0, 128}, 0, 10);
    EXPECT_EQ(Order(), (std::vector<std::string>{"backdrop", "panel", "ground", "gummy", "hero"}));
}

// A child on layer 0 under a page on layer 5 must go through the UI camera and take the page's
// place in the order. The level camera looks elsewhere at zoom 2, so using it would put the peg in
// the wrong place.
TEST_F(DrawListTest, ThePartsOfAPageOnTheDefaultLayerAreSeenAsThePageAndUnderAPopup) {
    Camera("UICamera", {0, 0, -10}, 1.0f);
    Camera("gameCamera", {500, 200, -10}, 2.0f);
    // Band -1 puts the page and its parts below the popup, which shares the page's layer but is in
    // band 0.
    GameObject* hud = WithLook("hud", {0, 470, 0}, -1, 5);
    GameObject* peg = GameObject::Create("peg");  // layer 0, as template children are
    peg->transform().SetParent(&hud->transform(), false);
    // With the page at (0, 470), the peg stands at (-400, 470) in the world.
    peg->transform().SetLocalPosition({-400, 0, 0});
    auto* pegSprite = peg->AddComponent<SpriteRenderer>();
    pegSprite->sprite = "peg";
    pegSprite->size = {12, 36};
    WithLook("popup", {0, 0, 0}, 0, 5);
    WithLook("gummy", {500, 200, 0}, 0, 0);
    list.Build(fit);
    std::vector<std::string> order;
    for (const DrawItem& item : list.items()) order.emplace_back(item.label);
    EXPECT_EQ(order, (std::vector<std::string>{"gummy", "hud", "peg", "popup"}));
    const DrawItem& drawn = list.items()[2];
    EXPECT_TRUE(drawn.ui);
    // Through the UI camera: 400 world units left of the page's centre, at two thirds scale.
    EXPECT_NEAR((drawn.corners[0].x + drawn.corners[1].x) * 0.5f, 640 - 400 * 2 / 3.0f, 0.01f);
    // Corners 0 and 3 are the two ends of the left edge, so their mean is the centre's height: 360
    // - 313.33 = 46.67.
    EXPECT_NEAR((drawn.corners[0].y + drawn.corners[3].y) * 0.5f, 360 - 470 * 2 / 3.0f, 0.01f);
}

TEST_F(DrawListTest, ARoundLookIsACircleOfItsRadiusAndItsRunningClipNamesIt) {
    fit.windowSize = {1920, 1080};
    GameObject* gummy = WithLook("basic1", {100, 0, 0}, 0);
    auto* look = gummy->GetComponent<StandInLook>();
    // The radius takes over from the 40 x 40 size: the edges lie at 100 - 30 = 70 and 100 + 30 =
    // 130, not at 80 and 120.
    look->radius = 30;
    look->state = "run";
    list.Build(fit);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_TRUE(item.round);
    // The running state becomes the label, while the sprite's name is still available in name.
    EXPECT_EQ(item.label, "run");
    EXPECT_EQ(item.name, "basic1");
    EXPECT_NEAR(item.corners[0].x - 960, 70, 0.01f);
    EXPECT_NEAR(item.corners[2].x - 960, 130, 0.01f);
    EXPECT_NEAR(540 - item.corners[2].y, 30, 0.01f);
}
}  // namespace
