#pragma once

// The components the debrief's page files name. Including this header makes their
// registrations part of the program.
#include "engine/ComponentTypes.h"
#include "frontend/MissionPageForDebrief.h"
#include "hud/UIQMPopup.h"

inline const bool kUIQMPopupComponentType = ComponentTypes::Register<UIQMPopup>("UIQMPopup");
