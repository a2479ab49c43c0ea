#pragma once

#include <filesystem>
#include <string>

// The steps of a durable file write that the save's and the saved games' writers share.
namespace file_write {
// Writes all of `data` to `fd`, going on after an interrupted write; false on an error (errno
// says which).
bool WriteAll(int fd, const std::string& data);
// Flushes a folder's entries, so that a rename in it survives a power cut; false when it cannot.
bool SyncDirectory(const std::filesystem::path& directory);
}  // namespace file_write
