/*
 * Drives the companions that follow the hero through their whole life: taken from a pool,
 * answering questions on the event bus, doing their one job and going back. Follower makes one
 * beside the hero and runs the frame in which it starts listening; the tests then speak to it
 * through Echo and Call, as the game does. Since pooled objects are reused, much of the checking
 * is about what must be undone on the way out: answers withdrawn, look restored, game state handed
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "PickupFixture.h"
#include "data/CharacterStats.h"
#include "data/Progress.h"
#include "effects/Fairy.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

namespace {
class FairyTest : public PickupFixture {
  protected:
    template <class T>
    T* Follower(const char* path) {
        // Created at the hero's own spot, one unit apart in depth, so a test starts with no
        // distance to catch up.
        const Vector3 at = hero->transform().position();
        GameObject* go = Puppet::instantiate(path, {at.x, at.y, at.z + 1});
        if (go == nullptr) return nullptr;
        Frame();  // its first frame: it starts following and listening
        return go->GetComponent<T>();
    }
};
}  // namespace

TEST_F(FairyTest, APooledFollowerWithdrawsItsAnswers) {
    struct Case {
        const char* path;
        const char* question;
        bool askWhileLive;  // asking "usePinata" sends the pinata off
    };
    for (const Case c :
         {Case{"fairies/ChiliBomb", "isThereAChiliHere", true}, Case{"fairies/Pinata", "alreadyPinata", true},
          Case{"fairies/Pinata", "usePinata", false}}) {
        SCOPED_TRACE(std::string(c.path) + " " + c.question);
        Fairy* follower = Follower<Fairy>(c.path);
        ASSERT_NE(follower, nullptr);
        if (c.askWhileLive) {
            EXPECT_TRUE(Bus().Echo(c.question));
        }
        follower->pup()->Pool();
        EXPECT_FALSE(Bus().Echo(c.question));
        // Reused, it answers again, once.
        Fairy* again = Follower<Fairy>(c.path);
        // The pool hands back the same object, so this is a real reuse and the second round tests
        // listening again after a withdrawal.
        ASSERT_EQ(again, follower);
        if (c.askWhileLive) {
            EXPECT_TRUE(Bus().Echo(c.question));
        }
        again->pup()->Pool();
        // An answer registered twice on reuse but withdrawn once would still come through here.
        EXPECT_FALSE(Bus().Echo(c.question));
    }
}

TEST_F(FairyTest, TheChiliFliesLeftTurnsBackAndRescuesWithinNinetyOfTheHero) {
    // Two in stock, so that spending one leaves 1 and a rescue charged twice would show as 0.
    progress().chiliBomb = 2;
    ChiliBomb* chili = Follower<ChiliBomb>("fairies/ChiliBomb");
    ASSERT_NE(chili, nullptr);
    Frame(30);
    ASSERT_TRUE(Bus().Echo("isThereAChiliHere"));
    // The hero calls the chili in: the bomb it sends is the one the rescue spends.
    MainChar* rescued = MainChar::instance.Get();
    ASSERT_NE(rescued, nullptr);
    rescued->UseChiliBomb(false);
    EXPECT_EQ(PuppetMaster::gameState(), GameState::PlayAlternative);
    Frame(40);  // the flight above the hero, then the charge
    EXPECT_LT(chili->vX, -20) << "the charge starts leftward";
    EXPECT_FALSE(chili->returning);
    bool turned = false;
    int frames = 0;
    // The limit of 600 frames makes a chili that never gets back fail the test instead of hanging
    // it. The returning flag is gathered on each pass because it is not known in advance on which
    // frame the turn comes.
    while (!chili->pup()->pooled && frames < 600) {
        Frame();
        ++frames;
        turned = turned || chili->returning;
    }
    EXPECT_TRUE(turned);
    ASSERT_TRUE(chili->pup()->pooled);
    EXPECT_EQ(progress().chiliBomb, 1) << "one rescue spends one chili";
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Play);
    EXPECT_FALSE(Bus().Echo("isThereAChiliHere"));
}

TEST_F(FairyTest, TheFuelFajitaFliesToTheMeterSpendsOneAndGivesThePlayBack) {
    progress().fuelFajita = 3;
    FuelFajita* fajita = Follower<FuelFajita>("fairies/RocketFuel");
    ASSERT_NE(fajita, nullptr);
    // Calling for the fuel takes the game out of normal play until the show is over.
    Bus().Call("callFuel");
    EXPECT_EQ(PuppetMaster::gameState(), GameState::PlayAlternative);
    Frame(40);
    EXPECT_TRUE(fajita->pup()->pooled);
    EXPECT_EQ(progress().fuelFajita, 2);
    EXPECT_GT(hero->maxStomp, static_cast<float>(CharacterStats::maxStomp()));
    // The fajita is already pooled at this point while the state is still the alternative one, so
    // handing play back must not depend on the fajita being live.
    EXPECT_EQ(PuppetMaster::gameState(), GameState::PlayAlternative) << "the show ends 14 ticks later";
    Frame(15);
    EXPECT_EQ(PuppetMaster::gameState(), GameState::Play);
}

TEST_F(FairyTest, ThePinataOpensTheOfferOnceAndLeavesForItsPool) {
    Pinata* pinata = Follower<Pinata>("fairies/Pinata");
    ASSERT_NE(pinata, nullptr);
    EXPECT_TRUE(Bus().Echo("alreadyPinata"));
    // The first request is accepted and sends the pinata off, so it can be made once per use.
    EXPECT_TRUE(Bus().Echo("usePinata"));
    EXPECT_EQ(pinata->gameObject()->layer, 5) << "it moves into the interface";
    Frame(60);
    EXPECT_TRUE(pinata->pup()->pooled);
    EXPECT_FALSE(Bus().Echo("usePinata")) << "a run without a pinata lets the debrief move on";

    // The next bag's pinata is that one, with the look it was made with.
    Pinata* again = Follower<Pinata>("fairies/Pinata");
    ASSERT_EQ(again, pinata);
    // The trip into the interface changed the layer to 5. The reused pinata must be back on layer
    // 0 at full scale, or it would follow the hero with the leftovers of its last exit.
    EXPECT_EQ(again->gameObject()->layer, 0);
    EXPECT_EQ(again->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(Bus().Echo("alreadyPinata"));
    EXPECT_TRUE(Bus().Echo("usePinata"));
}

TEST_F(FairyTest, APinataStillOutWhenTheRunEndsIsParkedForTheNextRun) {
    Pinata* pinata = Follower<Pinata>("fairies/Pinata");
    ASSERT_NE(pinata, nullptr);
    PuppetMaster::caller().Call("endGameplay");
    EXPECT_TRUE(pinata->pup()->pooled);
    EXPECT_FALSE(Bus().Echo("alreadyPinata"));
    EXPECT_EQ(Follower<Pinata>("fairies/Pinata"), pinata);
}

TEST_F(FairyTest, AFollowerBelowTheHeroHasItsFallBraked) {
    Fairy* follower = Follower<Fairy>("fairies/ChiliBomb");
    ASSERT_NE(follower, nullptr);
    // Stops the regular step, so the single FollowQuesoro call below is the only one that changes
    // the speed.
    follower->pup()->CancelUpdate("mainUpdate");
    follower->y(hero->y() - 300);
    follower->x(hero->x());
    follower->vX = 0;
    follower->vY = -10;
    follower->floatStr = 0;
    follower->floatStrTarget = 0;
    // A force of 0 and a friction factor of 1 take the pull and the damping out of the sum, and
    // the float strength is zero as well. What remains is the brake: -10 * 0.8 + 2 = -6.
    follower->followForce = 0;
    follower->followFrict = 1;
    follower->floatPhasePhaseTime = 100;
    follower->floatPhase = 90;
    follower->FollowQuesoro();
    EXPECT_FLOAT_EQ(follower->vY, -10 * 0.8f + 2);
    EXPECT_FLOAT_EQ(follower->floatPhase, 0);
}

TEST_F(FairyTest, DestroyFairiesTakesTheFollowersAway) {
    Fairy* follower = Follower<Fairy>("fairies/Pinata");
    ASSERT_NE(follower, nullptr);
    // The handle tells destroyed from pooled: it goes empty once the object is gone, whereas a
    // pooled follower would still be there.
    Handle<Fairy> held = follower;
    Bus().Call("destroyFairies");
    Frame();
    EXPECT_FALSE(held);
    EXPECT_FALSE(Bus().Echo("alreadyPinata"));
}
