/*
 * Checks where DistanceLine puts its pegs and how long the line is, in normal, time attack and
 * rift runs, and as doors break or a friend's score is added. SetUp registers bare peg templates,
 * fills the level with events and builds a line between two end markers. Progress and run values
 * have to be set before InitializeSession, which builds the pegs from them; UpdateChar,
 * OnDoorSmashed and PlaceFBPeg then work on that line. The tests read the result through Pegs,
 * which gives names and distances in order, and X, which gives a peg's place.
 */
#include "hud/DistanceLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/NotificationStar.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "hud/HudFixture.h"
#include "run/GameMaster.h"
#include "services/FacebookEntry.h"

namespace {

// The line runs from local x 0 (distance 0) to 1000 (its whole length), so a peg's x reads as
// a thousandth of its share of the line.
class DistanceLineTest : public HudFixture {
  protected:
    // The level's events mix three unnamed ones, which are the doors at 1000, 3000 and 5000, with
    // three pinata unlocks and one rating flow. The expected peg lists below all follow from these
    // distances.
    void SetUp() override {
        HudFixture::SetUp();
        // These four share one shape: a sprite on a child named hide, which is the mark an event
        // peg shows once its event is reached.
        for (const char* path : {"Peg", "PegHiDistance", "PegUnlockPinata", "PegRatingFlowBeginning"}) {
            Templates::Register(path, [path] {
                GameObject* peg = GameObject::Create(path);
                GameObject* hide = Child(peg, "hide");
                hide->AddComponent<Sprite>();
                return peg;
            });
        }
        Templates::Register("PegCharacter", [] {
            GameObject* peg = GameObject::Create("PegCharacter");
            Child(peg, "char")->AddComponent<Sprite>();
            return peg;
        });
        Templates::Register("PegHiDistanceFB", [] {
            GameObject* peg = GameObject::Create("PegHiDistanceFB");
            Child(peg, "link")->AddComponent<FacebookEntryLink>();
            return peg;
        });
        Templates::Register("ui/notificationStar", [] {
            GameObject* star = GameObject::Create("notificationStar");
            star->AddComponent<NotificationStar>();
            return star;
        });
        *run->currentLevel->events = {LevelEvent(400, "UnlockPinata"),
                                      LevelEvent(1000),
                                      LevelEvent(1500, "UnlockPinata"),
                                      LevelEvent(2500, "UnlockPinata"),
                                      LevelEvent(3000),
                                      LevelEvent(3200, "RatingFlowBeginning"),
                                      LevelEvent(5000)};
        GameObject* root = GameObject::Create("hud_lengthThisRun");
        Child(root, "leftPeg", {0, 0, 0});
        Child(root, "rightPeg", {1000, 0, 0});
        // Added last, so the line can find leftPeg and rightPeg by name as soon as it wakes.
        line = root->AddComponent<DistanceLine>();
    }

    // The pegs' natures by template name and distance, in the order added.
    std::vector<std::pair<std::string, float>> Pegs() const {
        std::vector<std::pair<std::string, float>> out;
        // Despite its name, trans is a handle to a GameObject. One whose object is gone is listed
        // as (none) rather than followed.
        for (const DistancePeg& peg : line->pegs)
            out.emplace_back(peg.trans ? peg.trans->name() : "(none)", peg.myDistance);
        return out;
    }

    // Follows the handle unchecked, so the peg must still be alive.
    float X(const DistancePeg& peg) const { return peg.trans->transform().localPosition().x; }

    DistanceLine* line = nullptr;
};

using PegList = std::vector<std::pair<std::string, float>>;

TEST_F(DistanceLineTest, LineEndsAtTheFirstUnbrokenDoorWithThePegsBeforeIt) {
    struct Case {
        int doorsBroken;
        float length;
        PegList pegs;
    };
    // Event pegs come farthest first, then the best distance, then the hero. The unbroken door
    // that ends the line has no peg of its own: with one door broken, the door at 1000 is listed,
    // the one at 3000 only sets the length, and the events from 3200 on are left out.
    const Case cases[] = {
        {0, 1000, {{"PegUnlockPinata", 400}, {"PegHiDistance", 700}, {"PegCharacter", 0}}},
        {1,
         3000,
         {{"PegUnlockPinata", 2500},
          {"PegUnlockPinata", 1500},
          {"Peg", 1000},
          {"PegUnlockPinata", 400},
          {"PegHiDistance", 700},
          {"PegCharacter", 0}}},
        // Every door broken: the line ends at the last door and every event has its peg.
        {9,
         5000,
         {{"Peg", 5000},
          {"PegRatingFlowBeginning", 3200},
          {"Peg", 3000},
          {"PegUnlockPinata", 2500},
          {"PegUnlockPinata", 1500},
          {"Peg", 1000},
          {"PegUnlockPinata", 400},
          {"PegHiDistance", 700},
          {"PegCharacter", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doorsBroken);
        progress().numDoors = c.doorsBroken;
        progress().bestDistance = 700;
        // The same line is rebuilt for each case, so this also shows that pegs of the previous
        // case do not linger in the list.
        line->InitializeSession();
        EXPECT_FLOAT_EQ(line->totalDistance, c.length);
        EXPECT_EQ(Pegs(), c.pegs);
        // charPeg is an index into pegs, and a newly built line adds the hero last.
        EXPECT_EQ(line->charPeg, static_cast<int>(line->pegs.size()) - 1);
        // With one door broken the first peg is at 2500 of 3000, so x is about 833.3. With all
        // broken it is 5000 of 5000, so x is 1000.
        EXPECT_FLOAT_EQ(X(line->pegs.front()), std::min(c.pegs.front().second / c.length, 1.0f) * 1000);
    }
}

TEST_F(DistanceLineTest, HeroPegFollowsTheRunAndStopsAtTheRightEnd) {
    progress().bestDistance = 4000;  // beyond the next door
    line->InitializeSession();
    EXPECT_FLOAT_EQ(X(line->pegs[1]), 1000);  // clamped to the line's end
    // Only the right end holds the hero back: 1200 on a line of 1000 stays at 1000, while -50 goes
    // left of the start.
    const struct {
        float distance;
        float x;
    } steps[] = {{0, 0}, {250, 250}, {999, 999}, {1200, 1000}, {-50, -50}};
    for (const auto& step : steps) {
        run->distance = step.distance;
        line->UpdateChar();
        EXPECT_FLOAT_EQ(X(line->pegs[static_cast<size_t>(line->charPeg)]), step.x) << step.distance;
    }
    EXPECT_FLOAT_EQ(line->totalDistance, 1000);  // a normal line never grows with the hero
}

TEST_F(DistanceLineTest, TimeAttackLineStandsForTheBestTimeAttackDistanceAndGrowsWithTheHero) {
    progress().timeAttackOpen = true;
    // A best of 50 still gives a line of 100, and no peg for the best. A best of 2000 below sets
    // the length itself and gets its peg.
    progress().bestDistanceTA = 50;
    line->InitializeSession();
    EXPECT_TRUE(line->isTimeAttack);
    EXPECT_FLOAT_EQ(line->totalDistance, 100);
    EXPECT_EQ(Pegs(), (PegList{{"PegCharacter", 0}}));

    progress().bestDistanceTA = 2000;
    line->InitializeSession();
    EXPECT_EQ(Pegs(), (PegList{{"PegHiDistance", 2000}, {"PegCharacter", 0}}));
    // The hero passes the end at 2000, so the length follows him to 4000 and he stays at the right
    // end. The best is then 2000 of 4000, which is x 500.
    run->distance = 4000;
    line->UpdateChar();
    EXPECT_FLOAT_EQ(line->totalDistance, 4000);
    EXPECT_FLOAT_EQ(X(line->pegs[1]), 1000);
    EXPECT_FLOAT_EQ(X(line->pegs[0]), 500);  // the best distance slides left
}

TEST_F(DistanceLineTest, RiftShowsTheBestRiftDistanceOnlyWhenItBeatsTheCumulatedOneByOver2000) {
    run->riftLevel = 1;
    // Positive, yet no best peg may show in the first case: in a rift the ordinary best distance
    // does not count.
    progress().bestDistance = 100;
    progress().bestDistanceCumulated = 10000;
    // 12000 is exactly 2000 over the cumulated 10000 and is not enough; 12001 is.
    for (const auto& [rift, shown] : {std::pair{12000.0f, false}, std::pair{12001.0f, true}}) {
        progress().bestDistanceRift = rift;
        line->InitializeSession();
        const bool hasBest = std::any_of(line->pegs.begin(), line->pegs.end(), [](const DistancePeg& p) {
            return p.trans && p.trans->name() == "PegHiDistance";
        });
        EXPECT_EQ(hasBest, shown) << rift;
    }
}

TEST_F(DistanceLineTest, BrokenDoorStretchesTheLineToTheNextDoorOverATween) {
    line->InitializeSession();
    // The line ends at 1000, so 799 is 201 short and changes nothing. The two pegs are the unlock
    // at 400 and the hero, since no best distance was set.
    line->OnDoorSmashed(799);  // more than 200 short of the end: an earlier door hit again
    EXPECT_EQ(line->pegs.size(), 2u);

    // The next door is at 3000. The unlock at 1500 is only 500 past the broken door and gets no
    // peg, while the one at 2500 is 1500 past it and does. New pegs go after the hero, so he is no
    // longer the last in the list.
    line->OnDoorSmashed(1000);
    // Only events more than 1000 past the broken door get pegs; the broken door gets one.
    EXPECT_EQ(
        Pegs(),
        (PegList{{"PegUnlockPinata", 400}, {"PegCharacter", 0}, {"PegUnlockPinata", 2500}, {"Peg", 1000}}));
    // The call starts the stretch but does not change the length yet; it reaches 3000 only after
    // the frames below.
    EXPECT_FLOAT_EQ(line->totalDistance, 1000);
    Frame(60);
    EXPECT_FLOAT_EQ(line->totalDistance, 3000);
    // The broken door's own peg: 1000 of 3000 is a third of the line.
    EXPECT_FLOAT_EQ(X(line->pegs[3]), 1000.0f / 3);
}

TEST_F(DistanceLineTest, LevelWithoutDoorsKeepsEveryPegOnTheLine) {
    *run->currentLevel->events = {LevelEvent(300, "UnlockPinata")};
    line->InitializeSession();
    // With no door the length is 0, so a plain division would give 0 / 0 for the hero, which is
    // not a number. The line has to put the unlock at the right end and keep the hero at the left
    // instead.
    EXPECT_FLOAT_EQ(line->totalDistance, 0);
    run->distance = 0;
    line->UpdateChar();
    for (const DistancePeg& peg : line->pegs) EXPECT_FALSE(std::isnan(X(peg)));
    EXPECT_FLOAT_EQ(X(line->pegs[0]), 1000);
    EXPECT_FLOAT_EQ(X(line->pegs[1]), 0);
    // There is no next door to stretch to, and the places must still be numbers after the frames a
    // stretch would take.
    line->OnDoorSmashed(50);
    Frame(60);
    for (const DistancePeg& peg : line->pegs) EXPECT_FALSE(std::isnan(X(peg)));
}

TEST_F(DistanceLineTest, ReachedEventPegShowsItsMarkAndPopsAStarButTheRatingFlowDoesNot) {
    // More than the three doors there are, so every event gets a peg. Farthest first, they are
    // 5000, 3200, 3000, 2500 and 1500, which puts the unlock wanted here at index 4.
    progress().numDoors = 9;
    line->InitializeSession();
    GameObject* pinata = line->pegs[4].trans.Get();  // the unlock at 1500
    ASSERT_EQ(pinata->name(), "PegUnlockPinata");
    Sprite* mark = pinata->transform().Find("hide")->gameObject()->GetComponent<Sprite>();
    EXPECT_FALSE(mark->enabled());

    // Called before the unlock, because a star from the unlock would hide whether this event had
    // popped one.
    GameMaster::caller().Call("RatingFlowBeginning");
    EXPECT_EQ(GameObject::Find("notificationStar"), nullptr);
    GameMaster::caller().Call("UnlockPinata");
    EXPECT_TRUE(mark->enabled());
    GameObject* star = GameObject::Find("notificationStar");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetComponent<NotificationStar>()->nature, "UnlockPinata");
}

TEST_F(DistanceLineTest, PegsOfAnEarlierSessionDoNothingWhenTheirEventComes) {
    progress().numDoors = 9;
    line->InitializeSession();
    // The second build replaces the first without a run in between. If the first build's pegs
    // still answered, the unlock would give six stars instead of three.
    line->InitializeSession();
    Frame();  // the old pegs are gone
    GameMaster::caller().Call("RatingFlowBeginning");
    GameMaster::caller().Call("UnlockPinata");
    int stars = 0;
    // Stars are counted under the object with exactly this spelling, where the line's stars end
    // up.
    for (Transform* t : GameObject::Find("GameIstantiated")->transform().children())
        stars += t->gameObject()->name() == "notificationStar" ? 1 : 0;
    EXPECT_EQ(stars, 3);  // one per live pinata peg
}

TEST_F(DistanceLineTest, ARebuiltLineTakesItsPegsBackAsFreshOnes) {
    progress().numDoors = 9;
    line->InitializeSession();
    std::vector<Handle<GameObject>> first;
    for (const DistancePeg& peg : line->pegs) first.push_back(peg.trans);
    // Leaves the pegs in a used state, so the checks after the rebuild can tell a reset peg from
    // one merely kept.
    GameMaster::caller().Call("UnlockPinata");  // the pinata pegs show their marks
    // Counts all children of the line, including pegs set aside and the two end markers.
    const int children = line->transform().childCount();

    line->InitializeSession();
    Frame();
    EXPECT_EQ(line->transform().childCount(), children);  // nothing built, nothing gone
    ASSERT_EQ(line->pegs.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* peg = line->pegs[i].trans.Get();
        ASSERT_NE(peg, nullptr);
        // A peg may come back in another slot, so it is looked for among all the earlier ones.
        EXPECT_NE(std::find(first.begin(), first.end(), line->pegs[i].trans), first.end());
        EXPECT_TRUE(peg->activeSelf());
        // All doors are broken, so the line is 5000 long: the unlock at 400 sits at x 80.
        EXPECT_FLOAT_EQ(X(line->pegs[i]), std::min(line->pegs[i].myDistance / 5000, 1.0f) * 1000);
        // An event's mark is hidden again until its pickup.
        if (peg->name() != "Peg" && peg->name() != "PegCharacter") {
            EXPECT_FALSE(peg->transform().Find("hide")->gameObject()->GetComponent<Sprite>()->enabled());
        }
    }
    // Each pinata peg pops one star for the pickup, as a new one would: the first line's waits
    // went with it.
    int stars = 0;
    // The unlock before the rebuild left stars of its own, so they are counted first and
    // subtracted. A reused peg still holding its old wait would answer twice and make the
    // difference 6.
    for (Transform* t : GameObject::Find("GameIstantiated")->transform().children())
        stars += t->gameObject()->name() == "notificationStar" ? 1 : 0;
    GameMaster::caller().Call("UnlockPinata");
    int after = 0;
    for (Transform* t : GameObject::Find("GameIstantiated")->transform().children())
        after += t->gameObject()->name() == "notificationStar" ? 1 : 0;
    EXPECT_EQ(after - stars, 3);
}

TEST_F(DistanceLineTest, ABrokenDoorsPegsComeFromTheOnesMadeWithTheLine) {
    line->InitializeSession();
    const int children = line->transform().childCount();
    line->OnDoorSmashed(1000);
    Frame(60);
    // The line now runs to 5000. The rating flow at 3200 is only 200 past this door, so the door's
    // own peg is the one addition.
    line->OnDoorSmashed(3000);
    // The pegs past each door and the doors' own were parked when the line was built.
    EXPECT_EQ(line->transform().childCount(), children);
    EXPECT_EQ(Pegs(), (PegList{{"PegUnlockPinata", 400},
                               {"PegCharacter", 0},
                               {"PegUnlockPinata", 2500},
                               {"Peg", 1000},
                               {"Peg", 3000}}));
    // Pegs set aside have to be switched on when they are taken into use.
    for (const DistancePeg& peg : line->pegs) EXPECT_TRUE(peg.trans->activeSelf()) << peg.trans->name();
}

TEST_F(DistanceLineTest, FriendBeyondTheLineLengthensItAtOnce) {
    line->InitializeSession();
    auto friendEntry = std::make_shared<FacebookEntry>("a friend", "20", "friend");
    // Set by hand, apart from the text score. A score of 20 stands for a distance of 2000, beyond
    // the line's 1000.
    friendEntry->scoreInt = 20;
    line->PlaceFBPeg(friendEntry);
    // Read without running a frame: unlike a broken door, a friend's peg lengthens the line with
    // no tween.
    EXPECT_FLOAT_EQ(line->totalDistance, 2000);
    const DistancePeg& peg = line->pegs.back();
    EXPECT_FLOAT_EQ(X(peg), 1000);
    EXPECT_FLOAT_EQ(peg.trans->transform().localPosition().z, -0.02f);
    EXPECT_EQ(peg.trans->GetComponentInChildren<FacebookEntryLink>()->entry()->scoreInt, 20);
}

}  // namespace
