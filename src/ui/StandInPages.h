#pragma once

class UI;

// A small set of ready-made pages for tests and for the game until its own screens exist:
// a screen "sc_standIn" (group "screens"), a popup "pop_standIn" with its own navigation and a
// transition "StandInTransition", all in the pack template "ui/StandInPages".
#include <span>

class GameObject;

namespace UIStandIns {
inline constexpr const char* kPackPath = "ui/StandInPages";

// One page of a stand-in pack: a plain page (or a transition) sliding in and out, optionally
// with its own controller navigation.
struct StandInPage {
    const char* name;
    const char* group;
    bool transition;
    bool navigation;
};

// Builds a pack object named `packName` holding the given pages.
GameObject* BuildPack(const char* packName, std::span<const StandInPage> pages);

// Registers the pack template, and a bare "UIRoot" template when none is registered yet.
void Register();
// Points the root's tables at the stand-in pack.
void AddLinks(UI& root);
}  // namespace UIStandIns
