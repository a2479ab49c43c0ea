#include "data/FieldStats.h"

#include <cstdint>

#include "data/BalanceTable.h"
#include "data/GameLinks.h"

using BalanceTable::Entry;

namespace {

// Where the run stands: its door step S and rift level R. Between sessions there is no run
// state; the field then reads as the start of a normal run.
using RunPlace = GameLinks::RunPlace;

RunPlace CurrentRun() {
    return gameLinks.runPlace();
}

float Rift(int rift) {
    return static_cast<float>(rift);
}

// The walking gummies' money in a rift climbs a ladder: odd levels pay the next table entry,
// even levels half as much again, and from level 9 a fixed 2000 a level on top of the last rung.
float RiftGummyMoney(int rift) {
    const auto& m = FieldStats::_groundGummyMoney;
    switch (rift) {
        case 1:
            return m[5];
        case 2:
            return 1.5f * m[5];
        case 3:
            return m[6];
        case 4:
            return 1.5f * m[6];
        case 5:
            return m[7];
        case 6:
            return 1.5f * m[7];
        case 7:
            return m[8];
        case 8:
            return 1.5f * m[8];
        default:
            return 1.5f * m[8] + static_cast<float>(2000 * int64_t{rift} - 16000);
    }
}

}  // namespace

// The door getters test the rift first and have no time-attack value of their own.

float FieldStats::doorStrength() {
    const RunPlace run = CurrentRun();
    if (run.rift > 0) {
        if (run.rift <= 9) return 210 + 20 * Rift(run.rift - 1);
        return 400 + 16 * Rift(run.rift - 12);
    }
    return Entry(_doorStrength, run.step, "FieldStats::doorStrength");
}

float FieldStats::doorMoney() {
    const RunPlace run = CurrentRun();
    if (run.rift > 0) return 0;
    return Entry(_doorMoney, run.step, "FieldStats::doorMoney");
}

float FieldStats::speedRemovedPerBlock() {
    const RunPlace run = CurrentRun();
    if (run.rift > 0) {
        if (run.rift <= 8) return 0.6f + 0.0925f * Rift(run.rift - 1);
        return 1.34f + 0.022f * Rift(run.rift - 9);
    }
    return Entry(_speedRemovedPerBlock, run.step, "FieldStats::speedRemovedPerBlock");
}

float FieldStats::chanceOfBlockGettingDestroyed() {
    const RunPlace run = CurrentRun();
    if (run.rift > 0) {
        if (run.rift <= 12) return -43 - 1.667f * Rift(run.rift);
        return -66 - 2 * Rift(run.rift - 12);
    }
    return Entry(_chanceOfBlockGettingDestroyed, run.step, "FieldStats::chanceOfBlockGettingDestroyed");
}

// The gummy and slowing getters test the time attack (a negative step) before the rift.

float FieldStats::groundGummyBoost() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return -20;
    if (run.rift > 0) return -10.5f - 1.2f * Rift(run.rift);
    return Entry(_groundGummyBoost, run.step, "FieldStats::groundGummyBoost");
}

float FieldStats::groundGummyBounce() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return 2;
    if (run.rift > 0) return 2;
    return Entry(_groundGummyBounce, run.step, "FieldStats::groundGummyBounce");
}

float FieldStats::groundGummyStomp() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return 0.05f;
    if (run.rift > 0) return 0.06f;
    return Entry(_groundGummyStomp, run.step, "FieldStats::groundGummyStomp");
}

float FieldStats::groundGummyMoney() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return 0;
    if (run.rift > 0) return RiftGummyMoney(run.rift);
    return Entry(_groundGummyMoney, run.step, "FieldStats::groundGummyMoney");
}

float FieldStats::airGummyBoost() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return 0;
    if (run.rift > 0) return 0;
    return Entry(_airGummyBoost, run.step, "FieldStats::airGummyBoost");
}

float FieldStats::airGummyBounce() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return 3;
    if (run.rift > 0) return 3;
    return Entry(_airGummyBounce, run.step, "FieldStats::airGummyBounce") + 0.25f;
}

float FieldStats::airGummyStomp() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return 0.1f;
    if (run.rift > 0) return 0.1f;
    return Entry(_airGummyStomp, run.step, "FieldStats::airGummyStomp");
}

float FieldStats::airGummyMoney() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return 0;
    if (run.rift > 0) return 1.5f * RiftGummyMoney(run.rift);
    return 1.5f * Entry(_groundGummyMoney, run.step, "FieldStats::airGummyMoney");
}

float FieldStats::groundSlowing() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return -100;
    if (run.rift > 0) return -21 - 2 * Rift(run.rift);
    return Entry(_groundSlowing, run.step, "FieldStats::groundSlowing");
}

float FieldStats::policeSlowing() {
    const RunPlace run = CurrentRun();
    if (run.step < 0) return -200;
    if (run.rift > 0) return static_cast<float>(-48 - 3 * int64_t{run.rift});
    return Entry(_policeSlowing, run.step, "FieldStats::policeSlowing");
}
