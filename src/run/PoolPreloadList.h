#pragma once

#include <span>
#include <string_view>
#include <vector>

// The pools a play session warms one tick after it starts: template path and how many
// instances to park. Some sections only apply on a holiday occasion or with a glitch on.
struct PoolPreload {
    const char* path;
    int count;
};

struct PoolPreloadSection {
    // "" for every session; an occasion ("easter", "halloween", "holiday") or a glitch id
    // ("jellygenie") for the sections that need it.
    const char* when;
    std::span<const PoolPreload> rows;
};

namespace PoolPreloadList {
// Every section in preload order, for whoever needs to know each path the session may load.
std::span<const PoolPreloadSection> Sections();
// The entries of one session, in order: the always-sections, the occasion's and the genie's.
std::vector<PoolPreload> For(std::string_view occasion, bool jellygenie);
// How many instances of a path a busy flight can have out at once, for the paths whose
// preload above falls short of it. The session tops each of these pools up to its count before
// the run, so a crowded stretch of the flight pops parked instances instead of building new
// ones in the middle of a frame.
std::span<const PoolPreload> FlightPeaks();
// The count of one path in FlightPeaks, 0 when it has no row there.
int FlightPeak(std::string_view path);
}  // namespace PoolPreloadList
