#include "engine/FileWrite.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace file_write {

namespace fs = std::filesystem;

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

namespace {

// A line the writer thread has for a client, logged later on the thread that looks.
struct Report {
    LogLevel level;
    std::string text;
};

// Opens a temporary file of its own for `file`; -1 with errno set when it cannot.
int OpenTemporary(const Client& client, const std::string& file, std::string& temporary) {
    if (!client.uniqueTemporaries) {
        temporary = file + ".tmp";
        return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    // Unique within the process by the counter (the writer thread's alone) and between
    // processes by the pid.
    static unsigned counter = 0;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = file + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

// Writes `text` as `directory`/`name`: a temporary file, fsync, rename over the file, fsync of
// the folder. False when the file was not replaced (the old one is then untouched).
bool WriteDurably(const Client& client, const std::string& directory, const std::string& name,
                  const std::string& text, std::vector<Report>& reports) {
    const std::string prefix = std::string(client.name) + ": ";
    const auto fail = [&](const std::string& message) {
        reports.push_back({client.failureLevel, prefix + message});
        return false;
    };
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) return fail("cannot create " + directory + ": " + error.message());
    const std::string file = (fs::path(directory) / name).string();
    std::string temporary;
    const int fd = OpenTemporary(client, file, temporary);
    if (fd < 0) return fail("cannot write " + temporary + ": " + std::strerror(errno));
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const std::string why = std::strerror(written ? errno : writeErrno);
        fs::remove(temporary, error);
        return fail("cannot write " + temporary + ": " + why);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        fs::remove(temporary, error);
        return fail("cannot replace " + file + ": " + why);
    }
    // Without this the rename itself may not survive a power cut.
    if (!SyncDirectory(directory))
        reports.push_back(
            {LogLevel::Warning, prefix + "cannot sync " + directory + ": " + std::strerror(errno)});
    return true;
}

// The thread that makes the files durable. A caller hands over a file's whole text; a newer
// text for the same file replaces one still waiting, so an overtaken text is never written. The
// jobs' buffers go round between the callers and the writer and keep their capacity.
class Writer {
  public:
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Never destroyed: whatever waits for it as the program exits (a platform that goes with
    // the statics) finds it there. The process's exit waits for the writes handed over first.
    static Writer& Get() {
        static Writer* writer = [] {
            auto* made = new Writer();  // NOLINT: deliberate immortal singleton
            pthread_atfork([] { Get().mutex_.lock(); }, [] { Get().mutex_.unlock(); },
                           [] { Get().AfterFork(); });
            std::atexit([] { Get().Drain(); });
            return made;
        }();
        return *writer;
    }

    void Hand(const Client& client, const std::string& directory, std::string_view name, std::string& text) {
        {
            std::lock_guard lock(mutex_);
            Job* job = nullptr;
            for (Job& j : jobs_) {
                if (j.pending && j.name == name && j.directory == directory) job = &j;
            }
            if (job == nullptr) {
                for (Job& j : jobs_) {
                    if (!j.pending && !j.writing) job = &j;
                }
            }
            if (job == nullptr) job = &jobs_.emplace_back();
            job->client = &client;
            job->directory = directory;
            job->name = name;
            job->text.swap(text);
            job->pending = true;
            // This process's first hand-over (a forked child's too) starts the thread, so a wait
            // never waits for a job with no thread to do it.
            if (!thread_) thread_ = std::make_unique<std::thread>([this] { Loop(); });
        }
        wake_.notify_one();
    }

    // Waits for every text handed over; the client's reports since its last look come back in
    // `reports`, and whether one of its writes failed.
    bool Wait(const Client& client, std::vector<Report>& reports) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !Busy(); });
        return Take(client, reports);
    }

    void Collect(const Client& client, std::vector<Report>& reports) {
        std::lock_guard lock(mutex_);
        (void)Take(client, reports);
    }

  private:
    Writer() = default;

    struct Job {
        const Client* client = nullptr;
        std::string directory;
        std::string name;
        std::string text;
        std::string rendered;  // the file's text, where the client renders what it handed over
        bool pending = false;
        bool writing = false;
    };

    // What the writer met for one client since it last looked.
    struct Account {
        const Client* client;
        std::vector<Report> reports;
        bool failed = false;
    };

    bool Busy() const {
        for (const Job& j : jobs_) {
            if (j.pending || j.writing) return true;
        }
        return false;
    }

    Account& AccountOf(const Client& client) {
        for (Account& account : accounts_) {
            if (account.client == &client) return account;
        }
        return accounts_.emplace_back(Account{&client, {}, false});
    }

    bool Take(const Client& client, std::vector<Report>& reports) {
        Account& account = AccountOf(client);
        if (!account.reports.empty()) reports.swap(account.reports);
        const bool ok = !account.failed;
        account.failed = false;
        return ok;
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        std::vector<Report> reports;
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
            const Client& client = *job->client;
            const std::string* text = &job->text;
            if (client.render != nullptr) {
                job->rendered.clear();
                client.render(job->text, job->rendered);
                text = &job->rendered;
            }
            const bool ok = WriteDurably(client, job->directory, job->name, *text, reports);
            lock.lock();
            job->writing = false;
            Account& account = AccountOf(*job->client);
            account.failed = account.failed || !ok;
            for (Report& report : reports) account.reports.push_back(std::move(report));
            reports.clear();
            done_.notify_all();
        }
    }

    // At the process's exit: what was handed over goes to disk first. Too late for the log,
    // which may be gone already.
    void Drain() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !Busy(); });
        for (Account& account : accounts_) {
            for (const Report& report : account.reports) std::fprintf(stderr, "%s\n", report.text.c_str());
            account.reports.clear();
        }
    }

    // A forked child has no writer thread, only this memory as it was; writes under way or
    // waiting, and what they met, belong to the parent. The child starts a writer of its own
    // when it needs one.
    void AfterFork() {
        std::construct_at(&mutex_);
        std::construct_at(&wake_);
        std::construct_at(&done_);
        (void)thread_.release();  // that thread lives in the parent only
        for (Job& j : jobs_) j.pending = j.writing = false;
        for (Account& account : accounts_) {
            account.reports.clear();
            account.failed = false;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::unique_ptr<std::thread> thread_;
    // A deque: jobs stay in place as it grows, so the one being written outside the lock is
    // never moved; a job being written is never handed out again until it is done.
    std::deque<Job> jobs_;
    std::vector<Account> accounts_;
};

void LogAll(std::vector<Report>& reports) {
    for (const Report& report : reports) Log::Write(report.level, report.text);
    reports.clear();
}

// The lines taken from the writer, kept between looks so that a look with nothing new
// allocates nothing. The game looks from its one thread; never destroyed, as a platform that
// goes with the statics still looks.
std::vector<Report>& Taken() {
    static auto* reports = new std::vector<Report>();  // NOLINT: deliberate immortal
    return *reports;
}

}  // namespace

void Hand(const Client& client, const std::string& directory, std::string_view file, std::string& text) {
    Writer::Get().Hand(client, directory, file, text);
}

bool Wait(const Client& client) {
    std::vector<Report>& reports = Taken();
    const bool ok = Writer::Get().Wait(client, reports);
    LogAll(reports);
    return ok;
}

void LogNews(const Client& client) {
    std::vector<Report>& reports = Taken();
    Writer::Get().Collect(client, reports);
    LogAll(reports);
}

}  // namespace file_write
