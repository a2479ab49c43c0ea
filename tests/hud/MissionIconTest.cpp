#include <gtest/gtest.h>

#include <string>

#include "data/Mission2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSlot2.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "frontend/FrontEndFixture.h"
#include "frontend/MissionDisplayParts.h"
#include "hud/MissionIcon.h"

namespace {

class MissionIconTest : public FrontEndFixture {
  protected:
    // An icon of the HUD under its banner, with a tier part and a pop of the amount left.
    MissionIcon& MakeIcon(int slot) {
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

    mission->type = "normal";
    mission->goal = 10.0f;
    mission->data()->progress = 7.5f;
    GameObject* left = icon.transform().Find("left")->gameObject();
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
    MissionPicker2::CollectMission(*mission);
    MissionIcon& icon = MakeIcon(1);
    icon.gameObject()->SetActive(true);
    EXPECT_FALSE(icon.gameObject()->activeSelf());
    EXPECT_FALSE(icon.description->activeSelf());
}

}  // namespace
