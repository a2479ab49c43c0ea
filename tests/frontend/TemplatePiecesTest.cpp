#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/TemplateFiles.h"
#include "shop/PinataCard.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPart.h"

// Every template carries the pieces its components look up by name: each file is made, every
// object in it switched on so every component wakes and starts, the panels shown an item and
// the prize cards turned to each face they fill.
namespace {

class TemplatePiecesTest : public CatalogueFixture, public ::testing::WithParamInterface<int> {};

void SwitchEverythingOn(GameObject* object) {
    object->SetActive(true);
    for (int i = 0; i < object->transform().childCount(); ++i)
        SwitchEverythingOn(object->transform().GetChild(i)->gameObject());
}

TEST_P(TemplatePiecesTest, EveryTemplateHoldsThePiecesItsComponentsLookUp) {
    ForEveryTemplateBuiltAfresh(GetParam(), [&](GameObject* instance, LogCapture& log) {
        Handle<GameObject> alive(instance);
        Frame(2);
        if (!alive) return;
        SwitchEverythingOn(instance);
        Frame(2);
        if (!alive) return;
        std::vector<ShopItem*> items = instance->GetComponentsInChildren<ShopItem>(true);
        for (ShopItemExtension* panel : instance->GetComponentsInChildren<ShopItemExtension>(true))
            if (!items.empty()) panel->showItem(items.front());
        Frame(2);
        if (!alive) return;
        for (PinataCard* card : instance->GetComponentsInChildren<PinataCard>(true)) {
            Handle<PinataCard> held(card);
            card->ShowGetMoney(1);
            if (held) card->ShowGetShard();
            if (held) card->ShowDiscount("strength", 0.5f, 1000);
        }
        Frame(2);
        for (const LogLine& line : log.Lines())
            EXPECT_FALSE(line.text.starts_with(kMissingPieceWarning)) << line.text;
    });
}

INSTANTIATE_TEST_SUITE_P(Slices, TemplatePiecesTest, ::testing::Range(0, CatalogueFixture::kCatalogueSlices));

}  // namespace
