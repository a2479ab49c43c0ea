/*
 * Shows the mission of one slot and plays its payout. While enabled the strip listens to its slot
 * for redraws and for "Collected", which starts a chain: candies fly off, one card opens per tier,
 * the strip folds and "missionFinished" goes out. A later "refreshMissions" redraws it with the
 * slot's new mission, or brings back a strip that had none. The steps are joined by waits, tweens
 * and one-shot listeners, so callbacks hold handles and each listener is cancelled once it has
 * served. Many steps also re-arm the page's fallback, which offers continue if the chain stalls.
 */
#include "frontend/MissionStrip2.h"

#include <algorithm>
#include <any>

#include "data/Master.h"
#include "data/Mission2.h"
#include "data/MissionMaster2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSlot2.h"
#include "effects/Currency.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"
#include "engine/Localization.h"
#include "engine/Pieces.h"
#include "engine/Renderer.h"
#include "engine/SlicedSprite.h"
#include "engine/TextMesh.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "frontend/DebriefUI.h"
#include "frontend/FPI.h"
#include "frontend/MissionDisplayParts.h"
#include "frontend/MissionPageForDebrief.h"
#include "hud/CenterMe.h"
#include "shop/Loto.h"
#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UIReaction.h"

namespace {
// The page cancels waits by this same string, so the two must stay equal.
constexpr const char* kFallbackTag = "canContinueShotgun";
constexpr int kFallbackTicks = 200;

// Accepts null, so an empty slot simply counts as not accomplished.
bool Accomplished(const Mission2* mission) {
    return mission != nullptr &&
           (mission->state() == Mission2State::accomplished || mission->state() == Mission2State::finished);
}

// A missing entry or one of another type gives 0, as the pointer form of any_cast does not throw.
int Tokens(const Mission2& mission) {
    const std::any* value = mission.GetCustomData("numTokens");
    const int* tokens = value != nullptr ? std::any_cast<int>(value) : nullptr;
    return tokens != nullptr ? *tokens : 0;
}

// What a payout keeps waiting at once besides its candies: a card each (five at most), the
// shade, the controls and the fallbacks.
constexpr size_t kPayoutWaits = 12;

// Room, made as the page is built, for the waits of every strip paying out at once (a candy
// each) and for the longest description a strip can show, so the frames that pay out and
// redraw take nothing from the heap.
void MakePayoutRoom(const std::vector<Handle<MissionDisplayPart2>>& parts) {
    size_t mostTokens = 0;
    size_t longest = 0;
    const std::string& language = Localization::CurrentLanguage();
    for (const auto& mission : MissionMaster2::allMissions()) {
        // Negative counts are raised to 0 before the cast, since -1 would turn into a huge size_t.
        mostTokens = std::max(mostTokens, static_cast<size_t>(std::max(Tokens(*mission), 0)));
        // Measures the text MissionDescription would show. Its lower-case fallback is as long as
        // the id, so the id's own size will do.
        const std::string_view shown = Localization::HasTranslation(mission->id, language)
                                           ? Localization::TranslateView(mission->id)
                                           : std::string_view(mission->id);
        longest = std::max(longest, shown.size());
    }
    // With 3 slots and at most 5 tokens this reserves 3 * (5 + 12) = 51 waits.
    if (Puppet* waits = PuppetMaster::GetStaticPuppet(GameState::Generic))
        waits->ReserveTasks(MissionPicker2::numberOfMissions * (mostTokens + kPayoutWaits));
    for (const Handle<MissionDisplayPart2>& part : parts) {
        // The cast of an emptied handle's null is null too, so this skips vanished parts as well
        // as other kinds.
        if (dynamic_cast<MissionDescription*>(part.Get()) == nullptr) continue;
        if (TextMesh* text = FindPieceComponent<TextMesh>(*part.Get(), "", Piece::Optional))
            text->ReserveText(longest);
    }
}
}  // namespace

// The argument only selects the overload and is not read. Both tables are static, so they are
// built on the first call and shared by every strip after that.
const StructFields& FieldsOf(const MissionStrip2*) {
    static const std::vector<FieldInfo> rows = {Field<MissionStrip2, int>("slot", &MissionStrip2::slot)};
    static const StructFields fields = StructFields::Of<MissionStrip2>("MissionStrip2", rows);
    return fields;
}

void MissionStrip2::Awake() {
    for (auto* part : gameObject()->GetComponentsInChildren<MissionDisplayPart2>(true))
        allMyParts.emplace_back(part);
    // The colours are taken before a payout tints them; OnActivated() puts them back.
    if (auto* bg = FindPieceComponent<SlicedSprite>(*this, "bg/bg1")) startColor = bg->color();
    if (auto* text = FindPieceComponent<TextMesh>(*this, "content/description"))
        startColorText = text->color();
    if (Transform* c = FindPiece(*this, "content")) content = c->gameObject();
    if (Transform* highlight = FindPiece(*this, "content/highlight")) {
        for (auto* r : highlight->gameObject()->GetComponentsInChildren<Renderer>(true))
            rends.emplace_back(r);
    }
    // DropSlotListeners() leaves this one alone, so a strip that OnShow() switched off still hears
    // the next show.
    showListen_ = Master::caller().Listen("ShowMissionStrips", Bind<&MissionStrip2::OnShow>(this));
    // Comes last because it goes through allMyParts, filled above.
    MakePayoutRoom(allMyParts);
}

// The page is looked up when the wait is armed, not when it ends. A strip without a page arms a
// wait that does nothing. With guarded set, the page is called through Guard::Call.
void MissionStrip2::ArmFallback(bool guarded) {
    MissionPageForDebrief* page = gameObject()->GetComponentInParent<MissionPageForDebrief>();
    Handle<MissionPageForDebrief> held(page);
    PuppetMaster::WaitToDo(
        [held, guarded] {
            MissionPageForDebrief* p = held.Get();
            if (p == nullptr) return;
            if (guarded) {
                Guard::Call("mission strip fallback", [p] { p->CanContinue0(); });
            } else {
                p->CanContinue0();
            }
        },
        kFallbackTicks, kFallbackTag);
}

// Makes the page wait 60 ticks instead of 10 before it offers continue.
void MissionStrip2::MarkPageMoved() {
    if (auto* page = gameObject()->GetComponentInParent<MissionPageForDebrief>()) page->somethingMoved = true;
}

void MissionStrip2::OnShow() {
    // An earlier payout may have left the strip turned edge-on at 90 degrees.
    transform().SetLocalEulerAngles({0, 0, 0});
    if (Transform* parent = transform().parent()) parent->SetLocalEulerAngles({0, 0, 0});
    if (!MissionPicker2::hasMission()) {
        resurrectListen_.Cancel();
        // Set before the object is switched off. OnDisable() does not drop this listener, so
        // "refreshMissions" can still wake the strip.
        resurrectListen_ = Master::caller().Listen("refreshMissions", Bind<&MissionStrip2::Resurrect>(this));
        gameObject()->SetActive(false);
    } else {
        gameObject()->SetActive(true);
    }
}

void MissionStrip2::OnEnable() {
    OnActivated();
}

// resurrectListen_ is not dropped here: OnActivated() calls this right after setting it for an
// empty slot, which would otherwise never hear of a new mission.
void MissionStrip2::DropSlotListeners() {
    completedListen_.Cancel();
    progressListen_.Cancel();
    collectedListen_.Cancel();
}

// Brings the strip in line with its slot. It runs on enabling, on a refresh and on a return, so it
// first undoes the payout's colours and drops the old listeners, or one event would be handled
// twice.
void MissionStrip2::OnActivated() {
    if (auto* bg = FindPiece(*this, "bg")) {
        if (auto* unifier = bg->gameObject()->GetComponent<ColorUnifier>()) unifier->color(startColor);
    }
    if (auto* text = FindPieceComponent<TextMesh>(*this, "content/description"))
        text->SetColor(startColorText);
    DropSlotListeners();
    resurrectListen_.Cancel();
    missionSlot = MissionPicker2::GetSlot(slot);
    if (missionSlot) {
        progressListen_ =
            missionSlot->caller().Listen("UpdateProgress", Bind<&MissionStrip2::UpdateInfo>(this));
        collectedListen_ = missionSlot->caller().Listen("Collected", Bind<&MissionStrip2::OnCollect>(this));
    }
    completedListen_ =
        Master::caller().Listen("ShowCompletedMissions", Bind<&MissionStrip2::OnShowCompletedStage1>(this));
    // An empty slot hides only its content. The strip itself stays active and waits for a refresh.
    if (MissionPicker2::GetMissionThatBelongsToSlot(slot) == nullptr) {
        resurrectListen_ = Master::caller().Listen("refreshMissions", Bind<&MissionStrip2::Resurrect>(this));
        if (GameObject* c = content.Get()) c->SetActive(false);
        DropSlotListeners();
        return;
    }
    if (GameObject* c = content.Get()) c->SetActive(true);
    UpdateInfo();
    // The payout leaves the highlight's renderers enabled at alpha 0, so they are switched off
    // here.
    SetHighlight(false);
}

void MissionStrip2::OnDisable() {
    DropSlotListeners();
}

void MissionStrip2::SetHighlight(bool on) {
    for (const Handle<Renderer>& r : rends) {
        if (Renderer* renderer = r.Get()) renderer->SetEnabled(on);
    }
}

void MissionStrip2::UpdateInfo() {
    Mission2* mission = MissionPicker2::GetMissionThatBelongsToSlot(slot);
    // A failing part ends the redraw; the parts before it keep what they drew.
    Guard::Call("MissionStrip2::UpdateInfo", [this, mission] {
        // Goes from the last part to the first. Testing before the decrement keeps the unsigned
        // index in range: 3 parts give 2, 1, 0, and an empty list gives none.
        for (size_t i = allMyParts.size(); i-- > 0;) {
            if (MissionDisplayPart2* part = allMyParts[i].Get()) part->update(mission, false);
        }
    });
}

// Celebrates an accomplished mission before it is collected. Strips start 10 ticks apart by slot,
// so slot 0 waits 0 ticks and slot 2 waits 20.
void MissionStrip2::OnShowCompletedStage1() {
    if (!gameObject()->activeInHierarchy()) return;
    if (!Accomplished(MissionPicker2::GetMissionThatBelongsToSlot(slot))) return;
    if (CenterMe* centre = gameObject()->GetComponentInParent<CenterMe>()) {
        cen = centre;
        // Centring is suspended during the celebration and remembered in cen, so that OnCollect()
        // can switch it on again.
        centre->SetEnabled(false);
    }
    ArmFallback();
    Handle<MissionStrip2> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            MissionStrip2* strip = self.Get();
            if (strip == nullptr) return;
            strip->ArmFallback(true);
            strip->SetHighlight(true);
            Audio::Play("QM3_SFX_Card_Flip_Celebration_03");
            Transform& t = strip->transform();
            TransformTweens::Scale(t, 1.1f, 0.02f).OnComplete([self] {
                if (MissionStrip2* s = self.Get()) TransformTweens::Scale(s->transform(), 1.0f, 0.15f);
            });
            if (auto* text = FindPieceComponent<TextMesh>(*strip, "content/description"))
                text->SetColor({0.36862746f, 0.36862746f, 0.28627452f, 1.0f});
            if (Transform* highlight = FindPiece(*strip, "content/highlight")) {
                if (auto* unifier = highlight->gameObject()->GetComponent<ColorUnifier>()) {
                    // The highlight starts transparent, rises to full white in 0.15 seconds, then
                    // fades out over 0.3 after a short hold.
                    unifier->color({1, 1, 1, 0});
                    Handle<ColorUnifier> u(unifier);
                    MotionExtensions::DOColor(unifier, {1, 1, 1, 1}, 0.15f).OnComplete([u] {
                        if (ColorUnifier* c = u.Get())
                            MotionExtensions::DOColor(c, {1, 1, 1, 0}, 0.3f).SetDelay(0.05f);
                    });
                }
            }
            if (Transform* bg = FindPiece(*strip, "bg")) {
                if (auto* unifier = bg->gameObject()->GetComponent<ColorUnifier>()) {
                    Color c = strip->startColor;
                    // Only the alpha is raised; startColor itself stays untouched for
                    // OnActivated() to restore.
                    c.a = 1.0f;
                    MotionExtensions::DOColor(unifier, c, 0.15f);
                }
            }
        },
        slot * 10);
}

void MissionStrip2::OnCollect() {
    if (!gameObject()->activeInHierarchy()) return;
    // Noted at once because the token and tier counts are read after waits, when the slot may
    // already hold something else.
    collected_ = missionSlot ? missionSlot->mission : nullptr;
    Handle<MissionStrip2> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            MissionStrip2* strip = self.Get();
            if (strip == nullptr) return;
            strip->ArmFallback();
            if (CenterMe* centre = strip->cen.Get()) centre->SetEnabled(true);
            // Set only on a strip that pays out, so strips without a payout do not run
            // OnRefreshMissions() from this event.
            strip->refreshListen_ =
                Master::caller().Listen("refreshMissions", Bind<&MissionStrip2::OnRefreshMissions>(strip));
            strip->dustListen_ = Master::caller().Listen("finishUpdateDustGauge",
                                                         Bind<&MissionStrip2::OnCandiesDistributed>(strip));
            // Cleared for each payout; OnCollect2() sets it again for a tier above 4.
            Loto::isSuper = false;
            const int tokens = strip->collected_ != nullptr ? Tokens(*strip->collected_) : 0;
            strip->MarkPageMoved();
            // Without a card there is nowhere to launch candies from, so the chain goes straight
            // to its next step.
            if (FindPiece(*strip, "content/rewardCandies/card", Piece::Optional) == nullptr) {
                strip->OnCandiesDistributed();
                return;
            }
            for (int i = 0; i < tokens; ++i) {
                if (i == 0) {
                    strip->LaunchCandy();
                    continue;
                }
                // Candies leave 4 ticks apart: with 3 tokens they go at 0, 4 and 8.
                PuppetMaster::WaitToDo(
                    [self] {
                        if (MissionStrip2* s = self.Get()) s->LaunchCandy();
                    },
                    4 * i);
            }
        },
        15);
}

// Counts the number down before looking for the card, so the counter stays right even if no candy
// can be shown.
void MissionStrip2::LaunchCandy() {
    ArmFallback();
    for (const Handle<MissionDisplayPart2>& p : allMyParts) {
        if (auto* candies = dynamic_cast<MissionCandies*>(p.Get())) candies->decrease();
    }
    Transform* card = FindPiece(*this, "content/rewardCandies/card", Piece::Optional);
    if (card == nullptr) return;
    Vector3 from = card->position();
    from.z -= 100.0f;
    if (GameObject* candy = Puppet::instantiate("MainCharEffects/currencyCandyDust", from)) {
        if (auto* flight = candy->GetComponent<CurrencyCandy>()) {
            if (UIItem* icon = UI::Get("candyIconInMissions", false)) flight->target = icon->gameObject();
            flight->init2();
            flight->act = [] { FPI::AddDustInMissionPage(); };
        }
    }
    if (Transform* parent = card->parent()) {
        // The pop of the candy before may still be running, and two tweens must not drive the same
        // scale.
        twe1.Kill();
        parent->SetLocalScale({1.5f, 1.5f, 1.5f});
        twe1 = TransformTweens::Scale(*parent, 1.0f, 0.15f);
    }
}

void MissionStrip2::OnCandiesDistributed() {
    ArmFallback();
    // One-shot: the gauge reports again when another strip pays out, and that must not open this
    // strip's cards a second time.
    dustListen_.Cancel();
    PuppetMaster::CancelWaitToDo(kFallbackTag);
    Handle<MissionStrip2> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (MissionStrip2* s = self.Get()) s->OnCollect2();
        },
        10);
}

void MissionStrip2::OnCollect2() {
    // From here the chain waits for "missionFinished0", which the page sends when continue is
    // pressed after the reward. A fallback left running could cut in while the cards are open.
    PuppetMaster::CancelWaitToDo(kFallbackTag);
    collectFinishListen_ =
        Master::caller().Listen("missionFinished0", Bind<&MissionStrip2::OnCollectFinish>(this));
    const int tier = collected_ != nullptr ? collected_->tier : 0;
    if (tier > 4) Loto::isSuper = true;
    PuppetMaster::WaitToDo([] { DebriefUI::ShowPage("ShadeForCards"); }, 20);
    UIControl::canControl = false;
    // Captures nothing of the strip, so control comes back after 60 ticks even if the strip is
    // gone by then.
    PuppetMaster::WaitToDo([] { UIControl::canControl = true; }, 60);
    Handle<MissionStrip2> self(this);
    // The wait grows with n, so card 1 opens first although the loop counts down: tier 3 opens
    // cards 1, 2 and 3 at ticks 5, 10 and 15. Tier 0 opens none.
    for (int n = tier; n >= 1; --n) {
        PuppetMaster::WaitToDo(
            [self, n, tier] {
                MissionStrip2* strip = self.Get();
                if (strip == nullptr) return;
                Audio::Play("QM3_SFX_Card_Flips");
                Transform* card = FindPiece(*strip, "content/reward/card");
                const Vector3 at = card != nullptr ? card->position() : strip->transform().position();
                if (FPI* fpi = FPI::inst.Get()) fpi->OpenCard(at, n, tier);
                // Each card takes one off the tier number, which hides itself with the last card.
                for (const Handle<MissionDisplayPart2>& p : strip->allMyParts) {
                    if (auto* counter = dynamic_cast<MissionTier*>(p.Get())) counter->decrease();
                }
            },
            5 * n);
    }
}

void MissionStrip2::OnCollectFinish() {
    // Cancelled first, since the same event is sent again for the next slot's payout.
    collectFinishListen_.Cancel();
    Handle<MissionStrip2> self(this);
    TransformTweens::Rotate(transform(), {90, 0, 0}, 0.2f).SetDelay(0.2f).OnComplete([self] {
        MissionStrip2* strip = self.Get();
        if (strip == nullptr) return;
        strip->ArmFallback();
        // Sent only once the strip is folded, because it makes the page collect the next slot.
        Master::caller().Call("missionFinished");
        DebriefUI::HidePage("ShadeForCards");
    });
}

// Redraws a paid-out strip while it is still folded, so the change of mission is not seen. It
// unfolds only if there is a mission left to show; otherwise it stays edge-on.
void MissionStrip2::OnRefreshMissions() {
    ArmFallback();
    refreshListen_.Cancel();
    OnActivated();
    if (MissionPicker2::hasMission()) TransformTweens::Rotate(transform(), {0, 0, 0}, 0.2f);
}

void MissionStrip2::Resurrect() {
    Transform* parent = transform().parent();
    // Both early returns keep resurrectListen_, so a slot still empty or a hidden parent gets
    // another chance at the next refresh.
    if (MissionPicker2::GetMissionThatBelongsToSlot(slot) == nullptr) return;
    if (parent != nullptr && !parent->gameObject()->activeInHierarchy()) return;
    ArmFallback();
    gameObject()->SetActive(true);
    if (parent != nullptr) TransformTweens::Rotate(*parent, {0, 0, 0}, 0.2f);
    resurrectListen_.Cancel();
    MarkPageMoved();
    const MissionPageForDebrief* page = gameObject()->GetComponentInParent<MissionPageForDebrief>();
    Handle<MissionStrip2> self(this);
    // Runs while the strip is edge-on: it draws the new mission, then OnRefreshMissions() turns
    // the strip back to 0 degrees.
    auto finish = [self] {
        MissionStrip2* strip = self.Get();
        if (strip == nullptr) return;
        strip->OnActivated();
        strip->OnRefreshMissions();
    };
    // If missions were showing before the refill, the strip folds over 0.2 seconds before the
    // redraw. Otherwise there is nothing to fold away, so it is set to 90 degrees at once and just
    // unfolds.
    if (page != nullptr && page->hadMissions) {
        TransformTweens::Rotate(transform(), {90, 0, 0}, 0.2f).OnComplete(finish);
    } else {
        transform().SetLocalEulerAngles({90, 0, 0});
        finish();
    }
}
