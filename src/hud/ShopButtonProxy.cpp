/*
 * Redraws a grid card from whichever shop item of the current section carries the card's slot
 * number. A section change first relinks card and item, then leaves the redraw in flipAction,
 * which FlipTransition runs when the card turns; the immediate event and cards far to the right
 * redraw at once. Between the relink and the redraw, transitting is true, because the card already
 * points at the new item while it still shows the old one. Selecting a card uses the same
 * flipAction slot to bring up its highlight. The developer switch counts in cheatStep, which is
 * shared by all cards.
 */
#include "hud/ShopButtonProxy.h"

#include <algorithm>
#include <cmath>

#include "data/Master.h"
#include "data/Progress.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SlicedSprite.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "shop/CardTurn.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemPart.h"

// The count has to stand at exactly seven. One more selection after that, or the timed reset in
// CheatStep, takes it back to zero and closes the switch.
bool ShopButtonProxy::cheatUnlocked() {
    return Master::isDebug && cheatStep == static_cast<int>(cheatchecksum.size());
}

void ShopButtonProxy::placeZ(Transform& t, float z) {
    Vector3 p = t.localPosition();
    p.z = z;
    t.SetLocalPosition(p);
}

// An empty section name finds nothing, so a card shown without a current section ends up with no
// item.
std::vector<ShopItem*> ShopButtonProxy::ItemsOf(const std::string& section) {
    std::vector<ShopItem*> found;
    if (section.empty()) return found;
    for (ShopItem* item : World::Get().FindObjectsOfType<ShopItem>()) {
        if (item->sectionName() == section) found.push_back(item);
    }
    return found;
}

// The path is relative to this card. A missing child and a child without a Sprite both give null,
// so callers test the result.
Sprite* ShopButtonProxy::SpriteAt(const char* path) const {
    Transform* t = transform().Find(path);
    return t == nullptr ? nullptr : t->gameObject()->GetComponent<Sprite>();
}

SlicedSprite* ShopButtonProxy::BarAt(const char* path) const {
    Transform* t = transform().Find(path);
    return t == nullptr ? nullptr : t->gameObject()->GetComponent<SlicedSprite>();
}

// A path that leads nowhere is skipped, so a card may lack some of the badges.
void ShopButtonProxy::ShowChild(const char* path, bool on) {
    if (Transform* t = transform().Find(path)) t->gameObject()->SetActive(on);
}

void ShopButtonProxy::SetHighlight(bool on) {
    ShowChild("highlight", on);
}

void ShopButtonProxy::Awake2() {
    UIButton::Awake2();
    Caller& bus = PuppetMaster::caller();
    listens_.push_back(bus.Listen("changedShopSection", Handler<void()>([this] { OnChangedShopSection(); })));
    listens_.push_back(bus.Listen("changedShopSectionImmediate",
                                  Handler<void()>([this] { OnChangedShopSectionImmediate(); })));
    listens_.push_back(bus.Listen("ResetOnNewRift2", Handler<void()>([this] { OnResetOnNewRift(); })));
    SetHighlight(false);
    shadow = AdoptCardShadow(*this);
    ShowChild("new", false);
    ShowChild("buyable", false);
    ShowChild("discount", false);
    struct Layer {
        const char* path;
        float z;
    };
    // Only z is replaced; x and y stay as placed. The discount badge gets a depth of its own, one
    // unit away from the buyable and new badges, which share -40.
    static constexpr Layer kLayers[] = {{"highlight", -0.1f}, {"graph", -20.0f}, {"buyable", -40.0f},
                                        {"discount", -39.0f}, {"gauge", -20.0f}, {"new", -40.0f}};
    for (const Layer& layer : kLayers) {
        if (Transform* t = transform().Find(layer.path)) placeZ(*t, layer.z);
    }
}

// Links both ways: the card holds the item in toProxy and the item holds the card in myProxy. The
// old item's link is cleared first, so it no longer points at a card that has moved on. The first
// item with the right slot wins; with none, toProxy stays empty and the card becomes unavailable.
void ShopButtonProxy::Relink() {
    if (ShopItem* previous = toProxy.Get()) previous->myProxy.Reset();
    toProxy.Reset();
    const GameObject* shown = FPI::currentSection.Get();
    const std::string section = shown != nullptr ? shown->name() : std::string();
    for (ShopItem* item : ItemsOf(section)) {
        if (item->shopSlot != shopSlot) continue;
        toProxy = item;
        item->myProxy = this;
        break;
    }
    available(static_cast<bool>(toProxy));
    Handle<ShopButtonProxy> self(this);
    // Replaces whatever action was still pending. The handle makes the action do nothing if the
    // card is gone by the time it runs.
    flipAction = [self] {
        if (ShopButtonProxy* card = self.Get()) card->UpdateToNewProxy();
    };
}

void ShopButtonProxy::OnChangedShopSection() {
    transitting = true;
    Relink();
    // Cards placed beyond x = 200 skip the wave and redraw at once.
    const Vector3 at = transform().position();
    if (at.x > 200.0f) {
        UpdateToNewProxy();
        return;
    }
    // Cards further right and lower turn later: the wave runs diagonally across the grid. The
    // turn itself belongs to the front end; the card redraws at its middle.
    const int wait = static_cast<int>((at.x + 700.0f - at.y) * 0.02f);
    // A card at x = -300, y = 190 waits (-300 + 700 - 190) * 0.02 = 4.2, cut to 4 passes; one at x
    // = 100, y = -110 waits 18.
    Handle<ShopButtonProxy> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            // When TurnCard returns false the flip is run here; otherwise the card would keep its
            // old picture and stay in transition.
            if (ShopButtonProxy* card = self.Get(); card != nullptr && !TurnCard(*card, false))
                card->FlipTransition();
        },
        wait, std::nullopt, GameState::Generic);
}

void ShopButtonProxy::OnChangedShopSectionImmediate() {
    transitting = true;
    Relink();
    UpdateToNewProxy();
}

// The action is moved out and the slot emptied before the call, so it runs once only, and an
// action that sets a new flipAction does not have it wiped afterwards.
void ShopButtonProxy::FlipTransition() {
    if (!flipAction) return;
    std::function<void()> action = std::move(flipAction);
    flipAction = nullptr;
    action();
}

void ShopButtonProxy::UpdateToNewProxy() {
    transitting = false;
    ShopItem* item = toProxy.Get();
    Sprite* face = gameObject()->GetComponent<Sprite>();
    Sprite* icon = SpriteAt("graph");
    // An empty slot is blanked piece by piece. The card's own object stays active, and a later
    // section can fill it again.
    if (item == nullptr) {
        if (face != nullptr) face->SetEnabled(false);
        if (icon != nullptr) icon->SetEnabled(false);
        SetHighlight(false);
        ShowChild("graph/lock", false);
        ShowChild("buyable", false);
        ShowChild("discount", false);
        ShowChild("new", false);
        ShowChild("gauge", false);
        ShowCardShadow(shadow, *this, false);
        return;
    }
    std::string faceName;
    if (face != nullptr) {
        face->SetEnabled(true);
        // If the item has no sprite to copy, the card keeps its previous one. The name is read
        // after the copy, so the gauge colour below follows the new face.
        if (Sprite* from = item->buttonSpr.Get()) face->SetSprite(from->spriteName());
        faceName = std::string(face->spriteName());
    }
    if (icon != nullptr) {
        icon->SetEnabled(true);
        if (Sprite* from = item->mainSpr.Get()) icon->SetSprite(from->spriteName());
    }
    ShowChild("buyable", item->canBeBought());
    ShowChild("discount", item->discount() > 0.0f);
    ShowChild("new", item->isNew);
    ShowChild("gauge", true);
    ShowChild("graph/lock", !item->isAvailable);
    // The first colour found in the face's name picks the gauge background: a name containing
    // "green" gives "ui_card_levelbar_bg_green". With no match the background stays as it was.
    if (Sprite* gauge = SpriteAt("gauge")) {
        static constexpr const char* kColours[] = {"blue", "green", "pink", "orange"};
        for (const char* colour : kColours) {
            if (faceName.find(colour) == std::string::npos) continue;
            gauge->SetSprite(std::string("ui_card_levelbar_bg_") + colour);
            break;
        }
    }
    if (item->selected) {
        SetHighlight(true);
        GroupSelectMe(true);
    }
    updateGauge();
    ShowCardShadow(shadow, *this, true);
}

// Does nothing while the drain in OnResetOnNewRift runs, since setting the width here would fight
// the tween.
void ShopButtonProxy::updateGauge() {
    if (updatingGauge) return;
    ShopItem* item = toProxy.Get();
    if (item == nullptr) return;
    if (SlicedSprite* bar = BarAt("gauge/gaugeInside")) {
        const bool shown = item->level > 0 && item->maxLevel() > 0;
        bar->gameObject()->SetActive(shown);
        if (shown) {
            // Level 2 of 5 gives 2 / 5 * 85 = 34. Level 1 of 10 would give 8.5 and is raised to
            // 10, so a started item still shows a visible bar. Level 0 hides the bar instead.
            const float width =
                static_cast<float>(item->level) / static_cast<float>(item->maxLevel()) * 85.0f;
            bar->SetDimensions({std::clamp(width, 10.0f, 85.0f), 10.0f});
        }
    }
    if (SlicedSprite* bar = BarAt("gauge/gaugeInside+")) {
        const Progress* p = ShopItem::prog();
        const bool shown = item->overclockLevel() > 0 && p != nullptr;
        bar->gameObject()->SetActive(shown);
        if (shown) {
            // Measured against the player's overclock level plus one, which also keeps the divisor
            // above zero at level 0. An item at 1 with the player at 1 fills half: 42.75.
            const float width = static_cast<float>(item->overclockLevel()) /
                                static_cast<float>(p->overclockLevel + 1) * 85.5f;
            bar->SetDimensions({std::clamp(width, 10.0f, 85.5f), 10.5f});
        }
    }
}

// Drains the overclock bar to its 10.5 stub, then redraws it from the current levels.
// updatingGauge has to be cleared before updateGauge is called, or that call would return at once.
void ShopButtonProxy::OnResetOnNewRift() {
    ShopItem* item = toProxy.Get();
    SlicedSprite* bar = BarAt("gauge/gaugeInside+");
    if (item == nullptr || item->overclockLevel() <= 0 || bar == nullptr) return;
    updatingGauge = true;
    Handle<SlicedSprite> target(bar);
    Handle<ShopButtonProxy> self(this);
    Tween::To([target] { return target ? target->dimensions() : Vector2{}; },
              [target](Vector2 size) {
                  if (SlicedSprite* b = target.Get()) b->SetDimensions(size);
              },
              Vector2{10.5f, 10.5f}, 1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (ShopButtonProxy* card = self.Get()) {
                card->updatingGauge = false;
                card->updateGauge();
            }
        });
}

// A lighter refresh for a change in the item already shown: badges and bars, but not face or icon.
// It is ignored in transition, because UpdateToNewProxy will draw the same things together with
// the new face.
void ShopButtonProxy::OnUpdateMyProxy() {
    if (transitting) return;
    ShopItem* item = toProxy.Get();
    if (item == nullptr) return;
    ShowChild("buyable", item->canBeBought());
    ShowChild("discount", item->discount() > 0.0f);
    updateGauge();
}

void ShopButtonProxy::CheatStep() {
    // The switch is a developer's tool: a release build never counts the touches at all.
    if (!Master::isDebug) return;
    const int steps = static_cast<int>(cheatchecksum.size());
    // After 3, 1, 4 the count is 3 and slot 1 is expected. A wrong slot sets it to zero and is not
    // itself counted as a first step: 3, 1, 3 leaves 0, not 1.
    if (cheatStep < steps && shopSlot == cheatchecksum[static_cast<size_t>(cheatStep)]) {
        ++cheatStep;
        PuppetMaster::WaitToDo([] { cheatStep = 0; }, 60, "resetCheat", GameState::Generic);
    } else {
        cheatStep = 0;
    }
}

void ShopButtonProxy::OnSelect(bool instant) {
    CheatStep();
    if (instant) {
        SetHighlight(true);
    } else {
        Handle<ShopButtonProxy> self(this);
        // Held back until the turn calls FlipTransition, so the highlight appears with the flip;
        // without a turn it is run directly below.
        flipAction = [self] {
            if (ShopButtonProxy* card = self.Get()) card->SetHighlight(true);
        };
        if (!TurnCard(*this, false)) FlipTransition();
    }
    ShopItem* item = toProxy.Get();
    if (item == nullptr || !item->isNew) return;
    // newInfo describes a bool inside Progress, so the mark is cleared in the saved state as well
    // as on the item. Items without newInfo lose only their own mark.
    if (item->newInfo != nullptr) {
        if (Progress* p = ShopItem::prog()) *static_cast<bool*>(item->newInfo->address(p)) = false;
    }
    item->isNew = false;
    // Sent after both marks are cleared, so listeners such as ShopNotification ask their question
    // of the new state.
    PuppetMaster::caller().Call("shopUpdated");
    ShowChild("new", false);
}

void ShopButtonProxy::OnUnSelect(bool /*instant*/) {
    SetHighlight(false);
}

// An empty card ignores the selection, and so does one whose item has a button that is not
// available. An item without a button of its own passes.
void ShopButtonProxy::CleanSelect(bool instant) {
    ShopItem* item = toProxy.Get();
    if (item == nullptr) return;
    UIButton* own = item->myButton.Get();
    if (own != nullptr && !own->available()) return;
    UIButton::CleanSelect(instant);
    if (ShopItemExtension* panel = ShopItemExtension::Find()) panel->showItem(item);
}

// FlipTransition is reachable by name so that a turn can trigger the pending action; names not
// handled here go on to UIButton.
bool ShopButtonProxy::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnSelect") {
        OnSelect(MessageBool(arg));
        return true;
    }
    if (name == "OnUnSelect") {
        OnUnSelect(MessageBool(arg));
        return true;
    }
    if (name == "FlipTransition") {
        FlipTransition();
        return true;
    }
    return UIButton::ReceiveMessage(name, arg);
}

// Only shopSlot is listed; the item, shadow and flip state are set up at run time.
const StructFields& FieldsOf(const ShopButtonProxy*) {
    static const std::vector<FieldInfo> rows = {
        Field<ShopButtonProxy, int>("shopSlot", &ShopButtonProxy::shopSlot),
    };
    static const StructFields fields = StructFields::Of<ShopButtonProxy>("ShopButtonProxy", rows);
    return fields;
}
