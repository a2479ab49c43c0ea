#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

struct Times;
struct Progress;
struct PlexStats;

// Advances every timer that runs on real time: the pinata refill, the double-money bonus, the
// recharge of the advertised money multiplier, the flash-sale waits and the advert-gummy bias.
// It ticks once a second of game time and once more when the app goes to the background, and
// catches up on the time away when the app starts. Its state lives in the save.
class RealTimeClock : public Component {
  public:
    static Handle<Times>& times;
    static Handle<Progress>& prog;
    static constexpr std::array<int, 11> chestMaxStats = {
        0, 0, 5000, 30000, 200000, 1000000, 4500000, 20000000, 100000000, 350000000, 1000000000};
    static bool& initialized;
    static constexpr int hoursToFillPinatas = 3;
    static bool& stopDoublemoneyDecrease;

    bool initialUpdate = false;
    bool doNotNewSession = false;
    bool fartherThanFirstScreen = false;
    bool canCancelNotification = true;

    // The clock, made first when there is none.
    static RealTimeClock* instance();
    static void Initialize();
    static void UpdateLinkToSaveObject();
    // Chest capacity at the current chest level.
    static int chestMax();

    // One tick.
    void UpdateTimeInside();

    std::string TypeName() const override { return "RealTimeClock"; }

  protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

  private:
    void newSession();
    void MoneyMultiplierRecharge();
    void PinataTick();
    void DoubleMoneyCountdown();
    void FlashSale();
    Routine TickEverySecond();

    static Handle<RealTimeClock>& _instance;
};
