/*
 * Reports run money to the missions as differences, so the old total is read before it is
 * overwritten.
 */
#include "data/PlayerStatsZF.h"

#include "data/MissionMaster2.h"
#include "engine/TextMesh.h"
#include "ui/UI.h"

void PlayerStatsZF::setKillMoney(int64_t value) {
    MissionMaster2::Increment("money", static_cast<float>(value - killMoney_));
    killMoney_ = value;
    if (TextMesh* text = UI::Get<TextMesh>("hud_cashThisRun", false)) text->SetText(UI::spacify(value));
}
