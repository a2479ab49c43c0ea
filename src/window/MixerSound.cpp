/*
 * Turns sound requests by name into SDL_mixer calls, in two layers. The lower one indexes the
 * sound files when opened, loads an effect the first time it is played, and keeps it until closed;
 * music is loaded anew each time. The upper one gives the audio service's voice numbers a mixer
 * channel each and works out every volume from the voice's own level and its categories. Both
 * speak in channel numbers, where -1 means that nothing plays and is quietly ignored. Until the
 * device has opened, playing calls do nothing.
 */
#include "window/MixerSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/Audio.h"
#include "engine/Log.h"

namespace {
// Clamped before scaling because the mixer takes a negative volume as a question and changes
// nothing. 0.5 becomes 64 of 128, and 1.7 becomes 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The extension must match exactly, letter case included.
bool IsSoundFile(const std::filesystem::path& path) {
    static constexpr std::string_view kKinds[] = {".wav", ".ogg", ".mp3", ".flac"};
    const std::string ext = path.extension().string();
    return std::find(std::begin(kKinds), std::end(kKinds), ext) != std::end(kKinds);
}
}  // namespace

MixerSound::~MixerSound() {
    Close();
}

bool MixerSound::Open(const std::filesystem::path& folder) {
    Close();
    std::error_code error;
    // A folder that cannot be opened gives an empty walk, so the list stays empty and the device
    // is still tried.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !IsSoundFile(entry.path())) continue;
        // Known both by file name and by name without the extension; the first file wins.
        files_.emplace(entry.path().filename().string(), entry.path());
        // "jump.ogg" is found as "jump.ogg" and as "jump". If "jump.wav" is there too, the short
        // name stays with whichever came first, and the full names still tell them apart.
        files_.emplace(entry.path().stem().string(), entry.path());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Sound: no audio device (") + SDL_GetError() + "); sounds are only recorded");
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("Sound: no audio device (") + Mix_GetError() + "); sounds are only recorded");
        // Undone here because opened_ is still false, so Close would skip these steps.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // As many channels as the back end's table has entries, so a channel number can index that
    // table.
    Mix_AllocateChannels(kChannels);
    opened_ = true;
    return true;
}

// Can be called at any time, even twice: the device part runs only when opened. The lists are
// cleared regardless, since Open fills files_ before it knows whether there is a device.
void MixerSound::Close() {
    if (opened_) {
        // Everything is halted before its data is freed, and the data is freed before the mixer
        // closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : chunks_) {
            if (chunk != nullptr) Mix_FreeChunk(chunk);
        }
        if (music_ != nullptr) Mix_FreeMusic(music_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    chunks_.clear();
    music_ = nullptr;
    files_.clear();
    opened_ = false;
}

// The pointer leads into files_ and holds until Close empties it.
const std::filesystem::path* MixerSound::Find(std::string_view name) const {
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

bool MixerSound::HasSound(std::string_view name) const {
    return Find(name) != nullptr;
}

// Chunks are kept under the name asked for, so "jump" and "jump.ogg" load the same file twice. A
// null chunk is kept as well, which is what stops a second try at an unreadable file.
int MixerSound::Play(std::string_view name, float volume, bool loop) {
    if (!opened_) return -1;
    const std::filesystem::path* file = Find(name);
    if (file == nullptr) return -1;
    auto it = chunks_.find(name);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
        // A file the mixer cannot read is said once and then stays silent.
        if (chunk == nullptr)
            Log::Warning("Sound: cannot read " + file->string() + " (" + Mix_GetError() + ")");
        it = chunks_.emplace(std::string(name), chunk).first;
    }
    if (it->second == nullptr) return -1;
    // The first -1 asks for a free channel, and the call fails when all are busy. A loop count of
    // -1 repeats without end; 0 plays once.
    const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
    return channel;
}

// The check on the channel matters: to the mixer, -1 means all channels, so one unknown voice
// would otherwise silence everything.
void MixerSound::Stop(int channel) {
    if (opened_ && channel >= 0) Mix_HaltChannel(channel);
}

// The old music goes first, so a name that fails leaves silence and not the previous tune.
bool MixerSound::PlayMusic(std::string_view name) {
    StopMusic();
    if (!opened_) return false;
    const std::filesystem::path* file = Find(name);
    if (file == nullptr) return false;
    music_ = Mix_LoadMUS(file->c_str());
    if (music_ == nullptr) {
        Log::Warning("Sound: cannot read " + file->string() + " (" + Mix_GetError() + ")");
        return false;
    }
    return Mix_PlayMusic(music_, -1) == 0;
}

void MixerSound::StopMusic() {
    if (!opened_) return;
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void MixerSound::SetMusicVolume(float volume) {
    if (opened_) Mix_VolumeMusic(MixerVolume(volume));
}

void MixerSound::SetMusicPaused(bool paused) {
    if (!opened_) return;
    if (paused) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void MixerSound::SetVolume(int channel, float volume) {
    if (opened_ && channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void MixerSound::SetPaused(int channel, bool paused) {
    if (!opened_ || channel < 0) return;
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

bool MixerSound::IsPlaying(int channel) const {
    return opened_ && channel >= 0 && Mix_Playing(channel) != 0;
}

// ---- the audio service's back end ----------------------------------------------------------

int MixerAudioBackend::ChannelOf(int voice) const {
    // 0 marks an unused channel, so a voice must have some other number.
    for (int c = 0; c < kChannels; ++c) {
        if (channels_[static_cast<size_t>(c)].voice == voice) return c;
    }
    return -1;
}

float MixerAudioBackend::Category(std::string_view name) const {
    auto it = categories_.find(name);
    return it == categories_.end() ? 1.0f : it->second;
}

// A volume of 0.8 with its category at 0.5 and "SFXMaster" at 0.5 gives 0.2, which the mixer gets
// as 26.
float MixerAudioBackend::EffectVolume(const Channel& channel) const {
    return channel.volume * Category(channel.category) * Category("SFXMaster");
}

bool MixerAudioBackend::Start(int voice, const SoundRequest& request) {
    // Started at volume 0 because the channel is known only afterwards; the real volume follows
    // once the entry is filled in.
    const int c = mixer_.Play(request.name, 0.0f, request.loop);
    if (c < 0 || c >= kChannels) {
        if (c >= 0) mixer_.Stop(c);
        if (request.loop) silentLoops_.push_back(voice);
        return request.loop;
    }
    Channel& channel = channels_[static_cast<size_t>(c)];
    channel.voice = voice;
    // A voice that fades in starts silent: `Audio` raises it from there.
    channel.volume = request.fadeIn > 0.0f ? 0.0f : request.volume;
    channel.category = request.category;
    mixer_.SetVolume(c, EffectVolume(channel));
    return true;
}

// A finished one-shot keeps its table entry; it is the mixer that tells it has ended.
bool MixerAudioBackend::IsSounding(int voice) const {
    const int c = ChannelOf(voice);
    if (c >= 0) return mixer_.IsPlaying(c);
    return std::find(silentLoops_.begin(), silentLoops_.end(), voice) != silentLoops_.end();
}

void MixerAudioBackend::Stop(int voice) {
    const int c = ChannelOf(voice);
    if (c >= 0) {
        mixer_.Stop(c);
        channels_[static_cast<size_t>(c)].voice = 0;
    }
    std::erase(silentLoops_, voice);
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
    mixer_.SetPaused(ChannelOf(voice), paused);
}

// The volume is stored without its categories, so a later category change can work it out afresh.
void MixerAudioBackend::SetVolume(int voice, float volume) {
    const int c = ChannelOf(voice);
    if (c < 0) return;
    Channel& channel = channels_[static_cast<size_t>(c)];
    channel.volume = volume;
    mixer_.SetVolume(c, EffectVolume(channel));
}

// The level returns to full and the pause is lifted, so a fade or pause of the previous music does
// not carry over.
void MixerAudioBackend::PlayMusic(std::string_view name, float /*fadeSeconds*/) {
    musicLevel_ = 1.0f;
    mixer_.PlayMusic(name);
    mixer_.SetMusicPaused(false);
    mixer_.SetMusicVolume(MusicVolume());
}

void MixerAudioBackend::SetMusicVolume(float volume) {
    musicLevel_ = volume;
    mixer_.SetMusicVolume(MusicVolume());
}

void MixerAudioBackend::SetMusicPaused(bool paused) {
    mixer_.SetMusicPaused(paused);
}

void MixerAudioBackend::StopMusic(float /*fadeSeconds*/) {
    mixer_.StopMusic();
}

void MixerAudioBackend::SetCategoryVolume(std::string_view category, float volume) {
    auto it = categories_.find(category);
    if (it == categories_.end()) {
        categories_.emplace(std::string(category), volume);
    } else {
        it->second = volume;
    }
    mixer_.SetMusicVolume(MusicVolume());
    for (int c = 0; c < kChannels; ++c) {
        const Channel& channel = channels_[static_cast<size_t>(c)];
        if (channel.voice != 0) mixer_.SetVolume(c, EffectVolume(channel));
    }
}

// Categories fall back to 1, while the file list and loaded chunks stay for the next sounds.
void MixerAudioBackend::Clear() {
    for (int c = 0; c < kChannels; ++c) {
        if (channels_[static_cast<size_t>(c)].voice != 0) mixer_.Stop(c);
        channels_[static_cast<size_t>(c)] = Channel{};
    }
    silentLoops_.clear();
    categories_.clear();
    musicLevel_ = 1.0f;
    mixer_.StopMusic();
}
