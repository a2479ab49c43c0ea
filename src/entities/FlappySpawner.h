#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "entities/BasicEnemy.h"

// A gate course: a spawner that moves up and down at the right of the screen and releases four
// bags for the hero to grab, then a bonus bag when all four were grabbed. No part of the game
// places a spawner; a template or scene that holds one runs the course.
class FlappySpawner : public BasicEnemy {
  public:
    int spawnFrequency = 10;
    float spawnerMoveTime = 0.5f;
    int numSpawned = 0;
    // The running schedule of the course, in ticks.
    static int& spawnTime;
    // Bags grabbed.
    static int& success;
    static constexpr int totalGateToSpawn = 4;

    void OnInstantiate() override;
    void update() override;
    void PrepareGate(const char* tag);
    void PrepareMove(const char* tag);
    void SpawnGate();
    void SpawnLastGate();
    void FindNewY();
    void OnSuccessFlappyGame();
    void OnFailedFlappyGame();
    void CancelPupAndListenersAndAll();
    void ClearSpawner();

    std::string TypeName() const override { return "FlappySpawner"; }
};

// A bag of the gate course.
class FlappyGate : public BasicEnemy {
  public:
    // The fourth bag.
    bool isLast = false;
    // The bonus bag after all four were grabbed.
    bool isVeryLast = false;
    float increaseSpdBag = 0;

    void OnInstantiate() override;
    void update() override;
    void die() override;

    std::string TypeName() const override { return "FlappyGate"; }
};

const StructFields& FieldsOf(const FlappySpawner*);
const StructFields& FieldsOf(const FlappyGate*);
inline const bool kFlappySpawnerComponentType =
    ComponentTypes::Register<FlappySpawner>(FieldsOf(static_cast<const FlappySpawner*>(nullptr)));
inline const bool kFlappyGateComponentType =
    ComponentTypes::Register<FlappyGate>(FieldsOf(static_cast<const FlappyGate*>(nullptr)));
