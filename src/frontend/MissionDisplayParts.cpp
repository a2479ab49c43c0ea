/*
 * Draws the separate aspects of one mission: marks, counters, texts, fill sprites and short pops.
 * An owner pushes the same mission to each part through update(), and the updateProgress flag
 * tells a full redraw from a progress change. Parts look up their component on waking, and several
 * look again inside update(), because the owner may draw first. The flash and the amount-left pop
 * also remember earlier values between calls, so what they show depends on the order of updates as
 * well as on the mission.
 */
#include "frontend/MissionDisplayParts.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>

#include "data/Mission2.h"
#include "data/Times.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "framework/SaveObject.h"
#include "frontend/DebriefUI.h"
#include "hud/LocalizedTextMesh.h"

namespace {
// Both states count, so a mission keeps its mark after it moves on from accomplished to finished.
bool Accomplished(const Mission2& mission) {
    return mission.state() == Mission2State::accomplished || mission.state() == Mission2State::finished;
}

// The pointer form of any_cast yields null on another type instead of throwing, so a missing or
// differently typed entry counts as 0 tokens.
int Tokens(const Mission2& mission) {
    const std::any* value = mission.GetCustomData("numTokens");
    const int* tokens = value != nullptr ? std::any_cast<int>(value) : nullptr;
    return tokens != nullptr ? *tokens : 0;
}

// Fades a colour's alpha to 0 over `seconds`, then hides the object.
template <class Coloured>
Tween FadeAndHide(Coloured* target, float seconds, float delay) {
    // The tween may outlive its target, so the callbacks hold handles and check them on each step.
    // A vanished target reads as alpha 0 and is no longer written to.
    Handle<Coloured> held(target);
    Handle<GameObject> object(target->gameObject());
    return Tween::To(
               [held] {
                   const Coloured* c = held.Get();
                   return c != nullptr ? c->color().a : 0.0f;
               },
               [held](float a) {
                   if (Coloured* c = held.Get()) {
                       Color colour = c->color();
                       colour.a = a;
                       c->SetColor(colour);
                   }
               },
               0.0f, seconds)
        .SetDelay(delay)
        .OnComplete([object] {
            // Whoever starts a new fade must first kill the one before, or the older one would
            // hide the object in the middle of the new show.
            if (GameObject* o = object.Get()) o->SetActive(false);
        });
}
}  // namespace

void MissionDisplayPart2::update(Mission2* /*mission*/, bool /*updateProgress*/) {}

// Ignores the flag, so the mark follows the state on both kinds of update. An empty slot hides it.
void MissionAccomplished::update(Mission2* mission, bool /*updateProgress*/) {
    gameObject()->SetActive(mission != nullptr && Accomplished(*mission));
}

void MissionFailIcon::update(Mission2* mission, bool /*updateProgress*/) {
    gameObject()->SetActive(mission != nullptr && mission->failed);
}

void MissionCounter::Awake() {
    txt = FindPieceComponent<TextMesh>(*this, "");
}

TextMesh* MissionCounter::Text() {
    // The owner may redraw before this part's own wake-up ran.
    if (txt.Get() == nullptr) txt = gameObject()->GetComponent<TextMesh>();
    return txt.Get();
}

// Switches the text on again because decrease() switches it off at zero, and stores the value that
// decrease() then counts down from.
void MissionCounter::Show(int value) {
    TextMesh* text = Text();
    if (text == nullptr) return;
    text->SetEnabled(true);
    text->SetText(std::to_string(value));
    number = value;
}

// From 2 the first call shows "1"; the second sets 0 and disables the text, so the zero is not
// seen.
void MissionCounter::decrease() {
    TextMesh* text = Text();
    if (text == nullptr) return;
    number -= 1;
    text->SetText(std::to_string(number));
    if (number <= 0) text->SetEnabled(false);
}

// Without a mission the text is enabled but keeps its former number.
void MissionCandies::update(Mission2* mission, bool updateProgress) {
    if (SkipsProgress(updateProgress)) return;
    if (TextMesh* text = Text()) text->SetEnabled(true);
    if (mission != nullptr) Show(Tokens(*mission));
}

void MissionTier::update(Mission2* mission, bool updateProgress) {
    if (SkipsProgress(updateProgress)) return;
    if (TextMesh* text = Text()) text->SetEnabled(true);
    if (mission != nullptr) Show(mission->tier);
}

void MissionDescription::Awake() {
    Fetch();
}

void MissionDescription::Fetch() {
    txt = FindPieceComponent<TextMesh>(*this, "");
    loco = gameObject()->GetComponent<LocalizedTextMesh>();
}

// A translation is used only if the object also carries a LocalizedTextMesh; otherwise the id
// itself is shown in lower case, so "Jump3" reads "jump3".
void MissionDescription::update(Mission2* mission, bool updateProgress) {
    if (SkipsProgress(updateProgress) || mission == nullptr) return;
    if (txt.Get() == nullptr) Fetch();
    TextMesh* text = txt.Get();
    if (text == nullptr) return;
    // Copied into the text's own storage (and the lowered id into this part's), so showing the
    // strips again and again builds no string once the longest description has been shown.
    if (loco.Get() != nullptr && Localization::HasTranslation(mission->id, Localization::CurrentLanguage())) {
        text->AssignText(Localization::TranslateView(mission->id));
        return;
    }
    lowered_.assign(mission->id);
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lowered_.begin(), lowered_.end(), lowered_.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    text->AssignText(lowered_);
}

void MissionProgress::Awake() {
    Fetch();
}

void MissionProgress::Fetch() {
    txt = FindPieceComponent<TextMesh>(*this, "");
}

void MissionProgress::update(Mission2* mission, bool updateProgress) {
    if (SkipsProgress(updateProgress) || mission == nullptr) return;
    if (txt.Get() == nullptr) Fetch();
    if (TextMesh* text = txt.Get())
        text->SetText(DebriefUI::DecimalText(mission->progress()) + " / " +
                      DebriefUI::DecimalText(mission->goal));
}

void MissionProgressPercentSprite::Awake() {
    spr = FindPieceComponent<ClippedSprite>(*this, "");
}

void MissionProgressPercentSprite::update(Mission2* mission, bool /*updateProgress*/) {
    if (spr.Get() == nullptr) spr = gameObject()->GetComponent<ClippedSprite>();
    ClippedSprite* sprite = spr.Get();
    if (sprite == nullptr || mission == nullptr) return;
    // The clip's top edge follows the progress: 0.25 puts it at a quarter of the height. An
    // accomplished mission is set to 1 whatever its progress says.
    sprite->SetClipTopRight({1.0f, Accomplished(*mission) ? 1.0f : mission->progressPercent()});
}

void MissionIconWithProgress::Awake() {
    Fetch();
}

void MissionIconWithProgress::Fetch() {
    icon = FindPieceComponent<ClippedSprite>(*this, "");
    // The ground is found by position, not by name, so another child placed first in the template
    // would take its role.
    if (transform().childCount() > 0) bg = transform().GetChild(0)->gameObject()->GetComponent<Sprite>();
    if (!bg) ReportMissingPiece(*this, "its first child, with the sprite of the icon's ground");
}

void MissionIconWithProgress::update(Mission2* mission, bool /*updateProgress*/) {
    if (mission == nullptr) return;
    if (icon.Get() == nullptr) Fetch();
    if (ClippedSprite* sprite = icon.Get()) {
        // Only the icon is clipped to the progress; the ground behind it takes the "_bg" sprite
        // whole, so the part still to be earned stays visible.
        sprite->SetClipTopRight({1.0f, mission->progressPercent()});
        sprite->SetSprite(mission->picture);
    }
    if (Sprite* back = bg.Get()) back->SetSprite(mission->picture + "_bg");
}

void MissionDisplayPicture::Awake() {
    spr = gameObject()->GetComponent<Sprite>();
}

// Returns on progress updates whatever isProgressDisplay says, as the picture does not depend on
// progress.
void MissionDisplayPicture::update(Mission2* mission, bool updateProgress) {
    if (updateProgress || mission == nullptr) return;
    if (spr.Get() == nullptr) spr = gameObject()->GetComponent<Sprite>();
    Sprite* sprite = spr.Get();
    if (sprite == nullptr) return;
    const std::string name = empty ? mission->picture + "_bg" : mission->picture;
    if (!sprite->SetSprite(name)) Log::Warning(mission->picture + " sprite definition not found");
}

void MissionDisplayFlash::Awake() {
    spr = gameObject()->GetComponent<Sprite>();
    if (SpriteKit::IsDoubleResolution()) {
        const Vector3 s = transform().localScale();
        transform().SetLocalScale({s.x * 2.0f, s.y * 2.0f, s.z * 2.0f});
    }
}

void MissionDisplayFlash::Start() {
    gameObject()->SetActive(false);
}

// Each mission type has its own sign of an advance, and a type not listed flashes on every
// progress update above 0. A full update just hides the flash.
void MissionDisplayFlash::update(Mission2* mission, bool updateProgress) {
    if (!updateProgress) {
        gameObject()->SetActive(false);
        return;
    }
    if (mission == nullptr || mission->progress() <= 0.0f) return;
    const float progress = mission->progress();
    bool flash = true;
    if (mission->type == "aftermath") {
        flash = progress > lastProgress;
    } else if (mission->type == "distance") {
        // Here progress falls as the player advances. With lastProgress at 0, a first value of 50
        // only gets recorded, and a following 40 flashes.
        flash = progress < lastProgress;
    } else if (mission->type == "onUpdate") {
        const Times* times = SaveObject::Get<Times>();
        const double now = times != nullptr ? times->now : 0.0;
        flash = now > lastUpdateTime + 1.0;
        // The time moves on even without a flash, so a steady stream stays dark: after a flash at
        // 10.0, updates at 10.5 and 11.0 do nothing, and one at 12.5 flashes again.
        lastUpdateTime = now;
    } else if (mission->type == "timed") {
        flash = mission->failed;
    } else if (mission->type == "curSpd") {
        flash = false;
    }
    lastProgress = progress;
    if (spr.Get() == nullptr) spr = gameObject()->GetComponent<Sprite>();
    Sprite* sprite = spr.Get();
    if (!flash || sprite == nullptr) return;
    gameObject()->SetActive(true);
    // The previous fade left alpha at 0, so full white must be restored before the next one.
    sprite->SetColor({1, 1, 1, 1});
    twe.Kill();
    twe = FadeAndHide(sprite, 0.25f, 0.0f);
}

void MissionPopLeft::Awake() {
    Fetch();
}

void MissionPopLeft::Fetch() {
    text = FindPieceComponent<TextMesh>(*this, "");
    // Taken before the first fade, since later the text's own alpha may be anywhere down to 0.
    if (const TextMesh* t = text.Get()) initialColor = t->color();
}

int MissionPopLeft::Left(Mission2& mission) {
    // Time is cut and amounts are rounded up: a currentTime of 3.7 shows 3, while an amountLeft of
    // 3.2 shows 4.
    if (auto* timed = dynamic_cast<TimedMission2*>(&mission)) return static_cast<int>(timed->currentTime);
    return static_cast<int>(std::ceil(mission.amountLeft()));
}

// Pops only on progress updates of a mission still open, then applies a test by type: "aftermath"
// needs a rise since the last update, "timed" always passes, and "onUpdate" needs an active
// mission above 1 percent.
void MissionPopLeft::update(Mission2* mission, bool updateProgress) {
    if (!updateProgress || mission == nullptr || Accomplished(*mission)) {
        gameObject()->SetActive(false);
        return;
    }
    const float progress = mission->progress();
    bool goOn = progress > 0.0f;
    if (mission->type == "aftermath") {
        goOn = progress > 0.0f && progress > lastProgress;
        lastProgress = progress;
    } else if (mission->type == "timed") {
        goOn = true;
    } else if (mission->type == "onUpdate") {
        goOn = mission->progressPercent() > 0.01f && mission->active;
    }
    if (!goOn) return;
    const int left = Left(*mission);
    if (text.Get() == nullptr) Fetch();
    TextMesh* shown = text.Get();
    // Only 1 to 99 pops. Outside that range a pop already on screen is left to finish its fade.
    if (left <= 0 || left >= 100 || shown == nullptr) return;
    gameObject()->SetActive(true);
    shown->SetColor(initialColor);
    shown->SetText(std::to_string(left));
    twe.Kill();
    // The number stays opaque for the 1 second delay, then fades over 0.35 seconds.
    twe = FadeAndHide(shown, 0.35f, 1.0f);
}
