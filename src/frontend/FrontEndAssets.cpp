#include "frontend/FrontEndAssets.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/PlanarCamera.h"
#include "engine/World.h"
#include "frontend/FPI.h"
#include "ui/StandInPages.h"
#include "ui/UI.h"

namespace {
constexpr UIStandIns::StandInPage kPages[] = {
    {"black", "", false, false},
    {"sc_titleScreen", "main", false, true},
    {"pop_minimizeMe", "", false, true},
    {"pop_lowMemoryDevice", "", false, true},
};

GameObject* BuildPack() {
    return UIStandIns::BuildPack("FrontEndPages", kPages);
}

GameObject* BuildRoot() {
    GameObject* root = GameObject::Create("UIRoot");
    root->SetActive(false);
    UI* ui = root->AddComponent<UI>();
    FPI* fpi = root->AddComponent<FPI>();
    ui->_FPI = fpi;
    UIStandIns::AddLinks(*ui);
    for (const UIStandIns::StandInPage& row : kPages)
        ui->topmostLinks.Add(row.name, FrontEndAssets::kPackPath);
    GameObject* camera = GameObject::Create("UICamera");
    camera->transform().SetParent(&root->transform(), false);
    camera->AddComponent<PlanarCamera>();
    root->SetActive(true);
    return root;
}

GameObject* BuildPointer() {
    return GameObject::Create("pointer");
}
}  // namespace

namespace FrontEndAssets {
void Register() {
    UIStandIns::Register();
    Templates::Register(kPackPath, BuildPack);
    Templates::Register("UIRoot", BuildRoot);
    Templates::Register("pointer", BuildPointer);
}
}  // namespace FrontEndAssets
