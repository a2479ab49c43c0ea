#include "hud/DistanceLine.h"

#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "run/GameHelper.h"

void DistanceLine::InitializeSession() {
    heroDistance = 0;
    Handle<DistanceLine> self(this);
    PuppetMaster::SetUpdate(
        [self] {
            DistanceLine* line = self.Get();
            GameHelper* run = GameHelper::instance.Get();
            if (line != nullptr && run != nullptr) line->heroDistance = run->distance;
        },
        "distanceLine", GameState::Play);
}
