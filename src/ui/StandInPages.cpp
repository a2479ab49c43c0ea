#include "ui/StandInPages.h"

#include "engine/PlanarCamera.h"
#include "engine/TemplateFiles.h"
#include "engine/World.h"
#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UIPage.h"
#include "ui/UIReaction.h"

// The headers above register the component types the stand-in files name.

namespace UIStandIns {
void Register() {
    if (auto build = TemplateFiles::Builder(kRootPath)) Templates::Register("UIRoot", std::move(build));
}
}  // namespace UIStandIns
