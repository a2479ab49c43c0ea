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
