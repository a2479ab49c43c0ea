#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Tween.h"

class Puppet;

// Shakes its object by moving the object's local position. Every running effect owns one offset
// slot: slot 0 is the continuous shake's, every punch appends one of its own, and once a frame
// the slots are summed into the position, so overlapping punches add up instead of replacing
// each other.
//
// The stack is emptied only when no effect is running any more. Judging that by the slot values
// alone is wrong: a punch appended this frame still reads zero while another effect ends, and
// clearing the list then would leave its tween writing past the end. A punch or shake cancelled
// through the puppet (no end step) zeroes its slot, so it cannot hold the camera off its rest.
class Shaker : public Component {
  public:
    Puppet* pup = nullptr;
    Transform* tr = nullptr;
    // The offset slots; empty when nothing shakes.
    std::vector<Vector2> shockValues;

    Shaker();

    // One punch on a new slot. The object first settles toward its rest (its offset shrinks by a
    // fifth) so repeated punches do not walk it away; a punch of zero still shakes a little.
    void Shock(float time, Vector2 punch, int vibrato, float randomness);
    // Starts or restarts the continuous shake on slot 0; a non-positive time lasts 10 seconds.
    void Shake(float time, Vector2 shake, int vibrato, float randomness);
    // Writes the sum of the slots into the local position.
    void updateShake();
    // The effect of that slot has ended: its slot is zeroed, and the stack is emptied when no
    // effect runs any more.
    void ComebackFinished(int index);

    // Effects still running.
    int liveEffects() const;

    std::string TypeName() const override { return "Shaker"; }

  protected:
    void Awake() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    struct Effect {
        Tween tween;
        uint32_t serial = 0;  // 0: no effect owns the slot any more
    };
    std::vector<Effect> effects_;  // parallel to shockValues
    uint32_t nextSerial_ = 1;

    void LookUp();
    // Opens slot 0 and the summing update when the stack is empty.
    void OpenStack();
    // Zeroes the slots of effects that ended without their end step, and empties the stack when
    // none runs.
    void Sweep();
    void Clear();
    Tween ShakeSlot(size_t index, uint32_t serial, float time, Vector3 strength, int vibrato,
                    float randomness);
};

// ---- hud2: template type ----
inline const bool kShakerComponentType = ComponentTypes::Register<Shaker>("Shaker");
