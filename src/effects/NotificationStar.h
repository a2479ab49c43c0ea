#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "effects/CashBag.h"
#include "framework/Caller.h"

class SpriteCollection;

// A star that pops at the hero when something worth a card happens, spins in the middle of
// the screen, then flies to the run's star tray and waits there until the debrief or the
// mission page calls it. It holds the end of the run until it has settled.
class NotificationStar : public CashBag {
  public:
    int delay = 0;  // fixed ticks from the start of the flight to the tray until it settles
    float phase = 0;
    Vector3 target;  // where it hovers after popping
    float vX2 = 0;
    float vY2 = 0;
    bool isBig = false;
    bool isCandy = false;
    bool isRift = false;
    bool isRiftStar = false;
    float distance = 0;  // left to fly to the tray
    std::shared_ptr<const SpriteCollection> sprCol;
    // The event it answers, without the "nature" prefix.
    std::string nature;

    NotificationStar();

    void OnInstantiate() override;
    void Go() override;
    void PopMe() override {}
    void PopMe2() override;
    void TranslateToInterfaceCam();
    void ListenToNaturesCall(std::string_view name);
    void OnNatureCalled();
    void StarFinished();
    void gotoTarget(std::function<void()> act, float x, float y, float z);
    NotificationStar* answerMe() { return this; }
    bool businessInMissionScreen() { return true; }

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "NotificationStar"; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Homein();
    void UpdateGoToTray();
    void fajitaAtDestination();
    void UpdateFloat();
    void Settle();
    void ColorTweenWhite();
    void ColorTweenBlack();
    void LeaveTray();
    void WithdrawAnswers();
    Vector3 TrayPoint() const;

    static constexpr size_t kNatureRoom = 40;
    Connection natureListen_;
    std::string natureListened_;
    std::string natureEvent_;  // "nature" and the nature: the event listened to
    Connection kindAnswer_;
    Connection riftStarAnswer_;
    Connection businessAnswer_;
    Connection businessAnswer2_;
    // What runs when the star reaches the target it was sent to; kept here so that the flight's
    // own callback holds only the star.
    std::function<void()> arrival_;
};
