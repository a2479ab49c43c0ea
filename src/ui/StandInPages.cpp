#include "ui/StandInPages.h"

#include "engine/PlanarCamera.h"
#include "engine/World.h"
#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"
#include "ui/UIReaction.h"

namespace {
using UIStandIns::StandInPage;

constexpr StandInPage kPages[] = {
    {"sc_standIn", "screens", false, true},
    {"pop_standIn", "", false, true},
    {"StandInTransition", "", true, false},
};

GameObject* BuildStandInPack() {
    return UIStandIns::BuildPack("StandInPages", kPages);
}

GameObject* BuildRoot() {
    GameObject* root = GameObject::Create("UIRoot");
    root->SetActive(false);
    UI* ui = root->AddComponent<UI>();
    UIStandIns::AddLinks(*ui);
    GameObject* camera = GameObject::Create("UICamera");
    camera->transform().SetParent(&root->transform(), false);
    camera->AddComponent<PlanarCamera>();
    root->SetActive(true);
    return root;
}
}  // namespace

namespace UIStandIns {
GameObject* BuildPack(const char* packName, std::span<const StandInPage> pages) {
    // Built under an inactive top so every set-up hook sees the page data.
    GameObject* top = GameObject::Create(packName);
    top->SetActive(false);
    top->AddComponent<UIPack>();
    for (const StandInPage& row : pages) {
        GameObject* go = GameObject::Create(row.name);
        go->transform().SetParent(&top->transform(), false);
        go->layer = 5;
        UIPage* page = row.transition ? go->AddComponent<Transition>() : go->AddComponent<UIPage>();
        page->group = row.group;
        auto* slide = go->AddComponent<UIReactionSlide>();
        slide->trigger = ReactionTrigger::ShowHide;
        slide->time = 0.2f;
        slide->begin = {0, 1200, 0};
        if (row.navigation) go->AddComponent<UIControl>();
    }
    top->SetActive(true);
    return top;
}

void Register() {
    Templates::Register(kPackPath, BuildStandInPack);
    if (!Templates::Exists("UIRoot")) Templates::Register("UIRoot", BuildRoot);
}

void AddLinks(UI& root) {
    for (const StandInPage& row : kPages) root.topmostLinks.Add(row.name, kPackPath);
    std::shared_ptr<ListOfStrings> screens = root.groups.TryGetList("screens");
    if (!screens) {
        screens = std::make_shared<ListOfStrings>();
        root.groups.Add("screens", screens);
    }
    for (const StandInPage& row : kPages) {
        if (std::string(row.group) != "screens") continue;
        if (std::find(screens->list.begin(), screens->list.end(), row.name) == screens->list.end())
            screens->list.push_back(row.name);
    }
}
}  // namespace UIStandIns
