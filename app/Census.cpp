#include "Census.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/Caller.h"
#include "framework/Pool.h"
#include "framework/Puppet.h"
#include "framework/PuppetAction.h"
#include "ui/UIPage.h"

namespace {
// A page's pieces wake the first time the page is shown (a popup's button starts listening then),
// so a page built early and shown late is tallied under a name of its own until its first
// showing: what it wakes with is then a page first seen, not a rise of one seen before.
std::string PageTally(const UIPage& page) {
    const std::string& name = page.gameObject()->name();
    return page.alreadyShown ? name : name + std::string(Census::kNotShownYet);
}
}  // namespace

const GameObject* Census::PlayRoot(const GameObject& object) {
    const Transform* root = &object.transform();
    while (root->parent() != nullptr) root = root->parent();
    return PoolContainers::isPooledGOs(root->gameObject()) ? nullptr : root->gameObject();
}

Census Census::Take() {
    Census census;
    // A parked instance keeps the listeners it made on its first instantiation, so a pool
    // that meets a new peak holds a few more: like the parked objects, they are left out.
    std::unordered_set<const void*> parked;
    // The page each component in play belongs to, for its listeners, by the page's tally name.
    std::unordered_map<const void*, std::string> pageOf;
    for (const auto& object : World::Get().objects()) {
        if (const GameObject* root = PlayRoot(*object)) {
            for (const Transform* up = &object->transform(); up != nullptr; up = up->parent()) {
                const UIPage* page = up->gameObject()->GetComponent<UIPage>();
                if (page == nullptr) continue;
                const std::string tally = PageTally(*page);
                ++census.pageObjects[tally];
                for (const auto& component : object->components()) pageOf[component.get()] = tally;
                break;
            }
            // Under the root, by the tree just below it: what piles up under a container (the
            // pools' live instances, the UI root's pages) is named by what it is.
            const Transform* below = &object->transform();
            while (below->parent() != nullptr && below->parent()->parent() != nullptr)
                below = below->parent();
            ++census.objects[below == &root->transform() ? root->name()
                                                         : root->name() + "/" + below->gameObject()->name()];
            continue;
        }
        for (const auto& component : object->components()) parked.insert(component.get());
        const Transform* parent = object->transform().parent();
        if (parent == nullptr || !PoolContainers::isPooledGOs(parent->gameObject())) continue;
        if (const Puppet* puppet = object->GetComponent<Puppet>();
            puppet != nullptr && !puppet->onPoolStack())
            ++census.lostFromPools[object->name()];
    }
    Caller::ForEachActiveSignal([&](const std::string& event, const void* target) {
        if (target != nullptr && parked.contains(target)) return;
        ++census.listeners[event];
        if (const auto it = target != nullptr ? pageOf.find(target) : pageOf.end(); it != pageOf.end())
            ++census.pageListeners[it->second];
    });
    census.tasks = PuppetActionPools::LiveByTag();
    return census;
}

int Census::Sum(const std::map<std::string, int>& byName) {
    int sum = 0;
    for (const auto& [name, count] : byName) sum += count;
    return sum;
}

std::string Census::RisesSince(const Census& before, int most) const {
    std::vector<std::tuple<int, std::string, std::string>> rises;
    auto compare = [&](const char* what, const std::map<std::string, int>& then,
                       const std::map<std::string, int>& now) {
        for (const auto& [name, count] : now) {
            const auto it = then.find(name);
            const int rise = count - (it == then.end() ? 0 : it->second);
            if (rise > 0) rises.emplace_back(rise, what, name.empty() ? "(untagged)" : name);
        }
    };
    compare("objects", before.objects, objects);
    compare("listeners", before.listeners, listeners);
    compare("tasks", before.tasks, tasks);
    std::stable_sort(rises.begin(), rises.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
    std::string text;
    for (int i = 0; i < most && i < static_cast<int>(rises.size()); ++i) {
        const auto& [rise, what, name] = rises[static_cast<size_t>(i)];
        if (!text.empty()) text += ", ";
        text += what + " " + name + " +" + std::to_string(rise);
    }
    return text;
}
