#pragma once

#include <cstdint>
#include <vector>

#include "engine/Assert.h"

// Identity of an engine object: a slot in the object table and the generation that slot had
// when the object took it. A destroyed object frees its slot and bumps the generation, so an
// old id can never reach a newer object.
struct ObjectId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of everything the scene owns (game objects and their components).
class Object {
  public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object behind an id, or nullptr once it is gone.
    static Object* Resolve(ObjectId id);

    // Destroys a game object (with its children) or a component at the end of the frame.
    static void Destroy(Object* object);
    // Destroys it now. Only for the few places that must not wait for the frame's end.
    static void DestroyImmediate(Object* object);

    // How many objects are alive (for leak checks in tests).
    static int LiveCount();

  protected:
    Object();

  private:
    ObjectId id_;
};

namespace object_table {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    // Set by the lifecycle when a component's OnDisable ran and nothing has switched it back
    // on since: the frame's ticks skip it from here, without reaching into the component, its
    // object and its transform (most tickers at any time are parked in pools). It sits in the
    // slot's padding, beside what the handle read already loaded.
    bool switchedOff = false;
};
struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    int live = 0;
};
// Every handle read goes through Resolve, so the table is constant-initialised (no guard on
// each access) and Resolve is inline. Being constant-initialised, it also outlives every
// object whose destructor frees a slot at exit.
inline constinit Table table;
}  // namespace object_table

inline Object* Object::Resolve(ObjectId id) {
    const std::vector<object_table::Slot>& slots = object_table::table.slots;
    if (id.slot >= slots.size()) return nullptr;
    const object_table::Slot& slot = slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

// A reference to an engine object that reads as null once the object is destroyed.
// Passed by value; never dangles.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as nullptr
    Handle(T* object) {        // NOLINT: handles are made from live objects all the time
        if (object != nullptr) id_ = static_cast<const Object*>(object)->id();
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT: upcast like a pointer

    T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
    // Reaching through a handle asks for a live object; test it (or use Get) when it may be gone.
    T* operator->() const {
        T* object = Get();
        ENGINE_ASSERT(object != nullptr, "stale handle dereferenced");
        return object;
    }
    T& operator*() const {
        T* object = Get();
        ENGINE_ASSERT(object != nullptr, "stale handle dereferenced");
        return *object;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const {
        return id_ == other.id_ && (Get() != nullptr) == (other.Get() != nullptr);
    }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};
