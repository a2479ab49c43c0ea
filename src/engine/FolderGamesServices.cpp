#include "engine/FolderGamesServices.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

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

// The file's text under a temporary name, fsync, rename over the file, fsync of the folder.
// The failure's text, or empty.
std::string WriteDurably(const std::string& directory, const std::string& path, const std::string& text) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) return "cannot create " + directory + ": " + error.message();
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + temporary + ": " + std::strerror(errno);
    const bool written = file_write::WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const std::string why = std::strerror(written ? errno : writeErrno);
        fs::remove(temporary, error);
        return "cannot write " + temporary + ": " + why;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        fs::remove(temporary, error);
        return "cannot replace " + path + ": " + why;
    }
    // Without this the rename itself may not survive a power cut.
    (void)file_write::SyncDirectory(directory);
    return {};
}

// The thread that makes saved games durable. The main thread hands over a file's whole text;
// a newer text for the same file replaces one still waiting, so an overtaken text is never
// written. The jobs' buffers are kept and reused, so saving again allocates nothing here.
class Writer {
  public:
    Writer() {
        pthread_atfork([] { Get().mutex_.lock(); }, [] { Get().mutex_.unlock(); }, [] { Get().AfterFork(); });
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Never destroyed: a platform destroyed as the program exits still waits on it. Its thread
    // idles on a condition by then, as every platform waited for its writes when it went.
    static Writer& Get() {
        static Writer* writer = new Writer();  // NOLINT: deliberate immortal singleton
        return *writer;
    }

    // Swaps `text` with the job's buffer: `text` comes back holding an older one.
    void Hand(const std::string& directory, const std::string& path, std::string& text) {
        {
            std::lock_guard lock(mutex_);
            Job* job = nullptr;
            for (Job& j : jobs_) {
                if (j.pending && j.path == path) job = &j;
            }
            if (job == nullptr) {
                for (Job& j : jobs_) {
                    if (!j.pending && !j.writing) job = &j;
                }
            }
            if (job == nullptr) job = &jobs_.emplace_back();
            job->directory = directory;
            job->path = path;
            job->text.swap(text);
            job->pending = true;
            if (!thread_) thread_ = std::make_unique<std::thread>([this] { Loop(); });
        }
        wake_.notify_one();
    }

    // Waits for every text handed over; the failures met since the last look come back.
    void Wait(std::vector<std::string>& failures) {
        std::unique_lock lock(mutex_);
        if (Busy() && !thread_) thread_ = std::make_unique<std::thread>([this] { Loop(); });
        done_.wait(lock, [this] { return !Busy(); });
        failures.swap(failures_);
    }

    void Collect(std::vector<std::string>& failures) {
        std::lock_guard lock(mutex_);
        if (!failures_.empty()) failures.swap(failures_);
    }

  private:
    struct Job {
        std::string directory;
        std::string path;
        std::string text;
        bool pending = false;
        bool writing = false;
    };

    bool Busy() const {
        for (const Job& j : jobs_) {
            if (j.pending || j.writing) return true;
        }
        return false;
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            Job* job = nullptr;
            wake_.wait(lock, [this, &job] {
                for (Job& j : jobs_) {
                    if (j.pending && job == nullptr) job = &j;
                }
                return job != nullptr;
            });
            job->pending = false;
            job->writing = true;
            lock.unlock();
            std::string failure = WriteDurably(job->directory, job->path, job->text);
            lock.lock();
            job->writing = false;
            if (!failure.empty()) failures_.push_back(std::move(failure));
            done_.notify_all();
        }
    }

    // A forked child has no writer thread, only this memory as it was; writes under way or
    // waiting belong to the parent. The child starts a writer of its own when it needs one.
    void AfterFork() {
        std::construct_at(&mutex_);
        std::construct_at(&wake_);
        std::construct_at(&done_);
        (void)thread_.release();  // that thread lives in the parent only
        for (Job& j : jobs_) j.pending = j.writing = false;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::unique_ptr<std::thread> thread_;
    // A deque: jobs stay in place as it grows, so the one being written outside the lock is
    // never moved; a job being written is never handed out again until it is done.
    std::deque<Job> jobs_;
    std::vector<std::string> failures_;
};

void LogFailures(std::vector<std::string>& failures) {
    for (const std::string& failure : failures) Log::Warning("Saved game: " + failure);
    failures.clear();
}
}  // namespace

bool FolderGamesServices::WaitForWrites() {
    std::vector<std::string> failures;
    Writer::Get().Wait(failures);
    const bool ok = failures.empty();
    LogFailures(failures);
    return ok;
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
    return (fs::path(directory_) / (name + ".savedgame")).string();
}

bool FolderGamesServices::LoadFile(const std::string& name) {
    const std::string path = PathOf(name);
    if (path.empty()) return false;
    if (committed_.find(name) != committed_.end()) return true;  // memory holds the newest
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
        const std::string path = PathOf(game.name);
        if (path.empty()) {
            Log::Warning("Saved game " + game.name + " could not be written to " + directory_);
            if (callback) callback(Status::InternalError, game);
            return;
        }
        std::vector<std::string> failures;
        Writer::Get().Collect(failures);
        LogFailures(failures);
        text_.clear();
        text_ += std::to_string(playedTime);
        text_ += '\n';
        text_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        Writer::Get().Hand(directory_, path, text_);
        if (committed_.find(game.name) == committed_.end()) committed_.insert(game.name);
    }
    LocalGamesServices::CommitSavedGame(game, playedTime, bytes, std::move(callback));
}
