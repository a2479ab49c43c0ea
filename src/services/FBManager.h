#pragma once

#include <functional>
#include <optional>
#include <vector>

// One friend's best run, as the friends service lists it.
struct FacebookEntry {
    // Best distance in world units / 100.
    int scoreInt = 0;
    bool isMe = false;
};

// The friends service. The publisher's friends leaderboard is not offered on this platform: a
// request is recorded and never answered, so the friends lists stay empty unless the front end
// hands a list over itself.
class FBManager {
  public:
    using LeaderboardCallback = std::function<void(const std::vector<FacebookEntry>&)>;

    // The player's own entry, when the service has one.
    static inline std::optional<FacebookEntry> myEntry;
    // The entries, highest score first; the player's own among them.
    static inline std::vector<FacebookEntry> facebookEntries;
    // Leaderboard requests made so far.
    static inline int leaderboardRequests = 0;

    static void LoadLeaderboard(LeaderboardCallback callback);
    // The player's own entry's place in `facebookEntries`, or -1.
    static int MyIndex();
};
