/*
 * Animates a gauge that fills with dust or time-attack points and pays out two candies for each
 * level gained. UpdateGauge stores the target and tweens currentDust; when a level is due, the
 * gauge fills up, BeginNextLevel drains it, and BeginNextLevelFinish raises the level, sends off
 * two CandyForBar flights and then calls UpdateGauge again with the stored target. Several levels
 * are thus played one after another until the last tween ends in FinishUpdateGauge. The busy flag
 * guards the drain, and callbacks hold handles because the bar or a candy may be destroyed before
 * they run.
 */
#include "hud/CandyBar.h"

#include <algorithm>
#include <charconv>

#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/Audio.h"
#include "engine/ClippedSprite.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/Random.h"
#include "engine/TextMesh.h"
#include "engine/TweenShortcuts.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "hud/UIQMPopup.h"
#include "shop/NewGamePlusShop.h"
#include "ui/UI.h"
#include "ui/UIControl.h"

namespace {

// Null when there is no save object yet, so callers test the result or fall back to level 0.
Progress* SavedProgress() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
}

// The free candies of the save: every candy earned counts twice, less those placed on the
// time-travel upgrades.
int FreeCandies(const Progress& p) {
    // Negative levels count as nothing placed. With 3 candies, 1 time-attack level and upgrades at
    // 2 and 1, the result is 2 * 4 - 3 = 5.
    const int placed = std::max(p.overclockLevel, 0) + std::max(p.cashMultFromNewGameLevel, 0) +
                       std::max(p.startingCashLevel, 0) + std::max(p.tokenMultiplierLevel, 0);
    return 2 * (p.candiesTotal + p.timeAttackTotalLevel) - placed;
}

TextMesh* TextAt(Transform& root, const char* path) {
    Transform* t = root.Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<TextMesh>() : nullptr;
}

// Does nothing when the popup is absent. The caller has already set its unlock flag by then, so
// the message is not tried again later.
void ShowUnlockPopup(const char* title, const char* card, const char* description, const char* image) {
    if (auto* popup = UI::Get<UIQMPopup>("pop_forDebrief")) popup->Show(title, card, description, image);
}

}  // namespace

// ---- CandyBar -----------------------------------------------------------------------------

void CandyBar::Awake() {
    gauge = FindPieceComponent<ClippedSprite>(*this, "gauge");
    dustLeft = TextAt(transform(), "gauge/CenterMe/dustLeft");
    numCandies = TextAt(transform(), "CenterMe2/numCandies");
    // Kept because a level-up fades the gauge to white, and BeginNextLevelFinish needs the colour
    // to put back.
    if (ClippedSprite* g = gauge.Get()) originalColor = g->color();
    // The badge stays at zero size until a level-up makes it grow.
    if (Transform* badge = FindPiece(*this, "x2", Piece::Optional)) badge->SetLocalScale({0, 0, 0});
    // Room for either of the gauge's texts in the language of the day, made with the page.
    const size_t words = std::max(Localization::TranslateView("time travel exp bar desc").size(),
                                  Localization::TranslateView("timeattacklvl").size());
    dustText_.reserve(UI::kSpacifyRoom + 1 + words);
}

void CandyBar::OnDestroy() {
    twe.Kill();
}

int64_t CandyBar::Need() const {
    if (isTimeAttack) {
        const Progress* p = SavedProgress();
        return ShopStats::PointsNeededTimeAttack(p != nullptr ? p->timeAttackTotalLevel : 0);
    }
    // currentLevel includes the time-attack levels, which do not raise the price in dust: at level
    // 7 with 2 of them, the price is that of level 5.
    return ShopStats::DustNeeded(currentLevel - timeAttackRemove);
}

void CandyBar::ShowCount(int count) {
    if (TextMesh* text = numCandies.Get()) text->SetText(UI::spacify(count));
}

void CandyBar::UpdateLevel(int numFreeCandies) {
    ShowCount(numFreeCandies);
}

void CandyBar::UpdateGaugeInstant() {
    // Two candies per level, less those already placed: level 5 with 3 removed shows 7.
    ShowCount(2 * currentLevel - levelsToRemove);
    UpdateOnlyGauge();
}

void CandyBar::UpdateOnlyGauge() {
    const int64_t need = Need();
    // Whole-number arithmetic gives steps of a thousandth: 250 of 400 becomes 625, a clip of
    // 0.625. A need of zero leaves the gauge empty instead of dividing by it.
    const int64_t thousandths = need != 0 ? currentDust * 1000 / need : 0;
    if (ClippedSprite* g = gauge.Get()) g->SetClipTopRight({static_cast<float>(thousandths) / 1000.0f, 1});
    TextMesh* text = dustLeft.Get();
    if (text == nullptr) return;
    // Rewritten at every step of the gauge's tween: put together in the bar's kept string and
    // copied into the text's own, so once both have grown to fit, a step allocates nothing.
    dustText_.clear();
    if (isTimeAttack) {
        const Progress* p = SavedProgress();
        const int level = p != nullptr ? p->timeAttackTotalLevel : 0;
        // Twelve characters hold any 32-bit int, whose longest form has eleven with the sign.
        // to_chars writes no terminator, hence the explicit length below.
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, level).ptr;
        dustText_.append(Localization::TranslateView("timeattacklvl"));
        dustText_.append(digits, static_cast<size_t>(end - digits));
    } else {
        UI::SpacifyBuffer number;
        dustText_.append(UI::spacifyInto(need - currentDust, number));
        dustText_.push_back(' ');
        dustText_.append(Localization::TranslateView("time travel exp bar desc"));
    }
    text->AssignText(dustText_);
}

// Takes the level, the candies already placed and the dust to end on. An instant call jumps there;
// otherwise a single tween covers at most one level, and the rest follows from the stored targets.
// Going from level 4 to 6 means two fills with a drain after each, then a last tween to the
// remaining dust.
void CandyBar::UpdateGauge(int level, int toRemove, int64_t dust, bool instant) {
    levelsToRemove = toRemove;
    const Progress* p = SavedProgress();
    timeAttackRemove = p != nullptr ? p->timeAttackTotalLevel : 0;
    targetLevel = level;
    if (instant) {
        currentLevel = level;
        targetDust = currentDust = dust;
        UpdateGaugeInstant();
        return;
    }
    targetDust = dust;
    if (busy) return;  // the level-up in progress takes the new target when it ends
    // The earlier tween has to go first, or two of them would write currentDust at once.
    twe.Kill(false);
    int reach = level;
    if (isTimeAttack) {
        const int64_t need = ShopStats::PointsNeededTimeAttack(timeAttackRemove);
        // Time attack finds its level-up from the points, not from the level passed in. With 130
        // points and a need of 100, the bar goes up one level and 30 stay as the target for the
        // next round.
        if (need < dust) {
            reach = currentLevel + 1;
            targetDust -= need;
        }
    }
    Handle<CandyBar> self(this);
    const bool levelUp = currentLevel < reach;
    // A level-up first fills the gauge to the brim; the true target is reached only once the level
    // has been raised.
    const int64_t to = levelUp ? Need() : targetDust;
    twe = Tween::To([self] { return self ? self->currentDust : int64_t{0}; },
                    [self](int64_t v) {
                        if (CandyBar* bar = self.Get()) bar->currentDust = v;
                    },
                    to, 0.3f)
              .SetEase(Ease::InOutSine)
              .SetLink(gameObject())
              .OnUpdate([self] {
                  if (CandyBar* bar = self.Get()) bar->UpdateGaugeInstant();
              })
              .OnComplete([self, levelUp] {
                  CandyBar* bar = self.Get();
                  if (bar == nullptr) return;
                  if (levelUp) {
                      bar->BeginNextLevel();
                  } else {
                      bar->FinishUpdateGauge();
                  }
              });
}

void CandyBar::FinishUpdateGauge() {
    PuppetMaster::caller().Call("finishUpdateDustGauge");
    twe = Tween{};
    // The bar never takes UI control, so it gives none back: whoever switched control off
    // (a popup, a transition) keeps it off until it is done. The time-travel shop's count
    // still follows the save while control is held.
    if (!UIControl::canControl) {
        if (const Progress* p = SavedProgress()) NewGamePlusShop::numFreeCandies = FreeCandies(*p);
    }
}

// Plays the turn of a level: the remaining-dust text is hidden, the gauge flashes white and drains
// to zero, and BeginNextLevelFinish then does the counting. While busy is set, a new UpdateGauge
// call that is not instant only stores its targets.
void CandyBar::BeginNextLevel() {
    busy = true;
    twe.Kill(false);
    twe = Tween{};
    if (TextMesh* text = dustLeft.Get()) {
        if (Transform* parent = text->transform().parent()) parent->gameObject()->SetActive(false);
    }
    Handle<CandyBar> self(this);
    if (ClippedSprite* g = gauge.Get()) {
        Handle<ClippedSprite> look(g);
        // This short colour tween is separate from twe and tied to the sprite, so replacing twe
        // does not stop it.
        Tween::To([look] { return look ? look->color() : Color{}; },
                  [look](Color c) {
                      if (ClippedSprite* s = look.Get()) s->SetColor(c);
                  },
                  Color{1, 1, 1, 1}, 0.1f)
            .SetLink(g);
    }
    // currentLevel is still the old one during the drain, so the candy count stays put while the
    // gauge empties.
    twe = Tween::To([self] { return self ? self->currentDust : int64_t{0}; },
                    [self](int64_t v) {
                        if (CandyBar* bar = self.Get()) bar->currentDust = v;
                    },
                    int64_t{0}, 0.5f)
              .SetDelay(0.2f)
              .SetEase(Ease::InQuad)
              .SetLink(gameObject())
              .OnUpdate([self] {
                  if (CandyBar* bar = self.Get()) bar->UpdateGaugeInstant();
              })
              .OnComplete([self] {
                  if (CandyBar* bar = self.Get()) bar->BeginNextLevelFinish();
              });
    Audio::Play("Tiko_powerup_appear_000");
    PuppetMaster::caller().Call("newLevel");
}

// The scale goes on the text's parent, so whatever shares that parent swells with the number.
void CandyBar::Pop() {
    TextMesh* text = numCandies.Get();
    Transform* parent = text != nullptr ? text->transform().parent() : nullptr;
    if (parent == nullptr) return;
    parent->SetLocalScale({1.5f, 1.5f, 1});
    TransformTweens::Scale(*parent, {1, 1, 1}, 0.2f);
}

// Runs landed once the candy has flown out and back, or at once if no candy can be made, so the
// level-up sequence does not stall for lack of a template.
void CandyBar::LaunchCandy(std::function<void()> landed) {
    GameObject* candy = Puppet::instantiate("candyForBar", transform().position());
    CandyForBar* flyer = candy != nullptr ? candy->GetComponent<CandyForBar>() : nullptr;
    if (flyer == nullptr) {
        // Without the candy's template the count still goes on.
        landed();
        return;
    }
    // Parented before Go, which places the candy in local coordinates.
    candy->transform().SetParent(&transform(), true);
    flyer->Go(std::move(landed));
}

// Books the level in the save for time attack, restores the gauge, then slides the bar aside while
// two candies raise the count one by one. The second landing slides the bar home and schedules the
// next UpdateGauge.
void CandyBar::BeginNextLevelFinish() {
    Progress* p = SavedProgress();
    if (isTimeAttack && p != nullptr) {
        // The price depends on the level, so the points are taken off before the level goes up.
        p->timeAttackTotalPoints -= ShopStats::PointsNeededTimeAttack(p->timeAttackTotalLevel);
        p->timeAttackTotalLevel += 1;
        const int reached = p->timeAttackTotalLevel;
        // The comparison is with "at least" and a saved flag, so a save already past the level
        // still gets the unlock, and gets it once.
        if (reached >= 6 && !p->opponents6Available) {
            p->opponents6Available = true;
            ShowUnlockPopup("unlock opponents 5 title", "op fly title", "unlock opponents 6 desc",
                            "ui_icon_large_opponent_fly");
        }
        MissionMaster2::Set("timeAttackComplete", static_cast<float>(reached));
        if (reached >= 4 && !p->gummyBoostAvailable) {
            p->gummyBoostAvailable = true;
            ShowUnlockPopup("qm gummyboost unlock", "qm gummyboost title", "qm gummyboost desc",
                            "ui_icon_large_qm_gummyspeed");
        }
    }
    currentLevel += 1;
    if (ClippedSprite* g = gauge.Get()) g->SetColor(originalColor);
    if (TextMesh* text = dustLeft.Get()) {
        if (Transform* parent = text->transform().parent()) parent->gameObject()->SetActive(true);
    }
    // Cleared before the candies fly, so a new UpdateGauge call can start its tween while they are
    // still in the air.
    busy = false;

    // Read before the slide begins; taken later, it would be a point on the way and the bar would
    // not come back to its place.
    const float homeX = transform().position().x;
    TransformTweens::MoveX(transform(), homeX - 30, 0.15f).SetEase(Ease::OutQuart);
    Handle<CandyBar> self(this);
    LaunchCandy([self] {
        if (CandyBar* bar = self.Get()) {
            // One short of the final count, as the second candy is still to come. Going from level
            // 4 to 5 with 3 removed, the number reads 5, then 6 here, then 7.
            bar->ShowCount(2 * bar->currentLevel - bar->levelsToRemove - 1);
            bar->Pop();
        }
    });
    PuppetMaster::WaitToDo(
        [self, homeX] {
            CandyBar* bar = self.Get();
            if (bar == nullptr) return;
            bar->LaunchCandy([self, homeX] {
                CandyBar* b = self.Get();
                if (b == nullptr) return;
                b->ShowCount(2 * b->currentLevel - b->levelsToRemove);
                b->Pop();
                // The targets are read when this runs, not when it is created, so values stored in
                // the meantime are used.
                auto next = [self] {
                    if (CandyBar* c = self.Get())
                        c->UpdateGauge(c->targetLevel, c->levelsToRemove, c->targetDust, false);
                };
                const Progress* saved = SavedProgress();
                // The total already includes the level just gained in time attack. Without a save,
                // the bar takes the other branch and goes on without waiting for a popup.
                if (saved != nullptr && saved->candiesTotal + saved->timeAttackTotalLevel < 2) {
                    // The very first candies wait for the player to close the candy popup.
                    PuppetMaster::WaitToDo(
                        [] {
                            if (UIPage* page = UI::GetPage("pop_candyReceived")) page->Show();
                        },
                        15, std::nullopt, GameState::Generic);
                    PuppetMaster::CancelWaitToDo("canContinueShotgun", GameState::Generic);
                    // Drops a listener left from an earlier level, so one popup cannot continue
                    // the bar twice.
                    b->popupListen_.Cancel();
                    b->popupListen_ = PuppetMaster::caller().Listen("finishedPopup", [self, next] {
                        CandyBar* c = self.Get();
                        if (c == nullptr) return;
                        // Only this bar's own listener goes: others wait for the same popup.
                        c->popupListen_.Cancel();
                        PuppetMaster::WaitToDo(next, 20, std::nullopt, GameState::Generic);
                    });
                } else {
                    PuppetMaster::WaitToDo(next, 20, std::nullopt, GameState::Generic);
                }
                TransformTweens::MoveX(b->transform(), homeX, 0.25f).SetEase(Ease::OutBack);
                if (Transform* badge = b->transform().Find("x2")) {
                    badge->SetLocalScale({0, 0, 0});
                    // Grows for 0.4 s, holds for 1 s and shrinks for 0.2 s, ending at the zero
                    // size that Awake set.
                    Sequence grow = Sequence::Create();
                    grow.Append(TransformTweens::Scale(*badge, 1.5f, 0.4f).SetEase(Ease::OutBack));
                    grow.AppendInterval(1.0f);
                    grow.Append(TransformTweens::Scale(*badge, 0.0f, 0.2f).SetEase(Ease::InBack));
                    grow.SetLink(badge->gameObject());
                    Audio::Play("QM3_SFX_Card_Flip_Celebration_03");
                    Vector3 at =
                        b->numCandies ? b->numCandies->transform().position() : b->transform().position();
                    at.z -= 70;
                    Puppet::instantiate("ui/cardSparkles", at);
                }
            });
        },
        9, std::nullopt, GameState::Generic);
}

// ---- CandyForBar --------------------------------------------------------------------------

void CandyForBar::Go(std::function<void()> action) {
    // Held until Go3, the last of the three flight stages; each stage's move starts the next when
    // it completes.
    actionFinish = std::move(action);
    Transform& t = transform();
    t.SetLocalPosition(startPoint);
    t.SetLocalEulerAngles({0, 0, -270});
    TransformTweens::LocalRotate(t, {0, 0, -135}, 0.35f, RotateMode::FastBeyond360).SetEase(Ease::OutQuad);
    const auto a = static_cast<float>(Random::Range(-30, 30));
    const auto b = static_cast<float>(Random::Range(-30, 30));
    Handle<CandyForBar> self(this);
    // The candy flies 150 to 210 units to the left and up to 30 up or down, so two in a row seldom
    // take the same path.
    TransformTweens::LocalMove(t, startPoint + Vector3{-180 + a, b, 0}, 0.35f)
        .SetEase(Ease::OutQuint)
        .OnComplete([self] {
            if (CandyForBar* candy = self.Get()) candy->Go2();
        });
    // Growth outlasts the move by 0.05 s, which is the delay Go2 puts on its shrinking, so the two
    // scale tweens meet end to end.
    TransformTweens::Scale(t, 2.0f, 0.4f).SetEase(Ease::OutBack);
}

void CandyForBar::Go2() {
    Transform& t = transform();
    Handle<CandyForBar> self(this);
    // The return takes 0.25 s, as long as the shrink with its delay (0.05 + 0.2), so the candy
    // lands at normal size.
    TransformTweens::LocalMove(t, startPoint - Vector3{0, 0, 10}, 0.25f)
        .SetEase(Ease::InQuint)
        .OnComplete([self] {
            if (CandyForBar* candy = self.Get()) candy->Go3();
        });
    TransformTweens::LocalRotate(t, {0, 0, 0}, 0.2f, RotateMode::FastBeyond360).SetEase(Ease::InQuad);
    TransformTweens::Scale(t, 1.0f, 0.2f).SetEase(Ease::InQuart).SetDelay(0.05f);
}

void CandyForBar::Go3() {
    // Moved out and cleared first, so the action cannot run a second time if it leads back here. A
    // moved-from function has no guaranteed state, hence the explicit null.
    auto action = std::move(actionFinish);
    actionFinish = nullptr;
    if (action) action();
    Object::Destroy(gameObject());
}

// The unnamed pointer only selects the overload and is not read. The table is built at the first
// call and shared afterwards, with rows declared first because fields is made from it.
const StructFields& FieldsOf(const CandyBar*) {
    static const std::vector<FieldInfo> rows = {Field("isTimeAttack", &CandyBar::isTimeAttack)};
    static const StructFields fields = StructFields::Of<CandyBar>("CandyBar", rows);
    return fields;
}

const StructFields& FieldsOf(const CandyForBar*) {
    // startPoint is the one listed field; actionFinish is set by Go for each flight and is left
    // out.
    static const std::vector<FieldInfo> rows = {Field("startPoint", &CandyForBar::startPoint)};
    static const StructFields fields = StructFields::Of<CandyForBar>("CandyForBar", rows);
    return fields;
}
