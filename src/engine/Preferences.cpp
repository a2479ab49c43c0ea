#include "engine/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FileWrite.h"
#include "engine/JsonString.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* fileName = "prefs.json";
constexpr const char* lockName = "prefs.lock";
constexpr std::string_view temporaryPrefix = "prefs.json.tmp";

struct Store {
    std::optional<std::string> directory;  // resolved on first use
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> values;
    // The folder's lock: held (lockFd open) or refused because another process holds it.
    int lockFd = -1;
    std::string lockedDirectory;
    bool lockRefused = false;
    // The next flush's copy of every key, built in place so a save allocates nothing here.
    std::string snapshot;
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

void ReleaseLock() {
    Store& store = State();
    if (store.lockFd >= 0) ::close(store.lockFd);
    store.lockFd = -1;
    store.lockedDirectory.clear();
    store.lockRefused = false;
}

// Temporary files of a run that died between writing one and renaming it. Only the lock's
// holder calls this, so no other process is writing them; this process's own are left to its
// writer.
void RemoveStaleTemporaries(const fs::path& directory) {
    const std::string own = std::string(temporaryPrefix) + "." + std::to_string(::getpid()) + ".";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(temporaryPrefix) && !name.starts_with(own)) fs::remove(entry.path(), error);
    }
}

// Takes the folder's lock unless this process holds it or was refused it. True unless another
// process holds it. A lock that cannot be made at all (a folder we cannot create or write) is
// no reason to refuse: the write itself then fails and says why.
bool HoldLock() {
    Store& store = State();
    const std::string& directory = Preferences::Directory();
    if (store.lockedDirectory != directory) ReleaseLock();
    if (store.lockRefused) return false;
    if (store.lockFd >= 0) return true;
    std::error_code error;
    fs::create_directories(directory, error);
    const fs::path path = fs::path(directory) / lockName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Preferences: cannot open the lock " + path.string() + ": " + ErrorText());
        return true;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        if (!held) Log::Warning("Preferences: cannot lock " + path.string() + ": " + ErrorText());
        ::close(fd);
        if (!held) return true;
        store.lockedDirectory = directory;
        store.lockRefused = true;
        Log::Error("Preferences: the data folder " + directory +
                   " is in use by another instance of the game; this one reads it but will not save there");
        return false;
    }
    store.lockFd = fd;
    store.lockedDirectory = directory;
    RemoveStaleTemporaries(directory);
    return true;
}

// A flush's snapshot: each key and value as its length (four bytes, as this machine stores
// them) and its bytes, one after another. The frame only copies; the writer thread formats.
void AppendSized(std::string& out, std::string_view text) {
    const auto size = static_cast<uint32_t>(text.size());
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(text);
}

std::string_view TakeSized(std::string_view& in) {
    uint32_t size = 0;
    std::memcpy(&size, in.data(), sizeof size);
    const std::string_view text = in.substr(sizeof size, size);
    in.remove_prefix(sizeof size + size);
    return text;
}

void WriteSnapshot(const std::map<std::string, std::string, std::less<>>& values, std::string& out) {
    out.clear();
    for (const auto& [key, value] : values) {
        AppendSized(out, key);
        AppendSized(out, value);
    }
}

// The snapshot as the file's text. The file has always been nlohmann-json's text, bad bytes
// included, and older builds compare it as such.
void RenderSnapshot(std::string_view snapshot, std::string& text) {
    text += '{';
    for (bool first = true; !snapshot.empty(); first = false) {
        if (!first) text += ',';
        AppendJsonString(text, TakeSized(snapshot), BadUtf8::AsJsonLibrary);
        text += ':';
        AppendJsonString(text, TakeSized(snapshot), BadUtf8::AsJsonLibrary);
    }
    text += '}';
}

// The store's writes: failures are errors, each temporary file has a name of its own that only
// the folder's holder clears, and the writer formats the snapshot.
constexpr file_write::Client writerClient{"Preferences", LogLevel::Error, true, RenderSnapshot};

void Load() {
    Store& store = State();
    if (store.loaded) return;
    store.loaded = true;
    store.values.clear();
    blockedByUnreadable = false;
    HoldLock();  // says so at once when another instance has the folder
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
    auto found = State().values.find(key);
    if (found != State().values.end()) {
        found->second.assign(value);  // in the old value's storage: a save of the same size allocates nothing
    } else {
        State().values.emplace(std::string(key), std::string(value));
    }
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
    if (!FlushLater()) return false;
    return WaitForWrites();
}

bool FlushLater() {
    Load();
    file_write::LogNews(writerClient);
    if (blockedByUnreadable) {
        Log::Error("Preferences: not flushing over the unreadable " + FilePath());
        return false;
    }
    if (!HoldLock()) {
        Log::Error("Preferences: not saving: the data folder " + Directory() +
                   " is in use by another instance of the game");
        return false;
    }
    Store& store = State();
    WriteSnapshot(store.values, store.snapshot);
    file_write::Hand(writerClient, Directory(), fileName, store.snapshot);
    return true;
}

bool WaitForWrites() {
    return file_write::Wait(writerClient);
}

void SetDirectory(std::string directory) {
    WaitForWrites();  // what was flushed goes to the folder it was flushed for
    Store& store = State();
    store.directory = directory.empty() ? std::nullopt : std::optional<std::string>(std::move(directory));
    store.loaded = false;
    store.values.clear();
    if (store.lockedDirectory != Directory()) ReleaseLock();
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
