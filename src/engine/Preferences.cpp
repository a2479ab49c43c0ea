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
#include <vector>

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

// The first free name for a damaged file kept aside.
fs::path AsideName(const fs::path& file) {
    fs::path aside = file;
    aside += ".corrupt";
    for (int n = 2; fs::exists(aside); ++n) {
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    return aside;
}

// Keeps an unreadable file for whoever can still recover it, under the first free name.
void MoveAside(const fs::path& file) {
    const fs::path aside = AsideName(file);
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

// Keeps a copy of a file whose entries were read only in part; the entries read stay in use,
// so the next flush replaces the file.
bool CopyAside(const fs::path& file) {
    const fs::path aside = AsideName(file);
    std::error_code error;
    fs::copy_file(file, aside, error);
    if (error) {
        Log::Error("Preferences: cannot copy the damaged " + file.string() + " aside: " + error.message() +
                   "; it is not overwritten by this run");
        return false;
    }
    Log::Error("Preferences: the damaged " + file.string() + " is kept as it was in " + aside.string());
    return true;
}

// The text with every byte that is not UTF-8 replaced by U+FFFD, as a flush would store it.
std::string WithValidUtf8(const std::string& text) {
    const std::string quoted =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(quoted).get<std::string>();
}

using Values = std::map<std::string, std::string, std::less<>>;

// The entries of a file's text: false when it is no JSON object. An entry whose value is not a
// string is left out and named in `dropped`.
bool ReadEntries(const std::string& text, Values& values, std::vector<std::string>& dropped,
                 std::string& error) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
    if (!parsed.is_object()) {
        error = "not an object";
        return false;
    }
    for (auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            values.emplace(key, std::move(value.get_ref<std::string&>()));
        } else {
            dropped.push_back(key);
        }
    }
    return true;
}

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
    std::stringstream stream;
    stream << in.rdbuf();
    const std::string text = stream.str();
    std::vector<std::string> dropped;
    std::string why;
    const bool parsed = ReadEntries(text, store.values, dropped, why);
    if (parsed && dropped.empty()) return;

    // One damaged entry costs only itself: a byte that is not UTF-8 (which fails the whole
    // parse) becomes U+FFFD, and an entry that is not a string is left out.
    bool repaired = false;
    if (!parsed) {
        const std::string valid = WithValidUtf8(text);
        std::string ignored;
        repaired = valid != text && ReadEntries(valid, store.values, dropped, ignored);
    }
    if (repaired || !dropped.empty()) {
        std::string message = "Preferences: " + file.string() + " had unreadable entries;";
        if (repaired) message += " bytes that are not UTF-8 were replaced;";
        for (const std::string& key : dropped)
            message += " \"" + key + "\" is not a string and was left out;";
        Log::Error(message + " " + std::to_string(store.values.size()) + " entries were kept");
        blockedByUnreadable = !CopyAside(file);
        return;
    }
    Log::Error(std::string("Preferences: cannot read ") + file.string() + ": " + why);
    store.values.clear();
    MoveAside(file);
    blockedByUnreadable = fs::exists(file, error);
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
