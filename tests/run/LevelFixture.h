#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "RunFixture.h"
#include "effects/NotificationStar.h"
#include "effects/ShadowCaster.h"
#include "engine/GameObject.h"
#include "entities/BasicEnemy.h"
#include "entities/Door.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/LevelEventMonitor.h"
#include "run/NormalSpawner.h"
#include "run/SpecialSpawner.h"

// A play session past its first launch, with a hero, the plain gummies, the doors and a
// recording pickup as stand-in templates. The class-wide spawn values start from their program
// start every test.
class LevelFixture : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        for (float* m :
             {&SpecialSpawner::increaseSpawnChanceBonus, &SpecialSpawner::increaseSpawnChanceSpdBoost,
              &SpecialSpawner::increaseSpawnChanceMiniGame1, &SpecialSpawner::increaseSpawnChanceMiniGame2,
              &SpecialSpawner::increaseSpawnChanceSoRare, &SpecialSpawner::increaseSpawnChanceSoRareHoliday})
            *m = 1;
        NormalSpawner::percentOne = 0.5f;
        Templates::Register("quesoroMoxen", [] {
            GameObject* go = GameObject::Create("quesoroMoxen");
            go->AddComponent<Puppet>();
            // The hero switches itself off without a shadow.
            go->AddComponent<ShadowCaster>();
            go->AddComponent<MainChar>();
            return go;
        });
        Templates::Register("ui/notificationStar", [] {
            GameObject* go = GameObject::Create("notificationStar");
            go->AddComponent<Puppet>();
            go->AddComponent<NotificationStar>();
            return go;
        });
        RegisterGummy(NormalSpawner::basicPath, "basic1", true);
        RegisterGummy(NormalSpawner::flyingPath, "flyingBasic1", false);
        RegisterGummy(NormalSpawner::policePath, "police", true);
        for (int k = 1; k <= 6; ++k)
            RegisterPlain("Doors/Door" + std::to_string(k), "Door" + std::to_string(k));
        progress().firstLaunch = false;
    }

    // A gummy template: a puppet and a gummy, walking or flying.
    static void RegisterGummy(std::string path, std::string name, bool ground, int priority = 2) {
        Templates::Register(path, [name, ground, priority] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<Puppet>();
            BasicEnemy* enemy = go->AddComponent<BasicEnemy>();
            enemy->isGroundEnemy = ground;
            enemy->priority = priority;
            return go;
        });
    }

    // A template with only a puppet, named without slashes so a look-up by name finds it.
    static void RegisterPlain(std::string path, std::string name) {
        Templates::Register(path, [name] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<Puppet>();
            return go;
        });
    }

    // Begins a session and, unless told otherwise, the run's spawning ("BeginBeginGame").
    static GameHelper& Begin(bool beginGame = true) {
        EXPECT_GT(BeginAndLoad(), 0);
        GameHelper& run = *GameHelper::instance;
        if (beginGame) GameMaster::caller().Call("BeginBeginGame");
        return run;
    }

    // Live objects of the name in the scene, at any depth; parked ones do not count.
    static std::vector<GameObject*> Live(std::string_view name) {
        std::vector<GameObject*> found;
        for (const auto& go : World::Get().objects()) {
            if (go->transform().parent() == nullptr) Collect(go->transform(), name, found);
        }
        return found;
    }
    static int CountActive(std::string_view name) { return static_cast<int>(Live(name).size()); }

  private:
    static void Collect(const Transform& at, std::string_view name, std::vector<GameObject*>& found) {
        GameObject* go = at.gameObject();
        if (!go->activeInHierarchy() || go->destroyPending()) return;
        if (const Puppet* puppet = go->GetComponent<Puppet>(); puppet != nullptr && puppet->pooled) return;
        if (go->name() == name) found.push_back(go);
        for (const Transform* child : at.children()) Collect(*child, name, found);
    }

  protected:
};
