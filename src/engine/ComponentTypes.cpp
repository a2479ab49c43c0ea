/*
 * Keeps the registry of component types by name and describes Vector2, Vector3 and Color as float
 * lists of fixed length. Headers register types through Add while static variables are being
 * initialised, and Find later hands out pointers into the same map. TypeOf returns one shared
 * description per struct, through which the floats are reached by index.
 */
#include "engine/ComponentTypes.h"

#include <map>

#include "engine/Assert.h"

namespace {
// Built on first use, because registrations come from static initialisers in several source files,
// whose relative order is not fixed; a namespace-level map could still be unconstructed. The
// transparent std::less<> lets Find search by string_view without making a string.
std::map<std::string, ComponentType, std::less<>>& Registry() {
    static std::map<std::string, ComponentType, std::less<>> registry;
    return registry;
}

// A fixed run of floats. Resizing never changes the length, so a reader that asks for another
// count can tell at once that the data does not fit.
template <class V, size_t N>
class FloatRunValueType final : public ValueType {
  public:
    explicit FloatRunValueType(std::string tag) : ValueType(ValueKind::Array, std::move(tag)) {}
    const ValueType* item() const override { return &FloatValueType(); }
    bool Equal(const void* a, const void* b) const override {
        for (size_t i = 0; i < N; ++i) {
            if (*Slot(const_cast<void*>(a), i) != *Slot(const_cast<void*>(b), i)) return false;  // NOLINT
        }
        return true;
    }
    std::shared_ptr<void> Make() const override { return std::make_shared<V>(); }
    void Copy(void* to, const void* from) const override {
        *static_cast<V*>(to) = *static_cast<const V*>(from);
    }
    void Move(void* to, void* from) const override { *static_cast<V*>(to) = *static_cast<V*>(from); }
    size_t Size(const void* /*value*/) const override { return N; }
    const void* Item(const void* value, size_t index) const override {
        return Slot(const_cast<void*>(value), index);  // NOLINT: only read through
    }
    void* MutableItem(void* value, size_t index) const override { return Slot(value, index); }

  private:
    static float* Slot(void* value, size_t index) {
        V& v = *static_cast<V*>(value);
        // Members are addressed by name, so nothing depends on how V is laid out. An index of N or
        // more gives null: a Vector2 has slots 0 and 1, and index 2 gives nullptr.
        if constexpr (std::is_same_v<V, Color>) {
            float* slots[] = {&v.r, &v.g, &v.b, &v.a};
            return index < N ? slots[index] : nullptr;
        } else if constexpr (std::is_same_v<V, Vector3>) {
            float* slots[] = {&v.x, &v.y, &v.z};
            return index < N ? slots[index] : nullptr;
        } else {
            float* slots[] = {&v.x, &v.y};
            return index < N ? slots[index] : nullptr;
        }
    }
};
}  // namespace

namespace ComponentTypes {
void Add(const ComponentType& type) {
    ENGINE_ASSERT(type.fields != nullptr && type.add != nullptr, "a component type needs fields and a maker");
    // The first entry stays when a name comes again: the same maker may repeat, a different one
    // trips the assert. Map nodes do not move, so pointers from Find outlast later additions.
    auto [at, added] = Registry().try_emplace(type.name(), type);
    ENGINE_ASSERT(added || at->second.add == type.add, "two component types share one name");
    (void)at;
    (void)added;
}

const ComponentType* Find(std::string_view name) {
    auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : &found->second;
}
}  // namespace ComponentTypes

template <>
const ValueType& TypeOf<Vector2>() {
    static const FloatRunValueType<Vector2, 2> type("Vector2");
    return type;
}

template <>
const ValueType& TypeOf<Vector3>() {
    static const FloatRunValueType<Vector3, 3> type("Vector3");
    return type;
}

template <>
const ValueType& TypeOf<Color>() {
    static const FloatRunValueType<Color, 4> type("Color");
    return type;
}
