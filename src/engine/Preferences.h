#pragma once

#include <string>
#include <string_view>

// The key-value store of strings that outlives the process (the local save lives here).
// Changes stay in memory until Flush, which replaces the file on disk atomically: a crash or
// power cut at any moment leaves either the old file or the new one, never a broken one.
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
// Writes every key to disk. False (and logged) when the file could not be replaced; the old
// file is then untouched and the values stay in memory for the next flush.
bool Flush();

// Uses another data directory from now on (an empty one: the default again); the store reads
// its file again on next use. Tests point this at a temporary directory.
void SetDirectory(std::string directory);
const std::string& Directory();
// The path of the store's file.
std::string FilePath();
}  // namespace Preferences
