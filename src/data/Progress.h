#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

// The player's saved progress: best distances, currencies, upgrade levels, unlock flags and
// their "new" badges, the special gummies' levels, consumables, ring opponents, sales, recipes,
// glitches, the chest, candies, time-travel levels and one-shot flags. It has no behaviour:
// every part of the game reads and writes the fields directly through SaveObject::Get.
//
// The field names are data. Shop items find their level, their availability flag and its
// "new" badge among these fields by name, and the names and their order are the members of the
// save text. Never rename, retype or reorder a field; new fields go at the end. The lists that a
// new game leaves absent (the caught specials, the bonus percentages, the glitch lists) start
// empty here and are left out of the save text while empty.
struct Progress : public Component {
    // The lists a run adds to in the middle of a flight (a door step met for the first time,
    // a level event's pickup) have room for all they hold from the start.
    Progress() {
        doors.reserve(kDoorSteps);
        doorAssets.reserve(kDoorSteps);
        listOfCaughtSpecials.reserve(kCaughtSpecials);
    }
    static constexpr size_t kDoorSteps = 16;      // a level's doors and the rift's
    static constexpr size_t kCaughtSpecials = 16;  // a level's unlock events

    bool firstLaunch = true;    // the first run is still to be played: tutorial, first-launch stomp help and
                                // spawning rules apply
    float bestDistance = 0.0f;  // best distance of a normal run
    float bestDistanceTA = 0.0f;        // best distance of a time-attack run
    int64_t timeAttackTotalPoints = 0;  // points gathered in time attack, filling the time-attack level gauge
    int timeAttackTotalLevel = 0;       // time-attack level reached
    int rift = 0;                       // rift level (number of rifts entered)
    int64_t golds = 0;                  // gold, the main currency
    int bounciness = 0;                 // upgrade level: bounciness
    int launchPower = 0;                // upgrade level: launch power
    int maxStomp = 0;                   // upgrade level: stomp charges (charges = level + 1)
    int oil = 0;                        // upgrade level: oil (feeds the speed gains)
    int pickpocket = 0;                 // upgrade level: money multiplier of a run
    int strength = 0;                   // upgrade level: door-breaking strength
    int speedometer = 0;                // upgrade level: maximum speed
    int bodybuilding = 0;               // upgrade level: bodybuilding (opponent impact)
    int cakecarver = 0;                 // upgrade level: cake carver
    int extractor = 0;                  // upgrade level: extractor (feeds the speed gains)
    int copControl = 0;                 // upgrade level: police control (police spawn rate)
    int manboy = 0;                     // level of the bandit special gummy
    int luck = 0;                       // upgrade level: luck
    int aerodynamics = 0;               // upgrade level: aerodynamics (air friction)
    int stompInDoor = 0;                // upgrade level: stomp into a door
    int opponent1 = 1;                  // level of ring opponent 1 (0 = not yet bought)
    int opponent2 = 0;                  // level of ring opponent 2
    int opponent3 = 0;                  // level of ring opponent 3
    int opponent4 = 0;                  // level of ring opponent 4
    int opponent5 = 0;                  // level of ring opponent 5
    int opponent6 = 0;                  // level of ring opponent 6
    bool opponent5Defeated = false;     // ring opponent 5 was defeated once
    bool isStrengthUnlocked = false;    // shop item unlocked: strength
    bool isCakeCarverUnlocked = false;  // shop item unlocked: cake carver
    bool isCopControlUnlocked = false;  // shop item unlocked: police control
    bool isCorruptedCopsUnlocked = false;  // unlock flag: corrupted police
    bool isLuckyGummyUnlocked = false;     // unlock flag: lucky gummy
    bool isBodyBuildingUnlocked = false;   // shop item unlocked: bodybuilding
    bool isLuckUnlocked = false;           // shop item unlocked: luck
    bool isRatingFlowUnlocked = false;     // unlock flag: rating flow (first step)
    bool isRatingFlowUnlocked2 = false;    // unlock flag: rating flow (second step)
    bool isAerodynamicsUnlocked = false;   // shop item unlocked: aerodynamics
    bool isStompInDoorUnlocked = false;    // shop item unlocked: stomp into a door
    bool isBarrelUnlocked = false;         // unlock flag: barrel
    bool isFlappyUnlocked = false;         // unlock flag: flappy
    bool isDrillUnlocked = false;          // unlock flag: drill
    bool isCactusUnlocked = false;         // unlock flag: cactus
    bool isBanditUnlocked = false;         // unlock flag: bandit (bound by name only)
    int pogo = 0;                          // level of the pogo special gummy
    int barrel = 0;                        // level of the barrel special
    int flappy = 0;                        // level of the flappy special
    int drill = 0;                         // level of the drill special
    int hotPepper = 0;                     // level of the hot-pepper special
    int kirbyLevel = 0;                    // level of the Kirby special
    int stickyBall = 0;                    // level of the honey-pot special
    int explosives = 0;                    // level of the explosive gummies
    int cashFilled = 0;                    // level of the cash gummies
    int balloon = 0;                       // level of the firework (balloon) special
    int corruptedCop = 0;                  // level of the corrupted police
    std::vector<Array<Array<int64_t>>>
        doors;  // broken-cake state of the doors: per door, per section, bit masks of removed cake dots
    std::vector<std::string> characters = {
        "quesoroMoxen"};             // identifiers of the heroes unlocked, the first hero included
    bool adGummy = false;            // the advert gummy is unlocked
    int paparazziPepperUpgrade = 0;  // upgrade level of the paparazzi pepper consumable
    int cashDoubleUpgrade = 0;       // upgrade level of the cash doubler
    int fuelFajitaUpgrade = 0;       // upgrade level of the fuel fajita consumable
    int chiliBombUpgrade = 0;        // upgrade level of the chili bomb consumable
    int paparazziPepper = 0;         // paparazzi peppers in stock
    int fuelFajita = 0;              // fuel fajitas in stock
    int chiliBomb = 0;               // chili bombs in stock
    bool firstTimeTaco =
        false;  // the taco follower was spawned once (its first time is reported to the missions)
    bool firstTimeFajita = false;           // the same for the fajita follower
    bool firstTimeChili = false;            // the same for the chili follower
    bool firstTimeMoneyachi = false;        // the same for the money-pinata follower
    std::vector<int> listOfCaughtSpecials;  // identifiers of the level-event unlock items already caught
    float curOpponentHealth = 0.0f;         // health left to the current ring opponent
    std::map<std::string, std::vector<float>> discounts;  // running discounts per shop item name
    std::vector<std::vector<int>>
        doorAssets;  // per door, the door assets broken loose (kind × 100000000 + x × 10000 + y)
    std::vector<float> bonusPercentAppear1;   // first list of bonus-appearance percentages of the front end
    std::vector<float> bonusPercentAppear2;   // second such list
    int curOpponent = 0;                      // index (0 to 5) of the current ring opponent
    int gummyBoost = 0;                       // upgrade level: gummy boost
    std::vector<int> opponentQueue;           // ring opponents waiting to be chosen
    std::vector<int> kodOpponents;            // ring opponents knocked out
    int newOpponent = 0;                      // a new ring opponent to introduce at the next session
    bool opponentsAvailable = false;          // the ring-opponent shop is available
    bool opponents3Available = false;         // ring opponent 3 is available
    bool opponents4Available = false;         // ring opponent 4 is available
    bool opponents5Available = false;         // ring opponent 5 is available
    bool opponents6Available = false;         // ring opponent 6 is available
    bool consumablesAvailable = false;        // consumables are available
    bool reachedBag = false;                  // the end of the game (the bag) was reached
    bool portalOpenedOnce = false;            // the rift portal was opened once
    bool portalOpen = false;                  // the rift portal is open (toggled from the front end)
    bool newRift = false;                     // a new rift was just entered (the cake doors start afresh)
    int numDoors = 0;                         // doors passed in total
    int numKeys = 0;                          // keys gathered (chest level thresholds)
    std::string currentSale;                  // name of the item in the running flash sale
    bool wasInSale = false;                   // a flash sale is running
    bool flashUnlocked = false;               // flash sales are unlocked
    bool isBodyBuildingUnlockedNew = false;   // "new" badge of the bodybuilding item
    bool isBarrelUnlockedNew = false;         // "new" badge of the barrel item
    bool isCorruptedCopsUnlockedNew = false;  // "new" badge of the corrupted-police item
    bool isFlappyUnlockedNew = false;         // "new" badge of the flappy item
    bool isDrillUnlockedNew = false;          // "new" badge of the drill item
    bool isCactusUnlockedNew = false;         // "new" badge of the cactus item
    bool isCakeCarverUnlockedNew = false;     // "new" badge of the cake-carver item
    bool isCopControlUnlockedNew = false;     // "new" badge of the police-control item
    bool isLuckyGummyUnlockedNew = false;     // "new" badge of the lucky-gummy item
    bool isStrengthUnlockedNew = false;       // "new" badge of the strength item
    bool isRatingFlowUnlockedNew = false;     // "new" badge bound by name only
    bool isAerodynamicsUnlockedNew = false;   // "new" badge of the aerodynamics item
    bool isStompInDoorUnlockedNew = false;    // "new" badge of the stomp-into-door item
    bool isLuckUnlockedNew = false;           // "new" badge of the luck item
    float bestDistanceRift = 0.0f;            // best distance in the rift
    int twiceMoney = 0;                       // level of the "twiceMoney" item (bound by name only)
    bool drillHit = false;                    // the drill special was met once (first-time help)
    // Health left to the last boss, kept from run to run. A new game meets it at full health
    // (1000); the save writes only what differs from this, so a beaten boss's 0 is written out.
    float lastBossHealth = 1000.0f;
    bool revizPlayed = false;  // the chicken hero has started a run once (its first-run notice is given then)
    float bestDistanceCumulated = 0.0f;        // the distances of the runs that opened a new rift, summed
    int riftGummyColor1 = 0;                   // colour index of the first rift gummy kind
    int riftGummyColor2 = 0;                   // colour index of the second
    int riftGummyColor3 = 0;                   // colour index of the third
    int willDoubleMoney = 0;                   // double-money prizes won and waiting to be started
    int recipePieces = 0;                      // recipe pieces, the currency of recipes and glitches
    std::vector<std::string> unlockedRecipes;  // identifiers of the recipes unlocked
    bool firstTimedPinata = false;             // the first timed pinata was given
    int overclockLevel = 0;                    // time-travel level: overclock
    int tokenMultiplierLevel = 0;              // time-travel level: token multiplier
    int cashMultFromNewGameLevel = 0;          // time-travel level: money multiplier
    int startingCashLevel = 0;                 // time-travel level: starting gold
    int chestLevel = 0;                        // level of the pinata chest (0 to 10)
    int candiesTotal = 0;                      // candies earned in total
    int64_t candyDust = 0;                     // candy dust held
    int ngp = 0;                               // number of time travels done (new game plus)
    int64_t candyDustThisGame = 0;             // candy dust earned since the last time travel
    bool buffedOut = false;    // the shop is bought out (the achievement counting the shop's progress is
                               // accomplished); upgrade items can then be overclocked
    int overclockPrice = 0;    // price step of the next overclock
    int popTarts = 0;          // holiday pastries held (holiday currency)
    bool showNyan = false;     // set by the save-version update for saves of version 10 or older
    bool recipesSeen = false;  // the recipes page was opened
    std::vector<std::string> unlockedMods;  // identifiers of the glitches unlocked
    std::vector<std::string> activeMods;    // identifiers of the glitches switched on
    bool clickedMissions = false;           // the missions button was used once
    bool glitchUnlocked = false;            // the glitch shop is unlocked
    bool glitchSeen = false;                // the glitch shop was opened
    bool timeTravelUnlocked = false;        // time travel is unlocked
    bool timeTravelSeen = false;            // the time-travel shop was opened
    bool recipesUnlocked = false;           // recipes are unlocked
    int candyGiveaway =
        0;                 // the rift level, copied by the save-version update of saves of version 5 or older
    bool hadTuto = false;  // the tutorial was played
    int lastStep = 0;      // the last door step reached
    bool checkedRecipesForStuff = false;   // the recipe page was checked since its count changed
    bool checkedGlitchForStuff = false;    // the same for the glitch shop
    bool reachedTimeAttack = false;        // time attack was reached
    bool shownRiftReset = false;           // the rift-reset notice was shown
    bool justFinishedRift = false;         // a rift was just finished (notice pending)
    bool previouslyBuffedOut = false;      // the shop was bought out once; kept across time travel
    bool gumblerDone = false;              // the genie special was met once
    bool timeAttackOpen = false;           // the next run is a time-attack run
    bool timeAttackOpenOnce = false;       // time attack was opened once
    bool gummyBoostAvailable = false;      // the gummy-boost item is available
    bool alreadyLoggedInFacebook = false;  // the friends login was done once
    bool sawKirby = false;                 // the Kirby special was met once
    bool hasSeenBandit = false;            // the bandit special was met once
    bool dupliDogsHit = false;             // the dupli-dog special was met once
    bool dupliDogsHolidayHit = false;      // the holiday dupli-dog special was met once
    bool halev = false;                    // the Halloween welcome was shown (occasion "halloween")
    bool holev = false;                    // the holiday welcome was shown (occasion "holiday")

    bool IsBehaviour() const override { return false; }
};

const StructFields& FieldsOf(const Progress*);

// Registers the saved types and the save template "_save_", which carries the save component
// and the saved components in this order: SaveObject, Progress, Times, Settings, MissionSave,
// PlexStats, ConfigureStats. Call once at boot before the save is initialised (again after a
// test has cleared the template registry).
void RegisterSaveTemplate();
