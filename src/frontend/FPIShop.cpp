#include <algorithm>
#include <cmath>
#include <string>

#include "data/CharacterStats.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "engine/TextMesh.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "shop/FlashSale.h"
#include "ui/UI.h"

namespace {
void SetText(const std::string& itemName, const std::string& text) {
    UIItem* item = UI::Get(itemName, false);
    if (item == nullptr) return;
    if (auto* mesh = item->gameObject()->GetComponentInChildren<TextMesh>(true)) mesh->SetText(text);
}
}  // namespace

void FPI::UpdateConsumableDisplay() {
    Times* times = SaveObject::Get<Times>();
    Progress* progress = SaveObject::Get<Progress>();
    if (times == nullptr || progress == nullptr) return;
    int seconds = std::max(0, static_cast<int>(times->doubleMoneyTimeLeft)) +
                  static_cast<int>(CharacterStats::cashDoublerTime() *
                                   static_cast<float>(progress->willDoubleMoney) * 60.0f);
    SetText("doubleMoneyText", seconds <= 0 ? "--:--" : UI::Timify(seconds));
    SetText("tacoText", std::to_string(progress->paparazziPepper));
    SetText("bombText", std::to_string(progress->chiliBomb));
    SetText("rocketText", std::to_string(progress->fuelFajita));
}

void FPI::EnterFlashSale() {
    FlashSale::DecideForADiscount();
}

void FPI::FinishSale() {
    FlashSale::FinishSale();
}
