/*
 * Exercises the glitch shop and the hero switch that one of its glitches enables. A shop row is
 * built for a catalogue entry, and selecting it either buys the glitch with recipe pieces or
 * toggles one already owned; unlockedMods records ownership and activeMods what is switched on,
 * both in the saved Progress. The hero tests write activeMods directly, start a session and ask
 * FPI to change the hero. Those sessions must be ended by the test that began them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/ConfigureStats.h"
#include "data/SessionStats.h"
#include "effects/Cameraman.h"
#include "effects/ShadowCaster.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "run/RunFixture.h"
#include "shop/Mod.h"
#include "specials/MainCharState.h"

namespace {

class GlitchShopTest : public RunFixture {
  protected:
    static GameObject* Under(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }
    // A row with the children a row template carries.
    static ModEntry* MakeRow(const std::string& id) {
        GameObject* row = GameObject::Create("modRow");
        Under(row, "locked");
        Under(row, "buyButton")->AddComponent<TextMesh>();
        GameObject* toggle = Under(row, "toggle");
        Under(toggle, "button");
        Under(toggle, "onoff")->AddComponent<TextMesh>();
        // The entry is added after its children exist, because it finds the buy button, toggle and
        // texts by itself; the tests do not assign them.
        ModEntry* entry = row->AddComponent<ModEntry>();
        const auto& mods = Mod::mods();
        const auto found = std::find_if(mods.begin(), mods.end(), [&](const Mod& m) { return m.id == id; });
        // This function returns a value, so a fatal ASSERT cannot be used here. An unknown id
        // records a failure and gives back a row that was not set up.
        EXPECT_NE(found, mods.end()) << id;
        if (found != mods.end()) entry->Setup(*found);
        return entry;
    }
    static bool Has(const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
    // An empty handle counts as hidden. Only the object's own flag is read, so an inactive parent
    // makes no difference.
    static bool Shown(const Handle<GameObject>& go) { return go.Get() != nullptr && go->activeSelf(); }
};

TEST_F(GlitchShopTest, CatalogueHoldsElevenGlitchesWithDistinctIdsAndRisingPrices) {
    const auto& mods = Mod::mods();
    ASSERT_EQ(mods.size(), 11u);
    EXPECT_EQ(mods.front().id, "timeCandyShardGummy");
    EXPECT_EQ(mods.back().id, "cameraStabilizer");
    EXPECT_EQ(mods.back().price, 75);
    std::set<std::string> ids;
    for (size_t i = 0; i < mods.size(); ++i) {
        ids.insert(mods[i].id);
        if (i > 0) {
            // Equal neighbouring prices are allowed; only a drop fails. Inserting a new glitch
            // therefore means placing it by price.
            EXPECT_GE(mods[i].price, mods[i - 1].price) << mods[i].id;
        }
        EXPECT_FALSE(mods[i].lockedVerif);
    }
    // The set drops duplicates, so the sizes match only if each id is unique. The save lists refer
    // to glitches by id, and two sharing one would be bought and toggled together.
    EXPECT_EQ(ids.size(), mods.size());
}

TEST_F(GlitchShopTest, BuyingWithExactPiecesSwitchesItOnAndSaves) {
    // Twelve pieces is exactly the price of zoomOut, so this checks that having just enough is
    // accepted and leaves zero.
    progress().recipePieces = 12;
    ModEntry* row = MakeRow("zoomOut");
    EXPECT_TRUE(PuppetMaster::caller().Echo("AglitchIsAvailable"));
    row->OnSelect();
    EXPECT_EQ(progress().recipePieces, 0);
    EXPECT_TRUE(Has(progress().unlockedMods, "zoomOut"));
    EXPECT_TRUE(Has(progress().activeMods, "zoomOut"));
    EXPECT_TRUE(Shown(row->toggleGo));
    EXPECT_FALSE(Shown(row->buyGo));
    EXPECT_EQ(row->buttonToggleText->text(), "on");
    // The purchase is written to the stored "player" text within OnSelect, with no separate save
    // call.
    EXPECT_NE(Preferences::GetString("player").find("zoomOut"), std::string::npos);
    // With the glitch owned and no pieces left, the row no longer reports anything to buy.
    EXPECT_FALSE(PuppetMaster::caller().Echo("AglitchIsAvailable"));
}

TEST_F(GlitchShopTest, TogglingABoughtGlitchNeverChargesAgain) {
    progress().recipePieces = 20;
    ModEntry* row = MakeRow("hatGummiesMask");
    row->OnSelect();
    // The price is 15, so 20 pieces leave 5. This must hold before the toggles below can show that
    // they cost nothing.
    ASSERT_EQ(progress().recipePieces, 5);
    row->OnSelect();
    EXPECT_FALSE(Has(progress().activeMods, "hatGummiesMask"));
    EXPECT_TRUE(Has(progress().unlockedMods, "hatGummiesMask"));
    EXPECT_EQ(row->buttonToggleText->text(), "off");
    const std::string saved = Preferences::GetString("player");
    // Switching off the only active glitch empties the list, and an empty list is left out of the
    // saved text altogether, so the key itself must be gone.
    EXPECT_EQ(saved.find("\"activeMods\""), std::string::npos);
    row->OnSelect();
    EXPECT_TRUE(Has(progress().activeMods, "hatGummiesMask"));
    EXPECT_EQ(progress().recipePieces, 5);
}

TEST_F(GlitchShopTest, TooFewPiecesBuyNothing) {
    // One piece short of the price of 75.
    progress().recipePieces = 74;
    ModEntry* row = MakeRow("cameraStabilizer");
    row->OnSelect();
    EXPECT_EQ(progress().recipePieces, 74);
    EXPECT_TRUE(progress().unlockedMods.empty());
    EXPECT_TRUE(Shown(row->buyGo));
}

class HeroSwitchTest : public GlitchShopTest {
  protected:
    void SetUp() override {
        GlitchShopTest::SetUp();
        for (std::string_view hero : {"quesoroMoxen", "dovadivuv", "reviz", "fauvo"}) {
            // A session and a hero change create heroes by template name, so each name needs a
            // template that supplies the components. The lambda copies a string_view, which stays
            // valid because it points at a string literal.
            Templates::Register(std::string(hero), [hero] {
                GameObject* go = GameObject::Create(std::string(hero));
                go->AddComponent<Puppet>();
                go->AddComponent<ShadowCaster>();
                go->AddComponent<MainChar>();
                return go;
            });
        }
    }
};

TEST_F(HeroSwitchTest, WithoutTheSwitchGlitchTheHeroStays) {
    progress().characters = {"quesoroMoxen", "dovadivuv"};
    ASSERT_GT(BeginAndLoad(), 0);
    MainChar* before = MainChar::instance.Get();
    FPI::inst->ChangePeopleMaybe(nullptr);
    // A frame passes before the check so that a delayed swap would show up too.
    Frame();
    EXPECT_EQ(MainChar::instance.Get(), before);
    GameMaster::EndSession();
}

TEST_F(HeroSwitchTest, SwappedHeroIsTheOneEverythingNamesAtOnce) {
    progress().characters = {"quesoroMoxen", "dovadivuv"};
    progress().activeMods = {"hurlazaSwitch"};
    ASSERT_GT(BeginAndLoad(), 0);
    MainChar* before = MainChar::instance.Get();
    ASSERT_NE(before, nullptr);
    // The handle reports when the old hero is gone. The raw pointer cannot, and must not be
    // followed once the frames below have run.
    const Handle<MainChar> old(before);
    before->transform().SetPosition({300, 80, 0});
    before->isPaparazzi = true;
    Cameraman* cam = GameHelper::instance->camera.Get();
    ASSERT_NE(cam, nullptr);
    cam->toFollow(&before->transform());

    FPI::inst->ChangePeopleMaybe(nullptr);
    // No frame runs between the swap and these checks, so the camera, both static pointers and the
    // session's hero name must already agree when ChangePeopleMaybe returns. Position and the
    // paparazzi state have to carry over to the new hero as well.
    MainChar* after = MainChar::instance.Get();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(cam->toFollow(), &after->transform()) << "the camera follows the new hero at once";
    EXPECT_NE(after, before);
    EXPECT_EQ(MainCharState::myChar.Get(), after);
    EXPECT_EQ(after->gameObject()->name(), "dovadivuv");
    EXPECT_EQ(GameMaster::sessionStats->currentChar, "dovadivuv");
    EXPECT_FLOAT_EQ(after->transform().position().x, 300);
    EXPECT_TRUE(after->isPaparazzi);

    // The old hero is gone after these frames. Its removal must not clear the static pointers,
    // which by now belong to its successor.
    Frame(2);
    EXPECT_FALSE(old);
    EXPECT_EQ(MainChar::instance.Get(), after);
    EXPECT_EQ(MainCharState::myChar.Get(), after);
    GameMaster::EndSession();
}

}  // namespace
