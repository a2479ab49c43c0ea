#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"
#include "services/FacebookEntry.h"

namespace GS {

// The friends manager. The game has no social network behind it: every operation returns at
// once, does nothing and calls no callback, so the friends list stays empty and everything that
// reads it shows no friends.
class FBManager : public Component {
  public:
    // Set on the manager's first frame.
    static Handle<FBManager>& instance;
    // The template of a friend's face in the multiplier section.
    static constexpr const char* friendInMultSection = "ui/facebookFace";

    // The friends in leaderboard order; none in this game.
    std::vector<std::shared_ptr<FacebookEntry>> facebookEntries;
    std::shared_ptr<FacebookEntry> myEntry;
    // The picture shown until a face is loaded (set on the template).
    std::string defaultFace;
    bool FBLoggedInPublish = false;

    // ---- front end ----
    // What a reported login runs; the front end sets and clears it.
    std::function<void()> loginCallback;

    void InitNLogin() {}
    void LogoutFB() {}
    // Leaderboard requests made so far: each is kept count of and never answered.
    static int& leaderboardRequests;
    static void LoadLeaderboard(
        const std::function<void(const std::vector<std::shared_ptr<FacebookEntry>>&)>&) {
        ++leaderboardRequests;
    }
    // The player's own entry's place in `facebookEntries`, or -1.
    int MyIndex() const;
    void LoadFriendsAvatar(FacebookEntry*, const std::function<void()>&) {}
    void PostScore() {}
    void ShareScoreOverFacebook() {}
    void SendInvites() {}
    void ReloadLeaderboard() {}
    void ReloadInvite() {}
    void GetPublishPermission() {}
    void PostOnlyIfPermitted() {}
    void GetFBScoreOfCurrentUser() {}
    void CreateListItemLeaderboard() {}
    void SetInfoText() {}
    void HideMsg() {}
    void SetButtonsListners() {}
    void TglSelectAllClickHandler() {}
    void ChangeToggleState() {}

    std::string TypeName() const override { return "FBManager"; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// A row of a social leaderboard list.
class ListItemLeaderboard : public Component {
  public:
    std::string id;

    void AssignValues(const std::string& itemId, const std::string& name, const std::string& score,
                      const std::string& rank);
    std::string TypeName() const override { return "ListItemLeaderboard"; }
};

// A row of the invite list.
class ListItemInvite : public Component {
  public:
    std::string id;
    std::string pictureUrl;

    void AssignValues(const std::string& itemId, const std::string& pictureAddress, const std::string& name);
    void OnToggleChanged(bool) {}
    std::string TypeName() const override { return "ListItemInvite"; }
};

}  // namespace GS

inline const bool kFBManagerType = ComponentTypes::Register<GS::FBManager>("FBManager");
