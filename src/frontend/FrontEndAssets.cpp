#include "frontend/FrontEndAssets.h"

#include "engine/PlanarCamera.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"
#include "frontend/FPI.h"
#include "shop/ScrollFullPage.h"
#include "ui/UI.h"
#include "ui/UIBinders.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"
#include "ui/UIReaction.h"
#include "ui/UISlider.h"

// The headers above register the component types the menus' files name, so a program that
// registers the menus always has them.

namespace FrontEndAssets {
void Register() {
    if (auto build = TemplateFiles::Builder(kRootPath)) Templates::Register("UIRoot", std::move(build));
    for (const char* path : kPackPaths) TemplateFiles::LoadInto(path);
    TemplateFiles::LoadInto("pointer");
}
}  // namespace FrontEndAssets
