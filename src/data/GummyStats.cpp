/*
 * Turns the saved level of a special into the number it hands the hero. A getter reads its
 * `Progress` level through Saved, looks it up in the table with Entry and passes its own name
 * along for the log; the nyan and dupli dog time getters read a fixed entry instead. Impulses come
 * straight from the table, while cash gets a rift raise on top: through RiftCash for the specials'
 * pickups, through CashGummyValue for the gummies and bags. Nothing is kept between calls, so a
 * new level or rift counts from the next call on.
 */
#include "data/GummyStats.h"

#include <cstdint>
#include <string_view>

#include "data/BalanceTable.h"
#include "data/GameLinks.h"
#include "data/Progress.h"

using BalanceTable::Entry;
using BalanceTable::Saved;

namespace {

// The run's rift level; 0 outside rifts and between sessions.
int64_t RiftLevel() {
    return gameLinks.runPlace().rift;
}

// A rift adds a fifth of the base cash (in whole units) per rift level.
float RiftRaise(float value) {
    // The cast drops the fraction before the level multiplies it: a base of 1 gives 0.2, so 0, and
    // no rift level raises it. A base of 1500 gives 300, so a raise of 900 at rift level 3.
    return static_cast<float>(RiftLevel() * static_cast<int64_t>(0.2f * value));
}

// The specials' bonus cash: the rift raise counts half as much again.
float RiftCash(float value) {
    // At rift level 3 a chest of 1500 pays 1500 + 900 * 1.5 = 2850.
    if (RiftLevel() == 0) return value;
    return value + RiftRaise(value) * 1.5f;
}

// The common base of the cash gummies and the cash bags, with the plain raise and not RiftCash's
// larger one: level 0 reads 50, and rift level 3 makes it 50 + 30 = 80. The caller hands in its
// name so the log can tell the three getters apart.
float CashGummyValue(std::string_view getter) {
    const float value = Entry(GummyStats::_cashFilled, Saved(&Progress::cashFilled), getter);
    return value + RiftRaise(value);
}

}  // namespace

float GummyStats::pogoVertical() {
    return Entry(_pogoVertical, Saved(&Progress::pogo), "GummyStats::pogoVertical");
}

float GummyStats::pogoHorizontal() {
    return Entry(_pogoHorizontal, Saved(&Progress::pogo), "GummyStats::pogoHorizontal");
}

float GummyStats::barrelVertical() {
    return Entry(_barrelVertical, Saved(&Progress::barrel), "GummyStats::barrelVertical");
}

float GummyStats::barrelHorizontal() {
    return Entry(_barrelHorizontal, Saved(&Progress::barrel), "GummyStats::barrelHorizontal");
}

float GummyStats::flappyVertical() {
    return Entry(_flappyVertical, Saved(&Progress::flappy), "GummyStats::flappyVertical");
}

float GummyStats::flappyHorizontal() {
    return Entry(_flappyHorizontal, Saved(&Progress::flappy), "GummyStats::flappyHorizontal");
}

float GummyStats::flappyChestCash() {
    return RiftCash(Entry(_flappyChestCash, Saved(&Progress::flappy), "GummyStats::flappyChestCash"));
}

float GummyStats::drillVertical() {
    return Entry(_drillVertical, Saved(&Progress::drill), "GummyStats::drillVertical");
}

float GummyStats::drillHorizontal() {
    return Entry(_drillHorizontal, Saved(&Progress::drill), "GummyStats::drillHorizontal");
}

// There is no level for this cash alone: it follows the drill's, as the chest cash follows the
// flappy's.
float GummyStats::moleCash() {
    return RiftCash(Entry(_moleCash, Saved(&Progress::drill), "GummyStats::moleCash"));
}

float GummyStats::hotPepperVertical() {
    return Entry(_hotPepperVertical, Saved(&Progress::hotPepper), "GummyStats::hotPepperVertical");
}

float GummyStats::hotPepperHorizontal() {
    return Entry(_hotPepperHorizontal, Saved(&Progress::hotPepper), "GummyStats::hotPepperHorizontal");
}

float GummyStats::manboyVertical() {
    return Entry(_manboyVertical, Saved(&Progress::manboy), "GummyStats::manboyVertical");
}

float GummyStats::manboyHorizontal() {
    return Entry(_manboyHorizontal, Saved(&Progress::manboy), "GummyStats::manboyHorizontal");
}

float GummyStats::manboyConstantBoost() {
    return Entry(_manboyConstantBoost, Saved(&Progress::manboy), "GummyStats::manboyConstantBoost");
}

float GummyStats::manboyCashMinor() {
    return RiftCash(Entry(_manboyCashMinor, Saved(&Progress::manboy), "GummyStats::manboyCashMinor"));
}

float GummyStats::stickyBallVertical() {
    return Entry(_stickyBallVertical, Saved(&Progress::stickyBall), "GummyStats::stickyBallVertical");
}

float GummyStats::stickyBallHorizontal() {
    return Entry(_stickyBallHorizontal, Saved(&Progress::stickyBall), "GummyStats::stickyBallHorizontal");
}

float GummyStats::nyanVertical() {
    return _nyanVertical[0];
}

float GummyStats::nyanHorizontal() {
    return _nyanHorizontal[0];
}

float GummyStats::airExplosiveVertical() {
    return Entry(_airExplosiveVertical, Saved(&Progress::explosives), "GummyStats::airExplosiveVertical");
}

float GummyStats::airExplosiveHorizontal() {
    return Entry(_explosiveHorizontal, Saved(&Progress::explosives), "GummyStats::airExplosiveHorizontal");
}

float GummyStats::explosiveVertical() {
    return Entry(_explosiveVertical, Saved(&Progress::explosives), "GummyStats::explosiveVertical");
}

float GummyStats::explosiveHorizontal() {
    return Entry(_explosiveHorizontal, Saved(&Progress::explosives), "GummyStats::explosiveHorizontal");
}

// Entry 1 makes this 330 ticks; of the dupli dog's two values, the speed it adds is the one that
// grows with a level.
int GummyStats::dupliDogTime() {
    return _duplidogTime[1];
}

// Read at the sticky ball's level: 1.5 at level 0, 3 at level 5.
float GummyStats::duplidogSpeedAdd() {
    return Entry(_duplidogSpeedAdd, Saved(&Progress::stickyBall), "GummyStats::duplidogSpeedAdd");
}

float GummyStats::fireworkVertical() {
    return Entry(_fireworkVertical, Saved(&Progress::balloon), "GummyStats::fireworkVertical");
}

float GummyStats::fireworkHorizontal() {
    return Entry(_fireworkHorizontal, Saved(&Progress::balloon), "GummyStats::fireworkHorizontal");
}

float GummyStats::cashGummy() {
    // A base value of 80 pays 160 here.
    return CashGummyValue("GummyStats::cashGummy") * 2;
}

float GummyStats::airCashGummy() {
    // The same 80 pays 80 * 1.5 * 2 = 240 in the air.
    return CashGummyValue("GummyStats::airCashGummy") * 1.5f * 2;
}

float GummyStats::pricklyCash() {
    return CashGummyValue("GummyStats::pricklyCash") * 2;
}

int GummyStats::corruptedCop() {
    return Entry(_corruptedCop, Saved(&Progress::corruptedCop), "GummyStats::corruptedCop");
}
