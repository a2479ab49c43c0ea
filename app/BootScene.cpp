#include "BootScene.h"

#include <string>
#include <string_view>
#include <vector>

#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"
#include "framework/Inputs.h"
#include "frontend/FrontEndAssets.h"
#include "frontend/Stub.h"
#include "run/RunRoster.h"
#include "run/RunScenes.h"
#include "services/PlexivaneGameObject.h"

namespace {
// The first scene: the publisher glue (which opens the save), the input hub and the splash
// with the studio logo and its bumper clip.
void BuildBoot() {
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
