#pragma once

#include <string>
#include <vector>

// Registers every template and scene the executable needs, our own stand-ins included.
void RegisterGameContent();

// The platform services as the desktop executable has them, with the game's texts in the
// localisation tables (the benchmarks measure it so too).
void InstallDesktopPlatform();
// The desktop's games platform alone, its saved games in the folder beside the preferences as
// that folder is now, told the game's achievements ahead.
void InstallDesktopGamesServices();

// The templates the game cannot run without (the UI root, the menus' page packs, the heroes),
// checked once their content is registered: one line for each that is missing or refused,
// naming its file and why; none when the game can start.
std::vector<std::string> MissingEssentialTemplates();
