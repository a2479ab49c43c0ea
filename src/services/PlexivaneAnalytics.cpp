// The analytics side of the publisher glue: the properties every event carries and the events
// the game sends through the SDK.
#include <algorithm>
#include <iterator>
#include <string>

#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "framework/SaveObject.h"
#include "services/PlexivaneGameObject.h"

namespace {
// Null both when no save object exists and when it holds no such component, so the getters below
// test a single pointer and fall back to zero.
template <class T>
const T* Saved() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<T>() : nullptr;
}

// The keys the chest has taken so far; a chest level outside the table (a save from outside)
// reads as the nearest level rather than past the table's end.
int KeysForChest(const Progress& progress) {
    // With five entries `last` is 4: level 9 reads entry 4 and level -2 reads entry 0. The table
    // must not be empty.
    const int last = static_cast<int>(ShopStats::keysForChest.size()) - 1;
    return ShopStats::keysForChest[static_cast<size_t>(std::clamp(progress.chestLevel, 0, last))];
}
}  // namespace

int PlexivaneGameObject::numDoorsPassed() {
    const Progress* progress = Saved<Progress>();
    return progress != nullptr ? progress->numDoors + progress->rift : 0;
}

// The best distance of the current mode times 0.01, so a stored 12345 is reported as about 123.45.
// An open time attack wins even if its best is zero; otherwise the rift's best is used once it is
// above zero, and the ordinary best is the fallback.
float PlexivaneGameObject::maxDistance() {
    const Progress* progress = Saved<Progress>();
    if (progress == nullptr) return 0.0f;
    float best = progress->bestDistance;
    if (progress->timeAttackOpen) {
        best = progress->bestDistanceTA;
    } else if (progress->bestDistanceRift > 0.0f) {
        best = progress->bestDistanceRift;
    }
    return best * 0.01f;
}

int64_t PlexivaneGameObject::currencyBalance() {
    const Progress* progress = Saved<Progress>();
    return progress != nullptr ? progress->golds : 0;
}

int64_t PlexivaneGameObject::currencySpent() {
    const PlexStats* stats = Saved<PlexStats>();
    return stats != nullptr ? stats->spent : 0;
}

int64_t PlexivaneGameObject::currencyEarn() {
    const PlexStats* stats = Saved<PlexStats>();
    return stats != nullptr ? stats->earn : 0;
}

// Keys collected less the keys the chest has taken: 12 collected with a table value of 5 gives 7.
// Widening `numKeys` first makes the subtraction run in 64 bits. The result equals currencyEarn2
// minus currencySpent2, so the three must keep using the same sources.
int64_t PlexivaneGameObject::currencyBalance2() {
    const Progress* progress = Saved<Progress>();
    return progress != nullptr ? int64_t{progress->numKeys} - KeysForChest(*progress) : 0;
}

int64_t PlexivaneGameObject::currencySpent2() {
    const Progress* progress = Saved<Progress>();
    return progress != nullptr ? KeysForChest(*progress) : 0;
}

int64_t PlexivaneGameObject::currencyEarn2() {
    const Progress* progress = Saved<Progress>();
    return progress != nullptr ? progress->numKeys : 0;
}

// Static, because the SDK keeps it as a plain callback; without a live glue object the username is
// sent empty and the other values still come from the save.
void PlexivaneGameObject::CommonProperties(AnalyticsProperties& into) {
    PlexivaneGameObject* glue = instance.Get();
    // The field array only views this text, so the string must be a named local that outlives the
    // loop below.
    const std::string name = glue != nullptr ? glue->username() : std::string();
    const AnalyticsField common[] = {
        {"game_username", name},
        {"doors_passed", int32_t{numDoorsPassed()}},
        {"max_distance", maxDistance()},
        {"soft_currency_balance", currencyBalance()},
        {"soft_currency_spent", currencySpent()},
        {"soft_currency_earned", currencyEarn()},
        {"soft_currency_2_balance", currencyBalance2()},
        {"soft_currency_2_spent", currencySpent2()},
        {"soft_currency_2_earned", currencyEarn2()},
    };
    // Entries are overwritten in place by position, so the order of `common` is the order of the
    // list and should stay the same from call to call to reuse the buffers.
    for (size_t i = 0; i < std::size(common); ++i) SetAnalyticsProperty(into, i, common[i]);
    // Drops whatever a longer earlier list left behind the last entry.
    into.resize(std::size(common));
}

// Does nothing until Awake has stored the SDK object. The fields may view temporaries of the
// caller, which live until this call returns.
void PlexivaneGameObject::AddEvent(std::string_view eventName,
                                   std::initializer_list<AnalyticsField> properties) {
    if (plexivane == nullptr) return;
    // Set on each send, so the event carries the common properties even if it goes out before
    // Awake reaches its own registration.
    plexivane->Analytics().SetCommonPropsCallback(&PlexivaneGameObject::CommonProperties);
    plexivane->Analytics().AddEvent(eventName, properties);
}

// The change is passed on exactly as given, so its sign is the caller's choice.
void PlexivaneGameObject::TrackEconomyTransactions(std::string_view type, std::string_view resources_summary,
                                                   int64_t soft_currency_change,
                                                   std::string_view context_of_offer) {
    AddEvent("economy_transactions", {
                                         {"type", type},
                                         {"resources_summary", resources_summary},
                                         {"soft_currency_change", soft_currency_change},
                                         {"context_of_offer", context_of_offer},
                                     });
}
