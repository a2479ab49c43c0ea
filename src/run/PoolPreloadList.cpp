#include "run/PoolPreloadList.h"

#include <string>

namespace {
constexpr PoolPreload kGummies[] = {
    {"enemies/01_base/basic1", 40},
    {"enemies/01_base/flyingBasic1", 40},
    {"enemies/02_particles/BasicHatPart", 15},
    {"enemies/01_base/basicGummies_Hats", 60},
    {"enemies/01_base/cashFlying", 2},
    {"enemies/01_base/cashWalker", 2},
    {"enemies/01_base/explosiveFlying", 2},
    {"enemies/01_base/explosiveWalker", 2},
    {"enemies/01_base/jetpacker", 2},
    {"enemies/01_base/police", 5},
    {"enemies/01_base/policeHurtMC", 1},
    {"enemies/Escalator", 1},
    {"enemies/EscalatorSingleEnemy", 3},
    {"enemies/CandyWrappedGummy", 1},
    {"enemies/AdGummy", 1},
    {"enemies/Pogo", 1},
    {"enemies/PunchGlove", 1},
    {"enemies/Barrel", 1},
    {"enemies/BarrelForBonus", 3},
    {"enemies/Flappy", 1},
    {"enemies/Drill", 1},
    {"enemies/DrillMole", 30},
    {"enemies/DrillGoldenMole", 1},
    {"enemies/HotPepper", 1},
    {"enemies/BalloonDeflate", 1},
    {"enemies/HoneyPot", 1},
};

constexpr PoolPreload kEaster[] = {
    {"enemies/NyanEaster", 1},
    {"enemies/02_particles/NyanPartEaster", 1},
    {"enemies/02_particles/NyanPartEasterHat", 1},
    {"enemies/02_particles/NyanPartGummy", 1},
};

constexpr PoolPreload kHalloween[] = {
    {"enemies/NyanHalloween", 1},
    {"enemies/02_particles/NyanPartHalloween", 1},
    {"enemies/02_particles/NyanPartGummyHalloween", 1},
};

constexpr PoolPreload kHoliday[] = {
    {"enemies/NyanHoliday", 1},
    {"enemies/02_particles/NyanPart", 1},
    {"enemies/02_particles/NyanPartGummy", 1},
};

constexpr PoolPreload kBarrelParts[] = {
    {"enemies/02_particles/BarrelPart", 1},
    {"enemies/02_particles/BarrelPartGummy", 1},
};

constexpr PoolPreload kGenie[] = {
    {"enemies/02_particles/GeniePart", 1},
    {"enemies/02_particles/GenieHand", 1},
    {"enemies/02_particles/GeniePartHat", 1},
    {"enemies/02_particles/GeniePartGummy", 1},
};

constexpr PoolPreload kSpecialParts[] = {
    {"enemies/02_particles/BarrelSinglePart", 2},
    {"enemies/02_particles/BarrelSingleGoldenPart", 1},
    {"enemies/02_particles/CottonCandyImpactPart", 1},
    {"enemies/02_particles/CottonCandyPart", 1},
    {"enemies/02_particles/DrillPart", 1},
    {"enemies/02_particles/drillPartGummy", 1},
    {"enemies/02_particles/DrillWormPart", 1},
    {"enemies/02_particles/DrillGlassesPart", 1},
    {"enemies/02_particles/DrillMoleSmallPart", 15},
    {"enemies/02_particles/DrillMoleBigPart", 1},
    {"enemies/02_particles/fireworkAlone", 1},
    {"enemies/02_particles/FlappyKeyPart", 1},
    {"enemies/02_particles/FlappyWizAllDeadPart", 1},
    {"enemies/02_particles/FlappyWizHatPart", 1},
    {"enemies/02_particles/flappyPartGummy", 1},
    {"enemies/02_particles/HoneyPotPart", 1},
    {"enemies/02_particles/honeyPartGummy", 1},
    {"enemies/02_particles/HotPepperBalloonPart", 1},
    {"enemies/02_particles/PinataParticle", 1},
    {"enemies/02_particles/PinataParticleGrab", 1},
    {"enemies/02_particles/pepperPartGummy", 1},
    {"enemies/02_particles/PogoPartExplode", 1},
    {"enemies/02_particles/PogoPartFail", 1},
    {"enemies/02_particles/pogoPartGummy", 1},
};

constexpr PoolPreload kGummyParts[] = {
    {"enemies/02_particles/PolicePartDead", 5},      {"enemies/02_particles/DiamondPart", 1},
    {"enemies/02_particles/CandyWrappedPart", 1},    {"enemies/02_particles/CandyWrappedPartGummy", 1},
    {"enemies/02_particles/CandyWrappedPartHat", 1}, {"enemies/02_particles/explosiveFlyingPart", 1},
    {"enemies/02_particles/cashWalkerPart", 1},      {"enemies/02_particles/explosiveWalkerPart", 1},
    {"enemies/02_particles/cashFlyingPart", 1},      {"enemies/02_particles/BurglarPartGummy", 1},
    {"enemies/02_particles/BurglarSafePart", 1},     {"enemies/02_particles/BurglarBrouettePart", 1},
    {"enemies/02_particles/BurglarPart", 1},         {"enemies/02_particles/BurglarKeysPart", 1},
    {"enemies/02_particles/BurglarSafeDoorPart", 1}, {"enemies/02_particles/StompRegenPart_00", 1},
    {"enemies/02_particles/StompRegenPart_01", 1},   {"enemies/02_particles/StompRegenPart_02", 1},
};

constexpr PoolPreload kHeroEffects[] = {
    {"MainCharEffects/currency", 40},
    {"MainCharEffects/stompExplosion", 2},
    {"MainCharEffects/EnemySplurt", 10},
    {"MainCharEffects/SplurtWizard", 1},
    {"MainCharEffects/EnemyExplosionSplurt", 10},
    {"MainCharEffects/EnemyExplosionByCottonSplurt", 15},
    {"MainCharEffects/EnemySplurtDoor", 20},
    {"MainCharEffects/wizardChestBoucane", 1},
    {"MainCharEffects/BoucaneDieOnPolice", 1},
    {"MainCharEffects/SplurtBoucaneHitGround", 2},
    {"MainCharEffects/boucaneBurst", 4},
    {"MainCharEffects/boucaneBurstSafe", 1},
    {"MainCharEffects/SplurtKeySafe", 2},
    {"MainCharEffects/boucaneAfterBurn", 1},
    {"MainCharEffects/boucaneFinishSlide", 2},
    {"MainCharEffects/SpeedLineFX", 50},
};

// Measured over whole runs of every hero, with room to spare: the spawner's dense stretches,
// the coins of a run rich in specials, stomps and their bursts.
constexpr PoolPreload kFlightPeaks[] = {
    {"enemies/01_base/basic1", 96},
    {"enemies/01_base/flyingBasic1", 48},
    {"enemies/01_base/cashFlying", 4},
    {"enemies/01_base/cashWalker", 4},
    {"enemies/01_base/explosiveWalker", 4},
    {"enemies/02_particles/cashFlyingPart", 6},
    {"enemies/02_particles/cashWalkerPart", 3},
    {"enemies/02_particles/explosiveFlyingPart", 3},
    {"enemies/02_particles/explosiveWalkerPart", 5},
    {"MainCharEffects/currency", 192},
    {"MainCharEffects/CashBag", 2},
    {"MainCharEffects/CashBagDoor", 4},
    {"MainCharEffects/popup", 6},
    {"MainCharEffects/stompExplosion", 8},
    {"MainCharEffects/quesoroStompExplosion", 8},
    {"MainCharEffects/EnemySplurt", 32},
    {"MainCharEffects/EnemyExplosionSplurt", 20},
    {"MainCharEffects/SplurtBoucaneHitGround", 6},
    {"MainCharEffects/ExplosionBig", 6},
    {"MainCharEffects/ExplosionSoft", 4},
    {"MainCharEffects/EnemySplurtDoor", 32},
    {"MainCharEffects/boucaneBurst", 8},
    // What the specials leave as they end, and the door's and the pinata's bursts: one or two
    // at a time, and first met far into a session.
    {"enemies/02_particles/FireworkPart", 1},
    {"enemies/02_particles/fireworkAlone", 2},
    {"enemies/02_particles/BombParticle", 2},
    // A long chain of barrel shots: each shot throws two barrels and a blast, and the staves
    // of the barrels hit.
    {"enemies/BarrelForBonus", 20},
    {"enemies/02_particles/BarrelSinglePart", 18},
    {"MainCharEffects/ExplosionFirework", 2},
    {"MainCharEffects/ExplosionMid", 20},
    {"MainCharEffects/BoucaneFirework", 1},
    {"MainCharEffects/PinataLikeCashbag", 1},
    {"MainCharEffects/StuckInDoorExitQM", 1},
    {"MainCharEffects/StuckInDoorExitReviz", 1},
    {"MainCharEffects/StuckInDoorExitMangoA", 1},
    {"MainCharEffects/StuckInDoorExitFauvo", 1},
    {"enemies/02_particles/FlappyWizHatPart", 2},
    {"enemies/99_misc/pinataParticlerSuplex", 1},
    // Met once or twice a long session, with one more out than the preload parks: the bursts
    // of the rarer gummies and stomps, the wizard's chest and sparkles, the pinata, the stomp's
    // puck and the star.
    {"enemies/01_base/explosiveFlying", 3},
    {"enemies/02_particles/StompRegenPart_00", 2},
    {"enemies/02_particles/StompRegenPart_01", 2},
    {"enemies/02_particles/StompRegenPart_02", 2},
    {"enemies/FlappyChest", 2},
    {"enemies/99_misc/sparkleWizardParticler", 2},
    {"fairies/Pinata", 2},
    {"MainCharEffects/stompPuckShow", 3},
    {"ui/notificationStar", 3},
    // The honey pot's ball: every ground gummy it rolls over sticks to it as a body.
    {"enemies/03_victims/VictimGroundEnemy", 48},
    // The chunks of a broken door and the rift's star: one a run, first met late in a session.
    {"Doors/doorBreak", 2},
    {"ui/notificationStarRift", 2},
    // The most a level's cake buries of each: the last door's ten bombs, the fifth's 13 bags.
    {"Doors/DoorBomb", 10},
    {"Doors/DoorCash", 13},
    // The backdrop each door brings in, and the pickups of the level's timeline: one of each,
    // parked from the first session of a program on.
    {"Backgrounds/Environment2", 1},
    {"Backgrounds/Environment3", 1},
    {"Backgrounds/Environment4", 1},
    {"Backgrounds/Environment5", 1},
    {"Backgrounds/Environment6", 1},
    {"Backgrounds/Environment7", 1},
    {"Backgrounds/Environment8", 1},
    {"Backgrounds/Environment9", 1},
    {"Backgrounds/Environment10", 1},
    {"Backgrounds/Environment11", 1},
    {"Backgrounds/Environment12", 1},
    {"Backgrounds/Environment13", 1},
    {"DistanceRewards/UnlockPinata", 1},
    {"DistanceRewards/NewCharDovadivuv", 1},
    {"DistanceRewards/UnlockLuck", 1},
    {"DistanceRewards/UnlockCopControl", 1},
    {"DistanceRewards/UnlockStrength", 1},
    {"DistanceRewards/RatingFlowBeginning", 1},
    {"DistanceRewards/UnlockTimeAttack", 1},
    {"DistanceRewards/NewCharReviz", 1},
    {"DistanceRewards/ThirdDoorPassed", 1},
    {"DistanceRewards/UnlockLuckyGummy", 1},
    // The mission page's candies, which fly from a collected mission to the candy bar a few
    // at a time; more at once as the game's missions pay more.
    {"MainCharEffects/currencyCandyDust", 12},
};

constexpr PoolPreloadSection kSections[] = {
    {"", kGummies},        {"easter", kEaster}, {"halloween", kHalloween},
    {"holiday", kHoliday}, {"", kBarrelParts},  {"jellygenie", kGenie},
    {"", kSpecialParts},   {"", kGummyParts},   {"", kHeroEffects},
};
}  // namespace

namespace PoolPreloadList {
std::span<const PoolPreloadSection> Sections() {
    return kSections;
}

std::vector<PoolPreload> For(std::string_view occasion, bool jellygenie) {
    std::vector<PoolPreload> rows;
    for (const PoolPreloadSection& section : kSections) {
        const std::string_view when = section.when;
        const bool applies = when.empty() || (when == "jellygenie" ? jellygenie : when == occasion);
        if (applies) rows.insert(rows.end(), section.rows.begin(), section.rows.end());
    }
    return rows;
}

std::span<const PoolPreload> FlightPeaks() {
    return kFlightPeaks;
}

int FlightPeak(std::string_view path) {
    for (const PoolPreload& row : kFlightPeaks)
        if (row.path == path) return row.count;
    return 0;
}
}  // namespace PoolPreloadList
