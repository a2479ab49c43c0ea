#pragma once

#include <array>
#include <string>
#include <string_view>

struct Progress;

// The heroes and ring opponents the game knows. The saved ids that name them come from a file
// the player can edit and from the cloud, so every one is checked here before it picks a
// template or indexes a table.
namespace RunRoster {
// Hero template paths, as `characters` of the save lists them.
inline constexpr std::array<std::string_view, 4> heroes = {"quesoroMoxen", "dovadivuv", "reviz", "fauvo"};
// The hero of a new game.
inline constexpr std::string_view newGameHero = "quesoroMoxen";
inline constexpr int opponentCount = 6;

bool IsKnownHero(std::string_view path);
bool IsKnownOpponent(int index);

// Brings the saved opponent ids and the owned-hero list back to what the game knows: an
// unknown current or new opponent falls back to its new-game value, unknown entries leave the
// queue and the knocked-out list, and an empty hero list becomes the new game's. One log line
// per value mended.
void CheckSavedIds(Progress& progress);

// The template path of the owned hero at the index; the new game's hero (logged) when the
// entry is missing or names no known hero.
std::string HeroAt(const Progress& progress, int index);
}  // namespace RunRoster
