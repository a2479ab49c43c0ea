#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CataloguePaths.h"
#include "data/StartUpFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/TemplateFiles.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPart.h"

// Every template carries the pieces its components look up by name: each file is made, every
// object in it switched on so every component wakes and starts, and the panels shown an item.
namespace {

class TemplatePiecesTest : public StartUpFixture {};

void SwitchEverythingOn(GameObject* object) {
    object->SetActive(true);
    for (int i = 0; i < object->transform().childCount(); ++i)
        SwitchEverythingOn(object->transform().GetChild(i)->gameObject());
}

TEST_F(TemplatePiecesTest, EveryTemplateHoldsThePiecesItsComponentsLookUp) {
    const std::vector<std::string> paths = CataloguePaths();
    ASSERT_FALSE(paths.empty()) << "no template files under " << TemplateFiles::root();
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        TearDown();
        SetUp();
        ForgetMissingPieces();
        LogCapture log;
        const Template* t = Templates::Load(path);
        ASSERT_NE(t, nullptr);
        GameObject* instance = t->build();
        ASSERT_NE(instance, nullptr);
        Handle<GameObject> alive(instance);
        Frame(2);
        if (!alive) continue;
        SwitchEverythingOn(instance);
        Frame(2);
        if (!alive) continue;
        std::vector<ShopItem*> items = instance->GetComponentsInChildren<ShopItem>(true);
        for (ShopItemExtension* panel : instance->GetComponentsInChildren<ShopItemExtension>(true))
            if (!items.empty()) panel->showItem(items.front());
        Frame(2);
        for (const LogLine& line : log.Lines())
            EXPECT_FALSE(line.text.starts_with(kMissingPieceWarning)) << line.text;
    }
    ForgetMissingPieces();
}

}  // namespace
