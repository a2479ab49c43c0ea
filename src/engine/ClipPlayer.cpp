#include "engine/ClipPlayer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

void ClipPlayer::Play() {
    playing_ = true;
}

void ClipPlayer::Stop() {
    bool was = playing_;
    playing_ = false;
    if (was) FireStop();
}

void ClipPlayer::Restart() {
    frame_ = 0;
    carry_ = 0.0f;
    playing_ = true;
}

void ClipPlayer::GotoFrame(int frame) {
    frame_ = std::clamp(frame, 0, std::max(0, data.frameCount - 1));
    carry_ = 0.0f;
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
    if (past <= 0) {
        Cross(frame_ + 1, frame_ + frames);
        frame_ += frames;
        return;
    }
    Cross(frame_ + 1, last);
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
        for (long long loops = (past - 1) / length; loops > 0; --loops) Cross(0, last);
    }
    frame_ = static_cast<int>((past - 1) % length);
    Cross(0, frame_);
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

void ClipPlayer::Cross(int first, int through) {
    if (onEvent.empty()) return;
    for (auto it = data.events.lower_bound(first); it != data.events.end() && it->first <= through; ++it) {
        auto listeners = onEvent;
        for (auto& listener : listeners) listener(it->second);
    }
}

void ClipPlayer::FireStop() {
    auto listeners = onStopPlay;
    for (auto& listener : listeners) listener(this);
}
