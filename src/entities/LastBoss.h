#pragma once

#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "entities/Base.h"

class GameObject;
class MovieClip;

// The story's last boss, waiting past the last door, and the time-attack stopwatch
// (`isStopwatch`). Both ride the level container until the scroll brings them to the hero,
// then stop it. The boss's health is saved and only ever goes down, from run to run.
class LastBoss : public Base {
  public:
    // The boss or stopwatch taken from its pool last.
    static Handle<LastBoss>& instance;
    // Full health; a saved health above it is lowered to it.
    static constexpr float bossHealth = 1000;

    float floatDiff = 0;
    float phase = 0;
    // Where the hero is held while the boss has it.
    Handle<GameObject> charPosTransform;
    Handle<MovieClip> mc;
    Handle<GameObject> quesoroGO, dovadivuvGO, revizGO, fauvoGO;
    Handle<GameObject> fauvoGO2, quesoroGO2, dovadivuvGO2, revizGO2;
    // The cooking loop, once the boss has the hero on its grill.
    PlayingSound aud;
    bool isStopwatch = false;

    void OnInstantiate();
    void update();
    void updateToCenter();
    void updateAfter();
    void StopMainChar();
    void GetHurt(float p);
    void GetKilled();
    void GetHurtByChili();
    void OnAskForStop();
    void SendMainChar();

    // Whether a last boss (not a stopwatch) stands in the field now.
    static bool BossInField();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "LastBoss"; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Taken from its pool and not gone back yet.
    bool inField_ = false;
    // The boss goes (back to its pool or destroyed): its cooking loop goes with it.
    void Leave();
};

const StructFields& FieldsOf(const LastBoss*);
inline const bool kLastBossComponentType =
    ComponentTypes::Register<LastBoss>(FieldsOf(static_cast<const LastBoss*>(nullptr)));
