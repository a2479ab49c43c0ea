/*
 * Holds the content of the game's level as tables and turns them into the lists a run reads.
 * Building a Level1 runs setTimeline, which fills the door events, the filler packs, the special
 * spawners and the door layouts; spawn rates and the occasion are read at that moment, so later
 * changes do not reach a level already built. The unlock events are kept apart in one static array
 * shared by the whole program. specialLevelEvents checks that array against the save and picks the
 * next one due, and it may also edit the save's list of caught ids.
 */
#include "run/BasicLevel.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "data/CharacterStats.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "data/SpawnStats.h"
#include "frontend/CheckedNumbers.h"
#include "run/GameHelper.h"

namespace {
// Distances of the unlock events are worked out in single precision and cut toward zero.
constexpr int At(float distance) {
    return CheckedNumbers::ToInt(distance);
}
// The door distances as floats, for the fractions below. They are whole numbers under 2^24, so a
// float holds them exactly.
constexpr float d1 = Level1::dLvl1;
constexpr float d2 = Level1::dLvl2;
constexpr float d3 = Level1::dLvl3;
constexpr float d4 = Level1::dLvl4;
constexpr float d5 = Level1::dLvl5;

bool Owns(const Progress& p, std::string_view hero) {
    return std::find(p.characters.begin(), p.characters.end(), hero) != p.characters.end();
}

// When a caught id is handed back: the save lacks the unlock it stands for.
struct HandBack {
    int id;
    // True when the save does not show the unlock. A plain function pointer is enough, since the
    // lambdas below capture nothing.
    bool (*lacking)(const Progress&);
};
// Ids are matched by value, so the order of rows is free. An event added to allSpecialEvents needs
// a row here too: without one, its id stays caught even if the save lacks the unlock.
constexpr HandBack kHandBacks[] = {
    {1, [](const Progress& p) { return !p.adGummy; }},
    {2, [](const Progress& p) { return !Owns(p, "dovadivuv"); }},
    {3, [](const Progress& p) { return !p.isLuckUnlocked; }},
    {4, [](const Progress& p) { return !p.isCopControlUnlocked; }},
    {5, [](const Progress& p) { return !p.isStrengthUnlocked; }},
    {66, [](const Progress& p) { return !p.isRatingFlowUnlocked; }},
    {77, [](const Progress& p) { return !p.reachedTimeAttack; }},
    {6, [](const Progress& p) { return !Owns(p, "reviz"); }},
    {9, [](const Progress& p) { return !p.consumablesAvailable; }},
    {7, [](const Progress& p) { return !p.isLuckyGummyUnlocked; }},
};

bool HandedBack(int id, const Progress& p) {
    for (const HandBack& row : kHandBacks) {
        if (row.id == id) return row.lacking(p);
    }
    // An id without a row is never handed back.
    return false;
}

// One row of the special spawners. A stage row makes five spawners, one per door stage, each
// active from its door to the next; a single row makes one with its own window.
struct SpawnerRow {
    std::string_view path;  // empty: the holiday gummy of the occasion
    SO (*frequency)();      // nullptr: the fixed range 250 to 20000
    float frequencyScale;
    SO (*chance)();
    float chanceScale;
    bool byStage;
    // Height range per stage. A single row is read at index 0 only.
    std::array<float, 5> low;
    std::array<float, 5> high;
    // The window of a single row, as run distances. Stage rows leave both at 0, because their
    // windows come from kStageDoors.
    float beginning;
    float ending;
    std::string_view category;
};

using A5 = std::array<float, 5>;
// Repeats one value for the five stages, for a height that does not change from door to door.
constexpr A5 Same(float v) {
    return {v, v, v, v, v};
}

// Two heights below are odd on purpose (565.5 where the steps give 562.5, 641.75 where they give
// 641.25): the game has always used them.
const SpawnerRow kSpawnerRows[] = {
    {"enemies/01_base/explosiveWalker", nullptr, 1, SpawnStats::explosiveWalker, 1, false, Same(0), Same(0),
     0, d1 * 0.15f, "spdBoost"},
    {"enemies/01_base/cashWalker", SpawnStats::cashWalker, 0.5f, SpawnStats::cashWalker, 1, false, Same(0),
     Same(0), 0, d1 * 0.25f, "bonus"},
    {"enemies/01_base/cashFlying",
     SpawnStats::cashFlyer,
     1,
     SpawnStats::cashFlyer,
     1.25f,
     true,
     {225, 250, 275, 300, 325},
     {550, 1025, 1500, 1975, 2450},
     0,
     0,
     "bonus"},
    {"enemies/01_base/explosiveFlying",
     SpawnStats::explosiveFlyer,
     1,
     SpawnStats::explosiveFlyer,
     1.15f,
     true,
     Same(-225),
     {375, 756.25f, 1137.5f, 1518.75f, 1900},
     0,
     0,
     "spdBoost"},
    {"enemies/01_base/cashWalker", SpawnStats::cashWalker, 1, SpawnStats::cashWalker, 1, false, Same(0),
     Same(0), d1 * 0.35f, d5, "bonus"},
    {"enemies/01_base/explosiveWalker", SpawnStats::explosiveWalker, 1, SpawnStats::explosiveWalker, 1, false,
     Same(0), Same(0), d1 * 0.35f, d5, "spdBoost"},
    {"enemies/01_base/jetpacker", SpawnStats::balloonSpawn, 1, SpawnStats::balloonSpawn, 1, false, Same(-375),
     Same(-275), d1 * 0.35f, d5, "spdBoost"},
    {"enemies/Escalator",
     SpawnStats::policeGoodSpawn,
     1,
     SpawnStats::policeGoodSpawn,
     1,
     true,
     Same(-250),
     {0, 187.5f, 375, 565.5f, 750},
     0,
     0,
     "miniGame2"},
    {"enemies/Pogo", SpawnStats::pogoSpawn, 1, SpawnStats::pogoSpawn, 1, false, Same(0), Same(0), 0, d5,
     "miniGame1"},
    {"enemies/Barrel",
     SpawnStats::barrelSpawn,
     1,
     SpawnStats::barrelSpawn,
     1,
     true,
     Same(-200),
     {200, 478.75f, 757.5f, 1036.25f, 1315},
     0,
     0,
     "miniGame2"},
    {"enemies/Flappy",
     SpawnStats::flappySpawn,
     1,
     SpawnStats::flappySpawn,
     1,
     true,
     Same(-175),
     {350, 641.75f, 932.5f, 1223.75f, 1515},
     0,
     0,
     "miniGame1"},
    {"enemies/Drill",
     SpawnStats::drillSpawn,
     1,
     SpawnStats::drillSpawn,
     1,
     true,
     Same(-150),
     {500, 800, 1100, 1400, 1700},
     0,
     0,
     "miniGame2"},
    {"enemies/HotPepper", SpawnStats::hotPepperSpawn, 1, SpawnStats::hotPepperSpawn, 1, false, Same(0),
     Same(0), 0, d5, "miniGame1"},
    {"enemies/Manboy", SpawnStats::manboySpawn, 1, SpawnStats::manboySpawn, 1, false, Same(150), Same(150), 0,
     d5, "miniGame1"},
    {"enemies/HoneyPot",
     SpawnStats::honeyPotSpawn,
     1,
     SpawnStats::honeyPotSpawn,
     1,
     true,
     {0, 15, 30, 45, 60},
     {400, 818.75f, 1237.5f, 1656.25f, 2075},
     0,
     0,
     "soRare"},
    {"enemies/Genie", SpawnStats::honeyPotSpawn, 0.8f, SpawnStats::genieSpawn, 1, false, Same(0), Same(2050),
     0, -1, "soRare"},
    {"", SpawnStats::nyanSpawn, 1, SpawnStats::nyanSpawn, 1, false, Same(-150), Same(1800), d1 * 0.1f, d5,
     "soRareHoliday"},
    {"enemies/DupliDogHoliday", SpawnStats::rareHolidaySpawn, 1, SpawnStats::rareHolidaySpawn, 1, false,
     Same(-150), Same(1800), d1 * 0.1f, d5, "soRareHoliday"},
};

// Six bounds for five stages: stage s runs from entry s to entry s + 1, so stage 2 covers 187500
// to 385000 and stage 4 still has an end to read.
constexpr float kStageDoors[] = {0, d1, d2, d3, d4, d5};

// The arguments are the low corner and then the high corner of the box, as fractions of the door's
// extent.
constexpr DoorAsset Bomb(float x0, float y0, float x1, float y1) {
    return {0, {x0, y0}, {x1, y1}};
}
constexpr DoorAsset Cash(float x0, float y0, float x1, float y1) {
    return {1, {x0, y0}, {x1, y1}};
}

// Lists what is buried, one inner list per layout. Each of the five lists written out holds one
// cash box twice; these are two separate items, so removing the repeat would change the count.
std::vector<std::vector<DoorAsset>> DoorLayouts() {
    std::vector<std::vector<DoorAsset>> layouts = {
        {Bomb(.034f, .665f, .267f, .793f), Cash(.068f, .492f, .243f, .623f), Bomb(.052f, .303f, .275f, .475f),
         Bomb(.143f, .045f, .433f, .2f), Bomb(.182f, .451f, .415f, .579f), Cash(.175f, .166f, .536f, .333f),
         Cash(.33f, .722f, .504f, .853f), Bomb(.372f, .281f, .633f, .401f), Bomb(.479f, .136f, .718f, .314f),
         Cash(.558f, .511f, .841f, .683f), Cash(.632f, .033f, .941f, .225f), Cash(.772f, .732f, .92f, .821f),
         Cash(.772f, .732f, .92f, .821f)},
        {Cash(.05f, .597f, .223f, .711f), Cash(.05f, .697f, .223f, .783f), Bomb(.024f, .347f, .272f, .625f),
         Cash(.064f, .181f, .301f, .387f), Bomb(.118f, .022f, .378f, .204f), Bomb(.27f, .683f, .547f, .873f),
         Cash(.301f, .429f, .561f, .615f), Bomb(.35f, .245f, .547f, .368f), Bomb(.467f, .567f, .715f, .684f),
         Bomb(.521f, .347f, .686f, .509f), Cash(.598f, .202f, .947f, .485f), Cash(.598f, .021f, .947f, .305f),
         Cash(.819f, .662f, .946f, .751f), Cash(.819f, .662f, .946f, .751f)},
        {Bomb(.011f, .009f, .207f, .249f), Cash(.036f, .291f, .2f, .557f), Cash(.036f, .571f, .344f, .809f),
         Bomb(.185f, .009f, .398f, .251f), Cash(.286f, .456f, .443f, .545f), Bomb(.226f, .735f, .617f, .883f),
         Bomb(.235f, .544f, .616f, .698f), Bomb(.241f, .306f, .617f, .452f), Bomb(.373f, .009f, .568f, .251f),
         Cash(.442f, .456f, .553f, .545f), Bomb(.54f, .009f, .736f, .251f), Cash(.546f, .456f, .736f, .545f),
         Cash(.753f, .663f, .864f, .752f), Cash(.753f, .663f, .864f, .752f), Cash(.789f, .016f, .938f, .442f),
         Cash(.836f, .168f, .985f, .594f)},
        {Cash(.014f, .415f, .213f, .671f), Bomb(.04f, .25f, .188f, .331f), Cash(.014f, .037f, .241f, .222f),
         Bomb(.186f, .434f, .329f, .568f), Bomb(.159f, .701f, .396f, .859f), Bomb(.226f, .293f, .395f, .387f),
         Cash(.215f, .527f, .413f, .785f), Bomb(.214f, .037f, .555f, .192f), Bomb(.394f, .583f, .537f, .717f),
         Bomb(.43f, .352f, .585f, .437f), Cash(.411f, .682f, .61f, .907f), Cash(.472f, .142f, .73f, .332f),
         Cash(.433f, .433f, .787f, .651f), Bomb(.621f, .398f, .788f, .49f), Cash(.592f, .061f, .85f, .251f),
         Cash(.784f, .263f, .943f, .435f), Cash(.848f, .595f, .947f, .684f),
         Cash(.848f, .595f, .947f, .684f)},
        {Bomb(.015f, .263f, .196f, .41f),  Cash(.015f, .013f, .209f, .168f), Cash(.027f, .517f, .221f, .671f),
         Cash(.027f, .698f, .231f, .792f), Bomb(.166f, .137f, .347f, .285f), Bomb(.174f, .388f, .355f, .536f),
         Cash(.194f, .746f, .398f, .84f),  Bomb(.317f, .013f, .498f, .161f), Cash(.317f, .263f, .511f, .418f),
         Bomb(.325f, .517f, .506f, .664f), Cash(.351f, .698f, .555f, .792f), Bomb(.476f, .263f, .657f, .41f),
         Bomb(.476f, .387f, .657f, .534f), Bomb(.476f, .139f, .657f, .286f), Bomb(.476f, .517f, .657f, .664f),
         Cash(.518f, .746f, .722f, .84f),  Cash(.655f, .013f, .849f, .203f), Cash(.655f, .32f, .849f, .51f),
         Cash(.655f, .165f, .849f, .356f), Cash(.655f, .474f, .849f, .664f), Cash(.816f, .71f, .905f, .784f),
         Cash(.816f, .71f, .905f, .784f)},
    };
    // The sixth layout places by number instead of by position: 10 bombs share one box and 12 cash
    // items share another, 22 in all.
    std::vector<DoorAsset> last(10, Bomb(.027f, .019f, .61f, .691f));
    last.insert(last.end(), 12, Cash(.025f, .018f, .968f, .846f));
    layouts.push_back(std::move(last));
    return layouts;
}
}  // namespace

// Most distances are a share of the stretch between two doors, so moving a door moves its events
// along. UnlockPinata stands at 75000 * 0.66 = 49500, and UnlockLuck at 75000 + 112500 * 0.3 =
// 108750. The ids do not follow the distances; they are the values stored in the save's caught
// list, so changing one would detach it from existing saves.
std::array<LevelEvent, 10>& Level1::allSpecialEvents() {
    static std::array<LevelEvent, 10> events = {
        LevelEvent(At(d1 * 0.66f), "UnlockPinata", 1),
        LevelEvent(At(d1 + 4300), "NewCharDovadivuv", 2),
        LevelEvent(At(d1 + (d2 - d1) * 0.3f), "UnlockLuck", 3),
        LevelEvent(At(d1 + (d2 - d1) * 0.6f), "UnlockCopControl", 4),
        LevelEvent(At(d1 + (d2 - d1) * 0.9f), "UnlockStrength", 5),
        LevelEvent(At(d2 + 5300), "RatingFlowBeginning", 66),
        LevelEvent(At(d2 + (d3 - d2) * 0.5f), "UnlockTimeAttack", 77),
        LevelEvent(At(d3 + 6300), "NewCharReviz", 6),
        LevelEvent(At(d3 + (d4 - d3) * 0.5f), "ThirdDoorPassed", 9),
        LevelEvent(At(d4 + (d5 - d4) * 0.66f), "UnlockLuckyGummy", 7),
    };
    return events;
}

std::vector<LevelEvent> Level1::specialLevelEvents() {
    std::array<LevelEvent, 10>& all = allSpecialEvents();
    // Puts the farthest event first: compare is negative when x stands farther out than y. The
    // loop below therefore walks from the back to meet the nearest event first.
    std::stable_sort(all.begin(), all.end(),
                     [](const LevelEvent& x, const LevelEvent& y) { return compare(x, y) < 0; });
    Progress* progress = GameHelper::prog();
    // Without a save there is nothing to compare with, so no event is offered.
    if (progress == nullptr) return {};
    std::vector<int>& caught = progress->listOfCaughtSpecials;
    for (size_t i = all.size(); i-- > 0;) {
        const LevelEvent& event = all[i];
        auto found = std::find(caught.begin(), caught.end(), event.id);
        // The first id not caught ends the search. With 1 and 2 caught and their unlocks in the
        // save, the result is UnlockLuck, id 3.
        if (found == caught.end()) return {event};
        // The loop goes on after an erase, so an id handed back here is not returned by this call;
        // the next call finds it missing and offers it. The iterator is looked up afresh for each
        // event, so the erase leaves no stale one in use.
        if (HandedBack(event.id, *progress)) caught.erase(found);
    }
    return {};
}

// The constructor calls this, and the doors are written into the list that events already points
// to, so whoever shares that list sees them. The special spawners, by contrast, get a new array.
void Level1::setTimeline() {
    *events = {LevelEvent(dLvl1), LevelEvent(dLvl2), LevelEvent(dLvl3), LevelEvent(dLvl4), LevelEvent(dLvl5)};

    // Scales the cop shares alone. With r at 1, pack 3 goes from 0.0225 to 0.045 across its stage;
    // with r at 2 both ends double.
    const float r = CharacterStats::copControlSpawnRate();
    // Each pack after the first starts its cop share a little below where the one before ended,
    // such as 0.01 after 0.0125. The three air band weights add up to 100 in every pack, as in 62
    // + 32 + 6; keep that sum when changing one.
    SpawnInfos = {
        SpawnInfoVO(1, 240, 480, 0.15f, 0, r * 0.0125f, {62, 32, 6}),
        SpawnInfoVO(2, 260, 510, 0.15f, r * 0.01f, r * 0.0275f, {57, 34, 9}),
        SpawnInfoVO(3, 290, 560, 0.15f, r * 0.0225f, r * 0.045f, {52, 36, 12}),
        SpawnInfoVO(4, 330, 630, 0.15f, r * 0.0375f, r * 0.065f, {47, 38, 15}),
        SpawnInfoVO(5, 380, 720, 0.15f, r * 0.055f, r * 0.09f, {42, 40, 18}),
    };

    // The default for any occasion other than the two tested below. It fills in for the row with
    // an empty path.
    std::string holiday = "enemies/NyanHoliday";
    if (Master::occasion == "easter") holiday = "enemies/NyanEaster";
    if (Master::occasion == "halloween") holiday = "enemies/NyanHalloween";

    auto spawners = std::make_shared<std::vector<SpecialSpawner>>();
    // Seven stage rows of five and eleven single rows make 46. This only saves regrowth; a further
    // row still fits.
    spawners->reserve(46);
    for (const SpawnerRow& row : kSpawnerRows) {
        Vector2 frequency{250, 20000};
        if (row.frequency != nullptr) {
            const SO option = row.frequency();
            // The scale stretches both ends of the range alike: the first cashWalker row, at 0.5,
            // halves its shortest and its longest value.
            frequency = {option.minSpawn * row.frequencyScale, option.maxSpawn * row.frequencyScale};
        }
        // Chance is called for every row, so unlike frequency it may not be null. The two can come
        // from different stats: the Genie row takes the honey pot's range times 0.8 but its own
        // chance.
        const float chance = row.chance().percentSpawn * row.chanceScale;
        const std::string path = row.path.empty() ? holiday : std::string(row.path);
        const int count = row.byStage ? 5 : 1;
        for (int s = 0; s < count; ++s) {
            // Stage windows meet without a gap, since one stage's end is the next one's beginning.
            // For cashFlying, s = 1 gives 75000 to 187500 with heights 250 to 1025.
            const float begin = row.byStage ? kStageDoors[s] : row.beginning;
            const float end = row.byStage ? kStageDoors[s + 1] : row.ending;
            spawners->emplace_back(path, frequency, Vector2{row.low[s], row.high[s]}, chance, begin, end,
                                   std::string(row.category));
        }
    }
    // Swaps in the finished array. A holder of the earlier one keeps that array unchanged.
    specialSpawns = std::move(spawners);

    doorAssets = DoorLayouts();
}
