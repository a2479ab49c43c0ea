#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {
struct Voice {
    int id;
    SoundRequest request;
    bool playing = true;
    bool paused = false;
};

struct AudioState {
    std::vector<SoundRequest> history;
    std::vector<Voice> voices;
    std::map<std::string, float, std::less<>> categories;
    std::string music;
    int nextId = 1;
    bool resetRegistered = false;
};

AudioState& State() {
    static AudioState state;
    if (!state.resetRegistered) {
        state.resetRegistered = true;
        Engine::AddResetHandler([] { Audio::Clear(); });
    }
    return state;
}

Voice* Find(int id) {
    auto& voices = State().voices;
    auto it = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == id; });
    return it == voices.end() ? nullptr : &*it;
}
}  // namespace

bool PlayingSound::IsPlaying() const {
    const Voice* v = Find(id);
    return v != nullptr && v->playing && !v->paused;
}
void PlayingSound::Stop() {
    if (Voice* v = Find(id)) v->playing = false;
}
void PlayingSound::Pause() {
    if (Voice* v = Find(id)) v->paused = true;
}
void PlayingSound::Resume() {
    if (Voice* v = Find(id)) v->paused = false;
}
void PlayingSound::SetVolume(float volume) {
    if (Voice* v = Find(id)) v->request.volume = volume;
}
void PlayingSound::SetPitch(float pitch) {
    if (Voice* v = Find(id)) v->request.pitch = pitch;
}

namespace Audio {
PlayingSound Play(const SoundRequest& request) {
    AudioState& s = State();
    s.history.push_back(request);
    // The null back end keeps looping sounds as playing; one-shots end at once.
    int id = s.nextId++;
    if (request.loop) s.voices.push_back({id, request});
    return PlayingSound{id};
}

PlayingSound Play(std::string_view name, float volume, float pitch) {
    SoundRequest r;
    r.name = name;
    r.category = "SFX";
    r.volume = volume;
    r.pitch = pitch;
    return Play(r);
}

void PlayMusic(std::string_view name, float) {
    State().music = name;
    SoundRequest r;
    r.name = name;
    r.category = "BGM";
    r.loop = true;
    State().history.push_back(r);
}

const std::string& currentMusic() {
    return State().music;
}
void StopMusic(float) {
    State().music.clear();
}

void SetCategoryVolume(std::string_view category, float volume) {
    State().categories.insert_or_assign(std::string(category), volume);
}

float CategoryVolume(std::string_view category) {
    auto it = State().categories.find(category);
    return it == State().categories.end() ? 1.0f : it->second;
}

std::vector<PlayingSound> PlayingInCategory(std::string_view category) {
    std::vector<PlayingSound> found;
    for (const Voice& v : State().voices) {
        if (v.playing && v.request.category == category) found.push_back(PlayingSound{v.id});
    }
    return found;
}

const std::vector<SoundRequest>& history() {
    return State().history;
}

void Clear() {
    AudioState& s = State();
    s.history.clear();
    s.voices.clear();
    s.categories.clear();
    s.music.clear();
}
}  // namespace Audio
