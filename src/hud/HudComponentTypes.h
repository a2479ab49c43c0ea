#pragma once

// The HUD components that template files name. Including this header makes their
// registrations part of the program: every program that shows the HUD includes it through
// the distance line, which the run itself drives.
#include "effects/ShakeWhenNoStomp.h"
#include "effects/Shaker.h"
#include "hud/CandyBar.h"
#include "hud/DistanceLine.h"
#include "hud/LocalizedTextMesh.h"
#include "hud/MovieClip.h"
#include "hud/PucksCollection.h"
#include "hud/RenderWidgets.h"
#include "hud/Speedometer.h"
#include "services/FacebookEntry.h"
