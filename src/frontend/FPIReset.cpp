#include <cstdint>

#include "data/Master.h"
#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "data/MissionSave.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PublisherSdk.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "frontend/FPI.h"
#include "hud/ShopButtonProxy.h"
#include "run/GameMaster.h"
#include "services/FacebookEntry.h"
#include "services/GooglePlayCloudSave.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
// One wrap of lifetime earnings: its square root is a whole 3,000,000,000, so moving it into
// the wrap counter leaves the progress measure unchanged.
constexpr int64_t kEarnWrap = 9'000'000'000'000'000'000;

// Money the debug helpers hand out: a tenth more and a fixed sum, held at the top of the
// range rather than wrapping into debt.
int64_t RaisedByATenth(int64_t golds) {
    return CheckedNumbers::Add(golds, golds / 10);
}
}  // namespace

int64_t FPI::RealProgress() {
    // The cloud merge compares saves by the same measure, so there is only one.
    return GooglePlayCloudSave::LocalProgress();
}

void FPI::CheckEarn() {
    PlexStats* plex = SaveObject::Get<PlexStats>();
    if (plex == nullptr || plex->earn2 <= kEarnWrap) return;
    plex->earn2 -= kEarnWrap;
    plex->earn3 += 1;
}

void FPI::ResetGameMaybePopup(UIItem* /*item*/) {
    if (UIPage* popup = UI::GetPage("sc_reallyReset")) popup->Show();
}

void FPI::ResetGame(UIItem* item) {
    HideMe(item);
    if (UIPage* settings = UI::GetPage("sc_settings", false)) settings->Hide();
    if (GameMaster::ingame) GameMaster::EndSession();
    GotoTitleScreen(nullptr, false);
    int64_t earnings = 0;
    if (PlexStats* plex = SaveObject::Get<PlexStats>()) earnings = plex->earn2;
    SaveObject::NewGame();
    // The cloud gets the new game at once, earnings and all at zero.
    GooglePlayCloudSave::Instance().SaveToCloud(SaveObject::saveName, true);
    if (MissionSave* missions = SaveObject::Get<MissionSave>()) {
        MissionMaster2::StartWithLoadedLists(missions->activeMissions, missions->finishedIds,
                                             missions->unlocks);
    }
    // Lifetime earnings survive a reset, so the progress measure of the save never goes back.
    if (PlexStats* plex = SaveObject::Get<PlexStats>()) plex->earn2 = earnings;
    SaveWithProgress();
}

void FPI::OnPressPlex(UIItem* /*item*/) {
    // The money bonus is a developer tool: a shipped game never reaches it.
    if (!Master::isDebug || !ShopButtonProxy::cheatUnlocked()) return;
    Log::Info("oo");
    cheatUpdate = true;
}

void FPI::cheatmetoday() {
    if (cheatUpdate) {
        if (Progress* progress = SaveObject::Get<Progress>()) {
            progress->golds = RaisedByATenth(CheckedNumbers::Add(progress->golds, 1000));
            progress->recipePieces += 2;
        }
        OnSaveRefresh();
    }
    if (Input::touchCount() == 0 && !Input::GetMouseButton(0)) cheatUpdate = false;
}

void FPI::AddCash(UIItem* /*item*/) {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    progress->golds = CheckedNumbers::Add(RaisedByATenth(progress->golds), 1000);
    SaveObject::Refresh();
}

bool FPI::IsNoWeb() {
    return true;
}

bool FPI::IsNoWebAndNoAmazon() {
    return true;
}

void FPI::PostScore() {}

// ---- scores, the leaderboard's scroll, the stripe lock and the screen -----------------------

void FPI::ShowHiScores(UIItem* /*item*/) {
    PublisherSdk::Backend().OpenWindow("high_scores");
}

void FPI::ShowHiScoresInDebrief(UIItem* item) {
    ShowHiScores(item);
}

bool FPI::LeaderboardButtonDown() {
    return LeaderboardEntry::CanScrollDown();
}

bool FPI::LeaderboardButtonUp() {
    return LeaderboardEntry::CanScrollUp();
}

bool FPI::HasNotGotBuffedOut() {
    const Progress* progress = SaveObject::Get<Progress>();
    const Mission2* achievement = MissionMaster2::Get("achiev_12_title");
    const bool reached = achievement != nullptr && (achievement->state() == Mission2State::accomplished ||
                                                    achievement->state() == Mission2State::finished);
    return MissionMaster2::started && !reached && (progress == nullptr || !progress->previouslyBuffedOut);
}

void FPI::FullScreen(UIItem* /*item*/) {
    App::SetFullScreen(!App::fullScreen());
}
