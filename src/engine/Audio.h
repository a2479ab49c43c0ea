#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

// Sound and music by name. The null back end plays nothing and records every request, so
// tests can assert on what the game asked for; a mixer back end can replace it later.
struct SoundRequest {
    std::string name;
    std::string category;
    float volume = 1.0f;
    float pitch = 1.0f;
    float delay = 0.0f;
    bool loop = false;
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
};

namespace Audio {
PlayingSound Play(const SoundRequest& request);
PlayingSound Play(std::string_view name, float volume = 1.0f, float pitch = 1.0f);
void PlayMusic(std::string_view name, float fadeSeconds = 0.0f);
const std::string& currentMusic();
void StopMusic(float fadeSeconds = 0.0f);

// Categories ("SFX", "SFX3", "BGM", "SFXMaster", "BGMMaster") with a volume each, 1 unless set.
void SetCategoryVolume(std::string_view category, float volume);
float CategoryVolume(std::string_view category);
std::vector<PlayingSound> PlayingInCategory(std::string_view category);

// Everything asked of the null back end since the last Clear.
const std::vector<SoundRequest>& history();
void Clear();
}  // namespace Audio
