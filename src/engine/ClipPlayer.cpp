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
    int last = std::max(0, data.frameCount - 1);
    int target = frame_ + frames;
    if (target <= last) {
        Cross(frame_, target);
        frame_ = target;
        return;
    }
    Cross(frame_, last);
    if (data.loop) {
        frame_ = (target - last - 1) % (last + 1);
        return;
    }
    frame_ = last;
    if (playing_) {
        playing_ = false;
        FireStop();
    }
}

void ClipPlayer::AdvanceSeconds(float seconds) {
    carry_ += seconds * data.frameRate;
    int whole = static_cast<int>(carry_);
    carry_ -= static_cast<float>(whole);
    AdvanceFrames(whole);
}

void ClipPlayer::Update() {
    if (playing_) AdvanceSeconds(Time::deltaTime * timeScale);
}

void ClipPlayer::Cross(int from, int to) {
    if (onEvent.empty()) return;
    for (auto it = data.events.upper_bound(from); it != data.events.end() && it->first <= to; ++it) {
        auto listeners = onEvent;
        for (auto& listener : listeners) listener(it->second);
    }
}

void ClipPlayer::FireStop() {
    auto listeners = onStopPlay;
    for (auto& listener : listeners) listener(this);
}
