/*
 * Checks how a session start repairs damaged saved ids, and which hero and opponent ids RunRoster
 * accepts. The table-driven test damages the save, starts a session, then looks at the repaired
 * save, the log and the session's hero. The second test calls the two lookups directly and needs
 * no running game.
 */
#include <functional>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "data/ConfigureStats.h"
#include "data/SessionStats.h"
#include "engine/Log.h"
#include "run/GameHelper.h"
#include "run/RunRoster.h"

namespace {
// One kind of damage: spoil writes the bad value before the session starts, mended tells whether
// the save holds the expected value afterwards, and logged is the text that must turn up exactly
// once in the log.
struct HostileCase {
    const char* what;
    std::function<void(Progress&, ConfigureStats&)> spoil;
    std::function<bool(const Progress&, const ConfigureStats&)> mended;
    const char* logged;
};

class RunRosterTest : public RunFixture {};
}  // namespace

// Saved ids come from a file the player can edit and from the cloud: each bad one falls back to
// its new-game value with one log line, and the session still starts.
TEST_F(RunRosterTest, HostileSavedIdsFallBackAndTheSessionStarts) {
    const HostileCase cases[] = {
        {"current opponent too high", [](Progress& p, ConfigureStats&) { p.curOpponent = 9; },
         [](const Progress& p, const ConfigureStats&) { return p.curOpponent == 0; }, "curOpponent 9"},
        {"current opponent negative", [](Progress& p, ConfigureStats&) { p.curOpponent = -1; },
         [](const Progress& p, const ConfigureStats&) { return p.curOpponent == 0; }, "curOpponent -1"},
        {"new opponent out of range",
         [](Progress& p, ConfigureStats&) {
             p.newOpponent = 42;
             p.curOpponentHealth = 3;
         },
         [](const Progress& p, const ConfigureStats&) { return p.newOpponent == 0 && p.curOpponent == 0; },
         "newOpponent 42"},
        {"queue with unknown entries",
         [](Progress& p, ConfigureStats&) {
             // Only the unknown entries go: 77 and −2 are dropped while the valid 1 keeps its
             // place, so the queue is filtered and not reset.
             p.opponentQueue = {1, 77, -2};
         },
         [](const Progress& p, const ConfigureStats&) { return p.opponentQueue == std::vector<int>{1}; },
         "opponentQueue"},
        {"knocked-out list with unknown entries",
         [](Progress& p, ConfigureStats&) { p.kodOpponents = {100}; },
         [](const Progress& p, const ConfigureStats&) { return p.kodOpponents.empty(); }, "kodOpponents"},
        {"no owned hero", [](Progress& p, ConfigureStats&) { p.characters.clear(); },
         [](const Progress& p, const ConfigureStats&) {
             return p.characters == std::vector<std::string>{"quesoroMoxen"};
         },
         "characters is empty"},
        {"hero index past the owned heroes", [](Progress&, ConfigureStats& c) { c.currentChar = 5; },
         [](const Progress&, const ConfigureStats& c) { return c.currentChar == 0; }, "currentChar 5"},
        {"hero index negative", [](Progress&, ConfigureStats& c) { c.currentChar = -3; },
         [](const Progress&, const ConfigureStats& c) { return c.currentChar == 0; }, "currentChar -3"},
        {"hero that is not a known template",
         [](Progress& p, ConfigureStats&) { p.characters = {"../../save/player"}; },
         [](const Progress& p, const ConfigureStats&) { return p.characters.size() == 1; },
         "not a known hero"},
    };
    for (const HostileCase& c : cases) {
        // Cases share one save, so the health is put back before each; spoil runs after this and
        // may choose another value.
        progress().curOpponentHealth = 5;
        c.spoil(progress(), *SaveObject::Get<ConfigureStats>());
        // Opened after the damage and just before the start, and new for each case, so the count
        // covers this session's messages and none from an earlier case.
        LogCapture log;
        ASSERT_GT(BeginAndLoad(), 0) << c.what;
        Frame();
        EXPECT_TRUE(c.mended(progress(), *SaveObject::Get<ConfigureStats>())) << c.what;
        // Exactly one: zero would mean a silent repair, two or more a repair that reports itself
        // repeatedly.
        EXPECT_EQ(log.Count(c.logged), 1) << c.what;
        EXPECT_EQ(GameMaster::sessionStats->currentChar, "quesoroMoxen") << c.what;
        EXPECT_TRUE(RunRoster::IsKnownOpponent(progress().curOpponent)) << c.what;
        // A hero id that is really a path must be turned down before it is used to look up a
        // template.
        EXPECT_FALSE(log.Contains("Cannot find asset ../")) << c.what;
        GameMaster::EndSession();
        // Gives the ended session a frame before the next case damages the save and begins
        // another.
        Frame();
    }
}

TEST(RunRoster, KnowsTheFourHeroesAndSixOpponents) {
    for (const char* hero : {"quesoroMoxen", "dovadivuv", "reviz", "fauvo"})
        EXPECT_TRUE(RunRoster::IsKnownHero(hero));
    // The match is exact: another letter case, a trailing slash, an empty name or an opponent's
    // path is not a hero.
    for (const char* hero : {"", "QuesoroMoxen", "enemies/00_opponents/Fly", "quesoroMoxen/"})
        EXPECT_FALSE(RunRoster::IsKnownHero(hero)) << hero;
    EXPECT_TRUE(RunRoster::IsKnownOpponent(0));
    EXPECT_TRUE(RunRoster::IsKnownOpponent(5));
    // Valid opponents are 0 to 5, so 6 is the first one past the end.
    EXPECT_FALSE(RunRoster::IsKnownOpponent(6));
    EXPECT_FALSE(RunRoster::IsKnownOpponent(-1));
}
