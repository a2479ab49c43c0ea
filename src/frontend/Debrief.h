#pragma once

// The after-run debrief: turns the run's progression events into a chain of popups, then opens
// the page that banks the run's cash. One instance lives as long as the program.
class Debrief {
  public:
    // The single instance, created on first use.
    static Debrief& inst();

    // Index of the next step of the debrief page's chain; 0 while the popup chain runs. The hero
    // resets it when a run ends.
    static inline int debriefStep = 0;
    // This run set a new record: the debrief shows the best-distance step.
    bool willShowBestDist = false;

    // Called once per run, when the hero has compiled it: starts the chain.
    void ShowDebrief();
    // One pass of the chain.
    void DecideNextDebriefScreen();

  private:
    Debrief() = default;
};
