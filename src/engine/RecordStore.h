#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Assert.h"

// The id of one record in a RecordStore: its slot and the generation the slot had when the
// record took it. Retiring a record bumps its slot's generation, so an old id reads as
// absent from then on and can never reach the record that reuses the slot.
struct RecordId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    constexpr bool operator==(const RecordId&) const = default;
    constexpr bool valid() const { return index != UINT32_MAX; }
};

// The records the engine and the framework hand out and walk (bus listeners, scheduler tasks,
// input bindings, routines) live in stores like this one: slots side by side in blocks, each
// with a generation, handed out as small ids.
//
// - A record never moves: a block, once made, stays where it is for the life of the store,
//   so a callable stored in a record may keep running while other records are added.
// - Retiring a record keeps the object (and whatever capacity its members hold) for the next
//   record that takes the slot: adding and retiring allocate nothing, but for a new block when
//   every slot made is live. The record is not reset here; whoever adds it fills every field
//   it reads.
// - Retired slots are reused newest first, which keeps the warm ones in the cache.
// - A slot's generation and live flag sit apart from the records, so records lie packed
//   side by side (a record of one cache line takes exactly one).
template <class T>
class RecordStore {
  public:
    static constexpr uint32_t kBlockShift = 8;
    static constexpr uint32_t kBlockSize = 1u << kBlockShift;

    // Takes a free slot (or makes one) and returns its id; `*record` is the slot's object.
    RecordId Add(T** record = nullptr) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = count_++;
            if ((index >> kBlockShift) >= blocks_.size()) {
                blocks_.push_back(std::make_unique<T[]>(kBlockSize));
                metas_.push_back(std::make_unique<Meta[]>(kBlockSize));
                // Room to free every slot made: retiring never grows the free list.
                free_.reserve(blocks_.size() * kBlockSize);
            }
        }
        Meta& meta = MetaAt(index);
        meta.live = true;
        ++live_;
        if (record != nullptr) *record = &ValueAt(index);
        return {index, meta.generation};
    }

    // The record behind the id, or nullptr once it has been retired.
    T* Get(RecordId id) {
        if (id.index >= count_) return nullptr;
        const Meta& meta = MetaAt(id.index);
        return meta.generation == id.generation && meta.live ? &ValueAt(id.index) : nullptr;
    }
    const T* Get(RecordId id) const { return const_cast<RecordStore*>(this)->Get(id); }
    bool IsValid(RecordId id) const { return Get(id) != nullptr; }

    // Gives the slot back. Retiring an id that is already absent is a programming error.
    void Retire(RecordId id) {
        ENGINE_ASSERT(IsValid(id), "a record was retired twice, or through a stale id");
        if (!IsValid(id)) return;
        Meta& meta = MetaAt(id.index);
        meta.live = false;
        ++meta.generation;
        --live_;
        free_.push_back(id.index);
    }

    // Retires every live record, calling `onRetire(record)` first for each (the records stay
    // made, ready for reuse, and every old id reads as absent).
    template <class OnRetire>
    void RetireAll(OnRetire&& onRetire) {
        for (uint32_t i = count_; i-- > 0;) {
            const Meta& meta = MetaAt(i);
            if (!meta.live) continue;
            onRetire(ValueAt(i));
            Retire({i, meta.generation});
        }
    }

    // Calls `visit(record)` for every live record.
    template <class Visit>
    void ForEachLive(Visit&& visit) const {
        for (uint32_t i = 0; i < count_; ++i)
            if (MetaAt(i).live) visit(blocks_[i >> kBlockShift][i & (kBlockSize - 1)]);
    }

    int LiveCount() const { return static_cast<int>(live_); }
    // Slots made so far, live or free.
    int Capacity() const { return static_cast<int>(count_); }

  private:
    struct Meta {
        uint32_t generation = 1;
        bool live = false;
    };
    T& ValueAt(uint32_t index) { return blocks_[index >> kBlockShift][index & (kBlockSize - 1)]; }
    Meta& MetaAt(uint32_t index) { return metas_[index >> kBlockShift][index & (kBlockSize - 1)]; }
    const Meta& MetaAt(uint32_t index) const {
        return metas_[index >> kBlockShift][index & (kBlockSize - 1)];
    }

    std::vector<std::unique_ptr<T[]>> blocks_;
    std::vector<std::unique_ptr<Meta[]>> metas_;
    std::vector<uint32_t> free_;
    uint32_t count_ = 0;
    uint32_t live_ = 0;
};
