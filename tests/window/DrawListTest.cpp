#include "window/DrawList.h"

#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlanarCamera.h"
#include "engine/SlicedSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

namespace {
class DrawListTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SpriteCollection::Register("drawTest", {{"box", {100, 50}}, {"dot", {10, 10}}});
        fit.windowSize = {1280, 720};  // two thirds of the game's screen
    }

    static SpriteRenderer* Plain(const char* name, Vector3 at, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform().SetPosition(at);
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->sprite = name;
        sprite->size = {30, 30};
        return sprite;
    }

    static PlanarCamera* Camera(const char* name, Vector3 at, float zoom) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* camera = go->AddComponent<PlanarCamera>();
        camera->SetZoom(zoom);
        return camera;
    }

    std::vector<std::string> Order() {
        list.Build(fit);
        std::vector<std::string> names;
        for (const DrawItem& item : list.items()) names.emplace_back(item.label);
        return names;
    }

    ScreenFit fit;
    DrawList list;
};

TEST_F(DrawListTest, LevelSpritesFollowTheLevelCameraAndInterfaceSpritesTheUICamera) {
    Camera("UICamera", {0, 0, -10}, 1.0f);
    Camera("gameCamera", {500, 200, -10}, 2.0f);
    GameObject* world = GameObject::Create("world");
    world->transform().SetPosition({500, 200, 0});
    auto* box = world->AddComponent<Sprite>();
    ASSERT_TRUE(box->SetSprite(SpriteCollection::Find("drawTest"), "box"));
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
    EXPECT_NEAR(level.corners[0].x, 640 - 66.667f, 0.01f);
    EXPECT_NEAR(level.corners[0].y, 360 + 33.333f, 0.01f);
    EXPECT_NEAR(level.corners[2].x, 640 + 66.667f, 0.01f);
    EXPECT_NEAR(level.corners[2].y, 360 - 33.333f, 0.01f);
    // The interface box is drawn on top, at zoom 1 around the UI camera.
    const DrawItem& ui = list.items()[1];
    EXPECT_TRUE(ui.ui);
    EXPECT_NEAR(ui.corners[2].x - ui.corners[0].x, 66.667f, 0.01f);
    EXPECT_NEAR(ui.corners[0].y - ui.corners[2].y, 33.333f, 0.01f);
}

TEST_F(DrawListTest, WithoutALevelCameraTheOriginIsTheScreensCentre) {
    Plain("centre", {0, 0, 0});
    list.Build(fit);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_NEAR((item.corners[0].x + item.corners[2].x) * 0.5f, 640, 0.01f);
    EXPECT_NEAR((item.corners[0].y + item.corners[2].y) * 0.5f, 360, 0.01f);
    EXPECT_NEAR(item.corners[1].x - item.corners[0].x, 20, 0.01f);
}

TEST_F(DrawListTest, EachSpriteKindIsDrawnAsItsOwnShape) {
    // A window the size of the game's screen, so window pixels are world units here.
    fit.windowSize = {1920, 1080};
    auto collection = SpriteCollection::Find("drawTest");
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
             s->SetScale({2, 1, 1});
             return s;
         },
         -100, 100, -25, 25},
        {"left half of a clipped picture",
         [&](GameObject* go) {
             auto* s = go->AddComponent<ClippedSprite>();
             s->SetSprite(collection, "box");
             s->SetClipTopRight({0.5f, 1});
             return s;
         },
         -50, 0, -25, 25},
        {"sliced to its dimensions",
         [&](GameObject* go) {
             auto* s = go->AddComponent<SlicedSprite>();
             s->SetSprite(collection, "dot");
             s->SetDimensions({300, 20});
             return s;
         },
         -150, 150, -10, 10},
    };
    for (const Case& c : cases) {
        EngineFixture::SetUp();
        c.make(GameObject::Create(c.what));
        list.Build(fit);
        ASSERT_EQ(list.items().size(), 1u) << c.what;
        const DrawItem& item = list.items()[0];
        EXPECT_NEAR(item.corners[0].x - 960, c.left, 0.01f) << c.what;
        EXPECT_NEAR(item.corners[2].x - 960, c.right, 0.01f) << c.what;
        EXPECT_NEAR(540 - item.corners[0].y, c.bottom, 0.01f) << c.what;
        EXPECT_NEAR(540 - item.corners[2].y, c.top, 0.01f) << c.what;
    }
}

TEST_F(DrawListTest, DrawsByCameraThenLayerThenFarToNearThenSceneOrder) {
    Plain("ui low layer", {0, 0, 0}, 5);
    Plain("near", {0, 0, -5}, 2);
    Plain("far", {0, 0, 5}, 2);
    Plain("first of a layer", {0, 0, 0}, 3);
    Plain("second of a layer", {0, 0, 0}, 3);
    Plain("low layer", {0, 0, -100}, 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"low layer", "far", "near", "first of a layer",
                                                 "second of a layer", "ui low layer"}));
}

TEST_F(DrawListTest, HiddenOrEmptyOrOffWindowThingsAreNotDrawn) {
    Plain("shown", {0, 0, 0});
    Plain("inactive", {0, 0, 0})->gameObject()->SetActive(false);
    Plain("switched off", {0, 0, 0})->SetEnabled(false);
    Plain("far away", {5000, 0, 0});
    GameObject* parent = GameObject::Create("parent");
    Plain("under an inactive parent", {0, 0, 0})->transform().SetParent(&parent->transform());
    parent->SetActive(false);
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
    EXPECT_EQ(item.text, text);
    EXPECT_NEAR(item.origin.x, 640, 0.01f);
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
    sparks->playOnAwake = false;
    sparks->startColor = {0, 1, 1, 0.5f};
    sparks->startSize = 6;
    sparks->Emit(7);
    list.Build(fit);
    ASSERT_EQ(list.items().size(), 7u);
    for (const DrawItem& item : list.items()) {
        EXPECT_EQ(item.color, (Color{0, 1, 1, 0.5f}));
        EXPECT_NEAR(item.corners[1].x - item.corners[0].x, 4, 0.01f);
    }
}
}  // namespace
