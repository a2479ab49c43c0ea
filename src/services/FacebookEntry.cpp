/*
 * Keeps the scores and faces of leaderboard friends and shows them in scene objects and on ten-row
 * pages. Asking for a face that is not loaded puts up a placeholder, starts at most one load per
 * entry and chains a callback that swaps the picture in when FinishedLoading runs. Links raise and
 * lower an entry's shown count, and once enough faces are loaded, entries with a count of zero
 * lose theirs. Paging moves the shared first index and sends "updateLeaderboard", on which a row
 * picks its friend again.
 */
#include "services/FacebookEntry.h"

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "hud/ShowFacebook.h"
#include "services/FBManager.h"
#include "ui/UI.h"
#include "ui/UIButton.h"

// ---- FacebookEntry ---------------------------------------------------------------------------

FacebookEntry::FacebookEntry(std::string entryName, const std::string& scoreText, std::string entryId)
    : name(std::move(entryName)), id(std::move(entryId)) {
    // The text has to be a number to its last character: "1234" gives 1234, while "1,234", "12a",
    // an empty text or a value too large for int gives 0.
    int parsed = 0;
    const char* end = scoreText.data() + scoreText.size();
    auto [stop, error] = std::from_chars(scoreText.data(), end, parsed);
    scoreInt = error == std::errc() && stop == end ? parsed : 0;
    score = UI::spacify(scoreInt);
    // An entry shown nowhere offers its face for release.
    cleanFaces_ = PuppetMaster::caller().ListenEcho<FacebookEntry*>(
        "cleanFaces", [this]() -> FacebookEntry* { return shown <= 0 ? this : nullptr; });
}

FacebookEntry::~FacebookEntry() {
    // The set holds plain pointers, so an entry has to leave it before its memory goes.
    shownEntries().erase(this);
}

void FacebookEntry::SetScore(int value) {
    if (value <= scoreInt) return;
    scoreInt = value;
    score = UI::spacify(scoreInt);
}

void FacebookEntry::ShowFace(SpriteRenderer* renderer) {
    if (renderer == nullptr) return;
    if (!face.empty()) {
        renderer->sprite = face;
        return;
    }
    renderer->sprite = defaultFace;
    // A handle, because the renderer may be destroyed before the load ends; ReplacePlaceholder
    // accepts the null it then gives.
    Handle<SpriteRenderer> target(renderer);
    // Renderers already waiting are wrapped into the new callback and served first; a plain
    // assignment would drop them.
    std::function<void()> earlier = std::move(loadFaceCallback);
    loadFaceCallback = [this, earlier = std::move(earlier), target] {
        if (earlier) earlier();
        ReplacePlaceholder(target.Get());
    };
    if (!loadingFace) StartFaceLoad();
}

void FacebookEntry::ReadyFace() {
    if (face.empty() && !loadingFace) StartFaceLoad();
}

void FacebookEntry::StartFaceLoad() {
    loadingFace = true;
    if (GS::FBManager* manager = GS::FBManager::instance.Get()) {
        manager->LoadFriendsAvatar(this, [this] { FinishedLoading(); });
    }
}

void FacebookEntry::ReplacePlaceholder(SpriteRenderer* renderer) {
    if (renderer != nullptr && !face.empty()) renderer->sprite = face;
    loadFaceCallback = nullptr;
}

void FacebookEntry::FinishedLoading() {
    shownEntries().insert(this);
    // With the default limit, the thirtieth loaded face starts the release. Faces of entries still
    // shown stay, even if the set remains over the limit.
    if (static_cast<int>(shownEntries().size()) >= numberOfFaceMax) {
        for (FacebookEntry* unused : PuppetMaster::caller().Echo<FacebookEntry*>("cleanFaces")) {
            unused->face.clear();
            shownEntries().erase(unused);
        }
        SceneManager::UnloadUnusedAssets();
    }
    loadingFace = false;
    // Moved out before it runs: ReplacePlaceholder sets the member to null, which would otherwise
    // destroy the function while it executes.
    std::function<void()> callback = std::move(loadFaceCallback);
    loadFaceCallback = nullptr;
    if (callback) callback();
}

void FacebookEntry::ClearFaces() {
    face.clear();
    shownEntries().erase(this);
}

void FacebookEntry::DeleteMyFace() {
    face.clear();
}

GameObject* FacebookEntry::GetGameObject(const std::string& templatePath) {
    auto cached = goCache.find(templatePath);
    if (cached != goCache.end()) {
        // The handle of a destroyed instance gives null; a new one is then made and takes its
        // place in the cache.
        if (GameObject* instance = cached->second.Get()) return instance;
    }
    GameObject* instance = Templates::Instantiate(templatePath);
    if (instance == nullptr) return nullptr;
    FacebookEntryLink* link = instance->AddComponent<FacebookEntryLink>();
    // For an entry that no shared_ptr owns, lock() gives null where shared_from_this() would
    // throw.
    link->SetEntry(weak_from_this().lock());
    goCache[templatePath] = instance;
    return instance;
}

// ---- FacebookEntryLink -----------------------------------------------------------------------

void FacebookEntryLink::SetEntry(std::shared_ptr<FacebookEntry> entry) {
    // Setting the same entry again leaves its count unchanged: 2 drops to 1 and returns to 2.
    if (entry_) entry_->shown = std::max(entry_->shown - 1, 0);
    entry_ = std::move(entry);
    if (entry_) ++entry_->shown;
}

void FacebookEntryLink::OnDisable() {
    if (!entry_) return;
    entry_->disabled = true;
    entry_->shown = std::max(entry_->shown - 1, 0);
}

void FacebookEntryLink::OnEnable() {
    // Only an entry marked by OnDisable is counted again, since SetEntry has already counted it
    // for the first enabling.
    if (!entry_ || !entry_->disabled) return;
    entry_->disabled = false;
    ++entry_->shown;
}

// ---- LeaderboardEntry ------------------------------------------------------------------------

namespace {
const std::vector<std::shared_ptr<FacebookEntry>>* Friends() {
    GS::FBManager* manager = GS::FBManager::instance.Get();
    return manager != nullptr ? &manager->facebookEntries : nullptr;
}

void SetButtonAvailable(const std::string& name, bool available) {
    if (UIButton* button = UI::GetButton(name, false)) button->available(available);
}
}  // namespace

void LeaderboardEntry::ShowWithFirstIndex(int index) {
    firstShown = index;
    // With 25 friends a request for 20 becomes 15, so that the last page is full. With 4 friends a
    // request for 0 becomes -6, which the check after this one raises to 0.
    if (const auto* friends = Friends();
        friends != nullptr && index > static_cast<int>(friends->size()) - kRows) {
        firstShown = static_cast<int>(friends->size()) - kRows;
        index = firstShown;
    }
    if (index < 0) firstShown = 0;
    PuppetMaster::caller().Call("updateLeaderboard");
}

void LeaderboardEntry::FirstShow() {
    GS::FBManager* manager = GS::FBManager::instance.Get();
    const bool own = manager != nullptr && manager->myEntry != nullptr;
    // Rank 12 asks for first index 6; rank 3 asks for -3, which ends up as 0.
    ShowWithFirstIndex(own ? manager->myEntry->rank - 6 : 0);
}

bool LeaderboardEntry::CanScrollDown() {
    const auto* friends = Friends();
    if (friends == nullptr) return false;
    // With 25 friends this is true at first index 14 and false at 15, where the last page is
    // showing.
    const bool can = firstShown + kRows < static_cast<int>(friends->size());
    SetButtonAvailable("btDownLeaderboard", can);
    return can;
}

bool LeaderboardEntry::CanScrollUp() {
    const bool can = firstShown > 0;
    SetButtonAvailable("btUpLeaderboard", can);
    return can;
}

void LeaderboardEntry::Awake() {
    updateListen_ = PuppetMaster::caller().Listen("updateLeaderboard",
                                                  Bind<&LeaderboardEntry::OnUpdateLeaderboard>(this));
}

void LeaderboardEntry::OnUpdateLeaderboard() {
    const auto* friends = Friends();
    // Row 3 of a page that starts at 15 shows friend 18. A row beyond the list hides itself and
    // lets go of its entry.
    const int index = diffIndex + firstShown;
    if (friends == nullptr || index < 0 || index >= static_cast<int>(friends->size())) {
        gameObject()->SetActive(false);
        SetEntry(nullptr);
        return;
    }
    gameObject()->SetActive(true);
    // Under an inactive parent the row is still not visible, so its entry and widgets wait for an
    // update that finds it active.
    if (!gameObject()->activeInHierarchy()) return;
    SetEntry((*friends)[static_cast<size_t>(index)]);
    if (!foundShows_) {
        foundShows_ = true;
        for (ShowFacebook* show : gameObject()->GetComponentsInChildren<ShowFacebook>(true)) {
            allShows_.emplace_back(show);
        }
    }
    for (const Handle<ShowFacebook>& show : allShows_) {
        if (ShowFacebook* widget = show.Get()) widget->OnUpdate();
    }
}
