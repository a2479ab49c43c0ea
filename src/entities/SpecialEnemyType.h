#pragma once

#include <cstdint>

class EnumFields;

// What a gummy hands the hero when the hero takes it; the numbers are stable, templates and
// the save name kinds by them.
enum class SpecialEnemyType : int32_t {
    none = 0,
    pogo = 1,
    barrel = 2,
    explosive = 3,
    airExplosive = 4,
    cash = 5,
    airCash = 6,
    police = 7,
    goodPolice = 8,
    infiniteStomp = 9,
    glide = 10,
    balloon = 11,
    drill = 12,
    mole = 13,
    goldenMole = 14,
    flappyGate = 15,
    flappyGateLast = 16,
    flappyGoal = 17,
    flappy = 18,
    stompGoal = 19,
    honeyPot = 20,
    advertisement = 21,
    candyWrapped = 22,
    nyan = 23,
    genie = 24,
    genieCard = 25,
    kirby = 26,
    manboy = 27,
    dupliDog = 28,
    dupliDogHoliday = 29,
};

const EnumFields& FieldsOf(const SpecialEnemyType*);
