#pragma once

#include <string>
#include <string_view>

// The key-value store of strings that outlives the process (the local save lives here).
// Changes stay in memory until a flush, which replaces the file on disk atomically: a crash or
// power cut at any moment leaves either the old file or the new one, never a broken one. The
// values in memory are the truth; the file catches up. A flush takes a snapshot of every key
// and the game's writer thread (engine/FileWrite.h, the saved games' too) makes it durable
// (write, fsync, rename, directory fsync), so the caller waits for no disk; a newer snapshot
// supersedes one still waiting. The store's temporary files have names of their own
// ("prefs.json.tmp.<pid>.<n>").
//
// One data folder, one game: the first use of a folder takes the lock "prefs.lock" in it for
// the life of the process (the system drops it on exit and after a crash). A second process on
// a held folder says so, reads what is there, and never writes it: its flushes fail, logged.
// The holder removes the temporary files a crashed run left behind.
//
// The file is "prefs.json" in the data directory: the directory set by SetDirectory, else
// $GUMMYSLAM_DATA_DIR, else $XDG_DATA_HOME/gummyslam, else ~/.local/share/gummyslam.
// A file with damaged entries keeps the others: bytes that are not UTF-8 become U+FFFD and an
// entry whose value is not a string is left out; the file as it was is copied aside (to
// "prefs.json.corrupt", numbered when that name is taken) and logged. A file that cannot be
// read at all is moved aside the same way, logged, and the store starts empty. Neither is ever
// overwritten.
namespace Preferences {
bool HasKey(std::string_view key);
// The value of a key, or `fallback` when the key is absent.
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();
// Writes every key to disk and waits for it. False (and logged) when the file could not be
// replaced; the old file is then untouched and the values stay in memory for the next flush.
bool Flush();
// Hands a snapshot of every key to the writer and returns at once. False (and logged) when
// this process may not write the folder at all; a write that fails later is logged by the
// next flush or wait.
bool FlushLater();
// Waits until every snapshot handed over is on disk or failed (and every other file handed to
// the writer, the saved games' too), and logs what the writer met for the store. False when a
// write of the store failed since the last flush or wait. Quitting, the engine's reset and a
// change of directory wait this way.
bool WaitForWrites();

// Uses another data directory from now on (an empty one: the default again), once the
// writes for the old one are done; the store reads its file again on next use and a folder
// other than the old one gives up the old one's lock. Tests point this at a temporary
// directory.
void SetDirectory(std::string directory);
const std::string& Directory();
// The path of the store's file.
std::string FilePath();
}  // namespace Preferences
