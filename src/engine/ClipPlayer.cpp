#include "engine/ClipPlayer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

void ClipPlayer::Play() {
    playing_ = true;
}

void ClipPlayer::Stop() {
    bool was = playing_;
    Pause();
    if (was) FireStop();
}

void ClipPlayer::Pause() {
    if (playing_) ++revision_;
    playing_ = false;
}

void ClipPlayer::Restart() {
    frame_ = 0;
    carry_ = 0.0f;
    playing_ = true;
    ++revision_;
}

void ClipPlayer::GotoFrame(int frame) {
    frame_ = std::clamp(frame, 0, std::max(0, data.frameCount - 1));
    carry_ = 0.0f;
    ++revision_;
}

void ClipPlayer::GotoAndPlay(std::string_view label) {
    auto it = data.labels.find(label);
    if (it == data.labels.end()) {
        Log::Warning("Clip has no label " + std::string(label));
        return;
    }
    GotoFrame(it->second);
    playing_ = true;
}

void ClipPlayer::GotoAndStop(std::string_view label) {
    auto it = data.labels.find(label);
    if (it == data.labels.end()) {
        Log::Warning("Clip has no label " + std::string(label));
        return;
    }
    GotoFrame(it->second);
    playing_ = false;
}

void ClipPlayer::AdvanceFrames(int frames) {
    if (frames <= 0) return;
    const int last = std::max(0, data.frameCount - 1);
    // Frames left beyond the last one; counted in 64 bits so a long hitch cannot overflow.
    long long past = static_cast<long long>(frame_) + frames - last;
    const unsigned revision = revision_;
    if (past <= 0) {
        const int to = frame_ + frames;
        if (Cross(frame_ + 1, to, revision)) frame_ = to;
        return;
    }
    if (!Cross(frame_ + 1, last, revision)) return;
    if (!data.loop) {
        frame_ = last;
        if (playing_) {
            playing_ = false;
            FireStop();
        }
        return;
    }
    // Each wrap lands on frame 0, so its events belong to the loop that begins there; every
    // whole loop played through in one step fires all of its events once.
    const long long length = static_cast<long long>(last) + 1;
    if (!onEvent.empty() && !data.events.empty()) {
        for (long long loops = (past - 1) / length; loops > 0; --loops)
            if (!Cross(0, last, revision)) return;
    }
    const int to = static_cast<int>((past - 1) % length);
    if (Cross(0, to, revision)) frame_ = to;
}

void ClipPlayer::AdvanceSeconds(float seconds) {
    carry_ += seconds * data.frameRate;
    int whole = static_cast<int>(carry_);
    carry_ -= static_cast<float>(whole);
    AdvanceFrames(whole);
}

void ClipPlayer::Update() {
    if (playing_) AdvanceSeconds(Time::deltaTime * timeScale * speed);
}

bool ClipPlayer::Cross(int first, int through, unsigned revision) {
    if (onEvent.empty()) return true;
    for (auto it = data.events.lower_bound(first); it != data.events.end() && it->first <= through; ++it) {
        frame_ = it->first;
        // Every listener of the event hears it, even after one of them moved the clip.
        Tell(onEvent, it->second);
        if (revision_ != revision) return false;
    }
    return true;
}

void ClipPlayer::FireStop() {
    Tell(onStopPlay, this);
}
