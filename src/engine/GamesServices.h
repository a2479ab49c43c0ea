#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The games-services platform: sign-in, achievements, leaderboards and saved games.
// Every id (achievement, leaderboard, saved game) is handed in by the game from its settings;
// the engine knows none. Callbacks arrive once, on the main thread.
class GamesServices {
  public:
    enum class Status { Success, AuthenticationRequired, NotFound, InternalError };

    struct Achievement {
        std::string id;
        double percent = 0.0;  // 0..100
        bool completed = false;
    };

    // What the platform keeps about one saved game.
    struct SavedGame {
        std::string name;
        int64_t playedTime = 0;  // ticks of a time span; the game stores its progress measure here
    };

    using ResultCallback = std::function<void(bool success)>;
    using AchievementsCallback = std::function<void(const std::vector<Achievement>&)>;
    using OpenCallback = std::function<void(Status, const SavedGame&)>;
    using ReadCallback = std::function<void(Status, const std::vector<uint8_t>&)>;
    using CommitCallback = std::function<void(Status, const SavedGame&)>;

    virtual ~GamesServices() = default;

    // Start-up: the debug log on and this platform as the active social platform.
    virtual void Activate() = 0;
    virtual void SignIn(ResultCallback callback) = 0;
    virtual bool IsSignedIn() const = 0;

    virtual void LoadAchievements(AchievementsCallback callback) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                ResultCallback callback) = 0;
    virtual void ShowAchievementsUI() = 0;

    virtual void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback) = 0;

    // Opens (or creates) the saved game of that name.
    virtual void OpenSavedGame(const std::string& name, OpenCallback callback) = 0;
    virtual void ReadSavedGame(const SavedGame& game, ReadCallback callback) = 0;
    // Stores the bytes and sets the played time of the saved game, together.
    virtual void CommitSavedGame(const SavedGame& game, int64_t playedTime, const std::vector<uint8_t>& bytes,
                                 CommitCallback callback) = 0;

    // The platform in use: the executable installs its own at boot; a process that installs
    // none (a test) has a LocalGamesServices. Installing null changes nothing.
    static GamesServices& Get();
    static void Install(std::unique_ptr<GamesServices> services);
    // Back to a fresh local platform (tests).
    static void Reset();
};

// A desktop has no games platform: nobody ever signs in, and every call answers as a platform
// does to a player who is signed out.
class NullGamesServices : public GamesServices {
  public:
    void Activate() override {}
    void SignIn(ResultCallback callback) override;
    bool IsSignedIn() const override { return false; }
    void LoadAchievements(AchievementsCallback callback) override;
    void ReportProgress(const std::string& achievementId, double percent, ResultCallback callback) override;
    void ShowAchievementsUI() override {}
    void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback) override;
    void OpenSavedGame(const std::string& name, OpenCallback callback) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback callback) override;
    void CommitSavedGame(const SavedGame& game, int64_t playedTime, const std::vector<uint8_t>& bytes,
                         CommitCallback callback) override;
};

// A desktop stand-in that behaves plausibly and records what it was asked, so tests can
// script outcomes and assert on what the game sent. Saved games are kept in memory. The report
// lists keep the latest `kReportLimit` reports; the best value per id is kept apart, so the
// cap never changes what ReportedPercent and BestScore answer.
class LocalGamesServices : public GamesServices {
  public:
    static constexpr std::size_t kReportLimit = 256;

    // A report names its id by the record this back end keeps of the id's best, which lives as
    // long as the back end: recording a report of a known id allocates nothing.
    struct ScoreReport {
        std::string_view leaderboardId;
        int64_t score = 0;
    };
    struct ProgressReport {
        std::string_view achievementId;
        double percent = 0.0;
    };
    struct StoredGame {
        std::vector<uint8_t> bytes;
        int64_t playedTime = 0;
    };

    LocalGamesServices() {
        progressReports.reserve(kReportLimit);
        scoreReports.reserve(kReportLimit);
    }

    // Scripted outcomes.
    bool signInSucceeds = true;
    // The platform's list of achievements, as LoadAchievements hands it back.
    std::vector<Achievement> platformAchievements;

    // What the game did.
    bool activated = false;
    int signInRequests = 0;
    int achievementsUIShown = 0;
    std::vector<ProgressReport> progressReports;
    std::vector<ScoreReport> scoreReports;
    std::map<std::string, StoredGame> savedGames;

    void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }

    // The achievements the game will report, told before play as a real platform knows them
    // from the game's listing: the first report of each then takes the records made here
    // rather than growing the platform's lists in the middle of a frame. An expected
    // achievement is not on the platform's list until it is first reported.
    void ExpectAchievements(const std::vector<std::string>& achievementIds);
    // The best percent reported for an achievement so far; -1 when never reported.
    double ReportedPercent(const std::string& achievementId) const;
    // The best score of a leaderboard so far; -1 when nothing reached it.
    int64_t BestScore(const std::string& leaderboardId) const;

    void Activate() override { activated = true; }
    void SignIn(ResultCallback callback) override;
    bool IsSignedIn() const override { return signedIn_; }
    void LoadAchievements(AchievementsCallback callback) override;
    void ReportProgress(const std::string& achievementId, double percent, ResultCallback callback) override;
    void ShowAchievementsUI() override { ++achievementsUIShown; }
    void ReportScore(int64_t score, const std::string& leaderboardId, ResultCallback callback) override;
    void OpenSavedGame(const std::string& name, OpenCallback callback) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback callback) override;
    void CommitSavedGame(const SavedGame& game, int64_t playedTime, const std::vector<uint8_t>& bytes,
                         CommitCallback callback) override;

  private:
    bool signedIn_ = false;
    // Per achievement the best percent reported, -1 for one expected and not yet reported.
    std::map<std::string, double, std::less<>> bestPercent_;
    // The platform list's entries of expected achievements not yet reported.
    std::vector<Achievement> expected_;
    std::map<std::string, int64_t, std::less<>> bestScore_;
};
