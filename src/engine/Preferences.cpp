#include "engine/Preferences.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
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
    std::string snapshot;  // the text of the next flush, built in place so a save allocates nothing here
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

// What the writer thread met, handed to the main thread, which alone logs.
struct Report {
    LogLevel level;
    std::string text;
};

using file_write::SyncDirectory;
using file_write::WriteAll;

// Writes `text` as the store's file in `directory`: a temporary file of its own name, fsync,
// rename over the file, fsync of the folder.
bool WriteDurably(const fs::path& directory, const std::string& text, std::vector<Report>& reports) {
    const auto fail = [&reports](std::string message) {
        reports.push_back({LogLevel::Error, std::move(message)});
        return false;
    };
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) return fail("Preferences: cannot create " + directory.string() + ": " + error.message());
    const fs::path file = directory / fileName;

    // Unique within the process by the counter and between processes by the pid.
    static unsigned counter = 0;
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = directory / (std::string(temporaryPrefix) + "." + std::to_string(::getpid()) + "." +
                                 std::to_string(++counter));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("Preferences: cannot write " + temporary.string() + ": " + ErrorText());
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : ErrorText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const std::string why = written ? ErrorText() : writeError;
        fs::remove(temporary, error);
        return fail("Preferences: cannot write " + temporary.string() + ": " + why);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string why = ErrorText();
        fs::remove(temporary, error);
        return fail("Preferences: cannot replace " + file.string() + ": " + why);
    }
    // Without this the rename itself may not survive a power cut.
    if (!SyncDirectory(directory))
        reports.push_back(
            {LogLevel::Warning, "Preferences: cannot sync " + directory.string() + ": " + ErrorText()});
    return true;
}

// The thread that makes snapshots durable. The main thread hands over a text and its folder;
// the writer takes the newest one when it is free, so snapshots that a newer one overtook are
// never written. Its three buffers (spare, pending, writing) go round and keep their capacity.
class Writer {
  public:
    Writer() {
        pthread_atfork([] { Get().mutex_.lock(); }, [] { Get().mutex_.unlock(); }, [] { Get().AfterFork(); });
    }
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_ && thread_->joinable()) thread_->join();
        // Too late for the log, which may be gone already.
        for (const Report& report : reports_) std::fprintf(stderr, "%s\n", report.text.c_str());
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    static Writer& Get() {
        static Writer writer;
        return writer;
    }

    // Swaps `text` with the pending snapshot: `text` comes back holding an older buffer.
    void Hand(std::string& text, const std::string& directory) {
        {
            std::lock_guard lock(mutex_);
            pending_.swap(text);
            pendingDirectory_ = directory;
            hasPending_ = true;
            ++queued_;
            if (!thread_) thread_ = std::make_unique<std::thread>([this] { Loop(); });
        }
        wake_.notify_one();
    }

    // Waits for every snapshot handed over; gives whether the last write succeeded and what
    // the writer has to say.
    bool Wait(std::vector<Report>& reports) {
        std::unique_lock lock(mutex_);
        if (hasPending_ && !thread_) thread_ = std::make_unique<std::thread>([this] { Loop(); });
        done_.wait(lock, [this] { return finished_ >= queued_; });
        reports.swap(reports_);
        return lastOk_;
    }

    // What the writer said since, without waiting.
    void Collect(std::vector<Report>& reports) {
        std::lock_guard lock(mutex_);
        if (!reports_.empty()) reports.swap(reports_);
    }

  private:
    void Loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return hasPending_ || stop_; });
            if (!hasPending_) return;
            writing_.swap(pending_);
            const std::string directory = pendingDirectory_;
            const uint64_t generation = queued_;
            hasPending_ = false;
            lock.unlock();
            std::vector<Report> reports;
            const bool ok = WriteDurably(directory, writing_, reports);
            lock.lock();
            lastOk_ = ok;
            finished_ = generation;
            for (Report& report : reports) reports_.push_back(std::move(report));
            done_.notify_all();
        }
    }

    // A forked child has no writer thread, only this memory as it was; a write that was
    // under way belongs to the parent. The child starts a writer of its own when it needs one.
    void AfterFork() {
        std::construct_at(&mutex_);
        std::construct_at(&wake_);
        std::construct_at(&done_);
        (void)thread_.release();  // that thread lives in the parent only
        finished_ = hasPending_ ? queued_ - 1 : queued_;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::unique_ptr<std::thread> thread_;
    std::string pending_;
    std::string pendingDirectory_;
    std::string writing_;
    bool hasPending_ = false;
    bool stop_ = false;
    bool lastOk_ = true;
    uint64_t queued_ = 0;
    uint64_t finished_ = 0;
    std::vector<Report> reports_;
};

void LogReports(std::vector<Report>& reports) {
    for (const Report& report : reports) Log::Write(report.level, report.text);
    reports.clear();
}

// What the writer said since the last look, logged on the caller's (the main) thread.
void LogWriterReports() {
    static std::vector<Report> reports;
    Writer::Get().Collect(reports);
    LogReports(reports);
}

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

// The whole store as the file's text, into `out` (its capacity kept). The file has always been
// nlohmann-json's text, bad bytes included, and older builds compare it as such.
void WriteSnapshot(const Values& values, std::string& out) {
    out.clear();
    out += '{';
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, key, BadUtf8::AsJsonLibrary);
        out += ':';
        AppendJsonString(out, value, BadUtf8::AsJsonLibrary);
    }
    out += '}';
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
    if (!FlushLater()) {
        LogWriterReports();
        return false;
    }
    return WaitForWrites();
}

bool FlushLater() {
    Load();
    LogWriterReports();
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
    Writer::Get().Hand(store.snapshot, Directory());
    return true;
}

bool WaitForWrites() {
    static std::vector<Report> reports;
    const bool ok = Writer::Get().Wait(reports);
    LogReports(reports);
    return ok;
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
