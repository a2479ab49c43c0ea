#include "framework/TweenPausedCouple.h"

#include <utility>

namespace {
constexpr size_t kTweenRoom = 8;
}  // namespace

std::vector<std::unique_ptr<TweenPausedCouple>>& TweenPausedCouple::cache() {
    static std::vector<std::unique_ptr<TweenPausedCouple>> records;
    return records;
}

void TweenPausedCouple::Pause() {
    for (size_t i = tween.size(); i-- > 0;) tween[i].Pause();
}

void TweenPausedCouple::Play() {
    for (size_t i = tween.size(); i-- > 0;) tween[i].Play();
}

void TweenPausedCouple::SetPaused(bool value) {
    if (value == paused_) return;
    if (value) {
        Pause();
    } else if (!suspended_) {
        Play();
    }
    paused_ = value;
}

void TweenPausedCouple::SetSuspended(bool value) {
    if (value == suspended_) return;
    if (value) {
        Pause();
    } else if (!paused_) {
        Play();
    }
    suspended_ = value;
}

namespace {
std::unique_ptr<TweenPausedCouple> NewRecord() {
    auto group = std::make_unique<TweenPausedCouple>();
    // Room for the tweens of most groups: a record taken again for a bigger group than its
    // last does not grow in the middle of a frame.
    group->tween.reserve(kTweenRoom);
    return group;
}
}  // namespace

void TweenPausedCouple::Reserve(size_t count) {
    auto& pool = cache();
    // Records out as the pool is topped up come back to it too.
    pool.reserve(2 * count);
    while (pool.size() < count) pool.push_back(NewRecord());
}

std::unique_ptr<TweenPausedCouple> TweenPausedCouple::Get(std::span<const Tween> tweens, Tween master,
                                                          bool suspended) {
    std::unique_ptr<TweenPausedCouple> group;
    auto& pool = cache();
    if (!pool.empty()) {
        group = std::move(pool.back());
        pool.pop_back();
    } else {
        group = NewRecord();
    }
    static uint64_t serials = 0;
    group->serial = ++serials;
    group->tween.assign(tweens.begin(), tweens.end());
    group->master = master;
    group->suspended_ = suspended;
    const bool masterPlaying = master.IsPlaying();
    group->paused_ = !masterPlaying;
    if (masterPlaying && !suspended) {
        group->Play();
    } else {
        group->Pause();
    }
    return group;
}

void TweenPausedCouple::Kill(std::unique_ptr<TweenPausedCouple> group) {
    if (group == nullptr) return;
    group->Pause();
    group->suspended_ = true;
    group->paused_ = true;
    group->master.OnGroupKill(nullptr);
    // The record is out of its puppet's map already, so kill callbacks cannot reach it.
    for (size_t i = group->tween.size(); i-- > 0;) group->tween[i].Kill();
    group->tween.clear();
    group->master = Tween();
    cache().push_back(std::move(group));
}
