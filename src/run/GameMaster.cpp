#include "run/GameMaster.h"

#include <cmath>
#include <numbers>

#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/SessionStats.h"
#include "data/Settings.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TimeScale.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "run/GameHelper.h"
#include "ui/UI.h"

namespace {
// Waits the session's puppet holds at once, with room for the holes the walk leaves.
constexpr size_t kSessionTasks = 32;
// More progression events than a run records (an ad gummy, a first hit of each special...).
constexpr size_t kRunSpecialEvents = 16;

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
    sessionStats = World::Get().FindObjectOfType<SessionStats>();
    if (!sessionStats) {
        GameObject* holder = GameObject::Create("SessionStats");
        holder->DontDestroyOnLoad();
        sessionStats = holder->AddComponent<SessionStats>();
    }
    PuppetMaster::caller().Listen("SaveUpdated", Bind<&GameMaster::UpdateLinkToSaveObject>());
}

void GameMaster::BeginSession() {
    UI::HideGroup("comicStrips", false, false);
    UI::HideGroup("main", false, false);
    UI::HideGroup("mainBG", false, false);
    SceneManager::UnloadUnusedAssets();
    PuppetMaster::WaitToDo(
        [] {
            SessionStats* stats = sessionStats.Get();
            SceneManager::LoadScene(stats != nullptr ? stats->currentLevel : std::string("Gameplay"));
        },
        4, std::nullopt, GameState::Generic, 0, UpdatePhase::Update);
    PuppetMaster::WaitToDo(
        [] {
            Audio::PlayMusic("fight");
            Audio::SetCategoryVolume("BGM", 1);
        },
        6, std::nullopt, GameState::Generic, 0, UpdatePhase::Update);
}

void GameMaster::SessionInitialize() {
    if (ingame) return;
    ingame = true;
    Master::MandatoryInitialize();
    for (GameState state : {GameState::Play, GameState::PlayAlternative, GameState::PlayEnding}) {
        PuppetMaster::GetStaticPuppet(state);
        PuppetMaster::SetPersistCycles(state, false);
    }
    playerStats = std::make_shared<PlayerStatsZF>();
    // The run's progression events come in the middle of the flight: their list has room first.
    playerStats->specialEvents.reserve(kRunSpecialEvents);
    paused = false;
    GameHelper::NewSession();
    PuppetMaster::caller().Call("newGameplaySession");
    PuppetMaster::SetGameState(GameState::Play);
    Puppet* plays = PuppetMaster::SetStaticPuppet(
        "allPlays", false, {GameState::Play, GameState::PlayAlternative, GameState::PlayEnding});
    allPlaysPuppet = plays;
    if (plays != nullptr) {
        // The session's puppet carries the doors' and the specials' waits through the flight;
        // it is new every session, so its lists get their room before the launch.
        plays->ReserveTasks(kSessionTasks);
        if (plays->gameObject()->GetComponent<Timeline>() == nullptr)
            plays->gameObject()->AddComponent<Timeline>();
        plays->UpdateBehaviours();
    }
    canControl = true;
}

void GameMaster::Pause() {
    if (!canControl || paused) return;
    PuppetMaster::caller().Call("PauseGame");
    paused = true;
    lastState = PuppetMaster::gameState();
    PuppetMaster::SetGameState(GameState::Pause);
}

void GameMaster::Resume() {
    if (PuppetMaster::gameState() != GameState::Pause) return;
    // The pause flag lingers two ticks, so the tap that resumed cannot pause again at once.
    PuppetMaster::WaitToDo([] { paused = false; }, 2, std::nullopt, GameState::Generic, 0,
                           UpdatePhase::Update);
    PuppetMaster::caller().Call("ResumeGame");
    PuppetMaster::SetGameState(lastState);
}

void GameMaster::Restart() {
    EndSession();
    BeginSession();
}

void GameMaster::EndSession() {
    ingame = false;
    MissionMaster2::Call("runEndResetTrigger");
    SceneManager::LoadScene("Dummy");
    PuppetMaster::CycleGameplay();
    if (Puppet* plays = allPlaysPuppet.Get()) plays->CancelEverything();
    allPlaysPuppet.Reset();
    GameHelper::EndSession();
    if (FPI* fpi = FPI::inst.Get()) fpi->CustomLoginCallback = nullptr;
}

Vector2 GameMaster::Rotate(Vector2 v, float degrees) {
    const double a = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}
