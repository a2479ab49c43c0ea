#pragma once

#include <set>
#include <string>

#include "engine/GamesServices.h"

// A games platform for a desktop that keeps its saved games in a folder of their own (beside
// the preferences file unless told otherwise), so the whole sign-in, read, merge and upload path
// of the cloud save runs against real files. Signing in always succeeds; achievements and
// scores are kept in memory as the local platform keeps them. A saved game is one file: its
// played time on the first line, then its bytes. A file is replaced atomically and durably
// (write, fsync, rename, directory fsync) by the game's writer thread (engine/FileWrite.h, the
// preferences' too), so a commit in the middle of a frame waits for no disk: the commit succeeds in memory at
// once, a newer commit of the same game supersedes one still waiting, and a write that fails is logged at the
// next commit or wait. A game committed in this session is read from memory from then on, never from a file
// the writer may not have replaced yet.
class FolderGamesServices : public LocalGamesServices {
  public:
    explicit FolderGamesServices(std::string directory = DefaultDirectory());
    // Waits for the writer: what was committed is on disk when the platform goes.
    ~FolderGamesServices() override;
    FolderGamesServices(const FolderGamesServices&) = delete;
    FolderGamesServices& operator=(const FolderGamesServices&) = delete;

    // Waits until every commit handed to the writer (and the save's flushes, which share it) is
    // on disk or failed, and logs the saved games' failures; false when a commit failed since
    // the last commit or wait.
    static bool WaitForWrites();

    // "cloud" beside the preferences file.
    static std::string DefaultDirectory();
    const std::string& directory() const { return directory_; }

    void OpenSavedGame(const std::string& name, OpenCallback callback) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback callback) override;
    void CommitSavedGame(const SavedGame& game, int64_t playedTime, const std::vector<uint8_t>& bytes,
                         CommitCallback callback) override;

  private:
    // The file of a saved game; empty for a name that is no plain file name.
    std::string PathOf(const std::string& name) const;
    // Brings the saved game's file into memory; false when the file is unreadable.
    bool LoadFile(const std::string& name);

    std::string directory_;
    // The games committed in this session: memory is their truth.
    std::set<std::string, std::less<>> committed_;
    std::string fileName_;  // the file's name being handed over
    std::string text_;      // the file's text being put together; the writer's older buffer after
};
