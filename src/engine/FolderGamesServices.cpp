#include "engine/FolderGamesServices.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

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
}  // namespace

FolderGamesServices::FolderGamesServices(std::string directory) : directory_(std::move(directory)) {
    signInSucceeds = true;
}

std::string FolderGamesServices::DefaultDirectory() {
    return (fs::path(Preferences::FilePath()).parent_path() / "cloud").string();
}

std::string FolderGamesServices::PathOf(const std::string& name) const {
    if (!PlainName(name)) return {};
    return (fs::path(directory_) / (name + ".savedgame")).string();
}

bool FolderGamesServices::LoadFile(const std::string& name) {
    const std::string path = PathOf(name);
    if (path.empty()) return false;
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
    const std::string path = PathOf(game.name);
    if (IsSignedIn()) {
        std::error_code error;
        fs::create_directories(directory_, error);
        const std::string temporary = path + ".tmp";
        bool written = !path.empty() && !error;
        if (written) {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << playedTime << '\n';
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            file.flush();
            written = static_cast<bool>(file);
        }
        if (written) {
            fs::rename(temporary, path, error);
            written = !error;
        }
        if (!written) {
            Log::Warning("Saved game " + game.name + " could not be written to " + directory_);
            if (callback) callback(Status::InternalError, game);
            return;
        }
    }
    LocalGamesServices::CommitSavedGame(game, playedTime, bytes, std::move(callback));
}
