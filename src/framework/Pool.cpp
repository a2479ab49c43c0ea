/*
 * Keeps the parked stacks by key and the two scene containers that pooled objects hang under. The
 * containers' handles are statics of Puppet, so both pools see the same pair.
 */
#include "framework/Pool.h"

#include "engine/GameObject.h"
#include "framework/Puppet.h"

const std::shared_ptr<PoolStack>& PoolCache::GetStack(std::string_view key) {
    auto found = stacks.find(key);
    if (found == stacks.end()) found = stacks.emplace(std::string(key), std::make_shared<PoolStack>()).first;
    return found->second;
}

int PoolCache::ParkedCount(std::string_view key) const {
    auto found = stacks.find(key);
    if (found == stacks.end()) return 0;
    int parked = 0;
    for (const Handle<GameObject>& held : *found->second) {
        // Destroyed objects can leave their handles in a stack: of three entries, one empty and
        // one with its destruction pending, the count is 1.
        const GameObject* object = held.Get();
        if (object != nullptr && !object->destroyPending()) ++parked;
    }
    return parked;
}

namespace {
GameObject* Container(Handle<GameObject>& slot, const char* name) {
    // A container that is gone or about to go is replaced, so callers should ask again and not
    // keep the pointer.
    if (GameObject* existing = slot.Get(); existing != nullptr && !existing->destroyPending())
        return existing;
    GameObject* made = GameObject::Create(name);
    made->DontDestroyOnLoad();
    slot = made;
    return made;
}
}  // namespace

namespace PoolContainers {
GameObject* gameIstantiated() {
    return Container(Puppet::_poolGameObject, "GameIstantiated");
}
GameObject* pooledGOs() {
    return Container(Puppet::_poolGameObjectInactive, "Pool");
}
bool isPooledGOs(const GameObject* object) {
    return object != nullptr && object == Puppet::_poolGameObjectInactive.Get();
}
}  // namespace PoolContainers
