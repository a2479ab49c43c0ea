#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "framework/Caller.h"

class GameObject;
class PlanarCamera;
class Puppet;
class Timeline;
class Transform;

// The level camera. Its creation in the level scene is what starts a play session: the session
// is initialised from here, once the level's objects are in place.
//
// It keeps its target at a wanted point of the screen: first a short catch-up whose gain ramps
// up, then a locked follow that moves by half the screen error on every pass. Its height stays
// between a ceiling tied to the sky and a floor that relaxes toward the ground; its x stays
// under a cap that the cake doors lower while they block the way.
class Cameraman : public Component {
  public:
    static Handle<Cameraman>& inst;

    Vector2 originalResolution{1920, 1080};
    Vector2 currentResolution{0, 0};
    Vector2 lastResolution{0, 0};
    Vector2 diffRatio{0, 0};
    // The wanted screen point in current screen pixels.
    Vector2 wantedPositionTransformed{0, 0};
    // Frames of catch-up at 60 per second.
    float timeToCatchUp = 48;
    float curTimeToCatchUp = 0;
    Vector2 lOffset{0, 0};
    float maxX = 1000000;
    float maxY = 0;
    float lowerLimit = -280;
    // The current follow pass, or none.
    std::function<void()> curUpdate;
    float startY = 0;
    Vector2 wantedOffset{0, 0};
    float camMinY = 0;

    Cameraman();

    // The 2D camera on the same object (or a child).
    PlanarCamera* camera() const;
    // The puppet that carries the camera's passes (paused while a knock-out holds the view).
    Puppet* puppet() const;

    Transform* toFollow() const;
    void toFollow(Transform* target);
    Transform* followX() const;
    void followX(Transform* target);
    Vector2 wantedPosition() const { return wantedPosition_; }
    void wantedPosition(Vector2 value);

    void checkCurrentResolution();
    void beginToFollow();
    void forceLock();
    // One locked pass; a cake door runs one when the hero reaches it.
    void update();
    void updateNotYetLocked();
    // Keeps the idle camera above the floor before any target is set.
    void DoNotGoLower();
    Vector3 positionFromCam(const Transform& target) const;
    float calculatedLowerLimit() const;
    void StopEverything();

    std::string TypeName() const override { return "Cameraman"; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Targets are held by their objects, so a destroyed target reads as none.
    Handle<GameObject> toFollow_;
    Handle<GameObject> followX_;
    Vector2 wantedPosition_{0, 0};
    Handle<Puppet> pup_;
    Handle<PlanarCamera> cam_;
    Handle<Timeline> tm_;
    Connection matrixListen_;
    // The passes are made once and reused, so a phase change allocates nothing.
    std::function<void()> lockedPass_;
    std::function<void()> catchUpPass_;

    float zoom() const;
    Vector2 ScreenError() const;
    float ClampY(float y) const;
    void WritePosition(float x, float y, float z, Vector2 offset);
    void updateLowerLimit();
    void SwitchTo(const std::function<void()>& pass);
};
