#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/StringHash.h"

class GameObject;

// What a pooled puppet does when gameplay ends.
enum class ChangeSceneReaction : int32_t {
    Destroy = 0,  // the object is destroyed (default)
    Pool = 1,     // the object is parked
    None = 2,     // nothing
};
class EnumFields;
const EnumFields& FieldsOf(const ChangeSceneReaction*);

// Parked instances of one key, the top one handed out next. Holds parked objects only.
using PoolStack = std::vector<Handle<GameObject>>;

// Where parked objects wait, far out of sight.
inline constexpr Vector3 kPoolParkingPosition{-100000.0f, -100000.0f, -100000.0f};

// A pool's map from key (a resource path or a template's name) to its stack. Stacks are
// shared, so a holder of one keeps it usable whatever happens to the map.
struct PoolCache {
    StringMap<std::shared_ptr<PoolStack>> stacks;

    // The key's stack, made empty when missing.
    const std::shared_ptr<PoolStack>& GetStack(std::string_view key);
    bool HasStack(std::string_view key) const { return stacks.find(key) != stacks.end(); }
    // The instances parked under the key that still live and are not being destroyed; a
    // missing key makes no stack.
    int ParkedCount(std::string_view key) const;
};

// The two containers both pools share: live instances hang under "GameIstantiated", parked
// ones under "Pool". Each is made on first use and survives scene loads.
namespace PoolContainers {
GameObject* gameIstantiated();
GameObject* pooledGOs();
// Whether `object` is the container of parked instances; makes nothing, so a walk over the
// world's objects may ask it.
bool isPooledGOs(const GameObject* object);
}  // namespace PoolContainers
