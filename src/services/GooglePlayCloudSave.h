#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GamesServices.h"

struct PlexStats;

// The cloud copy of the save: one saved game of the games-services platform, named after the
// local save, whose data is the save text in UTF-8 and whose played time carries the save's
// progress measure. One operation (open, then read or write) runs at a time.
class GooglePlayCloudSave {
  public:
    // A cloud text this short is no save (a fresh saved game, a stub).
    static constexpr std::size_t kShortestSave = 200;
    // Nor is one this long: a text from outside is refused before it is read.
    static constexpr std::size_t kLongestSave = 4 * 1024 * 1024;
    // An operation the platform has not answered after this many ticks is given up, so that a
    // lost answer cannot block the cloud save for the rest of the session.
    static constexpr int kOperationTimeoutTicks = 60 * 60;

    // Receives a cloud text that passed the length test.
    static std::function<void(const std::string&)>& LoadCallback;
    // An operation is under way.
    static bool& busy;

    // The single object, made on first use.
    static GooglePlayCloudSave& Instance();

    // Stores the action to run when a load ends without a cloud text; running it first clears
    // `busy`.
    static void SetFailCallback(std::function<void()> action);
    static void FailCallback();

    bool Authenticated() const;

    // Reads the saved game of that name and hands its text to LoadCallback, or calls
    // FailCallback. Dropped while another operation runs.
    void LoadFromCloud(const std::string& name);
    // Writes the current save text, unless the cloud copy has more progress (then it reads the
    // cloud copy instead) and `force` is not set. Asked for while another operation runs, the
    // upload waits and goes out when that one ends; only the latest waiting one is kept.
    void SaveToCloud(const std::string& name, bool force);

    // The progress measure of a save: whole square root of the lifetime earnings in thousands,
    // plus the wrapped earnings. Saturates rather than overflow on a save from outside.
    static int64_t ProgressOf(const PlexStats& stats);
    // The progress measure of the live save (0 without one).
    static int64_t LocalProgress();

  private:
    // The cloud save of this program run and its pending failure report, in the services' state.
    static std::unique_ptr<GooglePlayCloudSave>& single_;
    static std::function<void()>& failCallback_;

    enum class Mode { Read, Write };

    // Opens the saved game for the operation; an upload's text is in `text_` already.
    void Begin(const std::string& name, Mode mode, bool force, int64_t progress);
    void Opened(uint64_t operation, GamesServices::Status status, const GamesServices::SavedGame& game);
    void Read(uint64_t operation, const GamesServices::SavedGame& game);
    // The running operation is over (its callbacks may start the next one).
    void Finish();
    // An upload asked for while the last operation ran goes out now, if nothing else started.
    void SendWaitingUpload();
    void GiveUp(uint64_t operation);

    uint64_t operation_ = 0;
    Mode mode_ = Mode::Read;
    bool force_ = false;
    std::string text_;
    std::vector<uint8_t> bytes_;  // the last upload's bytes, kept for the storage of the next
    int64_t progress_ = 0;
    bool uploadWaiting_ = false;
    bool waitingForce_ = false;
    std::string waitingName_;
};
