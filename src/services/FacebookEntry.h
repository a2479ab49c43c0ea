#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Object.h"
#include "framework/Caller.h"

class GameObject;
class ShowFacebook;
class SpriteRenderer;

// One friend of the friends leaderboard, with the face picture shown for them. Scene objects
// show an entry through a FacebookEntryLink, which keeps the entry's count of enabled links:
// faces of entries shown nowhere are the first to be released. Entries are shared between the
// friends list and the links that show them.
class FacebookEntry : public std::enable_shared_from_this<FacebookEntry> {
  public:
    // Faces kept before the ones shown nowhere are released.
    static constexpr int kNumberOfFaceMax = 30;

    std::string name;
    std::string score;  // with thousands commas
    int scoreInt = 0;
    std::string id;
    std::string face;  // the loaded picture; empty until a load completes
    std::string faceURL;
    bool isMe = false;
    int rank = 0;
    bool loadingFace = false;
    std::function<void()> loadFaceCallback;
    int numberOfFaceMax = kNumberOfFaceMax;
    int shown = 0;
    bool disabled = false;
    // One instance per template.
    std::map<std::string, Handle<GameObject>> goCache;

    // Shown while no face is loaded; the friends manager sets it when it is made.
    static std::string& defaultFace;
    // Entries whose face finished loading.
    static std::set<FacebookEntry*>& shownEntries();

    FacebookEntry(std::string name, const std::string& scoreText, std::string id);
    ~FacebookEntry();
    FacebookEntry(const FacebookEntry&) = delete;
    FacebookEntry& operator=(const FacebookEntry&) = delete;

    // Keeps the larger of the stored score and this one.
    void SetScore(int value);

    void ShowFace(SpriteRenderer* renderer);
    void ReadyFace();
    void ReplacePlaceholder(SpriteRenderer* renderer);
    void FinishedLoading();
    void ClearFaces();
    void DeleteMyFace();

    // The entry's instance of a template, made and linked to this entry on first use.
    GameObject* GetGameObject(const std::string& templatePath);

  private:
    void StartFaceLoad();

    Connection cleanFaces_;
};

// Shows a friend's entry on this object and its children.
class FacebookEntryLink : public Component {
  public:
    const std::shared_ptr<FacebookEntry>& entry() const { return entry_; }
    void SetEntry(std::shared_ptr<FacebookEntry> entry);

    std::string TypeName() const override { return "FacebookEntryLink"; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<FacebookEntry> entry_;
};

// A row of the friends leaderboard page, ten to a page.
class LeaderboardEntry : public FacebookEntryLink {
  public:
    static constexpr int kRows = 10;
    // The friend index shown in row 0.
    static int& firstShown;

    // The row's index on the page.
    int diffIndex = 0;

    static void ShowWithFirstIndex(int index);
    static void FirstShow();
    static bool CanScrollDown();
    static bool CanScrollUp();

    std::string TypeName() const override { return "LeaderboardEntry"; }

  protected:
    void Awake() override;

  private:
    void OnUpdateLeaderboard();
    Connection updateListen_;

    // The row's display widgets, found once.
    std::vector<Handle<ShowFacebook>> allShows_;
    bool foundShows_ = false;
};

inline const bool kFacebookEntryLinkType = ComponentTypes::Register<FacebookEntryLink>("FacebookEntryLink");
inline const bool kLeaderboardEntryType = ComponentTypes::Register<LeaderboardEntry>("LeaderboardEntry");
