#include "engine/Object.h"

#include "engine/Lifecycle.h"

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    int live = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}
}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    uint32_t slot;
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    table.slots[slot].object = this;
    id_ = {slot, table.slots[slot].generation};
    ++table.live;
}

Object::~Object() {
    ObjectTable& table = Table();
    ENGINE_ASSERT(id_.slot < table.slots.size() && table.slots[id_.slot].object == this,
                  "object table slot does not hold the object leaving it");
    Slot& slot = table.slots[id_.slot];
    slot.object = nullptr;
    ++slot.generation;
    table.freeSlots.push_back(id_.slot);
    --table.live;
}

Object* Object::Resolve(ObjectId id) {
    const ObjectTable& table = Table();
    if (id.slot >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

int Object::LiveCount() {
    return Table().live;
}

void Object::Destroy(Object* object) {
    Lifecycle::Destroy(object);
}

void Object::DestroyImmediate(Object* object) {
    Lifecycle::DestroyImmediate(object);
}
