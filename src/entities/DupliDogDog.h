#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "entities/BasicSimpleEntity.h"

// A dog of the pumpkin-boot special: it bounces wildly about the screen, spinning, and bursts
// into goo at a cake door, at a door's exit slam or, once the special ends, one after the other
// near the camera's height. A burst may leave a candy-wrapped reward; a door broken into removes
// the dog quietly.
class DupliDogDog : public BasicSimpleEntity {
  public:
    // Spin, degrees per pass (negative).
    float vR = 0;
    // The goo of its last burst.
    Handle<GameObject> syst;
    // Goo colours, one picked per burst.
    std::vector<Color> colors;
    // The special has ended: its bounces keep most of their height.
    bool willExplode = false;
    // Burst already: at most one reward per life.
    bool pooled = false;

    // Where it bounces.
    static constexpr float kGround = -490;
    // The farthest from the hero a reward is left.
    static constexpr float kRewardReach = 1200;

    // Seconds of a bounce's sideways move over `distance` at the vertical speed `vY`: the
    // distance at 1000 - 10 vY a second, kept between a quick hop and the slowest ordinary
    // bounce when the speed is tiny or not positive (a leap above 100 a tick).
    static float MoveTime(float distance, float vY);

    void OnInstantiate() override;
    void update() override;
    void Bounce();
    void OnNextDoor();
    void DetectDoor();
    void ExplodeNowDoor();
    void OnDoorBusted();
    void ExplodeNow();
    void ExplodeInDelay();
    void ExplodeNextTimeYouHaveChance();
    void WantToExplodeUpdate();
    void OnPool();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "DupliDogDog"; }

  private:
    void Listens(bool on);
    void GoUp();
};

const StructFields& FieldsOf(const DupliDogDog*);
inline const bool kDupliDogDogComponentType =
    ComponentTypes::Register<DupliDogDog>(FieldsOf(static_cast<const DupliDogDog*>(nullptr)));
