#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/SaveObject.h"

// Reading the balance tables. A getter indexes its table by a saved level or by the run's door
// step; where the table gives a rule past its end the getter applies it, and everywhere else a
// read outside the table is a bug upstream (a corrupt save, a step the table was never meant
// for). Such a read takes the nearer end of the table instead of whatever lies beyond the array,
// and says so once per getter so a long run does not flood the log.
namespace BalanceTable {

// The getters that have already reported an out-of-range read.
// Once per getter and per run: a reset starts a new run.
std::set<std::string, std::less<>>& ReportedGetters();

inline void ReportOutOfRange(std::string_view getter, int64_t index, std::size_t length, std::size_t used) {
    auto& reported = ReportedGetters();
    if (reported.find(getter) != reported.end()) return;
    reported.emplace(getter);
    Log::Warning(std::string(getter) + " read at " + std::to_string(index) + ", outside its " +
                 std::to_string(length) + " entries; using entry " + std::to_string(used));
}

// Entry `index` of `table`, clamped to the table's ends (reported once per getter). The index is
// 64-bit so that a level plus an offset cannot overflow on the way in.
template <class T>
T Entry(std::span<const T> table, int64_t index, std::string_view getter) {
    if (index >= 0 && static_cast<uint64_t>(index) < table.size())
        return table[static_cast<std::size_t>(index)];
    const std::size_t used = index < 0 ? 0 : table.size() - 1;
    ReportOutOfRange(getter, index, table.size(), used);
    return table[used];
}

template <class T, std::size_t N>
T Entry(const std::array<T, N>& table, int64_t index, std::string_view getter) {
    static_assert(N > 0);
    return Entry(std::span<const T>(table), index, getter);
}

// A saved level of `Progress`, read now: a purchase shows at the very next read. Without a save
// there is nothing bought yet.
inline int Saved(int Progress::*level) {
    const Progress* progress = SaveObject::Get<Progress>();
    return progress != nullptr ? progress->*level : 0;
}

// Lets a test see the one report of a getter again.
inline void ForgetReports() {
    ReportedGetters().clear();
}

}  // namespace BalanceTable
