// The game's own template files for the pieces that draw: what the code finds in them by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "entities/EnemyPogo.h"
#include "entities/LastBoss.h"
#include "entities/koScreen.h"
#include "framework/Puppet.h"
#include "hud/HudComponentTypes.h"
#include "hud/HudFixture.h"
#include "hud/MovieClip.h"

namespace {

class HudTemplatesTest : public HudFixture {
  protected:
    static void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Engine::Step(1.0f / 60.0f);
    }
};

TEST_F(HudTemplatesTest, TheLastBossAttackReachesTheHeroThenStopsAndItsExplosionFlingsHimOn) {
    GameObject* boss = Templates::Instantiate("enemies/00_opponents/lastBoss");
    ASSERT_NE(boss, nullptr);
    auto* clip = boss->GetComponentInChildren<MovieClip>(true);
    ASSERT_NE(clip, nullptr);
    for (const char* figure : {"18_46", "20_48", "19_47", "17_45", "10_38", "11_39", "13_41", "12_40"})
        EXPECT_NE(clip->transform().Find(figure), nullptr) << figure;
    std::vector<std::string> heard;
    clip->Listen("askForStop", [&] { heard.push_back("askForStop"); });
    clip->Listen("explodeForReal", [&] { heard.push_back("explodeForReal"); });
    clip->Listen("stop", [&] { heard.push_back("stop"); });

    clip->gotoAndPlay("kickback");
    Seconds(1.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"askForStop", "stop"}));

    heard.clear();
    clip->gotoAndPlay("explode");
    Seconds(2.5f);
    // The explosion sends the hero on and the boss back to its pool before the clip's end.
    EXPECT_EQ(heard, (std::vector<std::string>{"explodeForReal"}));
    EXPECT_TRUE(boss->GetComponent<Puppet>()->pooled);
}

TEST_F(HudTemplatesTest, TheKnockOutGraphicIsWipedByItsRightEdge) {
    GameObject* overlay = Templates::Instantiate("ui/koScreen");
    ASSERT_NE(overlay, nullptr);
    auto* ko = overlay->GetComponent<koScreen>();
    ASSERT_NE(ko, nullptr);
    ClippedSprite* graphic = ko->koWhite.Get();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->gameObject()->name(), "koWhite");
    EXPECT_FLOAT_EQ(graphic->clipTopRight().x, 1.0f);
    ko->Show();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(graphic->clipTopRight().x, 0.0f);
}

TEST_F(HudTemplatesTest, ThePogoFindsTheBalloonItSqueezes) {
    GameObject* pogo = Templates::Instantiate("enemies/Pogo");
    ASSERT_NE(pogo, nullptr);
    auto* kind = pogo->GetComponent<EnemyPogo>();
    ASSERT_NE(kind, nullptr);
    // Found when the gummy wakes.
    ASSERT_NE(kind->balloon.Get(), nullptr);
    EXPECT_EQ(kind->balloon->gameObject()->name(), "balloon");
}

}  // namespace
