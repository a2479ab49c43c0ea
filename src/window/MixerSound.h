#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// Sound through the desktop's mixer: effects by name on the mixer's channels, music on its own
// channel. A name is only ever a key into the files found in the sound folder when it opened, so
// no name reaches the file system; a name with no file, or no audio device at all, plays
// nothing and is no error.
class MixerSound {
  public:
    MixerSound() = default;
    ~MixerSound();
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    // Opens the audio device and lists the folder's sound files; false (logged once) when
    // there is no device. The list is made even then, so what would play can be asked.
    bool Open(const std::filesystem::path& folder);
    void Close();
    bool opened() const { return opened_; }

    // Whether the folder has a file of that name (with or without its extension).
    bool HasSound(std::string_view name) const;
    // Plays an effect once (or looped) at a volume from 0 to 1; the channel, or -1 when
    // nothing plays.
    int Play(std::string_view name, float volume, bool loop = false);
    void Stop(int channel);
    // Starts the named music, looped; false (and the music stops) when it has no file.
    bool PlayMusic(std::string_view name);
    void StopMusic();
    void SetMusicVolume(float volume);

  private:
    const std::filesystem::path* Find(std::string_view name) const;

    bool opened_ = false;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    Mix_Music* music_ = nullptr;
};

// Feeds the mixer from what the game asked of the audio service since the last frame: effects
// played once, the current music and the category volumes. The service keeps recording every
// call as before; this only listens.
class SoundBridge {
  public:
    void Update(MixerSound& mixer);

  private:
    size_t seen_ = 0;
    std::string music_;
    float musicVolume_ = -1.0f;
};
