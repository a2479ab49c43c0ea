#include <gtest/gtest.h>

#include <vector>

#include "HeapProbe.h"
#include "engine/RecordStore.h"
#include "engine/WalkList.h"

namespace {
struct Record {
    int value = 0;
    bool dead = false;
};

TEST(RecordStoreTest, ARetiredIdReadsAbsentEvenOnceItsSlotIsTakenAgain) {
    RecordStore<Record> store;
    Record* first = nullptr;
    const RecordId old = store.Add(&first);
    first->value = 1;
    store.Retire(old);
    Record* second = nullptr;
    const RecordId fresh = store.Add(&second);
    EXPECT_EQ(second, first);  // the slot is reused
    EXPECT_EQ(store.Get(old), nullptr);
    EXPECT_EQ(store.Get(fresh), second);
    EXPECT_EQ(store.Get(RecordId{}), nullptr);
}

TEST(RecordStoreTest, RecordsStayWhereTheyAreWhileTheStoreGrows) {
    RecordStore<Record> store;
    Record* first = nullptr;
    const RecordId id = store.Add(&first);
    for (int i = 0; i < 5000; ++i) store.Add();
    EXPECT_EQ(store.Get(id), first);
    EXPECT_EQ(store.LiveCount(), 5001);
}

TEST(RecordStoreTest, RetiringEveryRecordOfABusyStoreTakesNothingFromTheHeap) {
    // A mass cancel in the middle of a frame (a pool going back, the end of a run) retires
    // hundreds of records at once: their slots must go back without the store growing a list.
    RecordStore<Record> store;
    std::vector<RecordId> ids;
    for (int i = 0; i < 700; ++i) ids.push_back(store.Add());
    const uint64_t before = HeapProbe::Count();
    for (const RecordId& id : ids) store.Retire(id);
    EXPECT_EQ(HeapProbe::Count() - before, 0u);
    EXPECT_EQ(store.LiveCount(), 0);
}

// Entries are indices into a table of records; a record marked dead is dead in the list.
std::vector<Record>* table = nullptr;
std::vector<int> dropped;
struct IndexPolicy {
    static bool IsDead(const int& i) { return i < 0 || (*table)[static_cast<size_t>(i)].dead; }
    static void Drop(const int& i) { dropped.push_back(i); }
};

TEST(WalkListTest, DeadEntriesLeaveOnlyOnceTheOutermostWalkHasEnded) {
    std::vector<Record> records(20);
    table = &records;
    dropped.clear();
    WalkList<int, IndexPolicy> list;
    for (int i = 0; i < 20; ++i) list.Append(i);
    {
        WalkList<int, IndexPolicy>::Walk outer(list);
        {
            WalkList<int, IndexPolicy>::Walk inner(list);
            for (int i = 0; i < 15; ++i) {
                records[static_cast<size_t>(i)].dead = true;
                list.NoteDead();
            }
            list.Append(19);  // added during the walks: past the end of both
            EXPECT_EQ(inner.count(), 20u);
        }
        EXPECT_EQ(list.size(), 21u) << "nothing moves while a walk is still running";
    }
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(dropped.size(), 15u);
    EXPECT_EQ(list[0], 15);
}

TEST(WalkListTest, AFewDeadEntriesBetweenWalksWaitForTheNextWalkButManyAreCompactedAtOnce) {
    std::vector<Record> records(100);
    table = &records;
    WalkList<int, IndexPolicy> list;
    for (int i = 0; i < 100; ++i) list.Append(i);
    records[0].dead = true;
    list.NoteDead();
    EXPECT_EQ(list.size(), 100u);
    for (int i = 1; i < 50; ++i) {
        records[static_cast<size_t>(i)].dead = true;
        list.NoteDead();
    }
    EXPECT_EQ(list.size(), 50u);
}

#ifndef NDEBUG
TEST(WalkListDeathTest, InsertingInTheMiddleOfAListBeingWalkedStopsADebugBuild) {
    std::vector<Record> records(3);
    table = &records;
    WalkList<int, IndexPolicy> list;
    list.Append(0);
    list.Append(1);
    auto insertWhileWalked = [&list] {
        WalkList<int, IndexPolicy>::Walk walk(list);
        list.Insert(0, 2);
    };
    EXPECT_DEATH(insertWhileWalked(), "inserted into a list while it is walked");
}
#endif
}  // namespace
