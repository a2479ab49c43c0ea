/*
 * Building an object takes a slot in the shared table, a freed one before a new one, and
 * destroying it gives the slot back under the next generation, so ids handed out earlier miss in
 * Resolve. The live count follows both. Destroy and DestroyImmediate only pass the object on to
 * Lifecycle.
 */
#include "engine/Object.h"

#include "engine/Lifecycle.h"

namespace {
using object_table::Slot;
using ObjectTable = object_table::Table;

ObjectTable& Table() {
    return object_table::table;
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
        // Room to free every slot there is: destroying objects never grows the free list, only
        // a new slot does, as something is built.
        if (table.freeSlots.capacity() < table.slots.capacity())
            table.freeSlots.reserve(table.slots.capacity());
    }
    table.slots[slot].object = this;
    table.slots[slot].switchedOff = false;
    id_ = {slot, table.slots[slot].generation};
    ++table.live;
}

Object::~Object() {
    ObjectTable& table = Table();
    ENGINE_ASSERT(id_.slot < table.slots.size() && table.slots[id_.slot].object == this,
                  "object table slot does not hold the object leaving it");
    Slot& slot = table.slots[id_.slot];
    slot.object = nullptr;
    // An id of slot 3, generation 1 stops matching here, when slot 3 moves to generation 2, and
    // stays stale after another object takes the slot.
    ++slot.generation;
    table.freeSlots.push_back(id_.slot);
    --table.live;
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
