#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "entities/BasicEnemy.h"

// The wizard of the wizard-flap special, riding his treasure chest. Knocked off the hero at the
// start, he flies ahead and high, turns back toward the hero and, after each strike, flies off to
// a new height; the second strike leaves the chest flying alone and the third wins it.
class FlappyChest : public BasicEnemy {
  public:
    FlappyChest();

    int hitTaken = 0;
    int totalHitToTake = 3;
    bool movingTowardPlayer = false;
    float increaseSpdBag = 0;
    Handle<GameObject> contShaker;
    Handle<GameObject> rideRenderer;
    Handle<GameObject> wizRenderer;
    bool slowed = false;
    bool initial = true;
    bool finishing = false;
    // Net count of moves up (+1) and down (−1).
    int wentWhere = 0;
    bool lastHitSuccess = false;
    Vector3 moveTo;

    // The band of heights the wizard flies in.
    static constexpr float kLowest = 100;
    static constexpr float kHighest = 1600;
    // The x the wizard flies back to after a strike.
    static constexpr float kHoldX = 1250;

    void OnInstantiate() override;
    void update() override;
    void getSmashed() override;
    void die() override;
    void SetShakeCont();
    void MoveForwardIn();
    void KickBack(bool doRot);
    void FindNewY();
    void finishKickBack();
    void SpawnChest();
    void ClearFlappy();
    void cancelAllListener();
    void OnPool();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "FlappyChest"; }

  protected:
    void Awake() override;

  private:
    void StartApproach();
    void Show(Handle<GameObject>& part, bool visible);
};

const StructFields& FieldsOf(const FlappyChest*);
inline const bool kFlappyChestComponentType =
    ComponentTypes::Register<FlappyChest>(FieldsOf(static_cast<const FlappyChest*>(nullptr)));
