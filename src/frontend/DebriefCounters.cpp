/*
 * Animates the rolling cash and points counters on the debrief page and refreshes the multiplier
 * card. Each counter runs on two tweens side by side: one moves `shownAmount`, the other raises
 * `updateTime`, and every update of the second calls `CounterPop`, which now and then prints the
 * value with a sound and a bump. The second tween's completion writes the exact amount and brings
 * up the buttons. Both counters share the same tweens and fields, so only one can roll at a time.
 */
#include <string>
#include <string_view>

#include "data/Master.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/Times.h"
#include "engine/ClippedSprite.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TweenShortcuts.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/Debrief.h"
#include "frontend/DebriefUI.h"
#include "frontend/FPI.h"
#include "ui/UI.h"

using namespace DebriefUI;

namespace {
constexpr const char* kCashText = "fieldTotalCashThisRun";
constexpr const char* kPointsText = "fieldTotalPoints";

// Null when no item has that name, so callers test the result before scaling or searching it.
Transform* ItemTransform(std::string_view name) {
    UIItem* item = UI::Find(name);
    return item != nullptr ? &item->transform() : nullptr;
}
}  // namespace

// Prints only once the count of calls reaches `updateTime`: at 3, two calls return early and the
// third pops. As `updateTime` climbs during the roll, the pops spread out and the counter seems to
// slow down.
void Debrief::CounterPop(const char* field) {
    curUpdateTime += 1;
    if (curUpdateTime < updateTime) return;
    SoundPopCash();
    curUpdateTime = 0;
    SetText(field, UI::spacify(shownAmount));
    if (Transform* text = ItemTransform(field)) {
        // The previous bump must stop first, or it would go on writing its own scale over the new
        // 1.25 start.
        twe3.Kill();
        text->SetLocalScale({1.25f, 1.25f, 1.25f});
        twe3 = TransformTweens::Scale(*text, 1.0f, 0.2f).SetEase(Ease::OutQuad);
    }
}

// Rolls on from whatever `shownAmount` holds: at 1000, a call with 1500 counts through the 500
// between, not up from zero.
void Debrief::ScrollToAmount(int64_t amount) {
    twe1.Kill();
    twe2.Kill();
    twe1 = Tween::To([this] { return shownAmount; }, [this](int64_t v) { shownAmount = v; }, amount, 1.5f);
    updateTime = 3;
    // Runs slightly longer than the value tween, 1.52 against 1.5, so the value has arrived before
    // the completion step.
    twe2 = Tween::To([this] { return updateTime; }, [this](int v) { updateTime = v; }, 20, 1.52f)
               .SetEase(Ease::Linear)
               .OnUpdate([this] { CounterPop(kCashText); })
               .OnComplete([this, amount] {
                   SetActive("fieldTotalCash", true);
                   if (Transform* total = ItemTransform("fieldTotalCash")) BumpPop(*total);
                   // Uses the captured amount, since the last pop may have printed an earlier
                   // value.
                   SetText(kCashText, UI::spacify(amount));
                   if (const Progress* progress = SaveObject::Get<Progress>())
                       SetText("fieldTotalCash", UI::spacify(progress->golds));
                   ShowPage("allButtons");
                   SoundPopCash();
               });
    // The value completes first, so `shownAmount` is already at its target when the spacing tween
    // ends.
    if (fastForward) {
        twe1.Complete();
        twe2.Complete();
    }
}

void Debrief::ScrollToAmount2(int64_t amount) {
    twe1.Kill();
    twe2.Kill();
    twe1 = Tween::To([this] { return shownAmount; }, [this](int64_t v) { shownAmount = v; }, amount, 0.5f);
    updateTime = 3;
    twe2 = Tween::To([this] { return updateTime; }, [this](int v) { updateTime = v; }, 10, 0.5f)
               .SetEase(Ease::Linear)
               .OnUpdate([this] { CounterPop(kPointsText); })
               .OnComplete([this, amount] {
                   // The button swap goes through a wait of 40 even when fast-forward completes
                   // the tweens at once.
                   PuppetMaster::WaitToDo(
                       [] {
                           ShowPage("allButtonsTimeAttack");
                           HidePage("leaderboardContinue");
                           FPI::saveMe = true;
                       },
                       40, "stepDebrief");
                   if (Transform* points = ItemTransform(kPointsText)) BumpPop(*points);
                   SetText(kPointsText, UI::spacify(amount));
               });
    if (fastForward) {
        twe1.Complete();
        twe2.Complete();
    }
}

// This tween isn't kept in `twe3`, so a later counter pop doesn't cut it short.
void Debrief::BumpPop(Transform& item) {
    item.SetLocalScale({1.75f, 1.75f, 1.0f});
    TransformTweens::Scale(item, 1.0f, 0.2f).SetEase(Ease::OutQuad);
}

void Debrief::SoundPopCash() {
    // Raised before playing: from 0.6 the first pop sounds at 0.62, the tenth at 0.8. It climbs
    // even if no sound starts.
    tonality += 0.02f;
    cashPopAud = Audio::Play("QM3_SFX_Coins_Total_Pop_Up_Sound");
    if (cashPopAud.id != 0) cashPopAud.SetPitch(tonality);
}

// Puts the card in a fixed state showing 4, without consulting the save.
void Debrief::UpdateMoneyachiCard() {
    SetActive("moneyachiDisplay2", false);
    if (auto* state = UI::Find<Sprite>("moneyachiDisplay")) state->SetSprite("ui_moneyachistate_5");
    SetActive("bt_goToMoneyachi", false);
    if (Transform* card = ItemTransform("permaDoubleCard")) {
        if (Transform* clip = card->Find("percentClip")) {
            if (auto* renderer = clip->gameObject()->GetComponent<Renderer>()) renderer->SetEnabled(false);
        }
    }
    SetActive("numAvailableMoneyachiMult", false);
    SetActive("nextAvailableMoneyachiMult", false);
    SetText("moneyachiMult", "4");
}

void Debrief::UpdateMoneyachiVisualAfterMoneyachiZone() {
    const PlexStats* plex = SaveObject::Get<PlexStats>();
    if (plex == nullptr) return;
    // The button disappears only when `NLM` is at least 2.9 and `NL` is not above zero.
    SetActive("bt_goToMoneyachi", plex->NLM < 2.9f || plex->NL > 0);
    SetActive("urgentToRecharge", plex->NLM < 1.1f);
    SetText("moneyachiMult", DecimalText(plex->NLM));
    // With `NL` at 0, an `NLM` of 2 starts the countdown, while 1 skips it and shows the urgent
    // mark instead.
    if (plex->NL <= 0 && plex->NLM > 1.1f) {
        SetActive("moneyachiMultCont", true);
        SetActive("numAvailableMoneyachiMult", false);
        SetActive("nextAvailableMoneyachiMult", true);
        if (Transform* card = ItemTransform("permaDoubleCard")) {
            if (Transform* clip = card->Find("percentClip")) {
                if (auto* sprite = clip->gameObject()->GetComponent<ClippedSprite>())
                    sprite->SetClipBottomLeft({0, 0});
            }
        }
        // Registering twice is harmless to the shown time: both write the same text.
        listensToTime_ = true;
        Master::caller().Listen("UpdateTime", Bind<&Debrief::OntimeUpdate>(this));
        // Fills the text now rather than leaving it stale until the next "UpdateTime".
        OntimeUpdate();
    }
    if (auto* state = UI::Find<Sprite>("moneyachiDisplay")) state->SetSprite("ui_moneyachistate_5");
}

void Debrief::OntimeUpdate() {
    if (const Times* times = SaveObject::Get<Times>())
        SetText("nextAvailableMoneyachiMult", UI::Timify(static_cast<int>(times->adMultRechargeTimeLeft)));
}
