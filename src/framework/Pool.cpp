#include "framework/Pool.h"

#include "engine/GameObject.h"
#include "framework/Puppet.h"

const std::shared_ptr<PoolStack>& PoolCache::GetStack(std::string_view key) {
    auto found = stacks.find(key);
    if (found == stacks.end()) found = stacks.emplace(std::string(key), std::make_shared<PoolStack>()).first;
    return found->second;
}

namespace {
GameObject* Container(Handle<GameObject>& slot, const char* name) {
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
