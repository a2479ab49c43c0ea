#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* fileName = "prefs.json";

struct Store {
    std::optional<std::string> directory;  // resolved on first use
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> values;
};

Store& State() {
    static Store store;
    return store;
}

std::string DefaultDirectory() {
    if (const char* dir = std::getenv("GUMMYSLAM_DATA_DIR"); dir != nullptr && *dir != '\0') return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return (fs::path(xdg) / "gummyslam").string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (fs::path(home) / ".local" / "share" / "gummyslam").string();
    return ".";
}

std::string ErrorText() {
    return std::strerror(errno);
}

// Keeps an unreadable file for whoever can still recover it, under the first free name.
void MoveAside(const fs::path& file) {
    fs::path aside = file;
    aside += ".corrupt";
    for (int n = 2; fs::exists(aside); ++n) {
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        Log::Error("Preferences: cannot move the unreadable " + file.string() + " aside: " + error.message() +
                   "; it stays where it is and is not overwritten by this run");
    } else {
        Log::Error("Preferences: " + file.string() + " was unreadable; kept as " + aside.string() +
                   ", starting empty");
    }
}

bool blockedByUnreadable = false;  // an unreadable file could not be moved aside

void Load() {
    Store& store = State();
    if (store.loaded) return;
    store.loaded = true;
    store.values.clear();
    blockedByUnreadable = false;
    const fs::path file = Preferences::FilePath();
    std::error_code error;
    if (!fs::exists(file, error)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text.str());
        if (!parsed.is_object()) throw std::runtime_error("not an object");
        for (const auto& [key, value] : parsed.items()) {
            if (!value.is_string()) throw std::runtime_error("value of " + key + " is not a string");
            store.values.emplace(key, value.get<std::string>());
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences: cannot read ") + file.string() + ": " + e.what());
        store.values.clear();
        MoveAside(file);
        blockedByUnreadable = fs::exists(file, error);
    }
}

bool WriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

bool SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

namespace Preferences {

bool HasKey(std::string_view key) {
    Load();
    return State().values.find(key) != State().values.end();
}

std::string GetString(std::string_view key, std::string_view fallback) {
    Load();
    auto found = State().values.find(key);
    return found != State().values.end() ? found->second : std::string(fallback);
}

void SetString(std::string_view key, std::string_view value) {
    Load();
    State().values.insert_or_assign(std::string(key), std::string(value));
}

void DeleteKey(std::string_view key) {
    Load();
    auto found = State().values.find(key);
    if (found != State().values.end()) State().values.erase(found);
}

void DeleteAll() {
    Load();
    State().values.clear();
}

bool Flush() {
    Load();
    if (blockedByUnreadable) {
        Log::Error("Preferences: not flushing over the unreadable " + FilePath());
        return false;
    }
    const fs::path directory = Directory();
    const fs::path file = FilePath();
    fs::path temporary = file;
    temporary += ".tmp";

    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        Log::Error("Preferences: cannot create " + directory.string() + ": " + error.message());
        return false;
    }

    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : State().values) object[key] = value;
    // Invalid UTF-8 has no JSON form; replacing it keeps the rest of the file writable.
    const std::string text = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Preferences: cannot write " + temporary.string() + ": " + ErrorText());
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : ErrorText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("Preferences: cannot write " + temporary.string() + ": " +
                   (written ? ErrorText() : writeError));
        fs::remove(temporary, error);
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        Log::Error("Preferences: cannot replace " + file.string() + ": " + ErrorText());
        fs::remove(temporary, error);
        return false;
    }
    // Without this the rename itself may not survive a power cut.
    if (!SyncDirectory(directory))
        Log::Warning("Preferences: cannot sync " + directory.string() + ": " + ErrorText());
    return true;
}

void SetDirectory(std::string directory) {
    Store& store = State();
    store.directory = directory.empty() ? std::nullopt : std::optional<std::string>(std::move(directory));
    store.loaded = false;
    store.values.clear();
}

const std::string& Directory() {
    Store& store = State();
    if (!store.directory) store.directory = DefaultDirectory();
    return *store.directory;
}

std::string FilePath() {
    return (fs::path(Directory()) / fileName).string();
}

}  // namespace Preferences
