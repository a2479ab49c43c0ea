#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "specials/MainCharState.h"

class ManboyLog;
class ManboySpilledItem;
class Transform;

// The burglar: a log carrying a safe drops under the hero and three keys spill out. The hero
// rides the log and jumps to touch the keys; three keys open the safe, and a stream of coins
// flows in whose cash the log pays as one bag when it bursts. A key lost off the left edge fails
// the special once its first 160 ticks are over. It ends at the next landing on the log once
// decided, or at a cake door.
class MainCharStateManboy : public MainCharState {
  public:
    Handle<ManboyLog> myLog;
    bool onGround = false;
    // Pushed up: the vertical speed is held at 35.
    bool jumping = false;
    // The current rise came from a press, so a release may cut it.
    bool tryingToJumpInput = false;
    // A press is held: the hero jumps as soon as it stands on the log.
    bool tryingToJump = false;
    // The entry hop: no landing before the hero starts to fall.
    bool beginning = false;
    bool failed = false;
    bool timeUpFinished = false;
    // The special ends at the next landing on the log.
    bool finishing = false;
    bool succeeded = false;
    bool midAnim = false;
    // Cash of the ordinary coins taken, for the log's payout.
    float amountReceived = 0;
    bool finishingSpawn = false;
    float gridPosition = 0;
    Vector2 gridDimensions{100, 100};
    int idealHeight = 0;
    bool spawnImportant = false;
    float spawnPos = 0;
    float order = 0;
    static constexpr float gridSpeed = 20;

    // Ticks of the failure window, and of the entry hop and a jump's rise.
    static constexpr int kFailureWindow = 160;
    static constexpr int kEntryRise = 7;
    static constexpr int kJumpRise = 12;
    static constexpr float kJumpSpeed = 35;

    // Ticks after the safe opens at which the stream stops and the special is decided at the
    // latest, by the upgrade level.
    static int StreamTicks(int level) { return 10 * level + 70; }
    static int DecideTicks(int level) { return 10 * level + 300; }

    bool IsAnimOk(std::string_view anim) override;
    void OnUpdate() override;
    void OnLand() override;
    void OnClick() override {}
    void OnLandOnGummy(BasicEnemy* /*enem*/) override {}
    void OnStart() override;
    void OnFinish() override;
    void BounceOnGround() override;
    void receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                              float bounceAbsorb) override;
    void receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost) override;
    void Success() override;
    void OnDoor() override;

    void InstantiateLog(Transform* myRotationClip, float vr);
    void AcquireTotemPiece(ManboySpilledItem* piece);
    void ReceiveGolds(float amount) { amountReceived += amount; }
    void OnSucceed();
    float logLandHeight() const;

    void RegisterControls();
    void JumpBegin();
    void JumpRelease();
    void JumpEnd() { jumping = false; }
    void LandInTime();
    void RunUpdate();
    void JumpUpdate();
    void OnFailureTimeUp();
    void OnFailure();
    void Finish();
    void FinishSuccess();
    void EndLog();
    void ExplodeDoor();
    void ExplodeMagic();
    void GridUpdate();
    void SpawnCoinsRow(float offset);
    void SpawnCoin(float x, float y, bool isLast);
    void TimeUp1();
    void TimeUpSuccess();

  private:
    friend class MainCharState;
    MainCharStateManboy() = default;

    void Decided();
    void FlagImportant() { spawnImportant = true; }
    void Focus();
    void groundHeightBack();
    // Ends the special now when the hero stands on the log, else at its next landing there.
    void EndWhenOnLog();
};
