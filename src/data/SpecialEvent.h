#pragma once

#include <cstdint>

#include "engine/Fields.h"

// The progression events of a run, which the debrief turns into unlock cards. The numbers are
// fixed: some are never added, but none may be renumbered.
enum class SpecialEvent : int32_t {
    OpponentDefeated = 0,
    FirstRealOpponentDefeated = 1,
    Opponent2Defeated = 2,
    Opponent3Defeated = 3,
    Opponent4Defeated = 4,
    FirstLuckyGummyHit = 5,  // never added
    FirstPogoHit = 6,
    FirstBarrelHit = 7,
    FirstFlappyHit = 8,
    FirstDrillHit = 9,  // never added: the drill special only tests for it
    FirstCactusHit = 10,
    UnlockPinata = 11,
    Ad = 12,
    UnlockLuck = 13,
    Dovadivuv = 14,
    Reviz = 15,
    ThirdDoorPassed = 16,
    UnlockCakeCarver = 17,
    FirstCorruptedCopHit = 18,
    UnlockLuckyGummy = 19,
    UnlockCopControl = 20,
    UnlockStrength = 21,
    UnlockLuchadorSwap = 22,
    RewardPinata = 23,
    RewardChest = 24,
    UnlockPepper = 25,  // never added
    NewChest = 26,
    NewRift = 27,
    FinishedGame = 28,
    UnlockPinata2 = 29,
    CakeCarver = 30,
    RatingFlowBeginning = 31,
    RatingFlowBeginning2 = 32,  // never added
    NewRift2 = 33,              // never added
    GlitchUnlocked = 34,
    RecipesUnlocked = 35,
    TimeTravelUnlocked = 36,
    UnlockTimeAttack = 37,
    FirstKirbyHit = 38,
    FirstDupliDogHit = 39,  // never added: the dupli-dog special only tests for it
};

inline constexpr int specialEventCount = 40;

const EnumFields& FieldsOf(const SpecialEvent*);
