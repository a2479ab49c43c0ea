#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

// Sound and music by name. `Audio` keeps what the game can ask about (which voices still
// play, category volumes, the current music) and tells one back end every change; the back end
// only makes it heard. The executable picks its back end at boot; a process that picks none
// (a test) gets the recording one, so tests can assert on what the game asked for.
struct SoundRequest {
    std::string name;
    std::string category;
    float volume = 1.0f;
    float pitch = 1.0f;
    float delay = 0.0f;
    bool loop = false;
    // Seconds over which the voice rises from silence to `volume`; 0 starts it at `volume`.
    float fadeIn = 0.0f;
};

// A change of volume over real time, asked of a voice or of the music. `Audio` runs it frame by
// frame through the back end's SetVolume / SetMusicVolume and ends it with Stop / SetMusicPaused,
// so a back end is only told that it began.
struct AudioFade {
    int voice = 0;  // 0 for the music
    float to = 0.0f;
    float seconds = 0.0f;
    bool ends = false;  // the voice stops, or the music pauses, once the volume has got there
};

class PlayingSound {
  public:
    int id = 0;
    bool IsPlaying() const;
    void Stop();
    void Pause();
    void Resume();
    void SetVolume(float volume);
    void SetPitch(float pitch);
    // Moves the volume to `volume` over `seconds` of real time; a later SetVolume or fade takes
    // over. A paused voice holds its fade until resumed.
    void Fade(float volume, float seconds);
    // Fades to silence over `seconds`, then stops.
    void FadeOut(float seconds);
    // The volume last set or reached by its fade; 0 for a voice no longer held.
    float volume() const;
};

// What makes the game's sound heard. Voice numbers come from `Audio` and are never reused.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A new voice. Returns whether it still sounds after this call; a voice that does not is
    // forgotten at once (a back end that plays nothing ends one-shots here).
    virtual bool Start(int voice, const SoundRequest& request) = 0;
    // Whether a started voice still sounds: a mixer ends a one-shot once it is heard out.
    virtual bool IsSounding(int voice) const = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void PlayMusic(std::string_view name, float fadeSeconds) = 0;
    virtual void StopMusic(float fadeSeconds) = 0;
    // "SFX", "SFX3", "BGM", "SFXMaster", "BGMMaster": how a category mixes is the back end's.
    virtual void SetCategoryVolume(std::string_view category, float volume) = 0;
    // The music's own volume (where a fade has brought it), on top of its categories, and its
    // pause; a new track starts unpaused at volume 1.
    virtual void SetMusicVolume(float) {}
    virtual void SetMusicPaused(bool) {}
    virtual void FadeBegun(const AudioFade&) {}
    // Silence everything and forget what was kept (the engine's reset).
    virtual void Clear() {}
};

// Plays nothing and keeps nothing: one-shots end at once, loops sound until stopped, as far as
// the game can tell.
class NullAudioBackend : public AudioBackend {
  public:
    bool Start(int, const SoundRequest& request) override { return request.loop; }
    bool IsSounding(int) const override { return true; }
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetVolume(int, float) override {}
    void SetPitch(int, float) override {}
    void PlayMusic(std::string_view, float) override {}
    void StopMusic(float) override {}
    void SetCategoryVolume(std::string_view, float) override {}
};

// The null back end that also keeps every sound and music request and every fade, the latest
// `kHistoryLimit` of each: a long session must not grow them without bound. Keeping a request
// allocates nothing once the records have been filled once.
class RecordingAudioBackend : public NullAudioBackend {
  public:
    static constexpr std::size_t kHistoryLimit = 512;

    RecordingAudioBackend();
    bool Start(int voice, const SoundRequest& request) override;
    void PlayMusic(std::string_view name, float fadeSeconds) override;
    void FadeBegun(const AudioFade& fade) override;
    void Clear() override;

    // Oldest first.
    const std::vector<SoundRequest>& history() const;
    const std::vector<AudioFade>& fades() const { return fades_; }

  private:
    void Keep(std::string_view name, std::string_view category, const SoundRequest& request);
    // Once full, a ring whose oldest entry is at `oldest_`; put back in order when read, so a
    // sound kept costs the same however long the record is.
    mutable std::vector<SoundRequest> history_;
    mutable std::size_t oldest_ = 0;
    // Requests with their text already allocated, handed to `history_` while it fills.
    std::vector<SoundRequest> spare_;
    std::vector<AudioFade> fades_;
};

namespace Audio {
PlayingSound Play(const SoundRequest& request);
PlayingSound Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
// A new track, rising from silence over `fadeSeconds` of real time.
void PlayMusic(std::string_view name, float fadeSeconds = 0.0f);
const std::string& currentMusic();
void StopMusic(float fadeSeconds = 0.0f);
// Pauses the music, fading it out over `fadeSeconds` of real time first; the track stays the
// current one. Resume fades it back in to full volume (a pause still fading is turned back).
void PauseMusic(float fadeSeconds = 0.0f);
void ResumeMusic(float fadeSeconds = 0.0f);
// True from the moment a pause is asked until the music is resumed or replaced.
bool musicPaused();

// Categories ("SFX", "SFX3", "BGM", "SFXMaster", "BGMMaster") with a volume each, 1 unless set.
void SetCategoryVolume(std::string_view category, float volume);
float CategoryVolume(std::string_view category);
std::vector<PlayingSound> PlayingInCategory(std::string_view category);

// The back end in use; null puts the recording one back. The voices of the old back end end
// with it; the category volumes and the current music go on in the new one.
void SetBackend(std::unique_ptr<AudioBackend> backend);
AudioBackend& Backend();

// What the recording back end kept since the last Clear; empty under any other back end.
const std::vector<SoundRequest>& history();
const std::vector<AudioFade>& fades();
// Stops every voice and the music, and forgets categories and history.
void Clear();
}  // namespace Audio
