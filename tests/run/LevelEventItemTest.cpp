/*
 * Checks the pickups that trigger an event as they scroll past the hero. A pickup fires once when
 * its x falls below 200: it pushes its special events into the run's playerStats, raises its name
 * on the run bus if it has one, and then records its id in the save. Below -500 it returns to its
 * pool, ready to be used again. Tests register a small template or use the game's own, take the
 * pickup from the pool inside a running session, and let frames pass, moving it by hand where
 * needed.
 */
#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "data/PlayerStatsZF.h"
#include "run/LevelEventItem.h"

namespace {
class LevelEventItemTest : public LevelFixture {
  protected:
    // Plain function signature, so that an instance for each kind can be stored in a table and
    // called with a path.
    template <class Kind>
    static void RegisterKind(const std::string& path) {
        // The factory builds the least a pickup needs: a Puppet, which carries the pooled state,
        // and the kind under test.
        Templates::Register(path, [] {
            GameObject* go = GameObject::Create("pickup");
            go->AddComponent<Puppet>();
            go->AddComponent<Kind>();
            return go;
        });
    }

    // Takes the pickup from its pool at x and lets a frame pass.
    static LevelEventItem* Place(const std::string& path, float x, int id) {
        GameObject* go = Puppet::instantiate(path, {x, 0, -10});
        // Looked up through the base class, so the same helper serves every kind.
        LevelEventItem* item = go->GetComponent<LevelEventItem>();
        // The id is set before the frame passes. Placed below 200 the pickup fires in that very
        // frame, and a later id would miss the record.
        item->id = id;
        Frame();
        return item;
    }

    // Names heard on the run bus for the current table row, in the order they came.
    std::vector<std::string> raised;
};

TEST_F(LevelEventItemTest, FiresBelow200WithoutContactAndGoesBackToItsPoolBelowMinus500) {
    RegisterKind<UnlockLuckLevelEvent>("DistanceRewards/UnlockLuck");
    Begin();
    // At 201 the frame inside Place passes without firing; at 199 it fires. The limit lies between
    // the two.
    LevelEventItem* item = Place("DistanceRewards/UnlockLuck", 201, 3);
    EXPECT_FALSE(item->hasBeenTouched);
    item->transform().SetPosition({199, 5000, -10});  // far above the hero: no contact needed
    Frame();
    EXPECT_TRUE(item->hasBeenTouched);
    EXPECT_EQ(progress().listOfCaughtSpecials, std::vector<int>{3});
    item->transform().SetPosition({-400, 0, -10});
    Frame();
    EXPECT_EQ(progress().listOfCaughtSpecials, std::vector<int>{3});  // once only
    // At -400 the pickup has long fired but is still out on the field; only at -501 does it go
    // back.
    EXPECT_FALSE(item->gameObject()->GetComponent<Puppet>()->pooled);
    item->transform().SetPosition({-501, 0, -10});
    Frame();
    EXPECT_TRUE(item->gameObject()->GetComponent<Puppet>()->pooled);
    GameMaster::EndSession();
}

TEST_F(LevelEventItemTest, PickupReusedFromItsPoolFiresAgain) {
    RegisterKind<UnlockLuckLevelEvent>("DistanceRewards/UnlockLuck");
    Begin();
    LevelEventItem* first = Place("DistanceRewards/UnlockLuck", 100, 3);
    first->transform().SetPosition({-600, 0, -10});
    Frame();
    ASSERT_TRUE(first->gameObject()->GetComponent<Puppet>()->pooled);
    // The pool hands back the same object, whose hasBeenTouched was set by the first pass. It has
    // to be cleared on reuse, otherwise the second 3 would be missing from the list.
    LevelEventItem* again = Place("DistanceRewards/UnlockLuck", 100, 3);
    EXPECT_EQ(again, first);
    EXPECT_EQ(progress().listOfCaughtSpecials, (std::vector<int>{3, 3}));
    GameMaster::EndSession();
}

TEST_F(LevelEventItemTest, EachKindPushesRaisesAndThenRecordsItsId) {
    using SE = SpecialEvent;
    struct Case {
        const char* path;
        std::function<void(const std::string&)> registerKind;
        // Compared as whole vectors, so both the order and the count matter: DovadivuvLevelEvent
        // pushes Dovadivuv first and CakeCarver second.
        std::vector<SpecialEvent> pushed;
        std::vector<std::string> raised;
    };
    // Every name is listened for throughout, so a kind that raises the name of another is caught
    // too.
    const char* names[] = {"RewardPinata",     "RatingFlowBeginning", "ThirdDoorPassed", "UnlockCakeCarver",
                           "UnlockCopControl", "UnlockLuchadorSwap",  "UnlockLuck",      "UnlockLuckyGummy",
                           "UnlockPinata",     "UnlockStrength",      "UnlockTimeAttack"};
    // An empty list is a real expectation: the corrupted cop kind pushes and raises nothing, yet
    // its id is still recorded.
    const Case cases[] = {
        {"k/GiveChest", RegisterKind<GiveChestLevelEvent>, {SE::RewardChest}, {}},
        {"k/GivePinata", RegisterKind<GivePinataLevelEvent>, {SE::RewardPinata}, {"RewardPinata"}},
        {"k/Dovadivuv", RegisterKind<DovadivuvLevelEvent>, {SE::Dovadivuv, SE::CakeCarver}, {}},
        {"k/Reviz", RegisterKind<RevizLevelEvent>, {SE::Reviz}, {}},
        {"k/Rating",
         RegisterKind<RatingFlowBeginningLevelEvent>,
         {SE::RatingFlowBeginning},
         {"RatingFlowBeginning"}},
        {"k/Third", RegisterKind<ThirdDoorPassedLevelEvent>, {SE::ThirdDoorPassed}, {"ThirdDoorPassed"}},
        {"k/Carver", RegisterKind<UnlockCakeCarverLevelEvent>, {SE::UnlockCakeCarver}, {"UnlockCakeCarver"}},
        {"k/Cop", RegisterKind<UnlockCopControlLevelEvent>, {SE::UnlockCopControl}, {"UnlockCopControl"}},
        {"k/Corrupted", RegisterKind<UnlockCorruptedCopLevelEvent>, {}, {}},
        {"k/Swap",
         RegisterKind<UnlockLuchadorSwapLevelEvent>,
         {SE::UnlockLuchadorSwap},
         {"UnlockLuchadorSwap"}},
        {"k/Luck", RegisterKind<UnlockLuckLevelEvent>, {SE::UnlockLuck}, {"UnlockLuck"}},
        {"k/Lucky", RegisterKind<UnlockLuckyGummyLevelEvent>, {SE::UnlockLuckyGummy}, {"UnlockLuckyGummy"}},
        {"k/Pinata", RegisterKind<UnlockPinataLevelEvent>, {SE::UnlockPinata}, {"UnlockPinata"}},
        {"k/Strength", RegisterKind<UnlockStrenghtLevelEvent>, {SE::UnlockStrength}, {"UnlockStrength"}},
        {"k/TimeAttack",
         RegisterKind<UnlockTimeAttackLevelEvent>,
         {SE::UnlockTimeAttack},
         {"UnlockTimeAttack"}},
    };
    // The session comes first, since playerStats and the pickups' frames belong to a run.
    Begin();
    for (const char* name : names) {
        GameMaster::caller().Listen(name, Handler<void()>([this, name] {
                                        raised.push_back(name);
                                        // Raised before the id is recorded.
                                        EXPECT_TRUE(progress().listOfCaughtSpecials.empty()) << name;
                                    }));
    }
    for (const Case& c : cases) {
        c.registerKind(c.path);
        raised.clear();
        // Cleared for each row because the handlers above take an empty list as proof that the id
        // has not been recorded yet.
        progress().listOfCaughtSpecials.clear();
        GameMaster::playerStats->specialEvents.clear();
        // At 100 the pickup is already below 200, so it fires within this call.
        Place(c.path, 100, 42);
        EXPECT_EQ(GameMaster::playerStats->specialEvents, c.pushed) << c.path;
        EXPECT_EQ(raised, c.raised) << c.path;
        EXPECT_EQ(progress().listOfCaughtSpecials, std::vector<int>{42}) << c.path;
    }
    GameMaster::EndSession();
}

// Uses the templates found under DistanceRewards/ instead of registering its own, to check that
// each path carries the right kind. Only the first event is compared, because the Dovadivuv pickup
// pushes a second one.
TEST_F(LevelEventItemTest, CataloguePickupsCarryTheKindOfTheirEvent) {
    struct Case {
        const char* type;
        SpecialEvent first;
    };
    const Case cases[] = {{"UnlockPinata", SpecialEvent::UnlockPinata},
                          {"NewCharDovadivuv", SpecialEvent::Dovadivuv},
                          {"UnlockStrength", SpecialEvent::UnlockStrength},
                          {"NewCharReviz", SpecialEvent::Reviz},
                          {"UnlockLuckyGummy", SpecialEvent::UnlockLuckyGummy}};
    Begin();
    for (const Case& c : cases) {
        GameMaster::playerStats->specialEvents.clear();
        LevelEventItem* item = Place(std::string("DistanceRewards/") + c.type, 100, 1);
        ASSERT_NE(item, nullptr) << c.type;
        ASSERT_FALSE(GameMaster::playerStats->specialEvents.empty()) << c.type;
        EXPECT_EQ(GameMaster::playerStats->specialEvents.front(), c.first) << c.type;
    }
    GameMaster::EndSession();
}

TEST_F(LevelEventItemTest, APickupStillOnTheFieldWhenTheRunEndsWaitsInItsPoolForTheNext) {
    // The pickups of the game's own templates, each met at most once a run.
    const char* kinds[] = {"UnlockPinata",    "NewCharDovadivuv",    "UnlockLuck",       "UnlockCopControl",
                           "UnlockStrength",  "RatingFlowBeginning", "UnlockTimeAttack", "NewCharReviz",
                           "ThirdDoorPassed", "UnlockLuckyGummy"};
    Begin();
    // Handles go empty when their object is destroyed, so the second run can tell a pickup that
    // was lost from one that was replaced.
    std::vector<Handle<GameObject>> placed;
    for (const char* kind : kinds) {
        // At 5000 the pickups are far from the firing limit and still in use when the session
        // ends.
        GameObject* go = Puppet::instantiate(std::string("DistanceRewards/") + kind, {5000, 0, -10});
        ASSERT_NE(go, nullptr) << kind;
        placed.emplace_back(go);
    }
    Frame();
    GameMaster::EndSession();
    Frame(2);
    Begin();
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        ASSERT_TRUE(placed[i]);
        // Getting the same object back shows that the end of the run returned it to its pool; a
        // pickup left marked as in use would force a new one to be made.
        EXPECT_EQ(Puppet::instantiate(std::string("DistanceRewards/") + kinds[i], {5000, 0, -10}),
                  placed[i].Get());
    }
    GameMaster::EndSession();
}

TEST_F(LevelEventItemTest, UnlockSomethingPushesTheEventItsTemplateNames) {
    Templates::Register("k/Something", [] {
        GameObject* go = GameObject::Create("pickup");
        go->AddComponent<Puppet>();
        // This kind has no event of its own. It pushes whatever the template stored in
        // eventToPush, so the field has to be set in the factory.
        go->AddComponent<UnlockSomethingLevelEvent>()->eventToPush = SpecialEvent::NewChest;
        return go;
    });
    Begin();
    Place("k/Something", 100, 8);
    EXPECT_EQ(GameMaster::playerStats->specialEvents, std::vector<SpecialEvent>{SpecialEvent::NewChest});
    GameMaster::EndSession();
}

TEST_F(LevelEventItemTest, NewHeroesShowTheirStars) {
    RegisterKind<DovadivuvLevelEvent>("k/Dovadivuv");
    RegisterKind<RevizLevelEvent>("k/Reviz");
    Begin();
    auto stars = [] {
        // Copied out as pairs of nature and delay, so the result stays usable after later frames
        // change the stars.
        std::vector<std::pair<std::string, int>> out;
        for (GameObject* go : Live("notificationStar")) {
            const NotificationStar* star = go->GetComponent<NotificationStar>();
            out.emplace_back(star->nature, star->delay);
        }
        return out;
    };
    Place("k/Reviz", 100, 6);
    EXPECT_EQ(stars(), (std::vector<std::pair<std::string, int>>{{"Reviz", 0}}));
    // Dovadivuv shows one star at once, making two with that of Reviz, and schedules another for
    // the cake carver.
    Place("k/Dovadivuv", 100, 2);
    EXPECT_EQ(stars().size(), 2u);
    Frame(25);  // the cake carver's star waits 25 fixed ticks and comes on the pass after
    EXPECT_EQ(stars().size(), 2u);
    Frame();
    const auto all = stars();
    ASSERT_EQ(all.size(), 3u);
    // The 40 is the delay stored in the star itself, separate from the 25 ticks waited before the
    // star was made.
    EXPECT_EQ(all.back(), (std::pair<std::string, int>{"CakeCarver", 40}));
    GameMaster::EndSession();
}
}  // namespace
