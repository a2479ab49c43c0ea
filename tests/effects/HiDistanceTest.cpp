/*
 * Checks the distance marker shown for a record and the worm whose parts trail behind its head.
 * Marker builds a small hierarchy by hand, and its tests read the text or follow its height over
 * many frames. The worm tests move a target about and then compare the gaps between neighbouring
 * parts with the stored distances. Both behaviours unfold per frame, so positions are read after
 * Frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PickupFixture.h"
#include "data/Progress.h"
#include "effects/Cameraman.h"
#include "effects/HiDistance.h"
#include "engine/Localization.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

namespace {
class HiDistanceTest : public PickupFixture {
  protected:
    HiDistance* Marker() {
        GameObject* go = GameObject::Create("marker");
        // Kept inactive while it is put together, so that the text, the record child and
        // newRecordgo are in place when it is switched on. The marker's distance field is not set
        // here: the marker finds the text itself.
        go->SetActive(false);
        GameObject* text = GameObject::Create("distance");
        text->transform().SetParent(&go->transform(), false);
        text->AddComponent<TextMesh>();
        GameObject* record = GameObject::Create("newRecord");
        record->transform().SetParent(&go->transform(), false);
        HiDistance* marker = go->AddComponent<HiDistance>();
        marker->newRecordgo = record;
        go->SetActive(true);
        return marker;
    }

    // The height the marker swings about, once it has settled there.
    static float SettledHeight(HiDistance* marker) {
        float sum = 0;
        constexpr int kFrames = 79;  // one whole swing and then some: sin(phase) averages out
        for (int i = 0; i < kFrames; ++i) {
            Frame();
            sum += marker->transform().position().y - Cameraman::inst->transform().position().y;
        }
        return sum / kFrames;
    }
};

class WormTest : public PickupFixture {};
}  // namespace

TEST_F(HiDistanceTest, ARecordShowsInHundredsWithTheThousandsSeparatorAndTheUnit) {
    // The stored figure is divided by 100 and cut, not rounded: 123456 is 1234.56 and shows as
    // 1,234, where rounding would give 1,235.
    progress().bestDistance = 123456;
    HiDistance* marker = Marker();
    marker->ShowRecord();
    EXPECT_EQ(marker->distance->text(), "1,234" + Localization::Translate("debrief distance mesure"));
    // The next debrief writes over the last text: nothing of the longer figure is left.
    progress().bestDistance = 500;
    marker->ShowRecord();
    EXPECT_EQ(marker->distance->text(), "5" + Localization::Translate("debrief distance mesure"));
}

TEST_F(HiDistanceTest, AMarkerForARunStoppedByTheStopwatchHoversOneHundredHigher) {
    HiDistance* plain = Marker();
    Frame(60);
    const float plainHeight = SettledHeight(plain);
    // Set before the second marker is made, while the first one was measured with the flag off;
    // the difference between the two averages is then the effect of the stopwatch. The tolerance
    // of 8 leaves room for what the averaging does not cancel.
    hero->stoppedByStopwatch = true;
    HiDistance* stopped = Marker();
    stopped->ShowNewRecord();
    Frame(60);
    const float stoppedHeight = SettledHeight(stopped);
    EXPECT_NEAR(stoppedHeight - plainHeight, 100, 8);
    EXPECT_TRUE(stopped->newRecordgo->activeSelf());
    hero->stoppedByStopwatch = false;
}

TEST_F(HiDistanceTest, ANewRecordLeavesUpwardOnceTheDebriefBegins) {
    HiDistance* marker = Marker();
    Frame(30);
    const float before = marker->transform().position().y;
    Bus().Call("beginDebrief");
    Frame(60);
    const float mid = marker->transform().position().y;
    Frame(30);
    // World heights, not relative to the camera. The bounds ask for at least 300 units in the
    // first 60 frames and 200 in the next 30, or 5 and then about 6.7 a frame.
    EXPECT_GT(mid, before + 300);
    EXPECT_GT(marker->transform().position().y, mid + 200) << "faster and faster";
}

TEST_F(WormTest, PartsKeepTheirDistancesWhateverTheHeadDoes) {
    GameObject* go = Puppet::instantiate("MainCharEffects/worm", hero->transform().position());
    ASSERT_NE(go, nullptr);
    Worm* worm = go->GetComponent<Worm>();
    ASSERT_GE(worm->allParts.size(), 5u);
    // One distance per neighbouring pair: entry k - 1 belongs to the gap between parts k - 1 and
    // k, so there is one entry fewer than there are parts.
    ASSERT_EQ(worm->allDistances.size(), worm->allParts.size() - 1);
    GameObject* head = GameObject::Create("target");
    worm->toFollow = head;
    // The target jumps hundreds of units at a time, including straight up and diagonally back, so
    // the parts cannot keep their spacing merely by moving slowly.
    const Vector3 path[] = {{300, 0, 0}, {300, 400, 0}, {-200, 100, 0}, {-200, -300, 0}};
    for (const Vector3& at : path) {
        head->transform().SetPosition(at);
        Frame(3);
        for (size_t k = 1; k < worm->allParts.size(); ++k) {
            const Vector3 a = worm->allParts[k - 1]->transform().position();
            const Vector3 b = worm->allParts[k]->transform().position();
            EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), worm->allDistances[k - 1], 1e-2f) << k;
        }
    }
    const Vector2 steer = worm->mountAngle();
    // The steering direction is a unit vector, so its length must be 1 whatever way the worm
    // points.
    EXPECT_NEAR(std::hypot(steer.x, steer.y), 1, 1e-4f);
}

TEST_F(WormTest, AWormTooShortToSteerByGivesNoDirection) {
    GameObject* go = GameObject::Create("shortWorm");
    go->SetActive(false);
    // The parts are plain children spaced 50 apart. Three are enough to be counted but not to
    // steer by, and the answer is then a zero vector, which callers can tell from a unit
    // direction.
    for (int k = 0; k < 3; ++k) {
        GameObject* part = GameObject::Create("part" + std::to_string(k));
        part->transform().SetParent(&go->transform(), false);
        part->transform().SetLocalPosition({-50.0f * static_cast<float>(k), 0, 0});
    }
    Worm* worm = go->AddComponent<Worm>();
    go->SetActive(true);
    ASSERT_EQ(worm->allParts.size(), 3u);
    EXPECT_FLOAT_EQ(worm->mountAngle().x, 0);
    EXPECT_FLOAT_EQ(worm->mountAngle().y, 0);
}
