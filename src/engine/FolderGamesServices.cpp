#include "engine/FolderGamesServices.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "engine/FileWrite.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {
namespace fs = std::filesystem;

// Names come from the game, but a name never leaves the folder all the same.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

// The saved games' writes: a failure is a warning (the cloud's copy is a second copy), and a
// game's temporary file has one name that its next write replaces, as nobody clears this folder.
constexpr file_write::Client writerClient{"Saved game", LogLevel::Warning, false};

constexpr std::string_view fileEnding = ".savedgame";
}  // namespace

bool FolderGamesServices::WaitForWrites() {
    return file_write::Wait(writerClient);
}

FolderGamesServices::~FolderGamesServices() {
    WaitForWrites();
}

FolderGamesServices::FolderGamesServices(std::string directory) : directory_(std::move(directory)) {
    signInSucceeds = true;
}

std::string FolderGamesServices::DefaultDirectory() {
    return (fs::path(Preferences::FilePath()).parent_path() / "cloud").string();
}

std::string FolderGamesServices::PathOf(const std::string& name) const {
    if (!PlainName(name)) return {};
    return (fs::path(directory_) / (name + std::string(fileEnding))).string();
}

bool FolderGamesServices::LoadFile(const std::string& name) {
    if (!PlainName(name)) return false;
    if (committed_.find(name) != committed_.end()) return true;  // memory holds the newest
    const std::string path = PathOf(name);
    std::ifstream file(path, std::ios::binary);
    if (!file) return true;  // never committed: an empty saved game
    int64_t playedTime = 0;
    std::string firstLine;
    std::getline(file, firstLine);
    std::istringstream number(firstLine);
    if (!(number >> playedTime)) {
        Log::Warning("Saved game file " + path + " does not read");
        return false;
    }
    StoredGame& stored = savedGames[name];
    stored.playedTime = playedTime;
    stored.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

void FolderGamesServices::OpenSavedGame(const std::string& name, OpenCallback callback) {
    if (IsSignedIn() && !LoadFile(name)) {
        if (callback) callback(Status::InternalError, SavedGame{name, 0});
        return;
    }
    LocalGamesServices::OpenSavedGame(name, std::move(callback));
}

void FolderGamesServices::ReadSavedGame(const SavedGame& game, ReadCallback callback) {
    if (IsSignedIn() && !LoadFile(game.name)) {
        if (callback) callback(Status::InternalError, {});
        return;
    }
    LocalGamesServices::ReadSavedGame(game, std::move(callback));
}

void FolderGamesServices::CommitSavedGame(const SavedGame& game, int64_t playedTime,
                                          const std::vector<uint8_t>& bytes, CommitCallback callback) {
    if (IsSignedIn()) {
        if (!PlainName(game.name)) {
            Log::Warning("Saved game " + game.name + " could not be written to " + directory_);
            if (callback) callback(Status::InternalError, game);
            return;
        }
        file_write::LogNews(writerClient);
        // Built in the buffers of the last commit: a commit of the same size allocates nothing.
        fileName_.assign(game.name);
        fileName_ += fileEnding;
        text_.clear();
        text_ += std::to_string(playedTime);
        text_ += '\n';
        text_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        file_write::Hand(writerClient, directory_, fileName_, text_);
        if (committed_.find(game.name) == committed_.end()) committed_.insert(game.name);
    }
    LocalGamesServices::CommitSavedGame(game, playedTime, bytes, std::move(callback));
}
