#pragma once

// Our own stand-in assets of the menus: the UI root template "UIRoot" (the UI root with the
// front-end controller and the UI camera) and the pack "ui/FrontEndPages" with the pages that
// start-up shows ("black", "sc_titleScreen", "pop_minimizeMe", "pop_lowMemoryDevice"), and the
// tutorial finger "pointer".
namespace FrontEndAssets {
inline constexpr const char* kPackPath = "ui/FrontEndPages";
void Register();
}  // namespace FrontEndAssets
