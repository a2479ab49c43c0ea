/*
 * Exercises a mixed set of small HUD components: some switch objects off by quality or saved
 * flags, some move, spin or blink something every frame, one fills a row of icons and one loads
 * the audio object. Those that act on enabling are set up on an inactive object and then
 * activated, while the animated ones are stepped frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Settings.h"
#include "effects/PhysicalParticle.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "hud/ConditionalWidgets.h"
#include "hud/DisplayItems.h"
#include "hud/HudFixture.h"
#include "hud/LoadAudioController.h"
#include "hud/SmallAnimations.h"
#include "run/GameMaster.h"

namespace {

class SmallWidgetsTest : public HudFixture {};

// A component that does nothing, to be switched off.
class Detail : public Component {};

TEST_F(SmallWidgetsTest, LowQualitySwitchesOffTheListedDetailsOrTheWholeObject) {
    GameMaster::settings()->quality = 1;
    // Quality 1 is below the limit of 2 both times. With three components listed only those are
    // switched off and the object stays active; with an empty list the object itself goes.
    for (const int listed : {3, 0}) {
        GameObject* object = GameObject::Create("detail");
        object->SetActive(false);
        std::vector<Detail*> details;
        auto* gate = object->AddComponent<DisableIfQualityIsLowerThan>();
        gate->disableIf = 2;
        for (int i = 0; i < listed; ++i) {
            details.push_back(object->AddComponent<Detail>());
            gate->behaviours.emplace_back(details.back());
        }
        object->SetActive(true);
        for (Detail* detail : details) EXPECT_FALSE(detail->enabled());
        EXPECT_EQ(object->activeSelf(), listed > 0);
    }
    GameObject* object = GameObject::Create("kept");
    object->SetActive(false);
    // Quality equal to the limit is not lower than it, so nothing is switched off.
    object->AddComponent<DisableIfQualityIsLowerThan>()->disableIf = 1;
    object->SetActive(true);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(SmallWidgetsTest, RemoveIfFalseReadsTheNamedSavedFlagOnly) {
    progress().timeAttackOpenOnce = true;
    progress().gummyBoostAvailable = false;
    const struct {
        const char* name;
        bool kept;
        bool logged;
    } cases[] = {{"timeAttackOpenOnce", true, false},
                 {"gummyBoostAvailable", false, false},
                 {"", true, false},
                 {"numDoors", true, true},  // not a flag
                 {"noSuchFlag", true, true}};
    for (const auto& c : cases) {
        LogCapture lines;
        GameObject* object = GameObject::Create("unlock");
        object->SetActive(false);
        object->AddComponent<RemoveIfFalse>()->availableVariable = c.name;
        // A handle reads as null once its object is destroyed, where a plain pointer would be left
        // dangling.
        Handle<GameObject> kept(object);
        object->SetActive(true);
        // Removal may wait for the end of the frame, so the handle is checked after one has run.
        Frame();
        // Only a real flag that is false removes the object. A name that can't be read as a flag
        // leaves it in place and is reported in the log.
        EXPECT_EQ(kept.Get() != nullptr, c.kept) << c.name;
        EXPECT_EQ(lines.Contains("has no flag named"), c.logged) << c.name;
    }
}

TEST_F(SmallWidgetsTest, SideToSideBobStopsAtItsLimits) {
    GameObject* object = GameObject::Create("bob");
    auto* bob = object->AddComponent<MoveLeftNRight>();
    // Far more than the limits allow, so the movement runs into both of them within the 60 frames.
    // They are not symmetrical: 150 to the left, 100 to the right.
    bob->amplitude = 1000;
    float low = 0;
    float high = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        low = std::min(low, object->transform().localPosition().x);
        high = std::max(high, object->transform().localPosition().x);
    }
    EXPECT_FLOAT_EQ(low, -150);
    EXPECT_FLOAT_EQ(high, 100);
}

TEST_F(SmallWidgetsTest, RockingDampsTheSpinOfTheParticleUnderIt) {
    GameObject* go = GameObject::Create("rocker");
    auto* particle = go->AddComponent<PhysicalParticle>();
    particle->vR = 10;
    go->AddComponent<RotateBackAndForth>();
    Frame();
    // A frame keeps nine tenths of the spin and takes off another 0.3: 10 * 0.9 - 0.3 = 8.7, and
    // then 8.7 * 0.9 - 0.3 = 7.53.
    EXPECT_FLOAT_EQ(particle->vR, 8.7f);
    Frame();
    EXPECT_FLOAT_EQ(particle->vR, 8.7f * 0.9f - 0.3f);
}

TEST_F(SmallWidgetsTest, IconRowShowsItemsSmallAfterTheFirstThenKnockedOutOnesAndHidesTheRest) {
    auto collection = SpriteCollection::Register(
        "hud",
        {{"ui_hud_lifebar_quesoro"}, {"ui_hud_lifebar_reviz_small"}, {"ui_hud_lifebar_dovadivuv_small_KO"}});
    GameObject* row = GameObject::Create("allies");
    row->SetActive(false);
    std::vector<Sprite*> slots;
    for (int i = 0; i < 5; ++i) {
        slots.push_back(Child(row, "slot" + std::to_string(i))->AddComponent<Sprite>());
        // All slots start with the same large icon, so the names found later in the second and
        // third can only come from the update.
        slots.back()->SetSprite(collection, "ui_hud_lifebar_quesoro");
    }
    auto* display = row->AddComponent<DisplayItems>();
    display->isAllies = true;
    row->SetActive(true);
    const std::vector<int> knockedOut{1};
    // Two items and one knocked out fill three of the five slots in that order. The first gets the
    // large icon, the next adds _small, and the knocked-out one adds _small_KO. The numbers choose
    // the icon, not the slot.
    display->UpdateMe({0, 2}, &knockedOut);
    EXPECT_EQ(slots[0]->spriteName(), "ui_hud_lifebar_quesoro");
    EXPECT_EQ(slots[1]->spriteName(), "ui_hud_lifebar_reviz_small");
    EXPECT_EQ(slots[2]->spriteName(), "ui_hud_lifebar_dovadivuv_small_KO");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slots[static_cast<size_t>(i)]->gameObject()->activeSelf(), i < 3) << i;
    // The row gives way completely here, including the slots that were just filled.
    display->ShowLastBoss();
    for (Sprite* slot : slots) EXPECT_FALSE(slot->gameObject()->activeSelf());
    EXPECT_EQ(display->IconOf(7), "");
}

TEST_F(SmallWidgetsTest, OnlyTheFirstAudioLoaderBringsTheAudioTemplate) {
    int made = 0;
    // The factory counts its calls, which shows whether a loader asked for the template at all.
    // The counter is local to the test and captured by reference.
    Templates::Register("AudioController", [&made] {
        ++made;
        return GameObject::Create("AudioController");
    });
    for (int scene = 0; scene < 2; ++scene) {
        GameObject::Create("loader")->AddComponent<LoadAudioController>();
        // A frame between the two loaders lets the first one finish before the second looks.
        Frame();
    }
    EXPECT_EQ(made, 1);
}

TEST_F(SmallWidgetsTest, FlashBlinksOnAndOffWhileEnabled) {
    GameObject* object = GameObject::Create("blink");
    object->SetActive(false);
    Sprite* look = object->AddComponent<Sprite>();
    auto* flash = object->AddComponent<FlashOnOff>();
    flash->upTime = 3;
    flash->downTime = 2;
    object->SetActive(true);
    std::vector<bool> seen;
    for (int i = 0; i < 10; ++i) {
        // The state is read before each frame, so the first sample is the one from enabling. A
        // count of 3 up gives four samples on and 2 down gives three off; the last run of three is
        // cut short by the end of the loop.
        seen.push_back(look->enabled());
        Frame();
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, false, false, false, true, true, true}));
}

}  // namespace
