/*
 * Sends messages over Master's caller and checks what the HUD's stomp meter does with them. SetUp
 * builds a small hierarchy, a meter with its pucks as a child, and the tests read the outcome from
 * the shaker, the pucks and the record of sounds. The recording audio back end installed there is
 * what lets Played find a sound by its name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "EngineFixture.h"
#include "data/Master.h"
#include "effects/ShakeWhenNoStomp.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/GameState.h"
#include "framework/Puppet.h"
#include "hud/PucksCollection.h"

namespace {
// The HUD's stomp meter: the shaker, the puppet and the shake on the meter, the pucks below.
class ShakeWhenNoStompTest : public EngineFixture {
  protected:
    Shaker* shaker = nullptr;
    PucksCollection* pucks = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        Audio::SetBackend(std::make_unique<RecordingAudioBackend>());
        GameObject* meter = GameObject::Create("meter");
        // The meter stays inactive until the puppet's state is set and the pucks hang below it, so
        // activation finds the whole hierarchy in place.
        meter->SetActive(false);
        Puppet* pup = meter->AddComponent<Puppet>();
        pup->activeState = GameState::Generic;
        shaker = meter->AddComponent<Shaker>();
        GameObject* collection = GameObject::Create("pucks");
        collection->transform().SetParent(&meter->transform(), false);
        pucks = collection->AddComponent<PucksCollection>();
        meter->AddComponent<ShakeWhenNoStomp>();
        meter->SetActive(true);
        Frame();
    }

    static bool Played(std::string_view sound) {
        const auto& h = Audio::history();
        return std::any_of(h.begin(), h.end(), [&](const SoundRequest& r) { return r.name == sound; });
    }
};
}  // namespace

TEST_F(ShakeWhenNoStompTest, AStompOnAnEmptyMeterShakesItAndSaysSo) {
    Master::caller().Call("badStomp");
    EXPECT_EQ(shaker->liveEffects(), 1);
    EXPECT_TRUE(Played("meterEmpty"));
    EXPECT_EQ(shaker->gameObject()->GetComponent<ShakeWhenNoStomp>()->curNumFlash, 2);
}

TEST_F(ShakeWhenNoStompTest, AMeterOffScreenStaysStill) {
    // Only the pucks child goes inactive. The meter and its shaker stay active, so hidden pucks
    // alone must be enough to hold back both the shake and the sound.
    pucks->gameObject()->SetActive(false);
    Master::caller().Call("badStomp");
    EXPECT_EQ(shaker->liveEffects(), 0);
    EXPECT_FALSE(Played("meterEmpty"));
}

TEST_F(ShakeWhenNoStompTest, TheEndOfGameplayUnlocksThePucksAndAMeterShownAgainStartsAtRest) {
    pucks->locked = true;
    Master::caller().Call("endGameplay");
    EXPECT_FALSE(pucks->locked);

    GameObject* meter = shaker->gameObject();
    // The offset plays the part of a shake cut short; hiding and showing the meter must bring x
    // and y back to 0.
    meter->transform().SetLocalPosition({12, -7, 0});
    meter->SetActive(false);
    meter->SetActive(true);
    EXPECT_EQ(meter->transform().localPosition().x, 0.0f);
    EXPECT_EQ(meter->transform().localPosition().y, 0.0f);
}

TEST_F(ShakeWhenNoStompTest, AGoneMeterHearsNothing) {
    Object::Destroy(shaker->gameObject());
    Frame();
    Master::caller().Call("badStomp");
    EXPECT_FALSE(Played("meterEmpty"));
}
