/*
 * Checks the mission icons of the HUD, first on a small hand-built tree and then on the real HUD
 * of a run. An icon takes its mission from MissionPicker2 by slot number, moves its description
 * under the missionBeginning banner and listens to its slot for progress. Because the description
 * leaves the icon's own tree, hiding the icon cannot hide it, and the tests look at the two
 * separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Mission2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSlot2.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "frontend/FrontEndFixture.h"
#include "engine/Localization.h"
#include "engine/Transform.h"
#include "frontend/MissionDisplayParts.h"
#include "hero/MainChar.h"
#include "hud/MissionIcon.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

namespace {

class MissionIconTest : public FrontEndFixture {
  protected:
    // An icon of the HUD under its banner, with a tier part and a pop of the amount left.
    MissionIcon& MakeIcon(int slot) {
        // The tree copies the depth the icon relies on: hud holds the banner and a row, and the
        // row holds the icon, so the banner is found two levels above the icon. The icon is
        // returned switched off with its slot set; the caller switches it on once the missions are
        // as the test wants them.
        GameObject* hud = GameObject::Create("hud");
        GameObject* banner = GameObject::Create("missionBeginning");
        banner->transform().SetParent(&hud->transform(), false);
        GameObject* row = GameObject::Create("row");
        row->transform().SetParent(&hud->transform(), false);
        GameObject* icon = GameObject::Create("icon");
        icon->SetActive(false);
        icon->transform().SetParent(&row->transform(), false);
        for (const char* name : {"tier", "left", "description"}) {
            GameObject* child = GameObject::Create(name);
            child->AddComponent<TextMesh>();
            child->transform().SetParent(&icon->transform(), false);
        }
        icon->transform().Find("tier")->gameObject()->AddComponent<MissionTier>();
        icon->transform().Find("left")->gameObject()->AddComponent<MissionPopLeft>();
        auto* component = icon->AddComponent<MissionIcon>();
        component->slot = slot;
        return *component;
    }
};

TEST_F(MissionIconTest, AnIconShowsItsSlotsMissionAndPopsWhatIsLeftAsProgressComes) {
    Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(0);
    ASSERT_NE(mission, nullptr);
    MissionIcon& icon = MakeIcon(0);
    icon.gameObject()->SetActive(true);
    // The description has moved under the run's mission banner.
    ASSERT_NE(icon.transform().parent()->parent()->Find("missionBeginning/description"), nullptr);
    EXPECT_EQ(icon.transform().Find("tier")->gameObject()->GetComponent<TextMesh>()->text(),
              std::to_string(mission->tier));

    // The mission picked for the slot can vary, so type, goal and progress are fixed here: 10 -
    // 7.5 leaves 2.5, which the pop shows as the whole number 3.
    mission->type = "normal";
    mission->goal = 10.0f;
    mission->data()->progress = 7.5f;
    GameObject* left = icon.transform().Find("left")->gameObject();
    // Hidden by hand first, so that finding it active afterwards can only come from the slot's
    // call, which is answered at once without a frame.
    left->SetActive(false);
    MissionPicker2::GetSlot(0)->caller().Call("UpdateProgress");
    EXPECT_TRUE(left->activeSelf());
    EXPECT_EQ(left->GetComponent<TextMesh>()->text(), "3");

    // Switched off, it no longer hears the slot.
    icon.gameObject()->SetActive(false);
    left->SetActive(false);
    MissionPicker2::GetSlot(0)->caller().Call("UpdateProgress");
    EXPECT_FALSE(left->activeSelf());
}

TEST_F(MissionIconTest, AnIconOfAnEmptySlotHidesWithItsDescription) {
    Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(1);
    ASSERT_NE(mission, nullptr);
    // Collecting empties the slot before the icon goes active, so the icon finds no mission and
    // switches itself off during its own activation.
    MissionPicker2::CollectMission(*mission);
    MissionIcon& icon = MakeIcon(1);
    icon.gameObject()->SetActive(true);
    EXPECT_FALSE(icon.gameObject()->activeSelf());
    // The flag of the description itself is read, since it no longer hangs under the icon and
    // needs its own switching off.
    EXPECT_FALSE(icon.description->activeSelf());
}

// In a run, the HUD's page lists the slots' missions: each row is its slot's mission, and the
// banner over the rows, shown until the launch, reads each mission's description. The launch
// takes the banner away and lifts the rows; the page's tab slides them in and out.
TEST_F(MissionIconTest, TheRunsMissionsShowOnTheHudBannerUntilTheLaunchAndTheTabSlidesThem) {
    progress().firstLaunch = false;
    progress().clickedMissions = true;
    BeginPlaying();
    Frame(40);
    UIPage* page = UI::GetPage("missionInHudPage", false);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isShown());
    UIPage* banner = UI::GetPage("missionBeginning", false);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isShown());
    EXPECT_TRUE(UI::GetButton("missionBeginning", false)->available());
    Transform* rows = page->transform().Find("hud_missions");
    ASSERT_NE(rows, nullptr);
    // The height while the banner is up; after the launch the rows are expected at 381, which is
    // 118 higher.
    EXPECT_FLOAT_EQ(rows->localPosition().y, 263);

    int described = 0;
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(slot);
        ASSERT_NE(mission, nullptr);
        Transform* row = rows->Find("missionIcon" + std::to_string(slot));
        ASSERT_NE(row, nullptr);
        MissionIcon* icon = row->gameObject()->GetComponent<MissionIcon>();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(row->gameObject()->activeInHierarchy());
        GameObject* description = icon->description.Get();
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->transform().parent(), &banner->transform());
        EXPECT_TRUE(description->activeInHierarchy());
        const std::string text = description->GetComponent<TextMesh>()->text();
        EXPECT_EQ(text, Localization::Translate(mission->id));
        // Two empty strings would pass the comparison above, so the text must also have content.
        EXPECT_FALSE(text.empty());
        ++described;
        EXPECT_FALSE(row->Find("name")->gameObject()->GetComponent<TextMesh>()->text().empty());
    }
    // Confirms that the loop reached the description check for all three slots.
    EXPECT_EQ(described, 3);

    MainChar* hero = MainChar::instance.Get();
    ASSERT_NE(hero, nullptr);
    // The launch is called directly on the hero instead of going through input; the frames after
    // it give the banner time to leave and the rows time to rise.
    hero->OnLaunch0({1, 0, 0});
    Frame(30);
    EXPECT_FALSE(banner->isShown());
    EXPECT_FALSE(UI::GetButton("missionBeginning", false)->available());
    EXPECT_FLOAT_EQ(rows->localPosition().y, 381);
    EXPECT_TRUE(page->isShown());

    // The tab: in, then out again.
    const float away = page->transform().localPosition().x;
    // The resting x was read just before this first press, after the launch, so the second press
    // is compared with the place the page really left.
    UI::GetButton("missionsTab", false)->Invoke();
    Frame(30);
    EXPECT_FLOAT_EQ(page->transform().localPosition().x, -370);
    UI::GetButton("missionsTab", false)->Invoke();
    Frame(30);
    EXPECT_NEAR(page->transform().localPosition().x, away, 0.01f);
    // The run is ended inside the test, and a few frames let that take effect before the fixture
    // is torn down.
    GameMaster::EndSession();
    Frame(5);
}

}  // namespace
