#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "framework/Caller.h"

// The debrief's mission page: collects the accomplished missions slot by slot (each strip pays
// its mission out and folds away), refills the slots and decides what its continue button does.
class MissionPageForDebrief : public Component {
  public:
    // The slot being verified; -1 before the first.
    int missionToVerify = -1;
    // What the next press of continue does.
    std::function<void()> continueAction;
    // A slot held a mission just before the refill.
    bool hadMissions = false;
    // Something moved or paid out since the refill, so continue waits longer.
    bool somethingMoved = false;

    void VerifyIfMissionsCompleted();
    void Continue();
    void CanContinue0();
    void CanContinue();
    // Re-arms the 200-tick wait that offers continue whatever stalls.
    void ArmFallback();
    void OnShow();

    std::string TypeName() const override { return "MissionPageForDebrief"; }

  protected:
    void Awake() override;
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  private:
    void VerifyNextMission();
    void OnMissionFinished();
    void AllMissionsVerified();
    void RefillMissions();
    void HideAll();
    void ContinueAfterReward();
    void HideMe();
    Connection finishedListen_;
};

inline const bool kMissionPageForDebriefComponentType =
    ComponentTypes::Register<MissionPageForDebrief>("MissionPageForDebrief");
