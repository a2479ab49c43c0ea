#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Assert.h"

// The one rule for every list that game code may change while the engine walks it (bus
// listeners of a name, scheduler tasks of a phase, input bindings, routines):
//
// - a walk visits the entries that were present when it started, each at most once;
// - an entry cancelled during a walk is marked dead and skipped, never erased in place;
// - dead entries are compacted once the outermost walk of the list has ended (between walks
//   they are compacted as soon as they are a good part of the list, so a list whose walks
//   never come does not grow without bound);
// - entries appended during a walk lie past the end every running walk started with, so
//   they wait for the next walk; inserting or erasing in the middle is only for between walks.
//
// Debug builds check the last point. Whether an entry is dead is the policy's to say (a
// listener's record knows it is cancelled; a task list marks the entry itself):
//
//   struct Policy {
//       static bool IsDead(const Entry&);   // skipped by walks, dropped by compaction
//       static void Drop(const Entry&);     // called once for each dead entry compacted away
//       static void Moved(const Entry&, size_t at);  // optional: a kept entry's new place
//   };
template <class Entry, class Policy>
class WalkList {
  public:
    // One walk over the list, from the start of its life to the end of its scope. The walker
    // reads `count()` entries at most, whatever is appended meanwhile.
    class Walk {
      public:
        explicit Walk(WalkList& list) : list_(list), count_(list.entries_.size()) { ++list.depth_; }
        ~Walk() { list_.EndWalk(); }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        size_t count() const { return count_; }

      private:
        WalkList& list_;
        size_t count_;
    };

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Entry& operator[](size_t i) { return entries_[i]; }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    const Entry& front() const { return entries_.front(); }
    const Entry& back() const { return entries_.back(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool walking() const { return depth_ > 0; }
    size_t deadCount() const { return dead_; }

    // At the end: allowed at any time, a running walk does not reach it.
    void Append(const Entry& entry) { entries_.push_back(entry); }
    // Room for that many entries, so appending up to them allocates nothing.
    void Reserve(size_t n) { entries_.reserve(n); }

    // Before position `at`; between walks only.
    void Insert(size_t at, const Entry& entry) {
        ENGINE_ASSERT(depth_ == 0, "an entry was inserted into a list while it is walked");
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }

    // Takes the entry at `at` out now (no Drop); between walks only.
    void EraseAt(size_t at) {
        ENGINE_ASSERT(depth_ == 0, "an entry was erased from a list while it is walked");
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // Marks the entry at `at` dead by overwriting it with `dead` (which the policy reads as
    // dead); it is skipped from now on and compacted by the rule above.
    void Kill(size_t at, const Entry& dead) {
        ENGINE_ASSERT(at < entries_.size(), "a list entry out of range was killed");
        entries_[at] = dead;
        NoteDead();
    }

    // An entry became dead by a mark of its own record.
    void NoteDead() {
        ++dead_;
        if (depth_ == 0 && dead_ >= kLazyDead && dead_ * 2 >= entries_.size()) Compact();
    }

    // Drops every dead entry now, keeping the order of the others; between walks only.
    void Compact() {
        ENGINE_ASSERT(depth_ == 0, "a list was compacted while it is walked");
        size_t kept = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (Policy::IsDead(entries_[i])) {
                Policy::Drop(entries_[i]);
                continue;
            }
            if (kept != i) {
                entries_[kept] = entries_[i];
                if constexpr (requires { Policy::Moved(entries_[kept], kept); })
                    Policy::Moved(entries_[kept], kept);
            }
            ++kept;
        }
        entries_.resize(kept);
        dead_ = 0;
    }

    // Forgets every entry without dropping any; between walks only (the caller retires what
    // the entries name).
    void Clear() {
        ENGINE_ASSERT(depth_ == 0, "a list was cleared while it is walked");
        entries_.clear();
        dead_ = 0;
    }

  private:
    // A few dead entries are left for the next walk to sweep: compacting on every cancel
    // would make cancelling many listeners of a long list quadratic.
    static constexpr size_t kLazyDead = 8;

    void EndWalk() {
        if (--depth_ == 0 && dead_ > 0) Compact();
    }

    std::vector<Entry> entries_;
    uint32_t depth_ = 0;
    size_t dead_ = 0;
};
