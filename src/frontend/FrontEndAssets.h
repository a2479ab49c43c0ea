#pragma once

// Our own stand-in assets of the menus, as template files: the UI root "ui/FrontEndRoot" (the
// UI root with the front-end controller and the UI camera), the pack "ui/FrontEndPages" with the
// pages that start-up shows ("black", "sc_titleScreen", "pop_minimizeMe", "pop_lowMemoryDevice")
// and the tutorial finger "pointer".
namespace FrontEndAssets {
inline constexpr const char* kRootPath = "ui/FrontEndRoot";
inline constexpr const char* kPackPath = "ui/FrontEndPages";
// Makes the front end's root the "UIRoot" template (over any root registered before, such as
// the tests' stand-in root) and reads the menus' files at once, so a broken file shows at boot
// rather than on first use.
void Register();
}  // namespace FrontEndAssets
