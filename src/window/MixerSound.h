#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// Sound through the desktop's mixer: effects by name on the mixer's channels, music on its own
// channel. A name is only ever a key into the files found in the sound folder when it opened, so
// no name reaches the file system; a name with no file, or no audio device at all, plays
// nothing and is no error.
class MixerSound {
  public:
    // Effects that can sound at once.
    static constexpr int kChannels = 32;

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
    void SetMusicPaused(bool paused);
    // A channel's own volume, its pause and whether it still plays (or is paused).
    void SetVolume(int channel, float volume);
    void SetPaused(int channel, bool paused);
    bool IsPlaying(int channel) const;

  private:
    const std::filesystem::path* Find(std::string_view name) const;

    bool opened_ = false;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    Mix_Music* music_ = nullptr;
};

// The audio service's back end in a window: what the game asks of `Audio` is heard through the
// mixer. Effects go on the mixer's channels at their volume times their category's and the
// "SFXMaster" volume; music plays at "BGM" times "BGMMaster". A sound with no file plays
// nothing, as the headless back end does: a one-shot ends at once, a loop lasts until stopped.
// The mixer has no pitch, and delays are not heard; fades are heard as `Audio` runs them, except
// the one given to StopMusic.
class MixerAudioBackend final : public AudioBackend {
  public:
    // Opens the device and lists the folder's sounds; false when there is no device, and then
    // the back end should not be installed (the headless one records what is asked instead).
    bool Open(const std::filesystem::path& folder) { return mixer_.Open(folder); }

    bool Start(int voice, const SoundRequest& request) override;
    bool IsSounding(int voice) const override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int, float) override {}
    void PlayMusic(std::string_view name, float fadeSeconds) override;
    void StopMusic(float fadeSeconds) override;
    void SetCategoryVolume(std::string_view category, float volume) override;
    void SetMusicVolume(float volume) override;
    void SetMusicPaused(bool paused) override;
    void Clear() override;

    MixerSound& mixer() { return mixer_; }

  private:
    static constexpr int kChannels = MixerSound::kChannels;
    // The voice a channel plays (0 for none): a channel the mixer hands to a new sound ends
    // the voice that had it.
    struct Channel {
        int voice = 0;
        float volume = 1.0f;
        std::string category;
    };

    int ChannelOf(int voice) const;
    float Category(std::string_view name) const;
    float EffectVolume(const Channel& channel) const;
    float MusicVolume() const { return musicLevel_ * Category("BGM") * Category("BGMMaster"); }

    MixerSound mixer_;
    std::array<Channel, kChannels> channels_;
    // Loops whose sound has no file: silent, yet playing until stopped.
    std::vector<int> silentLoops_;
    std::map<std::string, float, std::less<>> categories_;
    float musicLevel_ = 1.0f;  // where a fade has brought the music
};
