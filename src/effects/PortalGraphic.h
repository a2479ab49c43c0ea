#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "framework/Caller.h"
#include "framework/GameState.h"

class GameObject;

// The rift portal beside the starting ring. By the saved progress it is absent (gone at the
// first launch), closed, thrown into place the first time the player reaches the bag, or
// open; while open, a run that starts goes through it into the rift once it reaches the hero.
class PortalGraphic : public Component {
  public:
    enum class State { closed, arriving, open, through };

    Handle<GameObject> VanimPortal;  // the clip: "closedSlow", "closedFast", "opening", "closing"
    Handle<GameObject> portalMask;
    Handle<GameObject> portalCam;
    Vector3 target{0, 0, 0};

    State state() const { return state_; }

    void Open();
    void Close();
    void OnBeginBeginGame();
    void DestroyMe();

    std::string TypeName() const override { return "PortalGraphic"; }

  protected:
    void Start() override;
    void OnDestroy() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    State state_ = State::closed;
    bool passing_ = false;  // "portalUpdate": waiting to reach the hero
    // The first arrival holds the game in the alternative pause; this is the state it left.
    bool holdingPause_ = false;
    GameState stateBeforeHold_ = GameState::Play;
    Connection openListen_;
    Connection closeListen_;
    Connection launchListen_;
    bool launchDestroys_ = true;

    void ListenLaunch(bool destroys);
    void PlayClip(const char* label, bool stop = false);
    void ShowInside(bool show);
    void ApplyReversedScreen();
    void Throw();
    void Landed();
    void ReleasePause();
    void StartLoop();
};
