#pragma once

#include <cstdint>
#include <string>

class PlayingSound;

// The small acts of the debrief screens on UI elements found by name. An element the loaded
// pages lack is skipped: the chain's steps go on without it.
namespace DebriefUI {
void ShowPage(const std::string& name, bool instant = false, bool openAnyway = false);
void HidePage(const std::string& name, bool instant = false);
bool PageShown(const std::string& name);
void SetText(const std::string& name, const std::string& text);
void SetActive(const std::string& name, bool active);
// Moves an element to a local x, ease in-out sine.
void MoveX(const std::string& name, float x, float seconds);
// Fades a sound out, then stops it.
void FadeOut(PlayingSound sound, float seconds);
// A number as its shortest decimal text ("1.5", "3", "12").
std::string DecimalText(float value);
// Turns a multiplier card over, with or without its glow.
void TurnCard(const std::string& name, bool glow);
// Redraws a candy gauge with the save's candies and the given dust.
void RefreshCandyGauge(const std::string& name, int64_t dust, bool instant);
// The time-attack run's points: its distance / 100, truncated.
int64_t RunDistancePoints();
// The call stack of the caller, as text.
std::string StackTrace();
}  // namespace DebriefUI
