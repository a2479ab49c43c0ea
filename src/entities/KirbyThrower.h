#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "entities/BasicEnemy.h"

class Renderer;
class SpriteAnimator;

// The rocket special's thrower: it spins in at the hero, rides ahead of it and throws tomatoes
// at its mouth, planning each landing at least a gap away from those already planned. Over 9
// seconds the pauses shorten, the flight times spread and the gap shrinks. It leaves on the
// first miss or at the end of the special.
class KirbyThrower : public BasicEnemy {
  public:
    Handle<Renderer> rideRenderer;
    Handle<Renderer> wizRenderer;
    Handle<SpriteAnimator> wizAnim;
    // Planned landings of the tomatoes thrown and not caught, on the game clock, ascending.
    std::vector<float> times;
    bool stopThrowing = false;
    // Range of a tomato's flight time, seconds.
    Vector2 minMaxThrowDelay{0.8f, 1.3f};
    // Range of the pause between two throws, seconds.
    Vector2 minMaxThrowTime{0.4f, 0.5f};
    float minTimeBetweenLandings = 0.2f;
    // The entrance is under way (until its first throw).
    bool initial = false;
    Handle<GameObject> myFourchette;

    // Fits a landing of flight time `flight` (seconds from `now`) between the planned ones, at
    // least `gap` from its neighbours: the flight time moved into the free slot, or false when
    // there is none.
    static bool FitLanding(const std::vector<float>& planned, float now, float gap, float& flight);

    void OnInstantiate() override;
    void update() override;
    void getSmashed() override;
    void die() override;
    void KickBack(bool doRot);
    void finishKickBack();
    void FindNewY();
    void BeginThrowing();
    void Throw();
    void SpawnChest();
    void OnCaught();
    void OnMissed();
    void FinishKirby();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "KirbyThrower"; }

  protected:
    void Awake() override;

  private:
    void ScheduleThrow(const char* tag, int ticks);
    void Play(std::string_view clip);
};

const StructFields& FieldsOf(const KirbyThrower*);
inline const bool kKirbyThrowerComponentType =
    ComponentTypes::Register<KirbyThrower>(FieldsOf(static_cast<const KirbyThrower*>(nullptr)));
