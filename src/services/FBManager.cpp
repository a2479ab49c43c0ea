#include "services/FBManager.h"

#include "engine/Engine.h"

namespace {
void HookReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddResetHandler([] {
        FBManager::myEntry.reset();
        FBManager::facebookEntries.clear();
        FBManager::leaderboardRequests = 0;
    });
}
}  // namespace

void FBManager::LoadLeaderboard(LeaderboardCallback /*callback*/) {
    HookReset();
    ++leaderboardRequests;
}

int FBManager::MyIndex() {
    for (size_t i = 0; i < facebookEntries.size(); ++i) {
        if (facebookEntries[i].isMe) return static_cast<int>(i);
    }
    return -1;
}
