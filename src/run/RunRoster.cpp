/*
 * Checks saved hero and opponent ids against the game's fixed tables. CheckSavedIds mends a loaded
 * Progress in place, while HeroAt checks a hero entry only when it is read and leaves the save as
 * it was.
 */
#include "run/RunRoster.h"

#include <algorithm>
#include <vector>

#include "data/Progress.h"
#include "engine/Log.h"

namespace RunRoster {
bool IsKnownHero(std::string_view path) {
    return std::find(heroes.begin(), heroes.end(), path) != heroes.end();
}

bool IsKnownOpponent(int index) {
    // Valid ids run from 0 to 5, so a saved 6 or -1 becomes 0 in CheckOpponent.
    return index >= 0 && index < opponentCount;
}

namespace {
void CheckOpponent(int& id, const char* field) {
    if (IsKnownOpponent(id)) return;
    Log::Warning("Saved " + std::string(field) + " " + std::to_string(id) +
                 " is not a known opponent; using 0");
    id = 0;
}

void DropUnknownOpponents(std::vector<int>& list, const char* field) {
    // remove_if keeps the order of the known ids and only shifts them forward; the erase below
    // cuts off the leftover tail.
    const auto unknown =
        std::remove_if(list.begin(), list.end(), [](int id) { return !IsKnownOpponent(id); });
    if (unknown == list.end()) return;
    Log::Warning("Saved " + std::string(field) + " named unknown opponents; they were left out");
    list.erase(unknown, list.end());
}
}  // namespace

void CheckSavedIds(Progress& progress) {
    CheckOpponent(progress.curOpponent, "curOpponent");
    CheckOpponent(progress.newOpponent, "newOpponent");
    DropUnknownOpponents(progress.opponentQueue, "opponentQueue");
    DropUnknownOpponents(progress.kodOpponents, "kodOpponents");
    if (progress.characters.empty()) {
        Log::Warning("Saved characters is empty; using the first hero");
        progress.characters = {std::string(newGameHero)};
    }
}

std::string HeroAt(const Progress& progress, int index) {
    const auto& owned = progress.characters;
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (index >= 0 && static_cast<size_t>(index) < owned.size() &&
        IsKnownHero(owned[static_cast<size_t>(index)]))
        return owned[static_cast<size_t>(index)];
    Log::Warning("Saved hero at " + std::to_string(index) + " is not a known hero; using " +
                 std::string(newGameHero));
    return std::string(newGameHero);
}
}  // namespace RunRoster
