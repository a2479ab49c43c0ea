/*
 * Tracks sounding voices and the current music above a replaceable back end that does the actual
 * playing. Play gives each sound an id, and a PlayingSound handle finds its voice again through
 * that id, so a handle to a finished sound simply finds nothing. Fades are computed here: a frame
 * hook advances every running ramp and sends the resulting volume down. Music name, volume, pause
 * state and category volumes are kept here too, so that a new back end can be brought to the same
 * state.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace {
// A volume on its way somewhere, advanced on real frame time.
struct Ramp {
    float from = 0.0f;
    float to = 0.0f;
    float seconds = 0.0f;
    float elapsed = 0.0f;
    // On arrival, a voice is stopped and the music is paused, instead of staying at the target
    // level.
    bool ends = false;
    bool active = false;

    // Moves `volume` on by `dt`; true once it has arrived.
    bool Advance(float dt, float& volume) {
        // A ramp from 0.2 to 1 over 2 seconds stands at t = 0.25 after half a second, so the
        // volume is 0.4. A length of zero arrives at once, without a division.
        elapsed += dt;
        const float t = seconds > 0.0f ? std::min(1.0f, elapsed / seconds) : 1.0f;
        volume = from + (to - from) * t;
        return t >= 1.0f;
    }
};

// Only voices that still sound are kept: a stopped or heard-out voice is dropped, so the list
// stays as long as what is audible.
struct Voice {
    int id;
    std::string category;
    bool paused = false;
    // The voice's own level; category volumes go to the back end separately and are not mixed in.
    float volume = 1.0f;
    Ramp fade;
};

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
    std::vector<Voice> voices;
    std::map<std::string, float, std::less<>> categories;
    std::string music;
    // The music's pause as the game asked it, and as the back end has been told it: a pause
    // with a fade only reaches the back end once the music is silent.
    bool musicPaused = false;
    bool musicHeld = false;
    float musicVolume = 1.0f;
    Ramp musicFade;
    // Starts at 1 because fade reports use 0 for the music. Clear does not rewind it, so an old
    // handle cannot reach a newer voice.
    int nextId = 1;
    bool hooked = false;
};

void RunFades();

// The bare state, without installing the frame hook; Clear uses it to see whether audio was ever
// used.
AudioState& Stored() {
    static AudioState state;
    return state;
}

AudioState& State() {
    AudioState& state = Stored();
    if (!state.hooked) {
        state.hooked = true;
        // Fades follow real time: a slowed or paused game still hears a fade end when it should.
        Engine::AddHook(FramePoint::AfterUpdate, [] { RunFades(); });
    }
    return state;
}

// The pointer leads into the voice vector, so adding or erasing a voice can invalidate it.
Voice* Find(int id) {
    auto& voices = State().voices;
    auto it = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == id; });
    return it == voices.end() ? nullptr : &*it;
}

void Forget(int id) {
    std::erase_if(State().voices, [&](const Voice& v) { return v.id == id; });
}

// Runs before a play and before a category listing; between those, a voice that ended by itself
// can remain in the list.
void ForgetHeardOut() {
    AudioState& s = State();
    std::erase_if(s.voices, [&](const Voice& v) { return !s.backend->IsSounding(v.id); });
}

// Starts from the present level, so a fade that replaces another causes no jump. With no duration
// and ends set, the voice is erased before this returns, and the caller must not touch its
// reference again.
void StartFade(Voice& voice, float to, float seconds, bool ends) {
    AudioState& s = State();
    s.backend->FadeBegun({voice.id, to, seconds, ends});
    if (seconds > 0.0f) {
        voice.fade = {voice.volume, to, seconds, 0.0f, ends, true};
        return;
    }
    voice.fade.active = false;
    voice.volume = to;
    s.backend->SetVolume(voice.id, to);
    if (ends) {
        s.backend->Stop(voice.id);
        Forget(voice.id);
    }
}

void StartMusicFade(float to, float seconds, bool ends) {
    AudioState& s = State();
    s.backend->FadeBegun({0, to, seconds, ends});
    if (seconds > 0.0f) {
        s.musicFade = {s.musicVolume, to, seconds, 0.0f, ends, true};
        return;
    }
    s.musicFade.active = false;
    if (ends) {
        // Paused at once: the level it had comes back with a resume at once.
        s.musicHeld = true;
        s.backend->SetMusicPaused(true);
        return;
    }
    s.musicVolume = to;
    s.backend->SetMusicVolume(to);
}

void ForgetMusicState() {
    AudioState& s = State();
    s.musicPaused = s.musicHeld = false;
    s.musicVolume = 1.0f;
    s.musicFade.active = false;
}

void RunFades() {
    AudioState& s = State();
    const float dt = Time::unscaledDeltaTime;
    // The index moves on only when the voice stays, since an erase shifts the next one into its
    // place. A paused voice is skipped with its elapsed time intact, so its fade continues after a
    // resume.
    for (size_t i = 0; i < s.voices.size();) {
        Voice& v = s.voices[i];
        if (!v.fade.active || v.paused) {
            ++i;
            continue;
        }
        // A voice that finished in mid-fade is dropped before any volume is sent to it.
        if (!s.backend->IsSounding(v.id)) {
            s.voices.erase(s.voices.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const bool done = v.fade.Advance(dt, v.volume);
        s.backend->SetVolume(v.id, v.volume);
        if (done) {
            v.fade.active = false;
            if (v.fade.ends) {
                s.backend->Stop(v.id);
                s.voices.erase(s.voices.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
    if (s.musicFade.active) {
        const bool done = s.musicFade.Advance(dt, s.musicVolume);
        s.backend->SetMusicVolume(s.musicVolume);
        if (done) {
            s.musicFade.active = false;
            if (s.musicFade.ends) {
                // Only now, at the end of the fade, does the back end learn of the pause; until
                // then a resume has nothing to release there.
                s.musicHeld = true;
                s.backend->SetMusicPaused(true);
            }
        }
    }
}
}  // namespace

RecordingAudioBackend::RecordingAudioBackend() {
    // Room for every kept request up front, text included, so recording a sound in steady play
    // allocates nothing; a longer name than this grows its slot once.
    history_.reserve(kHistoryLimit);
    spare_.resize(kHistoryLimit);
    for (SoundRequest& r : spare_) r.name.reserve(48);
    fades_.reserve(kHistoryLimit);
}

bool RecordingAudioBackend::Start(int voice, const SoundRequest& request) {
    // Recorded before the start is tried, so the history also holds requests that the base class
    // turns down.
    Keep(request.name, request.category, request);
    return NullAudioBackend::Start(voice, request);
}

// Music enters the same history as a looping request in the "BGM" category.
void RecordingAudioBackend::PlayMusic(std::string_view name, float fadeSeconds) {
    SoundRequest r;
    r.loop = true;
    r.fadeIn = fadeSeconds;
    Keep(name, "BGM", r);
}

void RecordingAudioBackend::FadeBegun(const AudioFade& fade) {
    if (fades_.size() >= kHistoryLimit) fades_.erase(fades_.begin());
    fades_.push_back(fade);
}

void RecordingAudioBackend::Clear() {
    // The entries move back to the spare list, which keeps their text storage for later
    // recordings.
    for (SoundRequest& r : history_) spare_.push_back(std::move(r));
    history_.clear();
    oldest_ = 0;
    fades_.clear();
}

// Puts a wrapped ring back in time order. With a limit of 4 and a fifth request e, the slots hold
// e b c d and the oldest index is 1; the rotation gives b c d e, and the index returns to 0.
const std::vector<SoundRequest>& RecordingAudioBackend::history() const {
    if (oldest_ != 0) {
        std::rotate(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(oldest_),
                    history_.end());
        oldest_ = 0;
    }
    return history_;
}

void RecordingAudioBackend::Keep(std::string_view name, std::string_view category,
                                 const SoundRequest& request) {
    SoundRequest* slot = nullptr;
    if (history_.size() >= kHistoryLimit) {
        // The oldest slot becomes the newest, its text storage reused.
        slot = &history_[oldest_];
        oldest_ = (oldest_ + 1) % history_.size();
    } else {
        if (!spare_.empty()) {
            history_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        } else {
            history_.emplace_back();
        }
        slot = &history_.back();
    }
    SoundRequest& kept = *slot;
    // The name and category come from the parameters, not the request, because PlayMusic passes a
    // request with neither filled in.
    kept.name.assign(name);
    kept.category.assign(category);
    kept.volume = request.volume;
    kept.pitch = request.pitch;
    kept.delay = request.delay;
    kept.loop = request.loop;
    kept.fadeIn = request.fadeIn;
}

// A paused voice does not count as playing, though it stays in the list and can be resumed.
bool PlayingSound::IsPlaying() const {
    const Voice* v = Find(id);
    return v != nullptr && !v->paused && State().backend->IsSounding(id);
}
void PlayingSound::Stop() {
    // The back end is called only for ids still listed, so a stale handle has no effect; the other
    // handle methods check likewise.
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
    if (Voice* v = Find(id)) {
        // A fade left running would overwrite this level on the next frame.
        v->fade.active = false;
        v->volume = volume;
        State().backend->SetVolume(id, volume);
    }
}
void PlayingSound::SetPitch(float pitch) {
    if (Find(id) != nullptr) State().backend->SetPitch(id, pitch);
}
void PlayingSound::Fade(float volume, float seconds) {
    if (Voice* v = Find(id)) StartFade(*v, volume, seconds, false);
}
void PlayingSound::FadeOut(float seconds) {
    if (Voice* v = Find(id)) StartFade(*v, 0.0f, seconds, true);
}
float PlayingSound::volume() const {
    const Voice* v = Find(id);
    return v != nullptr ? v->volume : 0.0f;
}

namespace Audio {
PlayingSound Play(const SoundRequest& request) {
    AudioState& s = State();
    ForgetHeardOut();
    int id = s.nextId++;
    // A refused sound still gets a handle, but its id is in no voice: it reports not playing and
    // volume 0.
    if (!s.backend->Start(id, request)) return PlayingSound{id};
    s.voices.push_back({id, request.category, false, request.volume, {}});
    if (request.fadeIn > 0.0f) {
        Voice& v = s.voices.back();
        // The fade starts from the voice's stored level, so that must be silent before StartFade
        // reads it.
        v.volume = 0.0f;
        s.backend->SetVolume(id, 0.0f);
        StartFade(v, request.volume, request.fadeIn, false);
    }
    return PlayingSound{id};
}

namespace {
// One request reused for every sound played by name, with room for a longer name than any
// sound has, made when the back end is set (as the program starts): a sound played by name
// allocates nothing, the first one of the program included.
SoundRequest& NamedRequest() {
    static SoundRequest r;
    constexpr size_t kNameRoom = 64;
    if (r.name.capacity() < kNameRoom) r.name.reserve(kNameRoom);
    return r;
}
}  // namespace

PlayingSound Play(std::string_view name, float volume, float pitch) {
    SoundRequest& r = NamedRequest();
    // Every field is written, because the shared request still holds the values of the previous
    // sound.
    r.name.assign(name);
    r.category.assign("SFX");
    r.volume = volume;
    r.pitch = pitch;
    r.delay = 0.0f;
    r.loop = false;
    r.fadeIn = 0.0f;
    return Play(r);
}

void PlayMusic(std::string_view name, float fadeSeconds) {
    AudioState& s = State();
    s.music = name;
    // A new track starts unpaused at full level, whatever fade or pause the last one was in.
    ForgetMusicState();
    s.backend->PlayMusic(name, fadeSeconds);
    if (fadeSeconds > 0.0f) {
        s.musicVolume = 0.0f;
        s.backend->SetMusicVolume(0.0f);
        StartMusicFade(1.0f, fadeSeconds, false);
    }
}

const std::string& currentMusic() {
    return State().music;
}
void StopMusic(float fadeSeconds) {
    // Without a name, PauseMusic does nothing and SetBackend has no track to restart.
    State().music.clear();
    ForgetMusicState();
    State().backend->StopMusic(fadeSeconds);
}

void PauseMusic(float fadeSeconds) {
    AudioState& s = State();
    // A second pause returns here, so it cannot restart a fade already on its way down.
    if (s.music.empty() || s.musicPaused) return;
    s.musicPaused = true;
    StartMusicFade(0.0f, fadeSeconds, true);
}

// If the pause fade is still running, the music was never held and simply turns round: one second
// into a four-second fade from 1 it stands at 0.75 and rises from there. Once held, it is silenced
// first when the resume fades, then released.
void ResumeMusic(float fadeSeconds) {
    AudioState& s = State();
    if (!s.musicPaused) return;
    s.musicPaused = false;
    if (s.musicHeld) {
        // Paused outright, it comes back from silence when the resume fades.
        if (fadeSeconds > 0.0f && s.musicVolume != 0.0f) {
            s.musicVolume = 0.0f;
            s.backend->SetMusicVolume(0.0f);
        }
        s.musicHeld = false;
        s.backend->SetMusicPaused(false);
    }
    StartMusicFade(1.0f, fadeSeconds, false);
}

bool musicPaused() {
    return State().musicPaused;
}

void SetCategoryVolume(std::string_view category, float volume) {
    // Kept here as well, so SetBackend can pass it on to the next back end.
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

// Voices do not carry over, so handles to them go dead. Category volumes and the current track do:
// the track is started again without a fade, then given its present level and pause. A music fade
// in progress goes on from there, as its ramp is untouched.
void SetBackend(std::unique_ptr<AudioBackend> backend) {
    NamedRequest();
    AudioState& s = State();
    s.backend->Clear();
    s.voices.clear();
    s.backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    for (const auto& [category, volume] : s.categories) s.backend->SetCategoryVolume(category, volume);
    if (s.music.empty()) return;
    s.backend->PlayMusic(s.music, 0.0f);
    if (s.musicVolume != 1.0f) s.backend->SetMusicVolume(s.musicVolume);
    if (s.musicHeld) s.backend->SetMusicPaused(true);
}

AudioBackend& Backend() {
    return *State().backend;
}

const std::vector<SoundRequest>& history() {
    // Under a back end that records nothing, callers receive this lasting empty list.
    static const std::vector<SoundRequest> none;
    const auto* recording = dynamic_cast<const RecordingAudioBackend*>(State().backend.get());
    return recording != nullptr ? recording->history() : none;
}

const std::vector<AudioFade>& fades() {
    static const std::vector<AudioFade> none;
    const auto* recording = dynamic_cast<const RecordingAudioBackend*>(State().backend.get());
    return recording != nullptr ? recording->fades() : none;
}

// The back end itself stays installed, as do the frame hook and the id counter.
void Clear() {
    // Audio never asked for is as a fresh process has it; asking now would hook it early.
    if (!Stored().hooked) return;
    AudioState& s = State();
    s.backend->Clear();
    s.voices.clear();
    s.categories.clear();
    s.music.clear();
    ForgetMusicState();
}
}  // namespace Audio
