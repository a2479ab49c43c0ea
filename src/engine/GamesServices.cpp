/*
 * Holds the one installed games platform and implements two of them: one that refuses every
 * request as signed out, and one that keeps achievements, scores and saved games in memory.
 * Callbacks run inside the call that received them, and an empty callback is allowed. The
 * in-memory platform checks the sign-in state before it touches its records, and updates them
 * before calling back, so a callback already sees the new state. FolderGamesServices builds on it,
 * filling savedGames from its files before passing the call on.
 */
#include "engine/GamesServices.h"

#include <algorithm>

namespace {
// Built on first use, so Get works before any Install. The pointer is never null: Install ignores
// null and Reset puts in a new platform. Either one destroys the platform it replaces, so a
// reference from Get must not be kept across them.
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

void NullGamesServices::SignIn(ResultCallback callback) {
    if (callback) callback(false);
}

void NullGamesServices::LoadAchievements(AchievementsCallback callback) {
    if (callback) callback({});
}

void NullGamesServices::ReportProgress(const std::string&, double, ResultCallback callback) {
    if (callback) callback(false);
}

void NullGamesServices::ReportScore(int64_t, const std::string&, ResultCallback callback) {
    if (callback) callback(false);
}

void NullGamesServices::OpenSavedGame(const std::string& name, OpenCallback callback) {
    if (callback) callback(Status::AuthenticationRequired, SavedGame{name, 0});
}

void NullGamesServices::ReadSavedGame(const SavedGame&, ReadCallback callback) {
    if (callback) callback(Status::AuthenticationRequired, {});
}

void NullGamesServices::CommitSavedGame(const SavedGame& game, int64_t, const std::vector<uint8_t>&,
                                        CommitCallback callback) {
    if (callback) callback(Status::AuthenticationRequired, game);
}

namespace {
// The newest report's slot, filled in by the caller. Once the list is full the oldest slot
// moves to the end and is reused.
template <typename Report>
Report& KeepReport(std::vector<Report>& reports) {
    // Below the limit the list grows within the capacity reserved by the constructor. At the
    // limit, A B C becomes B C A and the caller overwrites A, so the order stays oldest to newest.
    if (reports.size() < LocalGamesServices::kReportLimit) return reports.emplace_back();
    std::rotate(reports.begin(), reports.begin() + 1, reports.end());
    return reports.back();
}
}  // namespace

void LocalGamesServices::ExpectAchievements(const std::vector<std::string>& achievementIds) {
    for (const std::string& id : achievementIds) {
        // An existing best is left alone, so expecting an achievement again, or after it was
        // reported, loses nothing.
        bestPercent_.try_emplace(id, -1.0);
        auto listed = [&id](const Achievement& a) { return a.id == id; };
        if (std::none_of(platformAchievements.begin(), platformAchievements.end(), listed) &&
            std::none_of(expected_.begin(), expected_.end(), listed)) {
            expected_.push_back({id, 0.0, false});
        }
    }
    // Room for every expected entry to move over later: 3 listed and 5 expected reserve 8, so
    // those first reports do not reallocate the list.
    platformAchievements.reserve(platformAchievements.size() + expected_.size());
}

double LocalGamesServices::ReportedPercent(const std::string& achievementId) const {
    auto best = bestPercent_.find(achievementId);
    // An expected achievement without a report also answers -1, from the value ExpectAchievements
    // stored.
    return best == bestPercent_.end() ? -1.0 : best->second;
}

int64_t LocalGamesServices::BestScore(const std::string& leaderboardId) const {
    auto best = bestScore_.find(leaderboardId);
    return best == bestScore_.end() ? -1 : best->second;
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
    // The callback gets the live list, not a copy; a ReportProgress made inside it can change or
    // reallocate that list.
    callback(platformAchievements);
}

void LocalGamesServices::ReportProgress(const std::string& achievementId, double percent,
                                        ResultCallback callback) {
    if (!signedIn_) {
        if (callback) callback(false);
        return;
    }
    percent = std::clamp(percent, 0.0, 100.0);
    // Reports of 40 and then 25 leave the best at 40, while the report list keeps both. For an
    // expected achievement the stored -1 loses to any clamped percent.
    auto [best, added] = bestPercent_.try_emplace(achievementId, percent);
    if (!added) best->second = std::max(best->second, percent);
    // The report's id is a view of the map's key, which stays put as the map grows; a view of the
    // caller's string could dangle.
    KeepReport(progressReports) = {best->first, percent};
    // Like a real platform, an achievement's progress only ever goes up.
    auto entry = std::find_if(platformAchievements.begin(), platformAchievements.end(),
                              [&](const Achievement& a) { return a.id == achievementId; });
    if (entry == platformAchievements.end()) {
        auto expected = std::find_if(expected_.begin(), expected_.end(),
                                     [&](const Achievement& a) { return a.id == achievementId; });
        if (expected == expected_.end()) {
            platformAchievements.push_back({achievementId, percent, percent >= 100.0});
        } else {
            // The id is moved out before the erase, which invalidates `expected`. From here the
            // achievement is on the platform's list alone.
            platformAchievements.push_back({std::move(expected->id), percent, percent >= 100.0});
            expected_.erase(expected);
        }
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
    // The first score stands as the best whatever its value; after that only a higher one replaces
    // it.
    auto [best, added] = bestScore_.try_emplace(leaderboardId, score);
    if (!added) best->second = std::max(best->second, score);
    KeepReport(scoreReports) = {best->first, score};
    if (callback) callback(true);
}

void LocalGamesServices::OpenSavedGame(const std::string& name, OpenCallback callback) {
    if (!callback) return;
    if (!signedIn_) {
        callback(Status::AuthenticationRequired, SavedGame{name, 0});
        return;
    }
    // Opening an unknown name creates an empty game with played time 0, so a later read succeeds
    // with no bytes instead of answering NotFound.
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
    // No earlier open is needed. The new content replaces the old without comparing played times,
    // so choosing between two versions is up to the caller.
    StoredGame& stored = savedGames[game.name];
    stored.bytes = bytes;
    stored.playedTime = playedTime;
    if (callback) callback(Status::Success, SavedGame{game.name, playedTime});
}
