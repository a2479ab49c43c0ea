#pragma once

#include <cstdint>
#include <vector>

#include "data/SpecialEvent.h"

// The record of one run; not saved. Made anew for every play session and dropped with it.
class PlayerStatsZF {
  public:
    // Money from enemies in the run. Setting it reports the change to the missions ("money"),
    // then stores it and shows it in the HUD text "hud_cashThisRun".
    int64_t killMoney() const { return killMoney_; }
    void setKillMoney(int64_t value);

    std::vector<SpecialEvent> specialEvents;  // progression events of the run, in the order they happened
    bool doubleMoney = false;                 // the run pays double money
    bool hadGummyAd = false;                  // the advert gummy was caught in this run

  private:
    int64_t killMoney_ = 0;
};
