#pragma once

#include <array>

// Our own stand-in assets of the menus, as template files: the UI root "ui/FrontEndRoot" (the
// UI root with the front-end controller and the UI camera), the packs of the menus' pages and
// the tutorial finger "pointer". A page that destroys itself when it leaves (the title screen)
// or is rebuilt on demand (the pause page) has a pack of its own, so bringing it back makes no
// second copy of its neighbours.
namespace FrontEndAssets {
inline constexpr const char* kRootPath = "ui/FrontEndRoot";
inline constexpr std::array<const char*, 9> kPackPaths = {
    "ui/FrontEndPages", "ui/TitleScreenPage", "ui/HubPages",  "ui/ComicPages",     "ui/PausePage",
    "ui/SettingsPages", "ui/NewsPages",       "ui/RunPopups", "ui/ShopScreenPages"};
// Makes the front end's root the "UIRoot" template (over any root registered before, such as
// the tests' stand-in root) and reads the menus' files at once, so a broken file shows at boot
// rather than on first use.
void Register();
}  // namespace FrontEndAssets
