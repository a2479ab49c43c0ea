#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {
// Only voices that still sound are kept: a stopped or heard-out voice is dropped, so the list
// stays as long as what is audible.
struct Voice {
    int id;
    std::string category;
    bool paused = false;
};

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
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

void Forget(int id) {
    std::erase_if(State().voices, [&](const Voice& v) { return v.id == id; });
}

void ForgetHeardOut() {
    AudioState& s = State();
    std::erase_if(s.voices, [&](const Voice& v) { return !s.backend->IsSounding(v.id); });
}
}  // namespace

bool RecordingAudioBackend::Start(int voice, const SoundRequest& request) {
    Keep(request);
    return NullAudioBackend::Start(voice, request);
}

void RecordingAudioBackend::PlayMusic(std::string_view name, float) {
    SoundRequest r;
    r.name = name;
    r.category = "BGM";
    r.loop = true;
    Keep(std::move(r));
}

void RecordingAudioBackend::Keep(SoundRequest request) {
    if (history_.size() >= kHistoryLimit) history_.erase(history_.begin());
    history_.push_back(std::move(request));
}

bool PlayingSound::IsPlaying() const {
    const Voice* v = Find(id);
    return v != nullptr && !v->paused && State().backend->IsSounding(id);
}
void PlayingSound::Stop() {
    if (Find(id) == nullptr) return;
    State().backend->Stop(id);
    Forget(id);
}
void PlayingSound::Pause() {
    if (Voice* v = Find(id)) {
        v->paused = true;
        State().backend->SetPaused(id, true);
    }
}
void PlayingSound::Resume() {
    if (Voice* v = Find(id)) {
        v->paused = false;
        State().backend->SetPaused(id, false);
    }
}
void PlayingSound::SetVolume(float volume) {
    if (Find(id) != nullptr) State().backend->SetVolume(id, volume);
}
void PlayingSound::SetPitch(float pitch) {
    if (Find(id) != nullptr) State().backend->SetPitch(id, pitch);
}

namespace Audio {
PlayingSound Play(const SoundRequest& request) {
    AudioState& s = State();
    ForgetHeardOut();
    int id = s.nextId++;
    if (s.backend->Start(id, request)) s.voices.push_back({id, request.category});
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

void PlayMusic(std::string_view name, float fadeSeconds) {
    State().music = name;
    State().backend->PlayMusic(name, fadeSeconds);
}

const std::string& currentMusic() {
    return State().music;
}
void StopMusic(float fadeSeconds) {
    State().music.clear();
    State().backend->StopMusic(fadeSeconds);
}

void SetCategoryVolume(std::string_view category, float volume) {
    State().categories.insert_or_assign(std::string(category), volume);
    State().backend->SetCategoryVolume(category, volume);
}

float CategoryVolume(std::string_view category) {
    auto it = State().categories.find(category);
    return it == State().categories.end() ? 1.0f : it->second;
}

std::vector<PlayingSound> PlayingInCategory(std::string_view category) {
    ForgetHeardOut();
    std::vector<PlayingSound> found;
    for (const Voice& v : State().voices) {
        if (v.category == category) found.push_back(PlayingSound{v.id});
    }
    return found;
}

void SetBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = State();
    s.backend->Clear();
    s.voices.clear();
    s.backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    for (const auto& [category, volume] : s.categories) s.backend->SetCategoryVolume(category, volume);
    if (!s.music.empty()) s.backend->PlayMusic(s.music, 0.0f);
}

AudioBackend& Backend() {
    return *State().backend;
}

const std::vector<SoundRequest>& history() {
    static const std::vector<SoundRequest> none;
    const auto* recording = dynamic_cast<const RecordingAudioBackend*>(State().backend.get());
    return recording != nullptr ? recording->history() : none;
}

void Clear() {
    AudioState& s = State();
    s.backend->Clear();
    s.voices.clear();
    s.categories.clear();
    s.music.clear();
}
}  // namespace Audio
