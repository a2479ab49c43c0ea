/*
 * Checks two small components that do their work on their first frame. ThisIsUnder looks for a
 * material below itself and hands it to GameHelper, so its tests need a loaded run.
 * SetHostAnimationSpeed copies its speed to the clip on the same object and needs only the bare
 * engine.
 */
#include <gtest/gtest.h>

#include "../run/RunFixture.h"
#include "EngineFixture.h"
#include "effects/ThisIsUnder.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Transform.h"
#include "run/GameHelper.h"

namespace {
class ThisIsUnderTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        // A session has to be loaded first, because the tests read GameHelper::instance without
        // checking it.
        ASSERT_GT(BeginAndLoad(), 0);
    }
    void TearDown() override {
        GameMaster::EndSession();
        RunFixture::TearDown();
    }
};

using SetHostAnimationSpeedTest = EngineFixture;
}  // namespace

TEST_F(ThisIsUnderTest, HandsTheDisplaysMaterialToTheRunOnItsFirstFrame) {
    GameObject* under = GameObject::Create("underground");
    under->AddComponent<ThisIsUnder>();
    GameObject* display = GameObject::Create("display");
    display->transform().SetParent(&under->transform(), false);
    auto* material = display->AddComponent<MaterialTextures>();
    // Adding the components hands nothing over yet; the material arrives only with the frame that
    // follows.
    EXPECT_EQ(GameHelper::instance->groundMaterial.Get(), nullptr);
    Frame();
    EXPECT_EQ(GameHelper::instance->groundMaterial.Get(), material);
}

TEST_F(ThisIsUnderTest, WithoutADisplayMaterialTheRunHasNoneAndALineSaysSo) {
    // The capture opens before the component exists, so a line logged at any point of its start is
    // caught.
    LogCapture log;
    GameObject::Create("underground")->AddComponent<ThisIsUnder>();
    Frame();
    EXPECT_EQ(GameHelper::instance->groundMaterial.Get(), nullptr);
    bool said = false;
    for (const LogLine& line : log.Lines()) said = said || line.text.find("ThisIsUnder") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(SetHostAnimationSpeedTest, SetsTheClipsSpeedOnItsFirstFrame) {
    GameObject* go = GameObject::Create("dancer");
    auto* clip = go->AddComponent<ClipPlayer>();
    auto* setter = go->AddComponent<SetHostAnimationSpeed>();
    setter->animationSpeed = 0.4f;
    // Setting the field does not reach the clip by itself, so it still runs at 1 until the frame.
    EXPECT_FLOAT_EQ(clip->speed, 1);
    Frame();
    EXPECT_FLOAT_EQ(clip->speed, 0.4f);
}
