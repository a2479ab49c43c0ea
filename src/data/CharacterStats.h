#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The hero's balance: fixed tables indexed by the saved upgrade levels, and the getters that turn
// those levels into the numbers the hero plays with. Every getter reads the save when it is
// called, so a purchase shows at once; nothing is cached here.
//
// A getter reads its table at the saved level L while L is inside the table and follows the
// table's own rule past its end. Tables without such a rule are only ever read at levels the
// shop can sell; a level outside them takes the nearest end (and is logged once).
class CharacterStats {
  public:
    CharacterStats() = delete;

    // Indexed by the `Progress` field of the same name unless noted.
    static constexpr auto _aerodynamics =
        std::to_array<float>({0.9975, 0.998325, 0.99887776, 0.9992481, 0.9994962, 0.99966246});
    static constexpr auto _gummyBoost = std::to_array<float>({0.955, 0.96});
    static constexpr auto _bounciness =
        std::to_array<float>({0, 0.0111, 0.0222, 0.0333, 0.0444, 0.0555, 0.0666, 0.0777, 0.0888, 0.0999});
    // The three speed sums read these with seven different levels.
    static constexpr auto _speedAddGround = std::to_array<float>({0, 3, 6, 9, 12, 15, 18, 21, 24, 27});
    static constexpr auto _speedAdd =
        std::to_array<float>({0, 1.75, 3.5, 5.25, 7, 8.75, 10.5, 12.25, 14, 15.75});
    static constexpr auto _speedAddCop = std::to_array<float>({0, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    static constexpr auto _copControlSpawnRate =
        std::to_array<float>({1, 0.9975, 0.995, 0.9925, 0.99, 0.9875, 0.985, 0.9825, 0.98});
    static constexpr auto _stompInDoor = std::to_array<float>({0, 45, 50, 55, 60, 65, 70, 75, 80});
    static constexpr auto _launchPower = std::to_array<float>({30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
    static constexpr auto _speedometer =
        std::to_array<float>({65, 100, 135, 170, 205, 240, 275, 310, 345, 380});
    static constexpr auto _pickpocket = std::to_array<float>({1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 2});
    static constexpr auto _strength = std::to_array<float>({0, 25, 50, 75, 100, 125, 150, 175, 200});
    static constexpr auto _bodybuilding = std::to_array<float>({1, 2, 3.5, 5.5, 8, 11, 14.5, 18.2, 23, 28});
    // The cake-carving sum reads this with nine different levels.
    static constexpr auto _cakecarver = std::to_array<float>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});

    // Indexed by the level of the opponent (`opponent1` .. `opponent6`).
    static constexpr auto _opponent1Health = std::to_array<float>({666, 10, 19, 30, 43, 57, 71, 83, 93});
    static constexpr auto _opponent2Health = std::to_array<float>({666, 30, 50, 73, 100, 128, 157, 185});
    static constexpr auto _opponent3Health = std::to_array<float>({666, 61, 91, 124, 160, 196, 231});
    static constexpr auto _opponent4Health = std::to_array<float>({666, 110, 152, 198, 247, 278});
    static constexpr auto _opponent5Health = std::to_array<float>({666, 275, 326, 370});
    static constexpr auto _opponent6Health = std::to_array<float>({150, 150, 150, 150});
    static constexpr auto _opponent1Money =
        std::to_array<float>({1, 150, 400, 2750, 28000, 240000, 1620000, 9275000, 60000000});
    static constexpr auto _opponent2Money =
        std::to_array<float>({2, 700, 4500, 45000, 400000, 2800000, 16500000, 100000000});
    static constexpr auto _opponent3Money =
        std::to_array<float>({3, 5650, 55000, 500000, 3400000, 20200000, 125000000});
    static constexpr auto _opponent4Money =
        std::to_array<float>({4, 65000, 600000, 4000000, 24000000, 150000000});
    static constexpr auto _opponent5Money = std::to_array<float>({5, 5300000, 31500000, 200000000});
    static constexpr auto _opponent6Money = std::to_array<float>(
        {200000000, 200000000, 200000000, 200000000, 200000000, 200000000, 200000000, 200000000, 200000000});
    // Shared by every opponent, read at its level plus the opponent's offset.
    static constexpr auto _opponentDefendLaunch =
        std::to_array<float>({0.8, 0.8, 0.9, 1, 1.1, 1.2, 1.3, 1.4, 1.5});
    static constexpr auto _opponentNormalLaunch =
        std::to_array<float>({1, 1.25, 1.33, 1.42, 1.5, 1.58, 1.67, 1.75, 1.833, 1.9, 2, 2.1});
    static constexpr auto _opponentPerfectLaunch =
        std::to_array<float>({1, 1.5, 1.67, 1.83, 2, 2.17, 2.33, 2.5, 2.67, 2.88, 3, 3.1});

    // The consumables' upgrades.
    static constexpr auto _fuelAdd = std::to_array<float>({3, 4, 5, 6});  // fuelFajitaUpgrade
    static constexpr auto _chiliBoomHorizontal =
        std::to_array<float>({100, 150, 200, 250});  // chiliBombUpgrade
    static constexpr auto _chiliBoomExplosRadius = std::to_array<float>({375, 425, 475, 575});
    static constexpr auto _chiliBoomVertical = std::to_array<float>({50, 55, 60, 65});
    static constexpr auto _pepperSpeedMult =
        std::to_array<float>({1.3, 1.45, 1.6, 1.75});  // paparazziPepperUpgrade
    static constexpr auto _pepperHurtMult = std::to_array<float>({1.25, 1.5, 1.75, 2});
    static constexpr auto _cashDoublerTime = std::to_array<float>({2, 2.75, 3.5, 4.25});  // cashDoubleUpgrade

    // The ring opponents' identifiers by `curOpponent`; the run loads "enemies/00_opponents/" + name.
    static constexpr std::array<std::string_view, 6> opponents = {
        "AnnouncerGummy", "Bernerds", "ChocolateBunny", "IceCreamWizard", "MechaAnnouncerGummy", "Fly"};

    // The highest shop level of each upgrade: value × 9 ÷ length puts an upgrade with fewer
    // levels on the same 0-to-9 span in the weighted sums.
    static constexpr float bouncinessLength = 9;
    static constexpr float maxStompLength = 9;
    static constexpr float oilLength = 9;
    static constexpr float extractorLength = 9;
    static constexpr float speedometerLength = 9;
    static constexpr float launchPowerLength = 9;
    static constexpr float bodybuildingLength = 9;
    static constexpr float cakecarverLength = 9;
    static constexpr float copControlLength = 8;
    static constexpr float aerodynamicsLength = 5;

    // Air friction; approaches 1 past the table.
    static float aerodynamics();
    // Speed kept from a gummy hit; approaches 1 past the table.
    static float gummyBoost();
    // The number of stomp charges.
    static int maxStomp();
    static float bounciness();
    // Bounciness level on a 0-to-1 span, growing on past it.
    static float bouncinessNorm();
    // Weighted sums of seven upgrades.
    static float speedAddGround();
    static float speedAdd();
    static float speedAddCop();
    // Scales police spawning; drops 14 % a level past the table.
    static float copControlSpawnRate();
    static float stompInDoor();
    static float launchPower();
    // The hero's maximum speed.
    static float speedometer();
    // A speedometer entry by level, for the hero's speed-shake threshold.
    static float speedometerForShake(int level);
    static float pickpocket();
    static float strength();
    static float bodybuilding();
    // The hero's cake-carving power: 1.55 plus a weighted sum of nine upgrades.
    static float cakecarver();
    static int luck();

    // The current ring opponent (`curOpponent`) at its own saved level.
    static float opponentHealth();
    static float opponentMoney();
    static float opponentDefendLaunch();
    static float opponentNormalLaunch();
    static float opponentPerfectLaunch();

    static float fuelAdd();
    static float chiliBoomHorizontal();
    static float chiliBoomExplosRadius();
    static float chiliBoomVertical();
    static float pepperSpeedMult();
    static float pepperHurtMult();
    // The double-money consumable's duration.
    static float cashDoublerTime();

    // Time-travel values of a given level (saved or candidate).
    static int maxOverclock(int level);
    // The run's money multiplier.
    static float cashMultiplier(int level);
    static int64_t startingMoney(int level);
    static float maxTokenMult(int level);
    // The token multiplier in force: the rift level, kept between 1 and the bought maximum.
    static float currentTokenMultiplier();
};
