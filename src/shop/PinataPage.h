#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "hud/VanimForPage.h"

class GameObject;
class UIPage;

// The page on which the player hits the pinata: a clip page whose sequences play the asking,
// the hits and the burst; the burst hands the cards over to the draw.
class PinataPage : public VanimForPage {
  public:
    // The next pinata is a super one.
    static bool& isSuper;

    int lastHit = 0;
    Handle<UIPage> page;
    std::vector<Handle<GameObject>> superGos;
    bool hitYet = false;
    Handle<GameObject> pinataPointer;
    // The running pause of the clip, or none.
    RoutineId myStop;

    void OnShow(bool instant) override;
    void OnHide(bool instant) override;

    void continueAfterAd();
    void ShowPinataDirect();
    void HitPinata();
    void PinataBusted();
    void FinishedPinata();

    std::string TypeName() const override { return "PinataPage"; }

  protected:
    void Init() override;

  private:
    void StartPinata();
    void Pause();
    void OnExplosion();
    void ShowPointer(bool visible);
    void StopPause();
};
