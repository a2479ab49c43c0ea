/*
 * Checks the meter that shows one value as a stack of pucks. Each test calls Build, which makes
 * the meter populate itself from the templates registered in SetUp, and then writes the value
 * through val, which gives feedback, or setValSpecial, which fills silently. Pucks dropped by a
 * smaller Build are parked and reused by a later one, so several tests shrink and grow the meter
 * to look for leftovers. Bombs arrive on full pucks through the GameMaster call "appearBombs" and
 * go back to their pool when thrown or taken away.
 */
#include "hud/PucksCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MissionMaster2.h"
#include "engine/AnimatedSprite.h"
#include "engine/Audio.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "hud/HudFixture.h"
#include "run/GameMaster.h"

namespace {

class PucksCollectionTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The two templates differ in name and in the isFajita flag, which lets the tests tell
        // which one a puck came from.
        for (const auto& [path, fajita] : {std::pair{"ui/puck", false}, std::pair{"ui/puckFajita", true}}) {
            const bool special = fajita;
            Templates::Register(path, [path, special] {
                GameObject* puck = GameObject::Create(path);
                StompPuck* component = puck->AddComponent<StompPuck>();
                component->isFajita = special;
                Child(puck, "front")->AddComponent<ClippedSprite>();
                Child(puck, "fillBehind")->AddComponent<Sprite>();
                return puck;
            });
        }
        Templates::Register("MainCharEffects/StompInDoorBomb", [] {
            GameObject* bomb = GameObject::Create("StompInDoorBomb");
            // The Puppet carries the pooled flag by which the tests see that a bomb has been given
            // back.
            bomb->AddComponent<Puppet>()->activeState = GameState::Generic;
            bomb->AddComponent<BombForCakesplosion>();
            return bomb;
        });
        GameObject* root = GameObject::Create("hud_pucks");
        GameObject* flash = Child(root, "whiteFlashMe");
        flash->AddComponent<Sprite>();
        GameObject* top = Child(root, "highest", {0, 300, 0});
        GameObject* bottom = Child(root, "lowest", {0, 0, 0});
        meter = root->AddComponent<PucksCollection>();
        meter->puckPrefab = "ui/puck";
        meter->puckPrefab2 = "ui/puckFajita";
        meter->highest = top;
        meter->lowest = bottom;
        // Counts the mission triggers, which the meter sends through a caller shared by the
        // program and not through the meter itself.
        refills = MissionMaster2::caller().Listen("rocketSlamRefill", [this] { ++refillTriggers; });
        Audio::Clear();
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be cleared before the fixture is gone;
        // a later trigger would otherwise reach a dead object.
        refills->Clear();
        HudFixture::TearDown();
    }

    // May be called repeatedly on the same meter. The special pucks are part of the total, not
    // added to it: Build(5, 2) gives three ordinary pucks with two special ones above.
    void Build(float total, float special = 0) {
        meter->total = total;
        meter->numSpecialPucks = special;
        meter->populate();
    }
    // The cast is unchecked and relies on both templates carrying a StompPuck; an index past the
    // end throws from at().
    StompPuck* PuckAt(size_t i) const { return static_cast<StompPuck*>(meter->pucks.at(i).Get()); }
    std::vector<float> Values() const {
        std::vector<float> out;
        for (const Handle<Puck>& puck : meter->pucks) out.push_back(puck->val());
        return out;
    }
    // Counts from the last Audio::Clear, so a test clears the history before the part it wants to
    // measure.
    int RefillSounds() const {
        int count = 0;
        for (const SoundRequest& sound : Audio::history())
            count += sound.name == "QM3_SFX_Rocket_Meter_Refill";
        return count;
    }

    PucksCollection* meter = nullptr;
    Listener refills;
    int refillTriggers = 0;
};

TEST_F(PucksCollectionTest, ValueIsSpreadOverThePucksFromTheBottom) {
    Build(3);
    const struct {
        // The steps run on one meter without a rebuild, so values move both up and down. A value
        // of 2.25 fills two pucks and leaves 0.25 for the third; 7 is held to the capacity of 3
        // and -2 to 0.
        float value;
        std::vector<float> pucks;
    } steps[] = {
        {1.5f, {1, 0.5f, 0}}, {0.5f, {0.5f, 0, 0}}, {3, {1, 1, 1}}, {2.25f, {1, 1, 0.25f}},
        {7, {1, 1, 1}},       {-2, {0, 0, 0}},      {2, {1, 1, 0}},
    };
    for (const auto& step : steps) {
        meter->val(step.value);
        EXPECT_EQ(Values(), step.pucks) << step.value;
    }
    EXPECT_FLOAT_EQ(meter->val(), 2);
}

TEST_F(PucksCollectionTest, PucksStackBetweenTheReferencePointsWithLinesBetweenThem) {
    // Three pucks share the 300 between lowest and highest, so each step is 100: the first sits
    // one step above lowest and the last exactly on highest.
    Build(3);
    ASSERT_EQ(meter->pucks.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(PuckAt(i)->transform().parent(), &meter->transform());
        EXPECT_FLOAT_EQ(PuckAt(i)->transform().localPosition().y, 100.0f * static_cast<float>(i + 1));
    }
}

TEST_F(PucksCollectionTest, PuckThatFillsFlashesSoundsAndTriggersTheMissionOnce) {
    Build(3);
    // The shortfall of 0.025 is under the tolerance, so the puck counts as full and starts its
    // white flash at once.
    meter->val(0.975f);  // within 0.03 of the capacity
    EXPECT_TRUE(PuckAt(0)->full());
    EXPECT_TRUE(PuckAt(0)->isFull);
    EXPECT_EQ(PuckAt(0)->frontSprite->color(), (Color{1, 1, 1, 1}));
    Frame(30);
    EXPECT_EQ(PuckAt(0)->frontSprite->color(), (Color{1, 0.815686f, 0.133333f, 1}));
    EXPECT_EQ(RefillSounds(), 1);
    EXPECT_EQ(refillTriggers, 1);
    // Writing the same value again finds the puck already full, so the sound and the trigger must
    // not repeat.
    meter->val(0.975f);
    EXPECT_EQ(RefillSounds(), 1);
    EXPECT_EQ(refillTriggers, 1);

    meter->val(0.5f);
    EXPECT_FALSE(PuckAt(0)->isFull);
    EXPECT_EQ(PuckAt(0)->frontSprite->color(), (Color{0.9529412f, 0.16078432f, 0.27450982f, 1}));
}

TEST_F(PucksCollectionTest, FuelFajitaAddsSpecialPucksOnTopFilledAtOnce) {
    Build(3);
    meter->setValSpecial(3);
    // Going down to one puck and up to five mixes parked and new pucks, and the order must still
    // be ordinary below, special on top.
    Build(1);
    Build(5, 2);
    ASSERT_EQ(meter->pucks.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(PuckAt(i)->isFajita, i >= 3) << i;
    Audio::Clear();
    refillTriggers = 0;
    // The silent fill sets the full state and the resting colour directly, with no flash to wait
    // for, no sound and no mission trigger.
    meter->setValSpecial(5);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(PuckAt(i)->isFull);
        const Color full =
            i >= 3 ? Color{0.4588235f, 0.745098f, 0.94902f, 1} : Color{1, 0.815686f, 0.133333f, 1};
        EXPECT_EQ(PuckAt(i)->frontSprite->color(), full) << i;
    }
    EXPECT_EQ(RefillSounds(), 0);
    EXPECT_EQ(refillTriggers, 0);

    const float restX = meter->transform().localPosition().x;
    meter->AwesomeFeedback();
    GameObject* flash = meter->transform().Find("whiteFlashMe")->gameObject();
    EXPECT_TRUE(flash->activeSelf());
    Frame(3);
    EXPECT_LT(meter->transform().localPosition().x, restX);  // the jolt goes left
    Frame(30);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_NEAR(meter->transform().localPosition().x, restX, 1e-3);
}

TEST_F(PucksCollectionTest, PucksTakenDownAndBackUpAreTheSameObjectsAsIfNewlyBuilt) {
    Build(3);
    const Color built = PuckAt(2)->frontSprite->color();
    meter->setValSpecial(3);
    GameMaster::caller().Call("appearBombs");
    meter->val(2.5f);  // the top puck half spent, the ones under it full and carrying bombs
    ASSERT_TRUE(PuckAt(1)->myBomb);
    GameObject* bomb = PuckAt(1)->myBomb.Get();
    // These handles are kept to show two things: the parked pucks are still alive after the
    // smaller Build, and the larger one puts the same objects back in the same order.
    const std::vector<Handle<Puck>> before = meter->pucks;

    Build(1);
    EXPECT_EQ(meter->pucks.size(), 1u);
    for (size_t i = 1; i < 3; ++i) {
        ASSERT_TRUE(before[i]) << i;
        EXPECT_FALSE(before[i]->gameObject()->activeSelf()) << i;
    }
    EXPECT_TRUE(bomb->GetComponent<Puppet>()->pooled);

    Build(3);
    EXPECT_EQ(meter->pucks, before);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(PuckAt(i)->gameObject()->activeSelf()) << i;
        EXPECT_EQ(PuckAt(i)->val(), 0) << i;
        EXPECT_FALSE(PuckAt(i)->full()) << i;
        EXPECT_FALSE(PuckAt(i)->isFull) << i;
        EXPECT_FALSE(PuckAt(i)->myBomb) << i;
        EXPECT_EQ(PuckAt(i)->frontSprite->color(), built) << i;
        EXPECT_FLOAT_EQ(PuckAt(i)->transform().localPosition().y, 100.0f * static_cast<float>(i + 1));
    }
    // Filled again, each sounds and flashes as a new puck does.
    Audio::Clear();
    meter->val(3);
    // Two sounds and not three: the bottom puck was never taken down and is still full, so only
    // the two reused ones fill anew.
    EXPECT_EQ(RefillSounds(), 2);
    Frame(30);
    EXPECT_EQ(PuckAt(2)->frontSprite->color(), (Color{1, 0.815686f, 0.133333f, 1}));
}

TEST_F(PucksCollectionTest, AParkedPuckIsTakenUpOnlyForItsOwnTemplate) {
    Build(3);
    // This puck is parked by Build(1). The next Build needs two special pucks and must pass it
    // over; the last one needs ordinary pucks and brings it back.
    const Handle<Puck> ordinary = meter->pucks[2];
    Build(1);
    Build(3, 2);
    ASSERT_EQ(meter->pucks.size(), 3u);
    for (size_t i = 1; i < 3; ++i) EXPECT_TRUE(PuckAt(i)->isFajita) << i;
    EXPECT_FALSE(ordinary->gameObject()->activeSelf());
    Build(1);
    Build(3);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(PuckAt(i)->isFajita) << i;
    EXPECT_TRUE(ordinary->gameObject()->activeSelf());
}

TEST_F(PucksCollectionTest, CapacityThatIsNotAWholeNumberOfPucksLeavesTheMeterAsItWas) {
    Build(3);
    LogCapture log;
    Build(2.5f);
    EXPECT_TRUE(log.Contains("total must be dividable by number value per puck"));
    EXPECT_EQ(meter->pucks.size(), 3u);
    // No total can be divided by a value of zero per puck, so this Build is refused as well and
    // the three pucks stay instead of becoming four.
    meter->valPerPuck = 0;
    Build(4);
    EXPECT_EQ(meter->pucks.size(), 3u);
}

TEST_F(PucksCollectionTest, LockedMeterIgnoresWrites) {
    Build(3);
    meter->val(1.5f);
    meter->locked = true;
    meter->val(3);
    EXPECT_EQ(Values(), (std::vector<float>{1, 0.5f, 0}));
}

TEST_F(PucksCollectionTest, FullPucksShowBombsFromTheBottomUpAndUsingAChargeThrowsOne) {
    Build(5);
    meter->setValSpecial(3);
    GameMaster::caller().Call("appearBombs");
    for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(PuckAt(i)->myBomb) << i;
    EXPECT_FALSE(PuckAt(3)->myBomb);
    // A bomb exists from the call on but starts at scale zero, so a nonzero scale is what counts
    // as shown. The lambda reads myBomb unchecked, which the assertions above make possible.
    auto shown = [&] {
        std::vector<bool> out;
        for (size_t i = 0; i < 3; ++i) out.push_back(PuckAt(i)->myBomb->transform().localScale().x != 0);
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    std::vector<std::vector<bool>> seen;
    // Index 0 is the state after the first frame, so the bombs open on the first, third and fifth
    // frames.
    for (int tick = 0; tick < 6; ++tick) {
        Frame();
        seen.push_back(shown());
    }
    // Two ticks apart, bottom first.
    EXPECT_EQ(seen[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(seen[2], (std::vector<bool>{true, true, false}));
    EXPECT_EQ(seen[4], (std::vector<bool>{true, true, true}));

    // The pointer is taken before the write, because going from 3 to 2 empties the third puck and
    // clears its myBomb at once, while the bomb itself needs some frames to reach the pool.
    GameObject* thrown = PuckAt(2)->myBomb.Get();
    meter->val(2);
    EXPECT_FALSE(PuckAt(2)->myBomb);
    EXPECT_TRUE(PuckAt(1)->myBomb);
    Frame(30);
    EXPECT_TRUE(thrown->GetComponent<Puppet>()->pooled);

    GameMaster::caller().Call("ThroughDoor");
    EXPECT_FALSE(PuckAt(0)->myBomb);
    EXPECT_FALSE(PuckAt(1)->myBomb);
}

TEST_F(PucksCollectionTest, RebuildingTheMeterDoesNotDoubleItsBombListeners) {
    Build(3);
    Build(1);
    Build(3);
    meter->setValSpecial(3);
    GameMaster::caller().Call("appearBombs");
    int bombs = 0;
    // Bombs hang under their puck by name. If each populate added another listener, the single
    // call would leave more than one here.
    for (Transform* t : PuckAt(0)->transform().children())
        bombs += t->gameObject()->name() == "StompInDoorBomb";
    EXPECT_EQ(bombs, 1);
}

TEST_F(PucksCollectionTest, AThrownBombBlastsTheCakeThroughTheHero) {
    // A hero that never wakes: only what the blast does to its flight is looked at.
    GameObject* body = GameObject::Create("hero");
    // The hero stays inactive and is set as the instance by hand, so nothing but the blast can
    // change vY from 0.
    body->SetActive(false);
    MainChar* hero = body->AddComponent<MainChar>();
    MainChar::instance = hero;
    hero->vY = 0;
    Build(3);
    meter->setValSpecial(2);
    GameMaster::caller().Call("appearBombs");
    // The second puck's bomb opens on the third frame, so it is showing before the drop from 2 to
    // 1 throws it.
    Frame(4);
    meter->val(1);
    Frame(30);
    // The blast out of a door lifts the hero.
    EXPECT_FLOAT_EQ(hero->vY, 10);
    // The instance is global and would otherwise still name this bare hero in later tests.
    MainChar::instance.Reset();
}

TEST_F(PucksCollectionTest, AFlipBookPuckShowsTheFrameOfItsFill) {
    // Registering the path again replaces the template from SetUp, so it must come before Build.
    // This puck has a flip book in place of the front sprite.
    Templates::Register("ui/puck", [] {
        GameObject* puck = GameObject::Create("ui/puck");
        puck->AddComponent<StompPuck>();
        Child(puck, "book")->AddComponent<AnimatedSprite>()->SetFrameCount(11);
        return puck;
    });
    Build(2);
    auto* book = PuckAt(0)->anim.Get();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(PuckAt(0)->totalFrames, 11);
    // Eleven frames give indices 0 to 10, so the fill is scaled by 10: 0.5 shows frame 5, 0.05
    // gives 0.5 and shows 1, and 0.99 gives 9.9 and shows 10. Frame 0 is expected for an empty
    // puck.
    const struct {
        float value;
        int frame;
    } cases[] = {{0.5f, 5}, {0.05f, 1}, {0, 0}, {1, 10}, {0.99f, 10}};
    for (const auto& c : cases) {
        meter->val(c.value);
        EXPECT_EQ(book->frame(), c.frame) << c.value;
    }
}

}  // namespace
