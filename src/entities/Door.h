#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "entities/Base.h"

class CakePartManager;
class FakeCollider;
class GameObject;
class PlanarCamera;
class Transform;

// A cake door of the field: a wall the hero must reach fast enough to break into, carve
// through and break out of. Not a circle: the door compares its own x with the hero's every
// frame, in its late pass, and runs the face, cover, back and done tests as the gap shrinks.
// While it stands it also sweeps the gummies in its way, holds the camera in front of a door
// the hero cannot break, and keeps the cake cameras lined up with it.
class Door : public Base {
  public:
    // The door that has arrived and is not yet pooled; none otherwise.
    static Handle<Door>& inst;
    // A door is in the field; no other may be placed meanwhile.
    static bool& blockDoors;

    float offset = 0;
    bool hasSpawned2 = false;
    float forceToHave = 0;
    float slowing = 0;
    float money = 0;
    bool entered = false;
    bool exited = false;
    bool atMid = false;
    bool doNotBlock = false;
    bool finished = false;
    Handle<GameObject> hole1;
    Handle<GameObject> hole2;
    Handle<GameObject> MainCharStuckInDoorExit;
    float exitPos = 0;
    Handle<GameObject> particleCollider;
    Vector3 particleColliderPos;
    Handle<FakeCollider> myColl;
    bool entered2 = false;
    Handle<GameObject> bothCams;
    Handle<GameObject> cakeCam;
    Handle<GameObject> blobCam;
    Vector3 initBothPos;
    Vector3 initCakePos;
    Vector3 initBlobPos;
    bool enteredReally = false;
    bool exitedReally = false;
    float toClamp = 200;
    bool alreadyTween = false;
    Handle<PlanarCamera> cakeCamCam;
    bool lastFrameBlocked = false;
    // Times the cake camera was drawn by hand (once a frame while it is active).
    int cakeRenders = 0;

    virtual void collideWithChar();
    void OnInstantiate();
    // One frame of the door, in the late pass.
    void LateFrame();
    void goThroughDoor();
    void exitDoor();
    void slamIntoDoorAndItsFunny();
    void ClampCamera();
    void PositionCakeCam();
    void OnDoorCoversEverything();
    void onRevive();
    void PoolMe();
    // The sweep's contact: the other collider is not wholly left of the door's.
    void OnFakeTriggerEnter2D(FakeCollider* other);
    CakePartManager* cake() const;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "Door"; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void FirstFrame();
    void WatchFrames();
    // Puts the entry (exit false) or exit hole where the hero went through.
    void MakeHole(bool exit);
    // The y of the hero's unit motion vector.
    static float MotionY();
    bool started_ = false;
    // The impact froze the engine's time; whatever happens to the wait that thaws it, the
    // door thaws it when it goes.
    bool frozeTime_ = false;
};

const StructFields& FieldsOf(const Door*);
inline const bool kDoorComponentType =
    ComponentTypes::Register<Door>(FieldsOf(static_cast<const Door*>(nullptr)));
