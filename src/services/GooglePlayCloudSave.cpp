/*
 * Keeps a copy of the save in the platform's saved games and decides by progress which copy wins.
 * An operation opens the saved game, compares its played time with the local progress, and then
 * commits the local text, reads the cloud text or stops. The operation number and the shared busy
 * flag tie the answers together: an answer with an older number, or one that comes when nothing
 * runs, is ignored. An operation ends through Finish, which has to come before the callbacks and
 * before the waiting upload is sent.
 */
#include "services/GooglePlayCloudSave.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "data/PlexStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"

namespace {
constexpr const char* kTimeoutTag = "cloudSaveTimeout";

// "<lead><size> bytes", written in place: the save goes up after every run.
void InfoWithBytes(std::string_view lead, std::size_t size) {
    // The 32 characters held back have room for the longest 64-bit size, 20 digits, and the 6
    // characters of the tail. A lead longer than 96 characters is cut.
    char line[128];
    const std::string_view tail = " bytes";
    const std::size_t kept = std::min(lead.size(), sizeof line - 32);
    char* at = std::copy_n(lead.data(), kept, line);
    at = std::to_chars(at, line + sizeof line, size).ptr;
    at = std::copy(tail.begin(), tail.end(), at);
    Log::Info(std::string_view(line, static_cast<std::size_t>(at - line)));
}

const char* StatusName(GamesServices::Status status) {
    switch (status) {
        case GamesServices::Status::Success:
            return "Success";
        case GamesServices::Status::AuthenticationRequired:
            return "AuthenticationRequired";
        case GamesServices::Status::NotFound:
            return "NotFound";
        case GamesServices::Status::InternalError:
            return "InternalError";
    }
    return "Unknown";
}

// Characters, not bytes: a continuation byte of UTF-8 starts no character.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    // The letter é is the two bytes C3 A9; only C3 is counted, so it makes one character.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}
}  // namespace

GooglePlayCloudSave& GooglePlayCloudSave::Instance() {
    std::unique_ptr<GooglePlayCloudSave>& single = single_;
    if (!single) single = std::make_unique<GooglePlayCloudSave>();
    return *single;
}

void GooglePlayCloudSave::SetFailCallback(std::function<void()> action) {
    // The flag is cleared before the action runs, so the action can itself start a new operation.
    failCallback_ = [action = std::move(action)] {
        busy = false;
        if (action) action();
    };
}

void GooglePlayCloudSave::FailCallback() {
    // A copy is run, because the action may call SetFailCallback, and replacing a function while
    // it runs would destroy it.
    std::function<void()> callback = failCallback_;
    if (callback) {
        callback();
    } else {
        busy = false;
    }
}

bool GooglePlayCloudSave::Authenticated() const {
    return GamesServices::Get().IsSignedIn();
}

int64_t GooglePlayCloudSave::ProgressOf(const PlexStats& stats) {
    constexpr int64_t wrapValue = 3'000'000'000'000;
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    // For example, earn2 of 1,000,000 has the root 1000 and gives 1,000,000; earn3 of 2 adds
    // 6,000,000,000,000, for 6,000,001,000,000 in all.
    const int64_t root =
        stats.earn2 > 0 ? static_cast<int64_t>(std::sqrt(static_cast<double>(stats.earn2))) : 0;
    const int64_t earned = root * 1000;
    if (stats.earn3 <= 0) return earned;
    // Dividing the room that is left avoids computing a product that could overflow. With nothing
    // in earned, an earn3 above 3,074,457 gives the maximum.
    if (stats.earn3 > (most - earned) / wrapValue) return most;
    return earned + static_cast<int64_t>(stats.earn3) * wrapValue;
}

int64_t GooglePlayCloudSave::LocalProgress() {
    if (SaveObject::instance() == nullptr) return 0;
    const PlexStats* stats = SaveObject::Get<PlexStats>();
    return stats != nullptr ? ProgressOf(*stats) : 0;
}

void GooglePlayCloudSave::LoadFromCloud(const std::string& name) {
    // A request dropped here runs neither LoadCallback nor FailCallback.
    if (busy) return;
    if (!Authenticated()) {
        busy = false;
        FailCallback();
        return;
    }
    text_.clear();
    Begin(name, Mode::Read, false, LocalProgress());
}

void GooglePlayCloudSave::SaveToCloud(const std::string& name, bool force) {
    if (!Authenticated()) {
        Log::Info("Not authenticated!");
        return;
    }
    if (busy) {
        // The save text is taken when the upload goes out, so the latest save is the one sent;
        // a forced one (a game reset) stays forced whatever asks after it.
        waitingForce_ = uploadWaiting_ ? waitingForce_ || force : force;
        uploadWaiting_ = true;
        waitingName_ = name;
        return;
    }
    // Text and progress are taken at the same moment, so the played time committed later belongs
    // to the text sent with it.
    SaveObject::GetSaveString(text_);
    Begin(name, Mode::Write, force, LocalProgress());
}

void GooglePlayCloudSave::Begin(const std::string& name, Mode mode, bool force, int64_t progress) {
    // The whole state is set before the platform is asked, in case it answers within the call. The
    // callbacks carry the operation number and go through single_ instead of this, since the
    // object may be gone when they run.
    busy = true;
    const uint64_t operation = ++operation_;
    mode_ = mode;
    force_ = force;
    progress_ = progress;
    PuppetMaster::CancelWaitToDo(std::string_view(kTimeoutTag), GameState::Generic);
    PuppetMaster::WaitToDo(
        [operation] {
            if (single_) single_->GiveUp(operation);
        },
        kOperationTimeoutTicks, std::string_view(kTimeoutTag), GameState::Generic);
    GamesServices::Get().OpenSavedGame(
        name, [operation](GamesServices::Status status, const GamesServices::SavedGame& game) {
            if (single_) single_->Opened(operation, status, game);
        });
}

void GooglePlayCloudSave::Opened(uint64_t operation, GamesServices::Status status,
                                 const GamesServices::SavedGame& game) {
    if (operation != operation_ || !busy) return;
    if (status != GamesServices::Status::Success) {
        Log::Warning(std::string("Error opening game: ") + StatusName(status));
        // After Finish the fail callback is free to start an operation of its own; if it does,
        // SendWaitingUpload finds busy set and keeps the upload waiting.
        Finish();
        FailCallback();
        SendWaitingUpload();
        return;
    }
    if (mode_ == Mode::Write) {
        // Local progress of 5000 against 8000 in the cloud turns the upload into a read. Equal
        // progress is uploaded.
        if (progress_ < game.playedTime && !force_) {
            Read(operation, game);
            return;
        }
        // In the last upload's storage, taken out while in use: an upload the answer starts
        // finds none and makes its own.
        std::vector<uint8_t> bytes;
        bytes.swap(bytes_);
        bytes.assign(text_.begin(), text_.end());
        const std::size_t size = bytes.size();
        InfoWithBytes("Uploading the save to the cloud: ", size);
        GamesServices::Get().CommitSavedGame(
            game, progress_, bytes,
            [operation, size](GamesServices::Status committed, const GamesServices::SavedGame&) {
                if (!single_ || operation != single_->operation_ || !busy) return;
                if (committed == GamesServices::Status::Success) {
                    InfoWithBytes("The cloud save took the upload of ", size);
                } else {
                    Log::Warning(std::string("Error saving game: ") + StatusName(committed));
                }
                single_->Finish();
                single_->SendWaitingUpload();
            });
        if (single_.get() == this) bytes_.swap(bytes);  // unless the answer took this upload down
        return;
    }
    // Equal progress is read: 9000 against 8000 stops here, while 8000 against 8000 goes on to
    // Read.
    if (progress_ > game.playedTime) {
        // The local save is ahead: nothing to read.
        Finish();
        FailCallback();
        SendWaitingUpload();
        return;
    }
    Read(operation, game);
}

void GooglePlayCloudSave::Read(uint64_t operation, const GamesServices::SavedGame& game) {
    GamesServices::Get().ReadSavedGame(
        game, [operation](GamesServices::Status status, const std::vector<uint8_t>& bytes) {
            if (!single_ || operation != single_->operation_ || !busy) return;
            single_->Finish();
            if (status != GamesServices::Status::Success) {
                Log::Warning(std::string("Error reading game: ") + StatusName(status));
            } else if (!bytes.empty()) {
                const std::string text(bytes.begin(), bytes.end());
                // A text of exactly 200 characters is still refused.
                if (CharacterCount(text) > kShortestSave) {
                    if (LoadCallback) LoadCallback(text);
                } else {
                    FailCallback();
                }
            }
            // The callbacks above may have removed the object, so it is looked up once more.
            if (single_) single_->SendWaitingUpload();
        });
}

// The mode is left as it was, because GiveUp still reads it after this.
void GooglePlayCloudSave::Finish() {
    busy = false;
    PuppetMaster::CancelWaitToDo(std::string_view(kTimeoutTag), GameState::Generic);
    text_.clear();  // its room stays for the next upload, as the bytes' does
}

void GooglePlayCloudSave::SendWaitingUpload() {
    if (!uploadWaiting_ || busy) return;
    uploadWaiting_ = false;
    // Going through SaveToCloud checks the sign-in again and takes the save text afresh; if the
    // player has signed out meanwhile, the upload is dropped.
    SaveToCloud(waitingName_, waitingForce_);
}

void GooglePlayCloudSave::GiveUp(uint64_t operation) {
    if (operation != operation_ || !busy) return;
    Log::Warning("The cloud save gave up an operation the platform did not answer");
    // A later answer of the abandoned operation finds another operation number and is ignored.
    ++operation_;
    Finish();
    if (mode_ == Mode::Read) FailCallback();
    SendWaitingUpload();
}
