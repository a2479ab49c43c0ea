/*
 * Runs the shop where candies are shared among four permanent upgrades before a new game plus.
 * OnShowPage finds the page's pieces and calls StartShop, which copies the saved levels into
 * working counts. The first press of the main button flies the free candies into a pool; Raise and
 * Lower then move them between the pool and the stripes, with UpdateAll redrawing after each move.
 * Once the pool is empty the button turns over, and its next press asks for confirmation. Nothing
 * from the stripes reaches the save before ConfirmAndNewGamePlus.
 */
#include "shop/NewGamePlusShop.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "data/CharacterStats.h"
#include "data/Progress.h"
#include "effects/Currency.h"
#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "hud/CandyBar.h"
#include "ui/UI.h"
#include "ui/UIButton.h"
#include "ui/UIControl.h"

namespace {
// The position in this list is cast to a Stripe, so the order must follow that enum or a stripe
// would change another's count.
constexpr std::array<const char*, NewGamePlusShop::kStripes> kStripeNames = {
    "newGameOverclock", "newGameMoneyMult", "newGameStartMoney", "newGameTokenMult"};
constexpr int kCandyFlightTicks = 30;

Progress* Saved() {
    return SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
}

GameObject* Find(Transform& root, std::string_view path) {
    Transform* t = root.Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}
void SetText(GameObject* go, const std::string& text) {
    if (go == nullptr) return;
    if (TextMesh* mesh = go->GetComponent<TextMesh>()) mesh->SetText(text);
}
void SetActive(const char* name, bool active) {
    if (UIItem* item = UI::Get(name, false)) item->gameObject()->SetActive(active);
}
// A stream drops trailing zeros, so 2.0 shows as "2" and 1.5 as "1.5", where std::to_string would
// give "1.500000".
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
void Pop(GameObject* go) {
    if (go == nullptr) return;
    go->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    TransformTweens::Scale(go->transform(), 1.0f, 0.2f).SetEase(Ease::InQuad).SetLink(go);
}
}  // namespace

int NewGamePlusShop::GetAmountOfFreeCandies() {
    if (Saved() == nullptr) return 0;
    // The front end's count; never below zero, so the first press always makes the shop ready.
    return std::max(FPI::GetAmountOfFreeCandies(), 0);
}

CandyBar* NewGamePlusShop::ShopCandyBar() {
    return UI::Get<CandyBar>("CandyBarInShop", false);
}

// The page goes with its scene; a later visit shows the page of the scene then.
void NewGamePlusShop::OnDestroy() {
    // A newer page may already have put itself in `inst`; only the page's own entry is cleared.
    if (inst == this) inst.Reset();
    UIPage::OnDestroy();
}

bool NewGamePlusShop::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    // The base page handles the message first, so the shop is set up after the base's own work for
    // showing.
    const bool handled = UIPage::ReceiveMessage(name, arg);
    if (name == "OnShow") {
        OnShowPage();
        return true;
    }
    return handled;
}

// Returns a reference, so Raise and Lower change the working count itself. Any value outside the
// first three stripes falls to the token multiplier.
int& NewGamePlusShop::Count(Stripe stripe) {
    switch (stripe) {
        case overclock:
            return numCandiesInOverclock;
        case moneyMult:
            return numCandiesInMoneyMult;
        case startMoney:
            return numCandiesInStartingMoney;
        default:
            return numCandiesInTokenMult;
    }
}

void NewGamePlusShop::OnShowPage() {
    if (const Progress* p = Saved()) FPI::updateDust(static_cast<float>(p->candyDust));
    if (Transform* t = transform().Find("bt_yesNewGamePlus")) {
        newGameButton = t->gameObject()->GetComponent<UIButton>();
        t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        // Zero means that the resting place hasn't been recorded yet. It has to be taken before
        // the button first slides away, since later visits use it to undo the slide and flip of
        // the visit before.
        if (originalPosition == 0.0f) {
            originalPosition = t->localPosition().x;
            stage1 = Find(*t, "stage1");
            stage2 = Find(*t, "stage2");
        } else {
            Vector3 p = t->localPosition();
            t->SetLocalPosition({originalPosition, p.y, p.z});
            t->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    if (GameObject* s = stage1.Get()) s->SetActive(true);
    if (GameObject* s = stage2.Get()) s->SetActive(false);
    // StartShop wires and draws the stripes through these handles, so they must be found before it
    // runs.
    for (int i = 0; i < kStripes; ++i)
        stripes[static_cast<size_t>(i)] = Find(transform(), kStripeNames[static_cast<size_t>(i)]);
    StartShop();
    inst = this;
    if (UIButton* b = newGameButton.Get()) b->available(true);
    if (const Progress* p = Saved(); p != nullptr && p->candyGiveaway > 0)
        if (FPI* fpi = FPI::inst.Get()) fpi->GiveCandy();
    if (Progress* p = Saved()) p->timeTravelSeen = true;
    SetActive("timeTravelUnwrap", true);
    SetActive("readyToTimeTravel", false);
}

// Starts a round of sharing from the saved levels, with an empty pool and the stripes' buttons off
// until the first candy has landed. Negative saved levels count as zero. Without saved progress
// the counts stay as they were.
void NewGamePlusShop::StartShop() {
    readyToShop = false;
    numFreeCandies = GetAmountOfFreeCandies();
    const Progress* p = Saved();
    if (p != nullptr) {
        numCandiesInOverclock = std::max(p->overclockLevel, 0);
        numCandiesInMoneyMult = std::max(p->cashMultFromNewGameLevel, 0);
        numCandiesInStartingMoney = std::max(p->startingCashLevel, 0);
        numCandiesInTokenMult = std::max(p->tokenMultiplierLevel, 0);
    }
    numAvailableCandies = 0;
    for (int i = 0; i < kStripes; ++i) {
        GameObject* stripe = stripes[static_cast<size_t>(i)].Get();
        if (stripe == nullptr) continue;
        const Stripe which = static_cast<Stripe>(i);
        // The buttons hold a handle and not a raw pointer, so a press that comes after the page is
        // gone does nothing.
        Handle<NewGamePlusShop> self(this);
        if (GameObject* lower = Find(stripe->transform(), "lower"))
            if (UIButton* b = lower->GetComponent<UIButton>())
                b->SetInvoke([self, which](UIItem*) {
                    if (NewGamePlusShop* shop = self.Get()) shop->Lower(which);
                });
        if (GameObject* raise = Find(stripe->transform(), "raise"))
            if (UIButton* b = raise->GetComponent<UIButton>())
                b->SetInvoke([self, which](UIItem*) {
                    if (NewGamePlusShop* shop = self.Get()) shop->Raise(which);
                });
    }
    UpdateDust(true);
    UpdateAll();
    if (Progress* saved = Saved()) saved->timeTravelSeen = true;
    if (FPI* fpi = FPI::inst.Get()) fpi->CheckForPopupsAndFingers();
}

// The same button serves two steps. Before readyToShop a press releases the candies; afterwards it
// opens the confirmation, but only when the pool is empty, so that no candy is left unassigned.
void NewGamePlusShop::OnPressNewGameButton(UIItem* /*item*/) {
    if (readyToShop) {
        if (numAvailableCandies > 0) return;
        const Progress* p = Saved();
        const int pieces = p != nullptr ? p->recipePieces : 0;
        if (UIPage* confirm = UI::GetPage("pop_confirmNewGamePlus")) {
            if (GameObject* text = Find(confirm->transform(), "numToLosePieces"))
                SetText(text, std::to_string(PiecesToLose(pieces)));
            confirm->Show();
        }
        return;
    }
    Audio::Play("QM3_SFX_Card_Flips");
    // Control stays off while the candies set out. It returns shortly after the first one lands,
    // or at once below when there are none.
    UIControl::canControl = false;
    Handle<NewGamePlusShop> self(this);
    // The candies leave 3 ticks apart: the first at 0, the third at 6.
    for (int i = 0; i < numFreeCandies; ++i) {
        PuppetMaster::WaitToDo(
            [self] {
                if (NewGamePlusShop* shop = self.Get()) shop->FlyOneCandy();
            },
            3 * i);
    }
    if (UIButton* b = newGameButton.Get()) {
        b->available(false);
        // The shader also records that the button is in its side position. UpdateAll looks at it
        // to decide whether to bring the button back, so it must be on before the call for zero
        // candies below.
        SetShader(true);
        TransformTweens::LocalMoveX(b->transform(), 158.0f, 0.22f).SetEase(Ease::InOutQuad).SetLink(b);
    }
    if (CandyBar* bar = ShopCandyBar()) bar->UpdateLevel(numFreeCandies);
    if (numFreeCandies == 0) {
        readyToShop = true;
        UIControl::canControl = true;
        UpdateAll();
    }
}

// Takes one candy off the free count as it leaves and adds it to the pool only when it lands. With
// 3 free candies, the first departure leaves 2 free and none available; its landing makes 1
// available.
void NewGamePlusShop::FlyOneCandy() {
    if (numFreeCandies == 0) return;
    numFreeCandies -= 1;
    if (CandyBar* bar = ShopCandyBar()) bar->UpdateLevel(numFreeCandies);
    Handle<NewGamePlusShop> self(this);
    const auto land = [self] {
        if (NewGamePlusShop* shop = self.Get()) shop->AddAvailableCandy();
    };
    // The candy flies from the bar's counter to the pool and lands there; a shop gone
    // meanwhile takes nothing.
    CandyBar* bar = ShopCandyBar();
    Transform* counter = bar != nullptr ? bar->transform().Find("CenterMe2/numCandies") : nullptr;
    GameObject* pool = Find(transform(), "centerMe/candy");
    if (counter != nullptr && pool != nullptr) {
        // The candy starts at the counter's place, moved 100 along z.
        Vector3 from = counter->position();
        from.z -= 100.0f;
        if (GameObject* candy = Puppet::instantiate("MainCharEffects/currencyCandy", from)) {
            // The menus play in a state of their own: the candy flies in any state.
            if (Puppet* puppet = candy->GetComponent<Puppet>()) {
                puppet->activeState = GameState::Generic;
                puppet->CheckIfActive();
            }
            if (auto* flight = candy->GetComponent<CurrencyCandy>()) {
                flight->target = pool;
                flight->init2();
                flight->act = land;
                // Leaving here keeps the timed landing below from running too, which would count
                // the candy twice. Any piece missing on the way falls through to that landing
                // instead.
                return;
            }
        }
    }
    // Without the bar or the pool to fly between, the candy lands after a flight's time.
    PuppetMaster::WaitToDo(land, kCandyFlightTicks);
}

void NewGamePlusShop::AddAvailableCandy() {
    numAvailableCandies += 1;
    if (UIItem* text = UI::Get("availableCandies", false)) {
        SetText(text->gameObject(), std::to_string(numAvailableCandies));
        if (Transform* parent = text->transform().parent()) Pop(parent->gameObject());
    }
    // Candies that land once the shop is ready only raise the count and its text.
    if (readyToShop) return;
    Handle<NewGamePlusShop> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            NewGamePlusShop* shop = self.Get();
            // Several candies can land within these 6 ticks, and each then queues this step. The
            // first to run opens the shop and the rest stop here, so control and the redraw are
            // handled once.
            if (shop == nullptr || shop->readyToShop) return;
            shop->readyToShop = true;
            UIControl::canControl = true;
            shop->UpdateAll();
        },
        6);
}

// Moves one candy from the pool to a stripe. The pool and the four counts together keep the same
// sum: 3 in the pool and 2 on the stripe become 2 and 3. An empty pool changes nothing but still
// redraws.
void NewGamePlusShop::Raise(Stripe stripe) {
    if (numAvailableCandies > 0) {
        numAvailableCandies -= 1;
        Count(stripe) += 1;
        Audio::Play("Tiko_CoinGet_2");
    }
    UpdateAll();
}

// Takes a candy back to the pool, never below zero on the stripe. The counts start at the saved
// levels, so candies given in an earlier round can be taken back as well.
void NewGamePlusShop::Lower(Stripe stripe) {
    if (Count(stripe) > 0) {
        Count(stripe) -= 1;
        numAvailableCandies += 1;
        Audio::Play("Tiko_CoinGet_2");
    }
    UpdateAll();
}

void NewGamePlusShop::DrawStripe(Stripe stripe) {
    GameObject* go = stripes[static_cast<size_t>(stripe)].Get();
    if (go == nullptr) return;
    // The level and effect come from the working count, so the player sees what a choice would
    // give before it is confirmed.
    const int k = Count(stripe);
    SetText(Find(go->transform(), "centerMe/level"), std::to_string(k));
    std::string effect;
    switch (stripe) {
        case overclock:
            effect = std::to_string(CharacterStats::maxOverclock(k));
            break;
        case moneyMult:
            effect = "x" + Number(CharacterStats::cashMultiplier(k));
            break;
        case startMoney:
            effect = UI::spacify(CharacterStats::startingMoney(k));
            break;
        default:
            effect = "x" + Number(CharacterStats::maxTokenMult(k));
            break;
    }
    SetText(Find(go->transform(), "effect"), effect);
    const Progress* p = Saved();
    // The overclock stripe waits for the shop to have been bought out once.
    const bool lockedOut = stripe == overclock && p != nullptr && !p->buffedOut && !p->previouslyBuffedOut;
    // The shader is the reverse of usable, so a button that can't be pressed also looks shaded.
    auto draw = [&](const char* name, bool usable) {
        GameObject* button = Find(go->transform(), name);
        if (button == nullptr) return;
        if (UIButton* b = button->GetComponent<UIButton>()) b->available(usable);
        if (GameObject* shader = Find(button->transform(), "shader")) shader->SetActive(!usable);
    };
    draw("lower", readyToShop && k > 0 && !lockedOut);
    draw("raise", readyToShop && numAvailableCandies > 0 && !lockedOut);
}

// Reads the button's state from the scene: a shown shader means the button has been moved aside. A
// missing button or shader counts as not shown.
bool NewGamePlusShop::ShaderShown() const {
    UIButton* b = newGameButton.Get();
    GameObject* shader = b != nullptr ? Find(b->transform(), "shader") : nullptr;
    return shader != nullptr && shader->activeSelf();
}

void NewGamePlusShop::SetShader(bool shown) {
    UIButton* b = newGameButton.Get();
    if (GameObject* shader = b != nullptr ? Find(b->transform(), "shader") : nullptr)
        shader->SetActive(shown);
}

// Redraws the stripes and the pool, then matches the main button to the pool: an empty pool brings
// it back turned over, ready to confirm, and a candy in the pool sends it aside. Each animation is
// chosen by comparing the shader with the wanted state, so a repeated call with nothing changed
// doesn't replay it.
void NewGamePlusShop::UpdateAll() {
    for (int i = 0; i < kStripes; ++i) DrawStripe(static_cast<Stripe>(i));
    SetText(Find(transform(), "centerMe/availableCandies"), std::to_string(numAvailableCandies));
    UIButton* button = newGameButton.Get();
    Handle<NewGamePlusShop> self(this);
    if (numAvailableCandies == 0) {
        if (ShaderShown() && readyToShop && button != nullptr) {
            // The button takes no press until both the slide and the flip are done; the last step
            // makes it available again.
            button->available(false);
            SetActive("timeTravelUnwrap", false);
            SetActive("readyToTimeTravel", true);
            Audio::Play("QM3_SFX_Card_Flips");
            TransformTweens::LocalMoveX(button->transform(), originalPosition, 0.22f)
                .SetEase(Ease::InOutQuad)
                .SetLink(button)
                .OnComplete([self] {
                    NewGamePlusShop* shop = self.Get();
                    UIButton* b = shop != nullptr ? shop->newGameButton.Get() : nullptr;
                    if (b == nullptr) return;
                    Audio::Play("PercussionStinger_1");
                    // The turn comes in two quarters. At 90 degrees the button is edge-on, so the
                    // faces can be swapped there without the change being seen.
                    TransformTweens::LocalRotate(b->transform(), {90.0f, 0.0f, 0.0f}, 0.12f)
                        .SetEase(Ease::InQuad)
                        .SetLink(b)
                        .OnComplete([self] {
                            NewGamePlusShop* s = self.Get();
                            UIButton* bt = s != nullptr ? s->newGameButton.Get() : nullptr;
                            if (bt == nullptr) return;
                            if (GameObject* g = s->stage1.Get()) g->SetActive(false);
                            if (GameObject* g = s->stage2.Get()) g->SetActive(true);
                            // The turn ends at 180 degrees about x, which reverses y and z.
                            // Negating both scales cancels that, so the second face stands
                            // upright.
                            bt->transform().SetLocalScale({1.0f, -1.0f, -1.0f});
                            TransformTweens::LocalRotate(bt->transform(), {180.0f, 0.0f, 0.0f}, 0.12f,
                                                         RotateMode::FastBeyond360)
                                .SetEase(Ease::OutQuad)
                                .SetLink(bt);
                            bt->available(true);
                        });
                });
        }
        // Clearing the shader marks the button as back, so the next call with an empty pool leaves
        // it alone.
        SetShader(false);
        return;
    }
    // This is the way back: after the flip, lowering a stripe puts a candy in the pool, and the
    // button slides aside and turns to its first face.
    if (!ShaderShown() && readyToShop && button != nullptr) {
        Audio::Play("QM3_SFX_Card_Flips");
        TransformTweens::LocalMoveX(button->transform(), 158.0f, 0.22f).SetLink(button);
        // A half turn about x is the same pose as half turns about y and z together, so this
        // target is a quarter turn from where the flip ended, again edge-on.
        TransformTweens::LocalRotate(button->transform(), {90.0f, 180.0f, 180.0f}, 0.12f)
            .SetEase(Ease::InQuad)
            .SetLink(button)
            .OnComplete([self] {
                NewGamePlusShop* s = self.Get();
                UIButton* bt = s != nullptr ? s->newGameButton.Get() : nullptr;
                if (bt == nullptr) return;
                SetActive("timeTravelUnwrap", true);
                SetActive("readyToTimeTravel", false);
                if (GameObject* g = s->stage1.Get()) g->SetActive(true);
                if (GameObject* g = s->stage2.Get()) g->SetActive(false);
                // Angles and scale are put in the first face's terms while the button is edge-on;
                // the last quarter then runs from 90 down to 0 with a plain scale.
                bt->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                bt->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
                TransformTweens::LocalRotate(bt->transform(), {0.0f, 0.0f, 0.0f}, 0.12f)
                    .SetEase(Ease::OutQuad)
                    .SetLink(bt);
                // Presses are taken again from here, but OnPressNewGameButton ignores them while
                // the pool holds a candy.
                bt->available(true);
            });
    }
    if (button != nullptr) button->available(false);
    SetShader(true);
}

void NewGamePlusShop::ConfirmAndNewGamePlus() {
    Progress* p = Saved();
    if (p == nullptr) return;
    // The counts replace the saved levels and are not added to them, because they began as those
    // levels: a saved 2 raised once is stored as 3. They must be in place before the front end is
    // told to go on.
    p->overclockLevel = numCandiesInOverclock;
    p->cashMultFromNewGameLevel = numCandiesInMoneyMult;
    p->startingCashLevel = numCandiesInStartingMoney;
    p->tokenMultiplierLevel = numCandiesInTokenMult;
    if (FPI* fpi = FPI::inst.Get()) fpi->NewGamePlusActivate3(this);
}

void NewGamePlusShop::UpdateDust(bool instant) {
    const Progress* p = Saved();
    if (p == nullptr) return;
    // The multiplier comes from the saved level, not from the candies now on the stripe, and loses
    // its fraction: 2.5 would show as 2, and 40 dust as a product of 80.
    const int64_t multiplier = static_cast<int64_t>(CharacterStats::maxTokenMult(p->tokenMultiplierLevel));
    SetText(Find(transform(), "candidustZone/centerMe1/candyMultiplier"), std::to_string(multiplier));
    GameObject* base = Find(transform(), "candidustZone/CenterMe2/candyBase");
    SetText(base, std::to_string(p->candyDustThisGame));
    SetText(Find(transform(), "candidustZone/CenterMe3/candyProduct"),
            std::to_string(p->candyDustThisGame * multiplier));
    if (!instant) Pop(base);
    if (CandyBar* bar = ShopCandyBar())
        bar->UpdateGauge(FPI::GetAmountOfCandiesRaw(), FPI::amountOfAssignedCandies(), p->candyDust, instant);
}
