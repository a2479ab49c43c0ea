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

    // The kill callback names its group by the record's serial rather than by its tag: a
    // puppet handle and a number fit inside std::function, a copy of the tag would not, and
    // a group replaced under the same tag is not the one this callback belongs to.
    std::unique_ptr<TweenPausedCouple> record = TweenPausedCouple::Get(group, master, !isOn());
    master.OnGroupKill([self = Handle<Puppet>(this), serial = record->serial] {
        if (Puppet* p = self.Get()) p->CancelTweenGroup(serial);
    });
    StoreTweenGroup(tag, std::move(record));
}

void Puppet::StoreTweenGroup(std::string_view tag, std::unique_ptr<TweenPausedCouple> group) {
    // Map nodes are kept when groups go, the puppet's own first and then the shared ones, so
    // registering groups in steady play allocates none.
    // The puppet's own spares have room for a short tag only; a longer one takes a shared
    // spare, made with room for any tag, when one is left.
    const bool ownFits = !tweenNodes_.empty() && tweenNodes_.back().key().capacity() >= tag.size();
    std::vector<TweenMap::node_type>& spares =
        ownFits || sharedTweenNodes.empty() ? tweenNodes_ : sharedTweenNodes;
    if (spares.empty()) {
        tweens.emplace(std::string(tag), std::move(group));
        return;
    }
    auto node = std::move(spares.back());
    spares.pop_back();
    node.key().assign(tag);
    node.mapped() = std::move(group);
    tweens.insert(std::move(node));
}

void Puppet::KeepTweenNode(TweenMap::node_type node) {
    // Only into room already made: a full list would grow in the middle of a frame, and a node
    // nobody has room for is simply freed. The shared spares are the ones a long tag counts
    // on, so only a node with room for any tag goes back to them, and it goes there first.
    const bool roomy = node.key().capacity() >= kTweenTagRoom;
    if (roomy && sharedTweenNodes.size() < sharedTweenNodes.capacity()) {
        sharedTweenNodes.push_back(std::move(node));
    } else if (tweenNodes_.size() < tweenNodes_.capacity()) {
        tweenNodes_.push_back(std::move(node));
    }
}

void Puppet::ReserveTweenGroups(size_t count) {
    TweenPausedCouple::Reserve(count);
    sharedTweenNodes.reserve(count);
    TweenMap made;
    while (sharedTweenNodes.size() < count) {
        auto node = made.extract(made.try_emplace(std::string(kTweenTagRoom, '-')).first);
        node.key().clear();
        sharedTweenNodes.push_back(std::move(node));
    }
}

void Puppet::CancelTweenGroup(uint64_t serial) {
    for (auto it = tweens.begin(); it != tweens.end(); ++it) {
        if (it->second->serial != serial) continue;
        KillTweenNode(it);
        return;
    }
}

void Puppet::KillTweenNode(TweenMap::iterator at) {
    auto node = tweens.extract(at);
    std::unique_ptr<TweenPausedCouple> group = std::move(node.mapped());
    KeepTweenNode(std::move(node));
    TweenPausedCouple::Kill(std::move(group));
}

void Puppet::CancelTween(Tag tag) {
    if (tag.has_value()) {
        auto found = tweens.find(*tag);
        if (found != tweens.end()) KillTweenNode(found);
        return;
    }
    // Take every group out first: a tween's kill callback may register a group meanwhile,
    // and that new group must survive the sweep. Swapping the maps moves no node.
    TweenMap doomed;
    doomed.swap(tweens);
    while (!doomed.empty()) {
        auto node = doomed.extract(doomed.begin());
        std::unique_ptr<TweenPausedCouple> group = std::move(node.mapped());
        KeepTweenNode(std::move(node));
        TweenPausedCouple::Kill(std::move(group));
    }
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

void Puppet::RecordListen(Listener signal, HandlerIdentity who) {
    listens.push_back({signal, who});
}

void Puppet::Listen(std::string_view name, Handler<void()> action) {
    const HandlerIdentity who = action.identity;
    RecordListen(RunBus().Listen(name, std::move(action)), who);
}

void Puppet::CancelListen(std::string_view name, const Handler<void()>& action) {
    CancelListenOf(name, action.identity);
}

void Puppet::CancelListenOf(std::string_view name, const HandlerIdentity& who) {
    for (auto it = listens.begin(); it != listens.end(); ++it) {
        if (!it->Matches(name, who)) continue;
        ListenObject record = *it;
        listens.erase(it);
        record.Delete();
        return;
    }
}

void Puppet::CancelListen() {
    // Deleting only clears bus records, which calls no game code, so the list can be walked
    // in place; clearing it keeps its capacity for the next listens.
    for (size_t i = listens.size(); i-- > 0;) listens[i].Delete();
    listens.clear();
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
