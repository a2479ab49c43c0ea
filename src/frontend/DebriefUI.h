#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class PlayingSound;

// The small acts of the debrief screens on UI elements found by name. An element the loaded
// pages lack is skipped: the chain's steps go on without it. Only a page shown is built when
// missing; the others look the registry up by the name's view, so a literal costs nothing.
namespace DebriefUI {
void ShowPage(std::string_view name, bool instant = false, bool openAnyway = false);
void HidePage(std::string_view name, bool instant = false);
bool PageShown(std::string_view name);
void SetText(std::string_view name, std::string_view text);
void SetActive(std::string_view name, bool active);
// Moves an element to a local x, ease in-out sine.
void MoveX(std::string_view name, float x, float seconds);
// Fades a sound out, then stops it.
void FadeOut(PlayingSound sound, float seconds);
// A number as its shortest decimal text ("1.5", "3", "12").
std::string DecimalText(float value);
// Turns a multiplier card over, with or without its glow.
void TurnCard(std::string_view name, bool glow);
// Redraws a candy gauge with the save's candies and the given dust.
void RefreshCandyGauge(std::string_view name, int64_t dust, bool instant);
// The time-attack run's points: its distance / 100, truncated.
int64_t RunDistancePoints();
// The call stack of the caller, as text.
std::string StackTrace();
}  // namespace DebriefUI
