#pragma once

// A small set of ready-made pages for tests and for the game until its own screens exist: a
// screen "sc_standIn" (group "screens"), a popup "pop_standIn" with its own navigation and a
// transition "StandInTransition", all in the pack template "ui/StandInPages", and a bare UI root
// "ui/StandInRoot" (the root with its camera, linked to those pages). Both are template files.
namespace UIStandIns {
inline constexpr const char* kPackPath = "ui/StandInPages";
inline constexpr const char* kRootPath = "ui/StandInRoot";

// Makes the bare stand-in root the "UIRoot" template.
void Register();
}  // namespace UIStandIns
