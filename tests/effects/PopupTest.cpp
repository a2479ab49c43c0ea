#include <gtest/gtest.h>

#include "PickupFixture.h"
#include "effects/Popup.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "ui/UI.h"
#include "ui/UIItem.h"

namespace {
class PopupTest : public PickupFixture {};
}  // namespace

TEST_F(PopupTest, OnAMirroredScreenThePopupIsMirroredBackAndStillSlidesLeftToItsPool) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        GameHelper::instance->reverseScreen = mirrored;
        GameObject* go = Puppet::instantiate("MainCharEffects/popup", {300, 100, 0});
        ASSERT_NE(go, nullptr);
        Frame();
        EXPECT_FLOAT_EQ(go->transform().localScale().x, mirrored ? -1.0f : 1.0f);
        Frame(30);
        const float x = go->transform().position().x;
        EXPECT_LT(x, 300);
        EXPECT_GT(x, -500);
        Frame(30);
        EXPECT_TRUE(go->GetComponent<Puppet>()->pooled);
        go->transform().SetLocalScale({1, 1, 1});
    }
    GameHelper::instance->reverseScreen = false;
}

TEST_F(PopupTest, TheChestKeyFliesToTheKeySymbolAndBackToItsPool) {
    GameObject* symbol = GameObject::Create("keySymb");
    symbol->SetActive(false);
    symbol->transform().SetPosition({-600, 400, 0});
    UIItem* item = symbol->AddComponent<UIItem>();
    symbol->SetActive(true);
    UI::AddItem(item);
    GameObject* key = Puppet::instantiate("KeyForChest", {0, 0, -400});
    ASSERT_NE(key, nullptr);
    Frame(46);  // 0.35 s wait and the 0.4 s flight
    const Vector3 at = key->transform().position();
    EXPECT_NEAR(at.x, -600, 1);
    EXPECT_NEAR(at.y, 400, 1);
    Frame(10);
    EXPECT_TRUE(key->GetComponent<Puppet>()->pooled);
}

// A one-shot look goes back to its pool as its clip ends, and plays again in full each time
// it is taken out, so a crit sign, a sparkle or a burst never lingers on screen or piles up.
TEST_F(PopupTest, AOneShotLookGoesBackToItsPoolAsItsClipEndsEachTimeItIsTaken) {
    struct Case {
        const char* path;
        int frames;  // its clip's length at 60 frames a second
    };
    for (const Case c : {Case{"ui/crit", 60}, Case{"ui/cardSparkles", 30}, Case{"ui/SuperPack", 60},
                         Case{"ui/ConfettisForBigPinata", 90}, Case{"enemies/99_misc/coinAppearEffect", 30}}) {
        SCOPED_TRACE(c.path);
        GameObject* first = nullptr;
        for (int take = 0; take < 2; ++take) {
            SCOPED_TRACE(take);
            GameObject* go = Puppet::instantiate(c.path, {100, 100, 0});
            ASSERT_NE(go, nullptr);
            if (take == 0) first = go;
            EXPECT_EQ(go, first);  // the second take is the parked one
            const Puppet* puppet = go->GetComponent<Puppet>();
            Frame(c.frames - 4);
            EXPECT_FALSE(puppet->pooled);
            Frame(6);
            EXPECT_TRUE(puppet->pooled);
        }
    }
}
