// The game's own template files for the pieces that draw: what the code finds in them by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Master.h"
#include "data/PlayerStatsZF.h"
#include "effects/ShakeWhenNoStomp.h"
#include "engine/Audio.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "entities/EnemyPogo.h"
#include "entities/LastBoss.h"
#include "entities/koScreen.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "frontend/DebriefComponentTypes.h"
#include "hud/HudComponentTypes.h"
#include "hud/CenterMe.h"
#include "hud/HudFixture.h"
#include "hud/MovieClip.h"
#include "hud/PucksCollection.h"
#include "hud/UIQMPopup.h"
#include "ui/UI.h"
#include "ui/UIItem.h"
#include "ui/UIPage.h"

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

TEST_F(HudTemplatesTest, TheStompMeterShakesOnABadStompAndStaysTheMeterTheHeroFinds) {
    GameObject* pack = Templates::Instantiate("ui/HudPages");
    ASSERT_NE(pack, nullptr);
    Frame();
    // The meter shakes in a run.
    PuppetMaster::SetGameState(GameState::Play);
    Transform* holder = pack->transform().Find("pucksHolder/pucksShaker");
    ASSERT_NE(holder, nullptr);
    auto* shake = holder->gameObject()->GetComponent<ShakeWhenNoStomp>();
    ASSERT_NE(shake, nullptr);
    ASSERT_NE(shake->sh.Get(), nullptr);
    ASSERT_NE(shake->pup.Get(), nullptr);
    PucksCollection* meter = shake->col.Get();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->gameObject()->name(), "hud_pucks");
    EXPECT_EQ(holder->localPosition(), (Vector3{0, 0, 0}));

    Audio::Clear();
    Master::caller().Call("badStomp");
    // A hidden meter has nothing to show.
    EXPECT_TRUE(shake->sh->shockValues.empty());
    meter->gameObject()->SetActive(true);
    Master::caller().Call("badStomp");
    Frame(3);
    EXPECT_NE(holder->localPosition(), (Vector3{0, 0, 0}));
    const auto& sounds = Audio::history();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                            [](const SoundRequest& sound) { return sound.name == "meterEmpty"; }));
    // Back at rest once the punch has run out.
    Seconds(1.5f);
    EXPECT_NEAR(holder->localPosition().x, 0, 0.01f);
    EXPECT_NEAR(holder->localPosition().y, 0, 0.01f);
    // The meter itself stays where the HUD puts it, beside the column's origin.
    EXPECT_EQ(meter->transform().localPosition(), (Vector3{22, 10, 0}));
}

// The run's cash shows in the HUD, with the HUD, as the run counts it.
TEST_F(HudTemplatesTest, TheRunsCashShowsInTheHudWithItsThousandsSeparated) {
    GameObject* pack = Templates::Instantiate("ui/HudPages");
    ASSERT_NE(pack, nullptr);
    Frame();
    auto* shown = UI::Get<TextMesh>("hud_cashThisRun", false);
    ASSERT_NE(shown, nullptr) << "the HUD has no text for the run's cash";
    auto* page = UI::GetPage("hud_cashThisRun", false);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->group, "hud");
    PlayerStatsZF record;
    record.setKillMoney(1234567);
    EXPECT_EQ(shown->text(), "1,234,567");
    record.setKillMoney(0);
    EXPECT_EQ(shown->text(), "0");
}

// The card popup that announces an unlock fills its own title, caption and description with
// their terms' texts (a term with none reads as itself) and gives the caption the card's colour.
TEST_F(HudTemplatesTest, TheCardPopupShowsItsTitleCaptionAndDescription) {
    ASSERT_TRUE(Localization::LoadTerms(R"({"terms": {"unlock pinata title": {"English": "A pinata!"}}})"));
    GameObject* pack = Templates::Instantiate("ui/DebriefPopups");
    ASSERT_NE(pack, nullptr);
    Frame();
    auto* popup = UI::Get<UIQMPopup>("pop_forDebrief", false);
    ASSERT_NE(popup, nullptr);
    popup->Show("unlock pinata title", "unlock pinata card title", "unlock pinata desc",
                "ui_icon_large_qm_luck");
    Frame();
    const TextMesh* title = popup->titleText.Get();
    const TextMesh* card = popup->cardText.Get();
    const TextMesh* description = popup->descriptionText.Get();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(description, nullptr);
    for (const TextMesh* text : {title, card, description})
        EXPECT_TRUE(text->transform().IsChildOf(&popup->transform())) << text->gameObject()->name();
    EXPECT_EQ(title->text(), "A pinata!");
    EXPECT_EQ(card->text(), "unlock pinata card title");
    EXPECT_EQ(description->text(), "unlock pinata desc");
    ASSERT_GT(popup->colors.size(), 0u);
    EXPECT_EQ(card->color(), popup->colors[0]) << "a quick-menu unlock is a blue card";
    EXPECT_NE(popup->imageSprite.Get(), nullptr);
    EXPECT_NE(popup->cardSprite.Get(), nullptr);
}

// The debrief slides the distance line aside; the next run's HUD brings it back to its place
// at the top. With nothing to put it back, every run after the first showed it at the left,
// over the run's cash.
TEST_F(HudTemplatesTest, TheDistanceLineComesBackToItsPlaceWhenTheHudShowsAgain) {
    GameObject* pack = Templates::Instantiate("ui/HudPages");
    ASSERT_NE(pack, nullptr);
    Frame();
    UIPage* line = UI::GetPage("hud_lengthThisRun", false);
    ASSERT_NE(line, nullptr);
    const Vector3 rest = line->transform().localPosition();
    for (const bool instant : {false, true}) {
        SCOPED_TRACE(instant ? "shown at once" : "shown");
        line->Show(instant);
        Seconds(0.5f);
        line->transform().SetLocalPosition({-482.2574f, rest.y, rest.z});  // where the debrief puts it
        line->Hide(true);
        Frame();
        line->Show(instant);
        Seconds(0.5f);
        const Vector3 at = line->transform().localPosition();
        EXPECT_FLOAT_EQ(at.x, rest.x);
        EXPECT_FLOAT_EQ(at.y, rest.y);
        line->Hide(true);
        Frame();
    }
}

// The meter's pucks fill a clipped front from the bottom, and turn gold (blue for a fajita
// charge) when full and back to their empty red (dark blue) when a charge is spent.
TEST_F(HudTemplatesTest, EachPuckTemplateFillsItsClippedFrontAndShowsItsFullAndEmptyColours) {
    struct Case {
        const char* path;
        Color full, empty;
    };
    const Case cases[] = {
        {"ui/stompPuck", {1.0f, 0.815686f, 0.133333f, 1}, {0.9529412f, 0.16078432f, 0.27450982f, 1}},
        {"ui/stompPuckFajita",
         {0.4588235f, 0.745098f, 0.94902f, 1},
         {0.2627451f, 0.41960785f, 0.5294118f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* go = Templates::Instantiate(c.path);
        ASSERT_NE(go, nullptr);
        auto* puck = go->GetComponent<StompPuck>();
        ASSERT_NE(puck, nullptr);
        puck->init();
        ClippedSprite* front = puck->frontSprite.Get();
        ASSERT_NE(front, nullptr) << "the puck's clipped front";
        EXPECT_EQ(puck->clip.Get(), front);
        ASSERT_NE(puck->bg.Get(), nullptr) << "the sprite behind the fill";
        puck->val(0.5f);
        EXPECT_FLOAT_EQ(front->clipTopRight().y, 0.5f);
        puck->special = true;  // filled at once, as a fajita's charges are
        puck->val(1);
        EXPECT_EQ(front->color(), c.full);
        puck->val(0.2f);
        EXPECT_EQ(front->color(), c.empty);
        Object::DestroyImmediate(go);
    }
}

TEST_F(HudTemplatesTest, TheHubsCountersAreNamedTextsAndThePoptartsHideOnTheirOwn) {
    GameObject* pack = Templates::Instantiate("ui/HubPages");
    ASSERT_NE(pack, nullptr);
    Transform* hub = pack->transform().Find("sc_hub");
    ASSERT_NE(hub, nullptr);
    for (const char* name :
         {"doubleMoneyText", "tacoText", "bombText", "rocketText", "poptarts", "numRecipesInMain"}) {
        UIItem* item = nullptr;
        for (UIItem* candidate : hub->gameObject()->GetComponentsInChildren<UIItem>(true))
            if (candidate->gameObject()->name() == name) item = candidate;
        ASSERT_NE(item, nullptr) << name;
        EXPECT_NE(item->gameObject()->GetComponent<TextMesh>(), nullptr) << name;
    }
    // The front end hides the poptart counter by its parent: that parent is not the hub.
    Transform* poptarts = hub->Find("poptartsHolder/poptarts");
    ASSERT_NE(poptarts, nullptr);
    EXPECT_EQ(poptarts->parent()->gameObject()->name(), "poptartsHolder");
}

// The notification stars wait in the tray, and a star keeps the end of its run waiting until it
// settles there: the tray must stay awake whatever the HUD's pages do, or a run whose HUD hides
// while a star flies in never ends.
TEST_F(HudTemplatesTest, TheStarsTrayIsACentringRowThatNoHudPageTakesAway) {
    GameObject* pack = Templates::Instantiate("ui/HudPages");
    ASSERT_NE(pack, nullptr);
    Frame();
    UIItem* tray = UI::Get("starTray", false);
    ASSERT_NE(tray, nullptr);
    auto* layout = tray->gameObject()->GetComponent<CenterMe>();
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->autoUpdateConstant);
    EXPECT_EQ(UI::GetParent<UIPage>(tray->gameObject()), nullptr);
    for (const char* group : {"hud", "pauseHud", "battleGroup"}) {
        UI::ShowGroup(group);
        Frame(30);
        UI::HideGroup(group, true);
        Frame();
        EXPECT_TRUE(tray->gameObject()->activeInHierarchy()) << group;
    }
}

}  // namespace
