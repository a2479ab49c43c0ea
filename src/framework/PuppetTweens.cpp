#include <string>
#include <utility>
#include <vector>

#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"

// Tween groups and recorded listens of a puppet, and the static puppets' shortcuts to them.

// ---- tween groups ----------------------------------------------------------------------------

void Puppet::Tween(std::string_view tag, std::initializer_list<::Tween> group) {
    Tween(tag, std::span<const ::Tween>(group.begin(), group.size()));
}

void Puppet::Tween(std::string_view tag, std::span<const ::Tween> group) {
    if (group.empty()) return;
    if (tweens.find(tag) != tweens.end()) CancelTween(tag);

    // The master is the tween that ends last (loops and delay included); a tie keeps the
    // later one in the given order. Every tween that was master before a later comparison
    // stays alive at its end, so the group is not dropped while a longer tween still runs.
    ::Tween master;
    const bool hasTimeline = static_cast<bool>(time);
    const float scale = timeScale();
    for (size_t i = group.size(); i-- > 0;) {
        ::Tween t = group[i];
        if (i == group.size() - 1) {
            master = t;
        } else {
            master.SetAutoKill(false);
            if (master.Duration(true) + master.Delay() < t.Duration(true) + t.Delay()) master = t;
        }
        if (hasTimeline) t.SetTimeScale(scale);
    }

    Handle<Puppet> self = this;
    std::string key(tag);
    master.OnKill([self, key] {
        if (Puppet* p = self.Get()) p->CancelTween(std::string_view(key));
    });
    tweens[std::move(key)] = TweenPausedCouple::Get(group, master, !isOn());
}

void Puppet::CancelTween(Tag tag) {
    if (tag.has_value()) {
        auto found = tweens.find(*tag);
        if (found == tweens.end()) return;
        std::unique_ptr<TweenPausedCouple> group = std::move(found->second);
        tweens.erase(found);
        TweenPausedCouple::Kill(std::move(group));
        return;
    }
    // Take the whole map first: a tween's kill callback may register a group meanwhile, and
    // that new group must survive the sweep.
    auto all = std::move(tweens);
    tweens.clear();
    for (auto& [name, group] : all) TweenPausedCouple::Kill(std::move(group));
}

void Puppet::PauseTween(Tag tag) {
    if (tag.has_value()) {
        if (auto found = tweens.find(*tag); found != tweens.end()) found->second->SetPaused(true);
        return;
    }
    for (auto& [name, group] : tweens) group->SetPaused(true);
}

void Puppet::UnPauseTween(Tag tag) {
    if (tag.has_value()) {
        if (auto found = tweens.find(*tag); found != tweens.end()) found->second->SetPaused(false);
        return;
    }
    for (auto& [name, group] : tweens) group->SetPaused(false);
}

void Puppet::SuspendTween() {
    for (auto& [name, group] : tweens) group->SetSuspended(true);
}

void Puppet::UnSuspendTween() {
    for (auto& [name, group] : tweens) group->SetSuspended(false);
}

void Puppet::SuspendTweens() {
    SuspendTween();
}
void Puppet::UnSuspendTweens() {
    UnSuspendTween();
}
void Puppet::CancelAllTweens() {
    CancelTween(std::nullopt);
}

void Puppet::changeTweenTimeScale(float scale) {
    for (auto& [name, group] : tweens) {
        for (::Tween& t : group->tween) t.SetTimeScale(t.timeScale() < 0.0f ? -scale : scale);
    }
}

// ---- listens ---------------------------------------------------------------------------------

Caller& Puppet::RunBus() {
    return PuppetMaster::gameCaller();
}

void Puppet::RecordListen(Listener signal, std::string_view name, HandlerIdentity who) {
    listens.push_back(ListenObject::Get(std::move(signal), name, who));
}

void Puppet::Listen(std::string_view name, Handler<void()> action) {
    const HandlerIdentity who = action.identity;
    RecordListen(RunBus().Listen(name, std::move(action)), name, who);
}

void Puppet::CancelListen(std::string_view name, const Handler<void()>& action) {
    CancelListenOf(name, action.identity);
}

void Puppet::CancelListenOf(std::string_view name, const HandlerIdentity& who) {
    for (auto it = listens.begin(); it != listens.end(); ++it) {
        if (!(*it)->Matches(name, who)) continue;
        std::unique_ptr<ListenObject> record = std::move(*it);
        listens.erase(it);
        ListenObject::Delete(std::move(record));
        return;
    }
}

void Puppet::CancelListen() {
    auto all = std::move(listens);
    listens.clear();
    for (size_t i = all.size(); i-- > 0;) ListenObject::Delete(std::move(all[i]));
}

void Puppet::CancelListens() {
    CancelListen();
}

// ---- the static puppets' tween groups ----------------------------------------------------

::Tween PuppetMaster::Tween(std::string_view tag, ::Tween tween, GameState activeState) {
    if (Puppet* p = GetStaticPuppet(activeState)) p->Tween(tag, {tween});
    return tween;
}

void PuppetMaster::TweenGroup(std::string_view tag, GameState activeState,
                              std::initializer_list<::Tween> tweens) {
    if (Puppet* p = GetStaticPuppet(activeState)) p->Tween(tag, tweens);
}

void PuppetMaster::CancelTween(Tag tag, GameState activeState) {
    if (Puppet* p = GetStaticPuppet(activeState)) p->CancelTween(tag);
}

void PuppetMaster::PauseTween(Tag tag, GameState activeState) {
    if (Puppet* p = GetStaticPuppet(activeState)) p->PauseTween(tag);
}

void PuppetMaster::UnPauseTween(Tag tag, GameState activeState) {
    if (Puppet* p = GetStaticPuppet(activeState)) p->UnPauseTween(tag);
}
