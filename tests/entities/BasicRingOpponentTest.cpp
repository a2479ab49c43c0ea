/*
 * Checks how ring opponents change stance through events on their clip's frames, and how the
 * clipless fly and the vanishing wizard depart from that. Opponent<T> builds an opponent with a
 * collider on a child object and activates it last; a frame then has to run before its stance or
 * the shared inst can be relied on. One test takes the opponents from their templates instead and
 * lets their clips run undisturbed.
 */
#include "entities/BasicRingOpponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "engine/StandInLook.h"
#include "engine/World.h"
#include "entities/FakeCollider.h"
#include "framework/Puppet.h"

namespace {
class BasicRingOpponentTest : public EngineFixture {
  protected:
    // An opponent with its collider 100 to the right; a clip whose frames fire the given events.
    template <class T>
    static T* Opponent(std::multimap<int, std::string> events, bool withClip = true) {
        GameObject* go = GameObject::Create("opponent");
        // Activation has to wait for the clip and the child collider: the tests read
        // opponent->clip and coll, which this helper never assigns, so the opponent finds them
        // itself.
        go->SetActive(false);
        go->AddComponent<Puppet>()->activeState = GameState::Generic;
        if (withClip) {
            ClipPlayer* clip = go->AddComponent<ClipPlayer>();
            clip->data.frameCount = 100;
            clip->data.frameRate = 60;
            clip->data.loop = true;
            // Lies beyond the last event frame used here, 60, so the stance tests end before
            // playback reaches it.
            clip->data.labels = {{"hit", 90}};
            clip->data.events = std::move(events);
        }
        T* opponent = go->AddComponent<T>();
        GameObject* body = GameObject::Create("collider");
        body->layer = 10;
        body->transform().SetParent(&go->transform(), false);
        body->transform().SetLocalPosition({100, 0, 0});
        body->AddComponent<FakeCollider>()->radius = 50;
        go->SetActive(true);
        return opponent;
    }
};

TEST_F(BasicRingOpponentTest, StanceFollowsTheClipsLastEvent) {
    auto* opponent = Opponent<BasicRingOpponent>({{20, "open"}, {40, "normal"}, {60, "defend"}});
    EXPECT_TRUE(opponent->curStance.empty());
    Frame();
    EXPECT_EQ(BasicRingOpponent::inst.Get(), opponent);
    EXPECT_EQ(opponent->colIdentity, "opponent");
    ASSERT_NE(opponent->clip.Get(), nullptr);
    // Rewound because a frame has already run; the 70 frames that follow pass the events at 20, 40
    // and 60 but stop short of the loop at 100.
    opponent->clip->GotoFrame(0);
    opponent->clip->Play();
    std::string seen;
    for (int i = 0; i < 70; ++i) {
        Frame();
        // Adds the first letter only when the stance changes, so open, normal and defend leave
        // "ond" however many frames each one lasts.
        if (!opponent->curStance.empty() && (seen.empty() || seen.back() != opponent->curStance[0]))
            seen += opponent->curStance[0];
    }
    EXPECT_EQ(seen, "ond");
}

// The opponents as the game makes them: each one's clip runs by itself through every stance, so
// a launch can land on an open opponent (the perfect launch) or a defending one.
TEST_F(BasicRingOpponentTest, EachClipDrivenOpponentCyclesThroughEveryStanceOnItsOwn) {
    for (const char* name : {"AnnouncerGummyIdle", "AnnouncerGummy", "Bernerds", "ChocolateBunny",
                             "IceCreamWizard", "MechaAnnouncerGummy"}) {
        SCOPED_TRACE(name);
        const Template* t = Templates::Load(std::string("enemies/00_opponents/") + name);
        ASSERT_NE(t, nullptr);
        GameObject* go = t->Instantiate();
        ASSERT_NE(go, nullptr);
        // Held through a handle because the opponent may be gone after 180 frames, and a raw
        // pointer could not tell.
        Handle<GameObject> held(go);
        const BasicRingOpponent* opponent = go->GetComponent<BasicRingOpponent>();
        ASSERT_NE(opponent, nullptr);
        const StandInLook* look = go->GetComponent<StandInLook>();
        ASSERT_NE(look, nullptr);
        std::set<std::string> seen;
        int unnamed = 0;  // frames whose shape does not show the stance a launch would meet
        for (int frame = 0; frame < 180; ++frame) {
            Frame();
            seen.insert(opponent->curStance);
            if (!opponent->curStance.empty() && look->label() != opponent->curStance) ++unnamed;
        }
        EXPECT_EQ(unnamed, 0);
        for (const char* stance : {"open", "normal", "defend"}) EXPECT_EQ(seen.count(stance), 1u) << stance;
        // Destroy takes effect as the frame ends, so the frame after it clears this opponent away
        // before the next one is made.
        if (GameObject* gone = held.Get()) Object::Destroy(gone);
        Frame();
    }
}

TEST_F(BasicRingOpponentTest, FlyIsAlwaysOpenAndFliesOffWhenHit) {
    // Has no clip and no events, so its "open" stance cannot come from playback.
    auto* fly = Opponent<FlyRingOpponent>({}, false);
    Frame();
    EXPECT_EQ(fly->curStance, "open");
    const Vector3 start = fly->startPos;
    const Vector3 at = fly->transform().position();
    EXPECT_GE(at.x, start.x - 250);
    EXPECT_LT(at.x, start.x + 250);
    EXPECT_GE(at.y, start.y - 100);
    EXPECT_LT(at.y, start.y + 250);
    Frame(40);  // hovering about by now
    const Vector3 hovering = fly->transform().position();
    // The starting offset is within 250 to either side, which leaves the hovering 50 units of
    // leeway.
    EXPECT_LT(std::fabs(hovering.x - start.x), 300);
    fly->GetHit();
    Frame(60);
    // Over 4000 units is far outside the hovering range, so this can only be the flight after the
    // hit.
    EXPECT_GT(fly->transform().position().x, hovering.x + 4000);
    EXPECT_EQ(fly->curStance, "open");
}

TEST_F(BasicRingOpponentTest, WizardCannotBeTouchedWhileGone) {
    auto* wizard = Opponent<IceCreamWizardOpponent>({{10, "disappear"}, {30, "normal"}});
    Frame();
    ASSERT_NE(wizard->clip.Get(), nullptr);
    wizard->clip->GotoFrame(0);
    wizard->clip->Play();
    // Frame 15 falls between "disappear" at 10 and "normal" at 30; 20 more frames reach 35, when
    // the collider must be on again.
    Frame(15);
    EXPECT_FALSE(wizard->coll->isOn());
    Frame(20);
    EXPECT_TRUE(wizard->coll->isOn());
    EXPECT_EQ(wizard->curStance, "normal");
}

TEST_F(BasicRingOpponentTest, PlaceholderMarkedForReplacementNeverTakesThePlace) {
    GameObject* go = GameObject::Create("placeholder");
    go->SetActive(false);
    auto* placeholder = go->AddComponent<BasicRingOpponent>();
    // Set while the object is still inactive, since once activated the opponent could already have
    // claimed inst.
    placeholder->destroyed = true;
    go->SetActive(true);
    Frame();
    EXPECT_FALSE(BasicRingOpponent::inst);
}
}  // namespace
