#pragma once

#include <string>

#include "engine/GamesServices.h"

// A games platform for a desktop that keeps its saved games in a folder of their own (beside
// the preferences file unless told otherwise), so the whole sign-in, read, merge and upload path
// of the cloud save runs against real files. Signing in always succeeds; achievements and
// scores are kept in memory as the local platform keeps them. A saved game is one file: its
// played time on the first line, then its bytes. A file is replaced atomically.
class FolderGamesServices : public LocalGamesServices {
  public:
    explicit FolderGamesServices(std::string directory = DefaultDirectory());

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
};
