/*
 * Picks the spawn option for each special gummy by using a saved level, a link's value or the
 * holiday state as an index into one of the shared tables. Several specials share a table, so
 * changing one row changes the odds of all of them. Each getter also passes its own name, which
 * has to be kept in step when a getter is copied.
 */
#include "data/SpawnStats.h"

#include "data/BalanceTable.h"
#include "data/GameLinks.h"
#include "data/Master.h"
#include "data/Progress.h"

using BalanceTable::Entry;
using BalanceTable::Saved;

namespace {

// Index for the two-entry holiday tables: entry 0 has no chance, entry 1 has 0.6.
int HolidayIndex() {
    return Master::isHolidayEvent() ? 1 : 0;
}

}  // namespace

SO SpawnStats::pogoSpawn() {
    return Entry(_gummyMiniGameSpawns, Saved(&Progress::pogo), "SpawnStats::pogoSpawn");
}

SO SpawnStats::barrelSpawn() {
    return Entry(_gummyMiniGameSpawns, Saved(&Progress::barrel), "SpawnStats::barrelSpawn");
}

SO SpawnStats::flappySpawn() {
    return Entry(_gummyMiniGameSpawns, Saved(&Progress::flappy), "SpawnStats::flappySpawn");
}

SO SpawnStats::drillSpawn() {
    return Entry(_gummyMiniGameSpawns, Saved(&Progress::drill), "SpawnStats::drillSpawn");
}

SO SpawnStats::policeGoodSpawn() {
    return Entry(_gummyMiniGameSpawns, Saved(&Progress::corruptedCop), "SpawnStats::policeGoodSpawn");
}

// Uses the widened table: gaps of 9600 to 56400, and 0.55 at level 1 where the other mini-games
// have 0.6.
SO SpawnStats::hotPepperSpawn() {
    return Entry(_gummyMiniGameSpawns2, Saved(&Progress::hotPepper), "SpawnStats::hotPepperSpawn");
}

SO SpawnStats::manboySpawn() {
    return Entry(_gummySoRareSpawns, Saved(&Progress::manboy), "SpawnStats::manboySpawn");
}

SO SpawnStats::honeyPotSpawn() {
    return Entry(_gummySoRareSpawns, Saved(&Progress::stickyBall), "SpawnStats::honeyPotSpawn");
}

// The index comes from `gameLinks` rather than from a `Progress` field; 0 gives no chance.
SO SpawnStats::genieSpawn() {
    return Entry(_gummySoRareSpawns, gameLinks.genieHave(), "SpawnStats::genieSpawn");
}

// The table has two entries, so levels above 1 stay at 0.7.
SO SpawnStats::kirbySpawn() {
    return Entry(_gummyKirbySpawns, Saved(&Progress::kirbyLevel), "SpawnStats::kirbySpawn");
}

SO SpawnStats::nyanSpawn() {
    return Entry(_gummyNyanSpawns, HolidayIndex(), "SpawnStats::nyanSpawn");
}

SO SpawnStats::rareHolidaySpawn() {
    return Entry(_rareHolidaySpawns, HolidayIndex(), "SpawnStats::rareHolidaySpawn");
}

SO SpawnStats::explosiveWalker() {
    return Entry(_gummySpdBoostSpawn, Saved(&Progress::explosives), "SpawnStats::explosiveWalker");
}

SO SpawnStats::explosiveFlyer() {
    return Entry(_gummySpdBoostSpawn, Saved(&Progress::explosives), "SpawnStats::explosiveFlyer");
}

SO SpawnStats::cashWalker() {
    return Entry(_gummyBonusSpawns, Saved(&Progress::cashFilled), "SpawnStats::cashWalker");
}

SO SpawnStats::cashFlyer() {
    return Entry(_gummyBonusSpawns, Saved(&Progress::cashFilled), "SpawnStats::cashFlyer");
}

SO SpawnStats::balloonSpawn() {
    return Entry(_gummyBonusSpawns, Saved(&Progress::balloon), "SpawnStats::balloonSpawn");
}
