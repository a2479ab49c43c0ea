#include "BootScene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/FPM.h"
#include "data/Progress.h"
#include "engine/Adverts.h"
#include "engine/AndroidBridge.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Consent.h"
#include "engine/Device.h"
#include "engine/FolderGamesServices.h"
#include "engine/GameObject.h"
#include "engine/GamesServices.h"
#include "engine/Localization.h"
#include "engine/Notifications.h"
#include "engine/Permissions.h"
#include "engine/PublisherSdk.h"
#include "engine/TemplateFiles.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "framework/Inputs.h"
#include "frontend/FrontEndAssets.h"
#include "frontend/Stub.h"
#include "run/RunRoster.h"
#include "run/RunScenes.h"
#include "services/PlexivaneGameObject.h"

namespace {
// Sequences alive at once in the menus, with room to spare: a pinata page's rare cards each
// keep a looping glow.
constexpr int kMenuSequences = 16;

// The first scene: the publisher glue (which opens the save), the input hub and the splash
// with the studio logo and its bumper clip.
void BuildBoot() {
    // The tweens' records are made with the first scene, so the splash's first fade, and the
    // menus' sequences later, take them without building.
    TweenManager::ReserveSequences(kMenuSequences);
    GameObject* glue = GameObject::Create("PlexivaneGameObject");
    glue->AddComponent<PlexivaneGameObject>();

    GameObject* inputs = GameObject::Create("Inputs");
    inputs->AddComponent<Inputs>();
    inputs->DontDestroyOnLoad();

    Stub::MakeStandInSplash(1.5f);
}
}  // namespace

void RegisterGameContent() {
    RegisterSaveTemplate();
    FrontEndAssets::Register();
    SceneManager::Register("Boot", BuildBoot);
    // The level scene "Gameplay" and the empty scene "Dummy" a session ends in.
    RunScenes::Register();
}

void InstallDesktopGamesServices() {
    auto games = std::make_unique<FolderGamesServices>();
    std::vector<std::string> achievements;
    achievements.reserve(FPM::androidAchievementsDictionairy.size());
    for (const auto& [key, platformId] : FPM::androidAchievementsDictionairy) achievements.push_back(platformId);
    games->ExpectAchievements(achievements);
    GamesServices::Install(std::move(games));
}

// Every platform service answers as a desktop without it would and keeps nothing, so a long
// session does not grow; the window puts its own sound in place when it opens. The games
// platform keeps its saved games in a folder beside the save, so the cloud save runs for real.
void InstallDesktopPlatform() {
    Audio::SetBackend(std::make_unique<NullAudioBackend>());
    Notifications::SetBackend(std::make_unique<NullNotificationsBackend>());
    App::SetBackend(std::make_unique<NullAppBackend>());
    Device::SetBackend(std::make_unique<NullDeviceBackend>());
    Localization::SetBackend(std::make_unique<NullLocalizationBackend>());
    PublisherSdk::SetBackend(std::make_unique<NullPublisherSdkBackend>());
    AndroidBridge::SetBackend(std::make_unique<NullAndroidBridgeBackend>());
    Adverts::SetBackend(std::make_unique<NullAdvertsBackend>());
    Consent::SetBackend(std::make_unique<NullConsentBackend>());
    Permissions::SetBackend(std::make_unique<NullPermissionsBackend>());
    InstallDesktopGamesServices();
    // Every text the game shows is a term of these tables; without them it shows the terms.
    Localization::LoadDefaultTerms();
}

std::vector<std::string> MissingEssentialTemplates() {
    std::vector<std::string> paths = {FrontEndAssets::kRootPath};
    paths.insert(paths.end(), FrontEndAssets::kPackPaths.begin(), FrontEndAssets::kPackPaths.end());
    for (std::string_view hero : RunRoster::heroes) paths.emplace_back(hero);
    std::vector<std::string> missing;
    for (const std::string& path : paths) {
        if (Templates::Exists(path)) continue;
        std::string why = TemplateFiles::Refusal(path);
        if (why.empty()) why = "Template file " + TemplateFiles::FileOf(path) + " is missing";
        missing.push_back("the game cannot start without the template " + path + ". " + why);
    }
    return missing;
}
