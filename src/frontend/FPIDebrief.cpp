/*
 * Two page actions, bound by name in the handler table, hand a press on to the shared Debrief
 * instance and ignore which element was pressed.
 */
#include <algorithm>

#include "data/CharacterStats.h"
#include "data/Master.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/ClipPlayer.h"
#include "engine/GameObject.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "frontend/Debrief.h"
#include "frontend/DebriefUI.h"
#include "frontend/FPI.h"
#include "hud/MovieClip.h"
#include "run/GameMaster.h"
#include "shop/PinataPage.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIPage.h"

using namespace DebriefUI;

// ---- debrief hooks ---------------------------------------------------------------------------

void FPI::OnCloseDebrief(UIItem* /*item*/) {
    if (GameMaster::ingame) Debrief::inst().OnCloseDebrief();
}

void FPI::FastForwardDebrief(UIItem* /*item*/) {
    // Outside a game the press is dropped before Debrief::inst() is reached, just as in
    // OnCloseDebrief.
    if (GameMaster::ingame) Debrief::inst().FinishDebrief();
}

