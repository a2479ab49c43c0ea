#include "run/GameMaster.h"

#include "data/SessionStats.h"
#include "data/Settings.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"

namespace {
void RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::AddResetHandler([] {
        GameMaster::sessionStats.Reset();
        GameMaster::ingame = false;
        GameMaster::canControl = true;
        GameMaster::lastState = GameState::Generic;
        GameMaster::paused = false;
        GameMaster::multiplier = 0.0f;
        GameMaster::UpdateLinkToSaveObject();
    });
}
}  // namespace

Caller& GameMaster::caller() {
    return PuppetMaster::gameCaller();
}

Settings* GameMaster::settings() {
    if (!_settings && SaveObject::instance() != nullptr) _settings = SaveObject::Get<Settings>();
    return _settings.Get();
}

void GameMaster::UpdateLinkToSaveObject() {
    _settings.Reset();
    if (SaveObject::instance() != nullptr) _settings = SaveObject::Get<Settings>();
}

void GameMaster::Initialize() {
    RegisterReset();
    sessionStats = World::Get().FindObjectOfType<SessionStats>();
    if (!sessionStats) {
        GameObject* holder = GameObject::Create("SessionStats");
        holder->DontDestroyOnLoad();
        sessionStats = holder->AddComponent<SessionStats>();
    }
    PuppetMaster::caller().Listen("SaveUpdated", Bind<&GameMaster::UpdateLinkToSaveObject>());
}
