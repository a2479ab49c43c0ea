#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/SpecialEvent.h"
#include "engine/Audio.h"
#include "engine/Tween.h"

class FacebookEntry;
class PlayerStatsZF;
class Transform;

// The after-run debrief: turns the run's progression events into a chain of popups, then opens
// the page that banks the run's cash and turns its multiplier cards over. One instance lives as
// long as the program.
//
// Its two halves are told apart by `debriefStep`: while it is 0 the popup chain runs, one card
// per pass of `DecideNextDebriefScreen`; the debrief page's show starts the step chain, which
// raises it.
class Debrief {
  public:
    // The single instance: made before main, made afresh by every engine reset.
    static Debrief& inst();

    // ---- the fields, in the order the save-free state was laid out ----
    float multiplierStep1 = 0.0f;  // the pickpocket card's multiplier
    float multiplierStep3 = 0.0f;  // the permanent card's multiplier
    float multiplierStep2 = 0.0f;  // the double-money card's multiplier
    // The debrief page's steps; each answers whether it continues the chain itself later.
    std::array<std::function<bool()>, 5> debriefScenario;
    // Index of the next step of the debrief page's chain; 0 while the popup chain runs. The hero
    // resets it when a run ends.
    static int& debriefStep;
    // This run set a new record: the debrief shows the best-distance step.
    bool willShowBestDist = false;
    // The debrief page's steps are running.
    bool InDebrief = false;
    // The player asked to skip the animations.
    bool fastForward = false;
    // The value on the rolling counter.
    int64_t shownAmount = 0;
    // Counter updates between two pops, and the count since the last pop.
    int updateTime = 0;
    int curUpdateTime = 0;
    Tween twe1;  // the counter's value
    Tween twe2;  // the spacing of its pops
    Tween twe3;  // the pop's scale bump
    // Pitch of the next pop sound: every pop of a page is a little higher than the last.
    float tonality = 0.6f;
    PlayingSound cashPopAud;
    float multiplierStep4 = 0.0f;  // the new-game-plus card's multiplier
    // Fast-forward is accepted (from the pickpocket card on).
    bool canFastForward = false;
    // The permanent card has turned: later cards no longer move the total.
    bool finishedGolds = false;
    // The time-attack leaderboard step counts as done.
    bool shownLeaderboards = false;
    // What the run banked.
    static int64_t& totalCompiledCashThisRun;
    // The friends the debrief shows, the player's own entry left out; replaced whenever a
    // friends list arrives.
    std::vector<std::shared_ptr<FacebookEntry>> facebookFriends;

    // ---- the popup chain ----
    // Called once per run, when the hero has compiled it: starts the chain.
    void ShowDebrief();
    // One pass of the chain.
    void DecideNextDebriefScreen();
    void ShowDovadivuv();
    void ShowReviz();
    void NewRiftNow();
    void FinishedGame();
    void NewMissions();
    // The player took the pinata an advert pays for.
    void ShowAdFromGummy();

    // ---- banking and the debrief page's steps ----
    void OnShowDebrief();
    void NextDebrief();
    // The fast-forward button.
    void FinishDebrief();
    // The pals follower has reached its target: the double-money card turns.
    void ShowDebriefShowDoubleTimed2();
    // Banks the run without a page (a finished rift, the story's end).
    static void CompileCash();
    bool NewHiDistance();
    void HiDistance2();
    void OnCloseDebrief();
    // A shown multiplier: one decimal, halves to even, in single precision.
    static float R(float x);
    // Adds gold won to the save, held at the shop's gold limit and without wrapping the
    // lifetime earnings (which carry into their wrap counter).
    static void BankGold(int64_t amount);
    // The run's cash times a multiplier, truncated toward zero; never NaN nor out of range.
    static int64_t TimesMoney(float multiplier, int64_t money);

    // ---- counters and the multiplier card ----
    void ScrollToAmount(int64_t amount);
    void ScrollToAmount2(int64_t amount);
    static void BumpPop(Transform& item);
    void SoundPopCash();
    void UpdateMoneyachiCard();
    void UpdateMoneyachiVisualAfterMoneyachiZone();
    void OntimeUpdate();

    // Back to the state of a fresh program: tests and a full restart.
    void Reset();

  private:
    friend struct FrontendState;
    Debrief();

    // One pass's dispatch: false when no listed kind was found.
    bool DispatchEvent(std::vector<SpecialEvent>& events);
    void ShowDebriefPage();
    void HeroUnlock(const char* hero, SpecialEvent kind, const char* event);
    void ShowDebriefStep1();
    void ShowDebriefStep12();
    void ShowDebriefStep13(int64_t total);
    void ShowDebriefStep14();
    bool ShowDebriefShowPickpocket();
    void ShowDebriefShowPickpocket2();
    void ShowDebriefShowDoubleTimed();
    bool ShowDebriefShowDoubleNewGame();
    void ShowDebriefShowDoubleNewGame2();
    bool ShowDebriefShowDoublePerma();
    void ShowDebriefShowDoublePerma2();
    bool ShowDebriefShowHighScore();
    bool TimeAttackPointsTally();
    // Turns a multiplier card: the total text, its bump and the counter's new target.
    void ShowMultiplier(float multiplier);
    // Runs a card's step at once under fast-forward, else after a wait fast-forward may cut.
    void StepAfter(int ticks, std::function<void()> step);
    void CounterPop(const char* field);

    // The run whose cash this debrief banked: a page shown twice for one run banks once.
    std::weak_ptr<PlayerStatsZF> bankedRun_;
    // The delayed pages (recipes, glitch, time travel) already on their way.
    uint64_t pendingDelayed_ = 0;
    bool listensToTime_ = false;
};
