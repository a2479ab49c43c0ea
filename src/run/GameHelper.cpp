#include "run/GameHelper.h"

#include <cmath>

#include "data/CharacterStats.h"
#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "effects/Cameraman.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RenderTexture.h"
#include "engine/Time.h"
#include "framework/SaveObject.h"
#include "hero/MainChar.h"
#include "run/BasicLevel.h"
#include "run/GameMaster.h"
#include "run/LevelEventMonitor.h"
#include "run/NormalSpawner.h"

GameHelper::GameHelper() = default;

GameHelper::~GameHelper() = default;

Progress* GameHelper::prog() {
    if (!prog_ && SaveObject::instance() != nullptr) prog_ = SaveObject::Get<Progress>();
    return prog_.Get();
}

Times* GameHelper::time() {
    if (!time_ && SaveObject::instance() != nullptr) time_ = SaveObject::Get<Times>();
    return time_.Get();
}

void GameHelper::UpdateLinkToSaveObject() {
    prog_.Reset();
    time_.Reset();
    if (SaveObject::instance() == nullptr) return;
    prog_ = SaveObject::Get<Progress>();
    time_ = SaveObject::Get<Times>();
}

Transform* GameHelper::levelContainer() const {
    GameObject* go = levelContainerObject.Get();
    return go != nullptr ? &go->transform() : nullptr;
}

void GameHelper::generalSpeed(float value) {
    // Compared against the uncapped sum: writing back a capped reading above the cap is a decrease.
    float change = value - (_generalSpeed + addedSpeed);
    if (change < 0 && addedSpeed > 0) {
        const float fromBuffer = std::min(addedSpeed, -change);
        addedSpeed -= fromBuffer;
        change += fromBuffer;
    }
    _generalSpeed += change;
}

void GameHelper::UpdateDistance() {
    MainChar* hero = MainChar::instance.Get();
    const float heroScale = hero != nullptr ? hero->timeScale() : 1.0f;
    const float frames = Time::smoothDeltaTime * 60.0f;

    const float s = (hookSpeed + generalSpeed()) * heroScale;
    spd = s;
    // In the rift the distance is not held to the speed cap; the scroll still is.
    const float base = riftLevel > 0 ? rawSpeed() : generalSpeed();
    distance += (hookSpeed + base) * heroScale * frames;

    if (easedSpeed > s) {
        easedSpeed = s;
    } else {
        easedSpeed = std::max((49 * easedSpeed + s) / 50, s - 20);
    }
    spawnDistance += 0.28f * s + 8 + 4 * std::min(s - easedSpeed, 10.0f);
    if (hero == nullptr || !hero->inDoorMode) specialSpawnDistance += 33;

    const float scroll = s * frames;
    MissionMaster2::Increment("distanceCovered", scroll * 0.01f);

    Transform* container = levelContainer();
    if (container == nullptr) return;
    const float cap = scrollSlow ? maxDoorSpeed : maxNormalSpeed;
    container->Translate({-std::min(scroll, cap), 0, 0}, Transform::Space::World);
    if (container->position().x < -tresholdForLoop) {
        GameMaster::caller().Call("ResetContainer");
        ResetContainer(*container, resetHeld_);
    }
    // The ground's texture scrolls with the field.
    if (MaterialTextures* ground = groundMaterial.Get())
        ground->SetFloat("_moveOffset", -container->position().x);
}

void GameHelper::ResetContainer(Transform& container, std::vector<Transform*>& held) {
    // The children are let go while the container jumps, so they stay where they are on screen;
    // a child that has scrolled past the threshold on its own is recentred the same way, its
    // own children held after these.
    const size_t first = held.size();
    held.insert(held.end(), container.children().begin(), container.children().end());
    const size_t last = held.size();
    for (size_t i = last; i-- > first;) {
        Transform* child = held[i];
        child->DetachFromParent();
        if (child->position().x < -tresholdForLoop) ResetContainer(*child, held);
    }
    container.Translate({2 * tresholdForLoop, 0, 0}, Transform::Space::Parent);
    for (size_t i = last; i-- > first;) held[i]->SetParent(&container, true);
    held.resize(first);
}

void GameHelper::setCakeCarverSlowPercent() {
    const int level = static_cast<int>(CharacterStats::cakecarver());
    int n = 0;
    float up = 1;
    float down = 1;
    if (riftLevel == 0) {
        n = currentStep - level;
        up = 1.25f;
        down = 0.66f;
    } else {
        n = riftLevel + 14 - 3 * level;
        up = 1.0833f;
        down = 0.89f;
    }
    // Whole powers only: the factor is a product of n steps.
    float factor = 1;
    for (int i = 0; i < std::abs(n); ++i) factor *= n >= 0 ? up : down;
    currentCakePercentSlow = factor;
}
