#include "engine/GamesServices.h"

#include <algorithm>

namespace {
std::unique_ptr<GamesServices>& Installed() {
    static std::unique_ptr<GamesServices> services = std::make_unique<LocalGamesServices>();
    return services;
}
}  // namespace

GamesServices& GamesServices::Get() {
    return *Installed();
}

void GamesServices::Install(std::unique_ptr<GamesServices> services) {
    if (services) Installed() = std::move(services);
}

void GamesServices::Reset() {
    Installed() = std::make_unique<LocalGamesServices>();
}

double LocalGamesServices::ReportedPercent(const std::string& achievementId) const {
    double best = -1.0;
    for (const ProgressReport& report : progressReports) {
        if (report.achievementId == achievementId) best = std::max(best, report.percent);
    }
    return best;
}

int64_t LocalGamesServices::BestScore(const std::string& leaderboardId) const {
    int64_t best = -1;
    for (const ScoreReport& report : scoreReports) {
        if (report.leaderboardId == leaderboardId) best = std::max(best, report.score);
    }
    return best;
}

void LocalGamesServices::SignIn(ResultCallback callback) {
    ++signInRequests;
    signedIn_ = signInSucceeds;
    if (callback) callback(signedIn_);
}

void LocalGamesServices::LoadAchievements(AchievementsCallback callback) {
    if (!callback) return;
    if (!signedIn_) {
        callback({});
        return;
    }
    callback(platformAchievements);
}

void LocalGamesServices::ReportProgress(const std::string& achievementId, double percent,
                                        ResultCallback callback) {
    if (!signedIn_) {
        if (callback) callback(false);
        return;
    }
    percent = std::clamp(percent, 0.0, 100.0);
    progressReports.push_back({achievementId, percent});
    // Like a real platform, an achievement's progress only ever goes up.
    auto entry = std::find_if(platformAchievements.begin(), platformAchievements.end(),
                              [&](const Achievement& a) { return a.id == achievementId; });
    if (entry == platformAchievements.end()) {
        platformAchievements.push_back({achievementId, percent, percent >= 100.0});
    } else {
        entry->percent = std::max(entry->percent, percent);
        entry->completed = entry->completed || percent >= 100.0;
    }
    if (callback) callback(true);
}

void LocalGamesServices::ReportScore(int64_t score, const std::string& leaderboardId,
                                     ResultCallback callback) {
    if (!signedIn_) {
        if (callback) callback(false);
        return;
    }
    scoreReports.push_back({leaderboardId, score});
    if (callback) callback(true);
}

void LocalGamesServices::OpenSavedGame(const std::string& name, OpenCallback callback) {
    if (!callback) return;
    if (!signedIn_) {
        callback(Status::AuthenticationRequired, SavedGame{name, 0});
        return;
    }
    StoredGame& stored = savedGames[name];
    callback(Status::Success, SavedGame{name, stored.playedTime});
}

void LocalGamesServices::ReadSavedGame(const SavedGame& game, ReadCallback callback) {
    if (!callback) return;
    if (!signedIn_) {
        callback(Status::AuthenticationRequired, {});
        return;
    }
    auto stored = savedGames.find(game.name);
    if (stored == savedGames.end()) {
        callback(Status::NotFound, {});
        return;
    }
    callback(Status::Success, stored->second.bytes);
}

void LocalGamesServices::CommitSavedGame(const SavedGame& game, int64_t playedTime,
                                         const std::vector<uint8_t>& bytes, CommitCallback callback) {
    if (!signedIn_) {
        if (callback) callback(Status::AuthenticationRequired, game);
        return;
    }
    StoredGame& stored = savedGames[game.name];
    stored.bytes = bytes;
    stored.playedTime = playedTime;
    if (callback) callback(Status::Success, SavedGame{game.name, playedTime});
}
