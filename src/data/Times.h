#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

// The saved bookkeeping of the wall clock: stamps of the last step of each countdown and the
// seconds left on them. Seconds are those of the wall clock. A save whose stamps are all 0 is
// new to the clock.
struct Times : public Component {
    double lastAdMultRechargeUpdate =
        0.0;  // stamp of the last recharge step of the advertised money multiplier
    float adMultRechargeTimeLeft = 0.0f;  // seconds until that multiplier recharges
    double now = 0.0;                     // the wall-clock time of the last tick
    float adTime = 0.0f;                  // countdown to the next advert gummy of a run
    float adBias = 1.0f;                  // bias of the advert-gummy countdown; decays with real time
    float cwTime = 0.0f;                  // countdown to the next candy-wrapped gummy
    float cwBias = 1.0f;                  // bias of the candy-wrapped gummy countdown
    double lastDoubleMoneyUpdate = 0.0;   // stamp of the last step of the double-money bonus
    float doubleMoneyTimeLeft = 0.0f;     // seconds of double money left
    double lastPinataTick = 0.0;          // stamp of the last pinata refill moment
    float nextSale = 0.0f;                // seconds until the next flash sale
    double lastNextSaleUpdate = 0.0;      // stamp of the last step of that wait
    float saleFinish = 0.0f;              // seconds left of the running flash sale
    double lastSaleFinishUpdate = 0.0;    // stamp of the last step of that countdown
    bool inSale = false;                  // carried over by time travel; nothing else reads it
    double lastTotalTimeUpdate = 0.0;     // stamp of the last tick
    std::vector<std::string> flashSold;   // items already sold in the running flash sale
    bool pinataReady = false;             // the pinatas are refilled and waiting

    bool IsBehaviour() const override { return false; }
};

const StructFields& FieldsOf(const Times*);
