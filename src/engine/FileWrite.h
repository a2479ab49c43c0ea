#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

// The durable file writes of the game (the save, the saved games) and the one thread that does
// them, so that no frame waits for a disk.
namespace file_write {
// Writes all of `data` to `fd`, going on after an interrupted write; false on an error (errno
// says which).
bool WriteAll(int fd, const std::string& data);
// Flushes a folder's entries, so that a rename in it survives a power cut; false when it cannot.
bool SyncDirectory(const std::filesystem::path& directory);

// Who hands files to the writer: how its lines begin and read, and how its temporary files are
// named. A file is written under a temporary name in its own folder, fsynced, renamed over the
// file and the folder fsynced, so a crash at any moment leaves the old file or the new one.
struct Client {
    std::string_view name;  // begins every line the writer reports for it ("Preferences")
    LogLevel failureLevel;  // a write that failed; a folder that did not sync is a warning
    // "<file>.tmp.<pid>.<n>", never reused, for a folder whose owner clears stale ones;
    // else "<file>.tmp", replaced by the next write of the same file.
    bool uniqueTemporaries;
    // Turns what the client handed over into the file's text, on the writer thread, so that a
    // frame only copies what it saves and the writer does the formatting. None: what was
    // handed over is the text.
    void (*render)(std::string_view handed, std::string& text) = nullptr;
};

// Hands `text` to the writer as the whole new content of `directory`/`file` and returns at once:
// `text` comes back holding an older buffer of the writer's (its capacity kept, so handing over
// again allocates nothing). A text still waiting for the same file is superseded, never written.
void Hand(const Client& client, const std::string& directory, std::string_view file, std::string& text);
// Waits until every text handed over (by any client) is on disk or failed, and logs what the
// writer met for `client` on the calling thread. False when one of the client's writes failed
// since its last look.
bool Wait(const Client& client);
// Logs what the writer met for `client` since its last look, without waiting.
void LogNews(const Client& client);
}  // namespace file_write
