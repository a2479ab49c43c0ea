#pragma once

// The components the debrief's page files name. Including this header makes their
// registrations part of the program.
#include "engine/ComponentTypes.h"
#include "frontend/MissionDisplayParts.h"
#include "frontend/MissionPageForDebrief.h"
#include "frontend/MissionStrip2.h"
#include "hud/MissionIcon.h"
#include "hud/UIQMPopup.h"

inline const bool kUIQMPopupComponentType =
    ComponentTypes::Register<UIQMPopup>(FieldsOf(static_cast<const UIQMPopup*>(nullptr)));
