/*
 * Describes the game's achievements and missions as data, in tables that are built on the first
 * call and returned by reference. A row names the trigger to count, the goal and a list of steps,
 * and the small functions at the top keep those steps readable. No mission is created here:
 * FPM::StartMissions reads the rows, makes a mission of each and applies its steps from left to
 * right, so the order inside a row matters. The platform ids form a separate table, joined to the
 * achievements by key.
 */
#include "data/FPMCatalogue.h"

#include "data/FPM.h"

namespace FPMCatalogue {
namespace {

using Kind = Step::Kind;

// The builder labels of the rows below.
// clang-format off
Step also(std::string_view t) { return {Kind::Also, t, {}}; }
// The order of the arguments matters: a names the trigger that activates the mission, d the one
// that deactivates it. In basicGummies0 the pair is startStomp and stompFinished, so the 150 kills
// have to fall inside stomps. A row may use the label more than once; rocketSlam0 does, and Apply
// then makes one call for each pair, in the order written.
Step onOff(std::string_view a, std::string_view d) { return {Kind::OnOff, a, d}; }
// Takes the same two triggers as onOff, but Apply passes true instead of false as the last flag,
// so the two labels are not interchangeable. Just one row uses it, jellyRoger4, with
// jellyRogerKilled to activate and bounce to deactivate. The teddyFlare rows that also end on
// bounce use plain onOff, so take care which of them serves as the pattern for a new row.
Step onOffHeld(std::string_view a, std::string_view d) { return {Kind::OnOffHeld, a, d}; }
// Gives a mission an activating trigger alone, for a row that arranges the end by other steps. In
// elReviz1, the one row with it, flyingReviz activates, notFlyingReviz2 deactivates through
// offStartOn, and the hook CompileKill calls Deactivate itself after a flight with kills. That row
// also hangs the hook BeginFlying on flyingReviz, so one trigger name can serve two steps of the
// same mission.
Step on(std::string_view a) { return {Kind::On, a, {}}; }
// Gives a mission a deactivating trigger without an activating one. In jelEBoom3 it adds a second
// way out: touchBarrel already ends the window that barrelShoot opens, and outJelEBoom ends it
// too. In airMaster1 and airMaster3 there is no onOff at all; the timed step supplies the start
// and endRun the end. Apply passes false as the flag, which is the difference from offStartOn.
Step off(std::string_view d) { return {Kind::Off, d, {}}; }
// Makes the same call as off, but with the flag set to true. Two rows use it. In pricklyPair1 it
// follows an onOff pair, so its call reaches the mission after the one that set inPricklyPair2 and
// outPricklyPair0. In elReviz1 it names notFlyingReviz2, while the hook CompileKill hangs on
// notFlyingReviz: two separate triggers that must not be merged.
Step offStartOn(std::string_view d) { return {Kind::OffStartOn, d, {}}; }
// Turns a total into a streak: perfectLaunch3 wants 5 perfect launches and resets on
// failPerfectLaunch, so four hits and a miss start again from the beginning. A row may list
// several, as airMaster2 does with four. Naming the mission's own activating trigger limits the
// count to one window: cop2 activates and resets on startStomp, so its 3 police have to fall in a
// single stomp.
Step reset(std::string_view t) { return {Kind::Reset, t, {}}; }
// Needs no trigger name, since Apply turns it into ResetOnStartGameplay. It separates the missions
// to be done in one go from those that add up over several: wannabear3 asks for 10 with this step,
// wannabear2 for 20 without it. When a goal is changed, check for this step first, because the
// same number is much harder to reach with it. The achievement achiev_09_title uses it as well.
Step resetAtStart() { return {Kind::ResetAtStart, {}, {}}; }
// Names an event that fails the mission, where reset would only start the count again. The
// distance missions show both: distanceUnhurt1 resets on hurt, distanceUnhurt2 fails on it.
// Several may stand in a row, and each gets its own call. The pair perfectLaunch1 and
// perfectLaunch2 is easy to mix up, since the first fails on InRift and the second on notInRift.
Step fail(std::string_view t) { return {Kind::Fail, t, {}}; }
// Ties a function to a trigger, for rules the other labels cannot express. The action is a plain
// function pointer, so a lambda with captures will not fit, and state between calls has to live in
// statics such as FPM::gummiesKilled. The 0.0f only fills the amount, which stands before the
// action in Step. In distanceUnhurt4 the hook replaces the goal, so the 11000 in that row is just
// the starting value.
Step hook(std::string_view t, void (*action)(Mission2&)) { return {Kind::Hook, t, {}, 0.0f, action}; }
// Hands the mission a function that takes the mission and a bool and answers with a bool. Only
// pricklyPair4_1 uses it, with FPM::IncrementNoSucceed, which answers false each time; the success
// comes from that row's hook on pricklyPairSuccess instead. Removing one of the two steps breaks
// the pair. The nullptr fills the action's place, as the fields of Step are given by position.
Step test(bool (*verification)(Mission2&, bool)) { return {Kind::Test, {}, {}, 0.0f, nullptr, verification}; }
Step whileTrue(bool (*condition)(Mission2&)) { return {Kind::While, {}, {}, 0.0f, nullptr, nullptr, condition}; }
// Passes a type name to SetType as plain text, so a misspelt one still compiles. The rows use
// four: "distance" in the distanceUnhurt group, "onUpdate" for speedLimit0 to speedLimit4,
// "curSpd" for speedLimit5 and "aftermath" for elReviz1. A new mission that counts the same
// trigger as one of these rows should take over its type as well; timeTrial rows, though, count
// distanceCovered without one.
Step type(std::string_view x) { return {Kind::Type, x, {}}; }
// Switches the keeping of the largest value off. There is no label to switch it on, so a row
// without this step leaves the mission's own setting alone. Only speedLimit5 needs it: its trigger
// curSpd stands for a value that can fall as well as rise, and its goal is 800.
Step keepMaxOff() { return {Kind::KeepMaxOff, {}, {}}; }
// Adds a second trigger with a count of its own, next to the trigger and goal in the row's
// columns. In robber2 that means 2 robbearGroundKilled and 1 robbearFlyingKilled, whereas robber1
// uses also, so both kinds feed one count of 4. One such step anywhere in the list makes
// BuildMission create a multiple-goal mission; it should not be combined with timed, which is
// looked at first.
Step goal(std::string_view t, float g) { return {Kind::Goal, t, {}, g}; }
// Has to be the first step of its row, because BuildMission looks for it only there and Apply
// skips it. The start trigger and the limit go straight into TimedMission2::Create. With a goal of
// 12750, timeTrial0 allows 90 seconds, about 142 a second, and timeTrial4 allows 45, about 283. In
// airMaster1 and airMaster3 the trigger is "time" and the limit equals the goal, so change both
// numbers together.
Step timed(std::string_view start, float limitSeconds) { return {Kind::Timed, start, {}, limitSeconds}; }
// Uses the same action field as hook but carries no trigger name; the kind alone decides that
// Apply calls SetCheck rather than SetCustomTrigger. Only achiev_12_title has one,
// FPM::CheckShopBought, which works the progress out afresh from the shop's answers instead of
// adding to the old value. A function given here should therefore set the progress, so that
// running it twice does no harm.
Step check(void (*action)(Mission2&)) { return {Kind::Check, {}, {}, 0.0f, action}; }
// clang-format on

}  // namespace

// clang-format off

const std::vector<AchievementPlatformId>& AchievementPlatformIds() {
    // The keys must match those in Achievements letter for letter, as ReportAchievement looks the
    // platform id up by key; an achievement without an entry is logged and not sent. FPM copies
    // the pairs with emplace, so of two lines with the same key the first would count. The ids on
    // the right have to agree with the ones set up at the games service. Being a function-local
    // static, the table is ready even when FPM asks for it during static initialisation.
    static const std::vector<AchievementPlatformId> ids = {
        {"achiev_01_title", "gummyslam.achievement.01"},
        {"achiev_02_title", "gummyslam.achievement.02"},
        {"achiev_03_title", "gummyslam.achievement.03"},
        {"achiev_04_title", "gummyslam.achievement.04"},
        {"achiev_05_title", "gummyslam.achievement.05"},
        {"achiev_06_title", "gummyslam.achievement.06"},
        {"achiev_07_title", "gummyslam.achievement.07"},
        {"achiev_08_title", "gummyslam.achievement.08"},
        {"achiev_09_title", "gummyslam.achievement.09"},
        {"achiev_10_title", "gummyslam.achievement.10"},
        {"achiev_11_title", "gummyslam.achievement.11"},
        {"achiev_12_title", "gummyslam.achievement.12"},
        {"achiev_13_title", "gummyslam.achievement.13"},
        {"achiev_14_title", "gummyslam.achievement.14"},
        {"achiev_15_title", "gummyslam.achievement.15"},
        {"achiev_16_title", "gummyslam.achievement.16"},
        {"achiev_17_title", "gummyslam.achievement.17"},
        {"achiev_18_title", "gummyslam.achievement.18"},
        {"achiev_19_title", "gummyslam.achievement.19"},
        {"achiev_20_title", "gummyslam.achievement.20"},
        {"achiev_21_title", "gummyslam.achievement.21"},
    };
    // The table lives until the program ends, so a caller may keep the reference. Adding a line
    // here is enough for FPM, which copies whatever the table holds.
    return ids;
}

// Achievements: level -123456789, no group, tier 1, no locks. Where a trigger is reported with
// Set, the achievement keeps the largest value reported.
const std::vector<AchievementRow>& Achievements() {
    // Two rows may share a trigger and differ in the goal: recipeUnlocked serves achiev_10_title
    // at 1 and achiev_19_title at 4. The goal is also the divisor of the reported percentage, so
    // it must be above zero: 55000 of 220000 is sent as 25, and 0.45 of 0.9 as 50. The key becomes
    // the mission's id and is the name used by the report queue and the platform table, so
    // renaming one means changing both tables.
    static const std::vector<AchievementRow> rows = {
    //   key                trigger                 goal     builders
        {"achiev_01_title", "pinataOpened",         1,      {}},                               // pinatas opened
        {"achiev_02_title", "numHurlazador",        1,      {}},                               // the Dovadivuv hero shown (1), Reviz (2)
        {"achiev_03_title", "numHurlazador",        2,      {}},                               // the same reports, to 2
        {"achiev_04_title", "killBombCarrier",      100,    {}},                               // explosive special gummies taken
        {"achiev_05_title", "buddiesMet",           4,      {}},                               // followers met
        {"achiev_06_title", "cottonCandyImpact",    1,      {}},                               // cotton-candy explosions
        {"achiev_07_title", "opponentsDefeated",    5,      {}},                               // highest ring opponent defeated
        {"achiev_08_title", "storyCompleted",       1,      {}},                               // story completions
        {"achiev_09_title", "mixTheFlavours",       6,      {resetAtStart()}},                 // flavours mixed in one session
        {"achiev_10_title", "recipeUnlocked",       1,      {}},                               // recipes unlocked
        {"achiev_11_title", "buddiesLaunch",        4,      {}},                               // most followers spawned at once
        {"achiev_12_title", "buffedOut",            200,    {check(FPM::CheckShopBought)}},    // share of upgrades bought, to 200
        {"achiev_13_title", "chiliBunkerPortal",    1,      {}},                               // chili bomb rescues
        {"achiev_14_title", "cakeEaten",            0.9f,   {}},                               // largest fraction of a door eaten
        {"achiev_15_title", "missionComplete",      105,    {}},                               // missions collected
        {"achiev_16_title", "unlockAerodynamism",   1,      {}},                               // reported by the time travel
        {"achiev_17_title", "timeTravel",           1,      {}},                               // time travels
        {"achiev_18_title", "boughtGlitch",         3,      {}},                               // glitches bought
        {"achiev_19_title", "recipeUnlocked",       4,      {}},                               // recipes unlocked, to 4
        {"achiev_20_title", "timeAttackComplete",   6,      {}},                               // time-attack level of the candy bar
        {"achiev_21_title", "timeAttackHiScore",    220000, {}},                               // best time-attack distance / 100
    };
    // StartMissions goes through this table twice, to create the achievements and to prepare a
    // queue entry for each key, and uses its size to reserve room. A new row is picked up by all
    // of that without further change, but it also needs its line in AchievementPlatformIds before
    // it can be reported.
    return rows;
}

// Missions in registration order, after the achievements. Levels: -10 for the three first
// missions, 0 for a group's entry mission (closed again after the fifteenth pick of a game),
// 10 to 15 for the others. Every lock listed must be open. The tier sets the token reward.
const std::vector<MissionRow>& Missions() {
    // As an example, basicGummies1 counts 325 kills on the ground or in the air, starts over with
    // each gameplay start, has level 11, which is levelTen + 1, and tier 3, and waits for
    // ChestLvl3. The group cannot be read off the id: crashDoorSpecial0 belongs to giantDoors and
    // initialMission1 to jellyRoger. Not every group has a level 0 row: timeTrial begins at 10,
    // and airMaster and specialGummies at 11. Two rows of a group may share a level, as zerezav4
    // and zerezav4_1 do, but their ids must differ.
    static const std::vector<MissionRow> rows = {
    //   id                  group              trigger                        goal   lvl  tr locks                           builders, in order, then icon
    // The three first missions.
    {"initialMission1",     "jellyRoger",      "jellyRogerKilled",            5,     -10, 2, {"tutoMission"},                 {also("jellyRogerFlyingKilled"), onOff("startStomp", "stompFinished")}, "icon_missions_jellyRoger"},
    {"initialMission2",     "puncheusPilot",   "inPuncheus",                  1,     -10, 1, {"tutoMission"},                 {}, "icon_missions_puncheusPilot"},
    {"initialMission3",     "initialMission3", "doorExit",                    1,     -10, 3, {"tutoMission"},                 {}, "icon_missions_doorsGiant"},

    // Group "basicGummies".
    {"basicGummies0",       "basicGummies",    "groundGummyKilled",           150,   0,   1, {"newGamePlus"},                 {also("flyingGummyKilled"), onOff("startStomp", "stompFinished")}, "icon_missions_rocketSlam"},
    {"basicGummies1",       "basicGummies",    "groundGummyKilled",           325,   11,  3, {"ChestLvl3"},                   {also("flyingGummyKilled"), resetAtStart()}, "icon_missions_gummyBasic"},
    {"basicGummies2",       "basicGummies",    "groundGummyKilled",           300,   12,  2, {"ChestLvl3"},                   {also("flyingGummyKilled"), onOff("startSpecial", "specialFinished")}, "icon_missions_gummyBasic"},
    {"basicGummies3",       "basicGummies",    "groundGummyKilled",           1500,  13,  2, {"ChestLvl3"},                   {also("flyingGummyKilled")}, "icon_missions_gummyBasic"},
    {"basicGummies4",       "basicGummies",    "groundGummyKilled",           250,   14,  1, {"ChestLvl3"},                   {also("flyingGummyKilled"), onOff("startStomp", "stompFinished")}, "icon_missions_rocketSlam"},

    // Group "timeTrial".
    {"timeTrial0",          "timeTrial",       "distanceCovered",             12750, 10,  2, {"newGamePlus"},                 {timed("launch", 90), resetAtStart(), fail("startRift")}, "icon_missions_timeAttack"},
    {"timeTrial2",          "timeTrial",       "distanceCovered",             12750, 11,  2, {"ChestLvl8"},                   {timed("launch", 75), resetAtStart(), fail("startRift")}, "icon_missions_timeAttack"},
    {"timeTrial3",          "timeTrial",       "distanceCovered",             12750, 13,  3, {"ChestLvl8"},                   {timed("launch", 60), resetAtStart(), fail("startRift")}, "icon_missions_timeAttack"},
    {"timeTrial4",          "timeTrial",       "distanceCovered",             12750, 15,  4, {"ChestLvl3"},                   {timed("launch", 45), resetAtStart(), fail("startRift")}, "icon_missions_timeAttack"},

    // Group "giantDoors".
    {"crashDoorSpecial0",   "giantDoors",      "doorReached",                 1,     0,   1, {"newGamePlus"},                 {onOff("startSpecial", "specialFinished")}, "icon_missions_doorsGiant"},
    {"crashDoorSpecial2",   "giantDoors",      "doorReached",                 3,     12,  2, {"ChestLvl3"},                   {onOff("startSpecial", "specialFinished")}, "icon_missions_doorsGiant"},
    {"crashDoorSpecial4",   "giantDoors",      "doorReached",                 2,     14,  2, {"ChestLvl3"},                   {onOff("startSpecial", "specialFinished"), resetAtStart()}, "icon_missions_doorsGiant"},
    {"crashDoorCotonCandy", "giantDoors",      "doorCottonCrash",             1,     13,  3, {"ChestLvl3"},                   {}, "icon_missions_doorsGiant"},

    // Group "distanceUnhurt".
    {"distanceUnhurt0",     "distanceUnhurt",  "distanceCovered",             2500,  0,   3, {"newGamePlus", "ChestLvl1"},    {resetAtStart(), reset("hurt"), type("distance")}, "icon_missions_distance"},
    {"distanceUnhurt1",     "distanceUnhurt",  "distanceCovered",             7500,  11,  3, {"ChestLvl3"},                   {resetAtStart(), reset("hurt"), type("distance")}, "icon_missions_distance"},
    {"distanceUnhurt2",     "distanceUnhurt",  "distanceCovered",             12750, 12,  2, {"ChestLvl3"},                   {resetAtStart(), fail("hurt"), type("distance"), fail("startRift")}, "icon_missions_distance"},
    {"distanceUnhurt4",     "distanceUnhurt",  "distanceCovered",             11000, 14,  2, {"ChestLvl3"},                   {resetAtStart(), reset("hurt"), type("distance"), hook("setRiftDistance", FPM::OnSetRiftDistance)}, "icon_missions_distance"},

    // Group "speedLimit".
    {"speedLimit0",         "speedLimit",      "timeOverSpeed",               30,    0,   2, {"newGamePlus", "ChestLvl2"},    {type("onUpdate"), onOff("launch", "endRun")}, "icon_missions_speedometer"},
    {"speedLimit1",         "speedLimit",      "timeUnderSpeed",              10,    11,  3, {"ChestLvl3"},                   {resetAtStart(), reset("overSpeed"), type("onUpdate"), onOff("launch", "endRun")}, "icon_missions_speedometer"},
    {"speedLimit2",         "speedLimit",      "timeOverSpeed",               30,    12,  1, {"ChestLvl3"},                   {resetAtStart(), reset("underMaxSpeed"), type("onUpdate"), onOff("launch", "endRun")}, "icon_missions_speedometer"},
    {"speedLimit3",         "speedLimit",      "timeOverSpeed",               240,   13,  2, {"ChestLvl3"},                   {type("onUpdate"), onOff("launch", "endRun")}, "icon_missions_speedometer"},
    {"speedLimit4",         "speedLimit",      "timeUnderSpeed",              30,    14,  2, {"ChestLvl3"},                   {resetAtStart(), reset("overSpeed"), type("onUpdate"), onOff("launch", "endRun")}, "icon_missions_speedometer"},
    {"speedLimit5",         "speedLimit",      "curSpd",                      800,   15,  2, {"ChestLvl3"},                   {type("curSpd"), keepMaxOff(), resetAtStart(), onOff("launch", "endRun")}, "icon_missions_speedometer"},

    // Group "hunnyPotter".
    {"hunnyPotter0",        "hunnyPotter",     "groundGummyKilled",           50,    0,   3, {"newGamePlus", "ChestLvl3"},    {also("flyingGummyKilled"), onOff("inHunnyPotter", "outHunnyPotter")}, "icon_missions_hunnyPotter"},
    {"hunnyPotter1",        "hunnyPotter",     "inHunnyPotter",               2,     11,  2, {"ChestLvl3"},                   {}, "icon_missions_hunnyPotter"},
    {"hunnyPotter2",        "hunnyPotter",     "policeKilled",                25,    12,  4, {"ChestLvl3"},                   {onOff("inHunnyPotter", "outHunnyPotter")}, "icon_missions_hunnyPotter"},
    {"hunnyPotter3",        "hunnyPotter",     "gummyVictimKilled",           5,     13,  3, {"ChestLvl3"},                   {onOff("explodePotter", "explodePotterFinish")}, "icon_missions_hunnyPotter"},
    {"hunnyPotter4",        "hunnyPotter",     "inHunnyPotter",               4,     14,  2, {"ChestLvl3"},                   {}, "icon_missions_hunnyPotter"},

    // Group "robber".
    {"robber0",             "robber",          "robbearGroundKilled",         12,    0,   2, {"newGamePlus"},                 {also("robbearFlyingKilled")}, "icon_missions_robbear"},
    {"robber1",             "robber",          "robbearGroundKilled",         4,     11,  1, {"ChestLvl3"},                   {also("robbearFlyingKilled"), resetAtStart()}, "icon_missions_robbear"},
    {"robber2",             "robber",          "robbearGroundKilled",         2,     12,  1, {"ChestLvl3"},                   {goal("robbearFlyingKilled", 1), resetAtStart()}, "icon_missions_robbear"},
    {"robber3",             "robber",          "robbearFlyingKilled",         4,     13,  1, {"ChestLvl3"},                   {}, "icon_missions_robbear"},
    {"robber4",             "robber",          "robbearGroundKilled",         5,     14,  1, {"ChestLvl3"},                   {also("robbearFlyingKilled"), onOff("startSpecial", "specialFinished")}, "icon_missions_robbear"},

    // Group "jellyRoger".
    {"jellyRoger0",         "jellyRoger",      "jellyRogerKilled",            7,     0,   1, {"newGamePlus"},                 {also("jellyRogerFlyingKilled")}, "icon_missions_jellyRoger"},
    {"jellyRoger1",         "jellyRoger",      "jellyRogerFlyingKilled",      6,     11,  1, {"ChestLvl3"},                   {}, "icon_missions_jellyRoger"},
    {"jellyRoger2",         "jellyRoger",      "jellyRogerKilled",            4,     12,  1, {"ChestLvl3"},                   {resetAtStart(), also("jellyRogerFlyingKilled")}, "icon_missions_jellyRoger"},
    {"jellyRoger3",         "jellyRoger",      "jellyRogerKilled",            10,    13,  2, {"ChestLvl3"},                   {also("jellyRogerFlyingKilled")}, "icon_missions_jellyRoger"},
    {"jellyRoger4",         "jellyRoger",      "touchAnySpecial",             1,     14,  2, {"ChestLvl3"},                   {resetAtStart(), onOffHeld("jellyRogerKilled", "bounce")}, "icon_missions_jellyRoger"},

    // Group "teddyFlare".
    {"teddyFlare0",         "teddyFlare",      "touchAnySpecial",             1,     0,   2, {"newGamePlus"},                 {onOff("stompOffTeddyFlare", "bounce")}, "icon_missions_teddyFlare"},
    {"teddyFlare1",         "teddyFlare",      "touchAnySpecial",             2,     11,  2, {"ChestLvl3"},                   {onOff("stompOffTeddyFlare", "bounce")}, "icon_missions_teddyFlare"},
    {"teddyFlare2",         "teddyFlare",      "inFlare",                     3,     12,  2, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_teddyFlare"},
    {"teddyFlare3",         "teddyFlare",      "touchAnySpecial",             2,     13,  3, {"ChestLvl3"},                   {resetAtStart(), onOff("stompOffTeddyFlare", "bounce")}, "icon_missions_teddyFlare"},
    {"teddyFlare4",         "teddyFlare",      "inFlare",                     8,     14,  1, {"ChestLvl3"},                   {}, "icon_missions_teddyFlare"},

    // Group "wannabear".
    {"wannabear0",          "wannabear",       "wannabearKilled",             10,    0,   1, {"newGamePlus", "ChestLvl1"},    {}, "icon_missions_wannabear"},
    {"wannabear1",          "wannabear",       "wannabearKilled",             6,     11,  1, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_wannabear"},
    {"wannabear2",          "wannabear",       "wannabearKilled",             20,    12,  1, {"ChestLvl3"},                   {}, "icon_missions_wannabear"},
    {"wannabear3",          "wannabear",       "wannabearKilled",             10,    13,  1, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_wannabear"},
    {"wannabear4",          "wannabear",       "wannabearKilled",             30,    14,  1, {"ChestLvl3"},                   {}, "icon_missions_wannabear"},
    {"wannabear5",          "wannabear",       "wannabearKilled",             5,     15,  2, {"ChestLvl3"},                   {resetAtStart(), reset("wannabearMissed")}, "icon_missions_wannabear"},

    // Group "puncheusPilot".
    {"puncheusPilot0",      "puncheusPilot",   "groundGummyKilled",           30,    0,   2, {"newGamePlus"},                 {also("flyingGummyKilled"), onOff("inPuncheus", "outPuncheus")}, "icon_missions_puncheusPilot"},
    {"puncheusPilot1",      "puncheusPilot",   "inPuncheus",                  2,     11,  2, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_puncheusPilot"},
    {"puncheusPilot2",      "puncheusPilot",   "puncheusPilotHitHigh",        3,     12,  3, {"ChestLvl3"},                   {}, "icon_missions_puncheusPilot"},
    {"puncheusPilot3",      "puncheusPilot",   "puncheusPilotSuccess",        3,     13,  1, {"ChestLvl3"},                   {}, "icon_missions_puncheusPilot"},
    {"puncheusPilot4",      "puncheusPilot",   "puncheusPilotHit",            4,     14,  1, {"ChestLvl3"},                   {reset("inPuncheus"), reset("endRun")}, "icon_missions_puncheusPilot"},

    // Group "jelEBoom".
    {"jelEBoom0",           "jelEBoom",        "jelEBoomSuccess",             3,     0,   2, {"newGamePlus", "ChestLvl1"},    {}, "icon_missions_jelEBoom"},
    {"jelEBoom1",           "jelEBoom",        "jelEBoomSmash",               5,     11,  2, {"ChestLvl3"},                   {}, "icon_missions_jelEBoom"},
    {"jelEBoom2",           "jelEBoom",        "inJelEBoom",                  2,     12,  2, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_jelEBoom"},
    {"jelEBoom3",           "jelEBoom",        "flyingGummyKilled",           2,     13,  4, {"ChestLvl3"},                   {onOff("barrelShoot", "touchBarrel"), off("outJelEBoom")}, "icon_missions_jelEBoom"},
    {"jelEBoom4",           "jelEBoom",        "gummyVictimKilled",           1,     14,  2, {"ChestLvl3"},                   {onOff("barrelShoot", "touchBarrel")}, "icon_missions_jelEBoom"},

    // Group "zerezav".
    {"zerezav0",            "zerezav",         "flyingGummyKilled",           8,     0,   4, {"newGamePlus", "ChestLvl2"},    {onOff("inZerezav", "outZerezav")}, "icon_missions_zerezav"},
    {"zerezav1",            "zerezav",         "zerezavSuccess",              3,     11,  1, {"ChestLvl3"},                   {}, "icon_missions_zerezav"},
    {"zerezav2",            "zerezav",         "flyingGummyKilled",           10,    12,  2, {"ChestLvl3"},                   {onOff("inZerezav", "outZerezav")}, "icon_missions_zerezav"},
    {"zerezav3",            "zerezav",         "inZerezav",                   2,     13,  2, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_zerezav"},
    {"zerezav4",            "zerezav",         "flyingGummyKilled",           4,     14,  3, {"ChestLvl3"},                   {resetAtStart(), onOff("inZerezav", "outZerezav"), reset("inZerezav")}, "icon_missions_zerezav"},
    {"zerezav4_1",          "zerezav",         "touchAnySpecial",             1,     14,  3, {"ChestLvl3"},                   {onOff("inZerezav", "outZerezav")}, "icon_missions_zerezav"},

    // Group "pricklyPair".
    {"pricklyPair0",        "pricklyPair",     "pricklyPairSuccess",          1,     0,   1, {"newGamePlus", "ChestLvl3"},    {goal("PricklyCashCaught", 1), reset("outPricklyPair")}, "icon_missions_pricklyPair"},
    {"pricklyPair1",        "pricklyPair",     "policePassed",                20,    11,  2, {"ChestLvl3"},                   {onOff("inPricklyPair2", "outPricklyPair0"), offStartOn("outPricklyPair")}, "icon_missions_pricklyPair"},
    {"pricklyPair2",        "pricklyPair",     "inPricklyPair",               3,     12,  2, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_pricklyPair"},
    {"pricklyPair3",        "pricklyPair",     "flyingGummyKilled",           7,     13,  1, {"ChestLvl3"},                   {onOff("inPricklyPair", "outPricklyPair")}, "icon_missions_pricklyPair"},
    {"pricklyPair4",        "pricklyPair",     "pricklyPairSuccess",          5,     14,  2, {"ChestLvl3"},                   {reset("PricklyNotCaught"), reset("PricklyNotCaught2")}, "icon_missions_pricklyPair"},
    {"pricklyPair4_1",      "pricklyPair",     "policePassed",                3,     14,  2, {"ChestLvl3"},                   {onOff("inPricklyPair2", "outPricklyPair0"), reset("outPricklyPair"), hook("pricklyPairSuccess", FPM::CheckIfSucceedPrickly6), test(FPM::IncrementNoSucceed)}, "icon_missions_pricklyPair"},

    // Group "wormageddon".
    {"wormageddon0",        "wormageddon",     "molegummyKilled",             25,    0,   2, {"newGamePlus", "ChestLvl3"},    {resetAtStart(), onOff("inWormageddon", "outWormageddon")}, "icon_missions_wormaggedon"},
    {"wormageddon1",        "wormageddon",     "wormageddonSuccess",          3,     11,  1, {"ChestLvl3"},                   {}, "icon_missions_wormaggedon"},
    {"wormageddon2",        "wormageddon",     "touchAnySpecial",             6,     12,  3, {"ChestLvl3"},                   {onOff("inWormageddon", "outWormageddon")}, "icon_missions_wormaggedon"},
    {"wormageddon3",        "wormageddon",     "inCotonCandy",                3,     13,  3, {"ChestLvl3"},                   {onOff("diamondBlast", "goDown")}, "icon_missions_wormaggedon"},
    {"wormageddon4",        "wormageddon",     "molegummyKilled",             50,    14,  1, {"ChestLvl3"},                   {resetAtStart(), onOff("inWormageddon", "outWormageddon")}, "icon_missions_wormaggedon"},

    // Group "cop".
    {"cop0",                "cop",             "policeKilled",                7,     0,   2, {"newGamePlus", "ChestLvl2"},    {resetAtStart()}, "icon_missions_cops"},
    {"cop1",                "cop",             "policeKilled",                20,    11,  1, {"ChestLvl3"},                   {onOff("startSpecial", "specialFinished")}, "icon_missions_cops"},
    {"cop2",                "cop",             "policeKilled",                3,     12,  1, {"ChestLvl3"},                   {resetAtStart(), onOff("startStomp", "stompFinished"), reset("startStomp")}, "icon_missions_cops"},
    {"cop3",                "cop",             "policeKilled",                50,    13,  1, {"ChestLvl3"},                   {}, "icon_missions_cops"},
    {"cop4",                "cop",             "policeKilled",                25,    14,  2, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_cops"},

    // Group "perfectLaunch".
    {"perfectLaunch0",      "perfectLaunch",   "perfectLaunch",               2,     0,   1, {"newGamePlus"},                 {reset("failPerfectLaunch")}, "icon_missions_launch"},
    {"perfectLaunch1",      "perfectLaunch",   "reachStoryEnd",               1,     11,  1, {"ChestLvl3"},                   {fail("touchOpponent"), fail("InRift")}, "icon_missions_launch"},
    {"perfectLaunch1_1",    "perfectLaunch",   "perfectLaunch",               4,     11,  2, {"ChestLvl3"},                   {reset("failPerfectLaunch")}, "icon_missions_launch"},
    {"perfectLaunch2",      "perfectLaunch",   "doorBusted",                  1,     12,  3, {"ChestLvl3"},                   {fail("touchOpponent"), fail("notInRift")}, "icon_missions_launch"},
    {"perfectLaunch3",      "perfectLaunch",   "perfectLaunch",               5,     13,  2, {"ChestLvl3"},                   {reset("failPerfectLaunch")}, "icon_missions_launch"},

    // Group "rocketSlam".
    {"rocketSlam0",         "rocketSlam",      "groundGummyKilled",           6,     0,   1, {"newGamePlus"},                 {also("flyingGummyKilled"), resetAtStart(), onOff("startStomp", "stompFinished"), onOff("inCotonCandy", "outCotonCandyAfter"), off("jellyRogerKilled"), reset("inCotonCandy"), reset("startStomp")}, "icon_missions_rocketSlam"},
    {"rocketSlam1",         "rocketSlam",      "rocketSlamRefill",            18,    11,  2, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_rocketSlam"},
    {"rocketSlam2",         "rocketSlam",      "rocketSlamRefill",            75,    12,  2, {"ChestLvl3"},                   {}, "icon_missions_rocketSlam"},
    {"rocketSlam3",         "rocketSlam",      "rocketSlamRefill",            20,    13,  2, {"ChestLvl3"},                   {onOff("inCotonCandy", "outCotonCandy")}, "icon_missions_rocketSlam"},
    {"rocketSlam4",         "rocketSlam",      "rocketSlamRefill",            25,    14,  1, {"ChestLvl3"},                   {onOff("startSpecial", "specialFinished")}, "icon_missions_rocketSlam"},

    // Group "sweetImpact".
    {"sweetImpact0",        "sweetImpact",     "inCotonCandy",                1,     0,   2, {"newGamePlus", "ChestLvl3"},    {}, "icon_missions_cotonCandy"},
    {"sweetImpact1",        "sweetImpact",     "inCotonCandy",                2,     11,  2, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_cotonCandy"},
    {"sweetImpact2",        "sweetImpact",     "gummyKilledBySweetImpact",    75,    12,  2, {"ChestLvl3"},                   {}, "icon_missions_cotonCandy"},
    {"sweetImpact3",        "sweetImpact",     "inCotonCandy",                4,     13,  2, {"ChestLvl3"},                   {resetAtStart()}, "icon_missions_cotonCandy"},
    {"sweetImpact4",        "sweetImpact",     "inCotonCandy",                1,     14,  2, {"ChestLvl3"},                   {whileTrue(FPM::IsLowSpeed)}, "icon_missions_cotonCandy"},
    {"sweetImpact5",        "sweetImpact",     "inCotonCandy",                1,     15,  3, {"ChestLvl3"},                   {onOff("doorBusted", "doorOver")}, "icon_missions_cotonCandy"},

    // Group "mainchars".
    {"quesoroMoxen1",       "mainchars",       "groundGummyKilled",           30,    12,  1, {"ChestLvl3"},                   {also("flyingGummyKilled"), onOff("freeFallStomp", "stompFinished")}, "icon_missions_quesoroMoxen"},
    {"DovaDivuvSpank1",     "mainchars",       "touchAnySpecial",             15,    13,  1, {"ChestLvl3"},                   {onOff("beginHook", "endHook")}, "icon_missions_dovadivuvSpank"},
    {"elReviz1",            "mainchars",       "groundGummyKilledWhileFlying",35,    14,  4, {"ChestLvl3"},                   {on("flyingReviz"), hook("flyingReviz", FPM::BeginFlying), hook("groundGummyKilled", FPM::AddKill), offStartOn("notFlyingReviz2"), hook("notFlyingReviz", FPM::CompileKill), hook("touchGround", FPM::ClearKills), type("aftermath")}, "icon_missions_elReviz"},

    // Group "playWithNose".
    {"playWithNose1",       "playWithNose",    "runCompleted",                1,     12,  2, {"ChestLvl3"},                   {hook("endRun", FPM::PlayWithNose)}, "icon_missions_nose"},

    // Group "airMaster".
    {"airMaster1",          "airMaster",       "time",                        12,    11,  4, {"ChestLvl3"},                   {timed("launch", 12), resetAtStart(), reset("groundGummyKilled"), reset("hurt"), reset("touchGround"), reset("belowGround"), off("endRun")}, "icon_missions_airMaster"},
    {"airMaster2",          "airMaster",       "flyingGummyKilled",           10,    12,  3, {"ChestLvl3"},                   {reset("groundGummyKilled"), reset("hurt"), reset("touchGround"), reset("belowGround")}, "icon_missions_airMaster"},
    {"airMaster3",          "airMaster",       "time",                        15,    13,  3, {"ChestLvl3"},                   {timed("launch", 15), resetAtStart(), reset("groundGummyKilled"), reset("hurt"), reset("touchGround"), reset("belowGround"), off("endRun")}, "icon_missions_airMaster"},
    {"airMaster4",          "airMaster",       "flyingGummyKilled",           15,    14,  3, {"ChestLvl3"},                   {reset("groundGummyKilled"), reset("hurt"), reset("touchGround"), reset("belowGround")}, "icon_missions_airMaster"},

    // Group "specialGummies".
    {"specialGummies1",     "specialGummies",  "inSpecialBegin",              2,     11,  1, {"ChestLvl3"},                   {onOff("inSpecial", "noMoreSpecialExtended")}, "icon_missions_transfertTo"},
    {"specialGummies2",     "specialGummies",  "inSpecialBegin",              2,     12,  2, {"ChestLvl3"},                   {onOff("inSpecial", "noMoreSpecialExtended"), resetAtStart()}, "icon_missions_transfertTo"},
    {"specialGummies4",     "specialGummies",  "inSpecialBegin",              2,     14,  5, {"ChestLvl3"},                   {onOff("inSpecial", "noMoreSpecialExtended"), reset("noMoreSpecial"), resetAtStart()}, "icon_missions_transfertTo"},

    };
    // Trigger, lock and icon names are plain text that FPM hands on unchanged, so the compiler
    // catches no misspelling; copy a name from an existing row, capitals included, as in
    // PricklyCashCaught beside pricklyPairSuccess. StartMissions applies a row's steps first and
    // sets its locks and icon afterwards. The numbers in the columns are starting values: a hook
    // may still change the goal while the game runs.
    return rows;
}

// clang-format on

}  // namespace FPMCatalogue
