/*
 * Gives the debrief steps stateless helpers that act on the live UI, run and sounds. Each call
 * does its own lookup and keeps no pointer, so a page destroyed and rebuilt between two calls is
 * found again under its name. The number helpers return plain values and leave the caller to put
 * them on screen.
 */
#include "frontend/DebriefUI.h"

#include <charconv>
#include <cmath>

#include <boost/stacktrace.hpp>

#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "framework/SaveObject.h"
#include "frontend/CheckedNumbers.h"
#include "frontend/FPI.h"
#include "hud/CandyBar.h"
#include "hud/UIDebriefCard.h"
#include "run/GameHelper.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace DebriefUI {

void ShowPage(std::string_view name, bool instant, bool openAnyway) {
    if (UIPage* page = UI::GetPage(name)) page->Show(instant, openAnyway);
}

void HidePage(std::string_view name, bool instant) {
    if (UIPage* page = UI::FindPage(name)) page->Hide(instant);
}

bool PageShown(std::string_view name) {
    UIPage* page = UI::FindPage(name);
    return page != nullptr && page->isShown();
}

// Copied into the text's own room: a text rewritten as a count goes up grows it once.
void SetText(std::string_view name, std::string_view text) {
    UIItem* item = UI::Find(name);
    if (item == nullptr) return;
    if (auto* mesh = item->gameObject()->GetComponent<TextMesh>()) mesh->AssignText(text);
}

void SetActive(std::string_view name, bool active) {
    if (UIItem* item = UI::Find(name)) item->gameObject()->SetActive(active);
}

void MoveX(std::string_view name, float x, float seconds) {
    if (UIItem* item = UI::Find(name))
        TransformTweens::LocalMoveX(item->transform(), x, seconds).SetEase(Ease::InOutSine);
}

void FadeOut(PlayingSound sound, float seconds) {
    if (sound.IsPlaying()) sound.FadeOut(seconds);
}

std::string DecimalText(float value) {
    // The shortest form of a float, sign and exponent included, fits well within 32 characters, so
    // the conversion cannot run out of room and its error code is not read. No terminator is
    // written; the end comes from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void TurnCard(std::string_view name, bool glow) {
    // The card's argument is the reverse of this one: glow true calls Show(false).
    if (auto* card = UI::Find<UIDebriefCard>(name)) card->Show(!glow);
}

void RefreshCandyGauge(std::string_view name, int64_t dust, bool instant) {
    if (auto* bar = UI::Find<CandyBar>(name))
        bar->UpdateGauge(FPI::GetAmountOfCandiesRaw(), FPI::amountOfAssignedCandies(), dust, instant);
}

int64_t RunDistancePoints() {
    const GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return 0;
    // Truncation drops the fraction toward zero: a distance of 1250 gives 12.5 and so 12 points.
    // Without a live run the answer is 0.
    return CheckedNumbers::ToInt64(std::trunc(static_cast<double>(run->distance / 100.0f)));
}

std::string StackTrace() {
    return boost::stacktrace::to_string(boost::stacktrace::stacktrace());
}

}  // namespace DebriefUI
