// The hero's side of the pickups that come back to it: stomp pucks reaching the meter, the fuel
// fajita's larger meter, the chili's rescue and the genie bomb's blast.

#include <algorithm>

#include "data/CharacterStats.h"
#include "data/GummyStats.h"
#include "data/Progress.h"
#include "engine/Random.h"
#include "hero/MainChar.h"
#include "hud/PucksCollection.h"
#include "run/GameHelper.h"
#include "ui/UI.h"

namespace {
PucksCollection* Meter() {
    return UI::Get<PucksCollection>("hud_pucks", false);
}
}  // namespace

void MainChar::sompHudFeedback(float points) {
    stompPoints(stompPoints() + points);
    if (PucksCollection* meter = Meter()) meter->AwesomeFeedback();
}

void MainChar::UpdateStompsWithBonus() {
    if (Progress* progress = GameHelper::prog()) progress->fuelFajita = std::max(progress->fuelFajita - 1, 0);
    const float add = CharacterStats::fuelAdd();
    maxStomp = static_cast<float>(CharacterStats::maxStomp()) + add;
    PucksCollection* meter = Meter();
    if (meter != nullptr) {
        meter->total = 1;
        meter->populate();
        meter->total = maxStomp;
        meter->numSpecialPucks = add;
        meter->populate();
    }
    stompPoints(maxStomp);
    if (meter != nullptr) {
        meter->setValSpecial(maxStomp);
        meter->AwesomeFeedback();
    }
}

// The rescue's hand-over: the chili is spent here; the hero's revival and relaunch follow in
// the end of the run.
void MainChar::EndChili() {
    savedByChili = true;
    if (Progress* progress = GameHelper::prog()) progress->chiliBomb = std::max(progress->chiliBomb - 1, 0);
}

// The genie bomb bursting on the hero: a lift and a push like an air explosive's.
void MainChar::BombExplode() {
    receiveVerticalBoost(GummyStats::airExplosiveVertical(), static_cast<float>(Random::Range(34, 37)), true,
                         false, 0);
    receiveHorizontalBoost(GummyStats::airExplosiveHorizontal(), 0.33f, true);
}
