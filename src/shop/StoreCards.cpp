/*
 * Shows the offers and items of the current store section on a fixed set of cards. When a section
 * change is announced, a ProxyForMoneyShop looks for the object in that section with its own slot
 * number, a ShopItem first and otherwise a BuyWithMoneyButton, then copies its look, at once or
 * partway through a turn. Sprites are copied straight away, texts and colours in later passes.
 * Offers enter themselves by id in a shared map, which updateFlash uses to point a card at one
 * offer. The multiplier card stands apart: it works out its look from PlexStats and redraws on
 * "UpdateAdMult".
 */
#include "shop/StoreCards.h"

#include "data/Master.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "hud/CenterMe.h"
#include "hud/LocalizedTextMesh.h"
#include "shop/CardTurn.h"
#include "shop/FlashSale.h"
#include "shop/Loto.h"
#include "shop/ShopItem.h"
#include "ui/UI.h"
#include "ui/UIControl.h"
#include "ui/UIItem.h"

// ---- offer button -------------------------------------------------------------------------

void BuyWithMoneyButton::Awake() {
    // Owned offers are never for sale: the answer is no offer at all.
    echo_ = PuppetMaster::caller().ListenEcho("EchoMoneyBuyAvailable",
                                              Handler<std::string()>([] { return std::string(); }));
    if (Transform* mark = FindPiece(*this, "myFlash")) {
        myFlash = mark->gameObject();
        // Hidden first, so the mark stays off if there is no progress to read; OnFlashSale below
        // then decides its state.
        mark->gameObject()->SetActive(false);
    }
    if (const Progress* p = SaveObject::Get<Progress>()) OnFlashSale(p->currentSale);
    // The first live offer of an id keeps its entry; one left by a store page since destroyed
    // gives way, or a rebuilt page's offers would never be found again.
    auto& items = buyWithMoneyItems();
    auto entry = items.find(myBuy);
    // An empty handle in the map counts as no entry, which lets a new button take the place of a
    // destroyed one. A button that has disappeared does not enter itself.
    if (!disappeared && (entry == items.end() || !entry->second)) items[myBuy] = this;
}

void BuyWithMoneyButton::OnEnable() {
    // The sale may have changed while the button was disabled, so the mark is worked out again
    // from the saved state.
    if (const Progress* p = SaveObject::Get<Progress>()) OnFlashSale(p->currentSale);
}

void BuyWithMoneyButton::OnFlashSale(const std::string& sale) {
    // The all-in-one offer takes no part in marking, neither here nor when a sale ends.
    if (myBuy == FlashSale::allInOneOfferId) return;
    const Progress* p = SaveObject::Get<Progress>();
    // A matching id is not enough: progress must exist and have wasInSale set.
    isInFlash = sale == myBuy && p != nullptr && p->wasInSale;
    if (GameObject* mark = myFlash.Get()) mark->SetActive(isInFlash);
}

// The name is not compared, so the end of any sale clears the mark.
void BuyWithMoneyButton::OnEndFlashSale(const std::string& /*sale*/) {
    if (myBuy == FlashSale::allInOneOfferId) return;
    isInFlash = false;
    if (GameObject* mark = myFlash.Get()) mark->SetActive(false);
}

void BuyWithMoneyButton::SetDisappear(bool disappear) {
    disappeared = disappear;
    // Coming back replaces whatever entry the id has, even a live one, unlike Awake. Disappearing
    // leaves the map as it is.
    if (!disappear) buyWithMoneyItems()[myBuy] = this;
}

void BuyWithMoneyButton::UpdateTexts() {
    // Texts are set from their terms when they are drawn; nothing holds a stale translation.
}

// ---- store card ---------------------------------------------------------------------------

namespace {
// Whether the object sits anywhere under the store section of that name.
bool IsUnder(const Transform& t, const std::string& section) {
    // The search starts at the parent, so an object that bears the section's name itself does not
    // count as being under it.
    for (const Transform* up = t.parent(); up != nullptr; up = up->parent()) {
        if (up->gameObject()->name() == section) return true;
    }
    return false;
}
}  // namespace

Transform* ProxyForMoneyShop::Part(std::string_view path, Piece need) const {
    GameObject* box = priceBox.Get();
    // Awake2 moves the price box off the card, so a path that starts with "price" has to be
    // resolved against the box. "price" is the box itself and "price/myFlash" is looked up in it
    // as "myFlash"; a name such as "priceTag" falls through to the card.
    if (box != nullptr && path.substr(0, 5) == "price") {
        if (path.size() == 5) return &box->transform();
        if (path[5] == '/') {
            Transform* found = box->transform().Find(path.substr(6));
            if (found == nullptr && need == Piece::Required) ReportMissingPiece(*this, path);
            return found;
        }
    }
    return FindPiece(*this, path, need);
}

void ProxyForMoneyShop::ShowChild(const char* path, bool on, Piece need) {
    if (Transform* t = Part(path, need)) t->gameObject()->SetActive(on);
}

void ProxyForMoneyShop::SetText(const char* path, const std::string& text) {
    Transform* t = Part(path);
    if (t == nullptr) return;
    if (TextMesh* mesh = t->gameObject()->GetComponent<TextMesh>())
        mesh->SetText(text);
    else
        ReportMissingPiece(*this, std::string(path) + ", with the text it shows");
}

void ProxyForMoneyShop::Awake2() {
    UIButton::Awake2();
    Caller& bus = PuppetMaster::caller();
    listens_.push_back(
        bus.Listen("changedBuyWithMoneySection", Handler<void()>([this] { OnChangedSection(); })));
    listens_.push_back(bus.Listen("changedBuyWithMoneySectionImmediate",
                                  Handler<void()>([this] { OnChangedShopSectionImmediate(); })));
    listens_.push_back(bus.Listen("shopUpdated", Handler<void()>([this] { OnShopUpdated(); })));
    // A flash card listens for changes but keeps its pieces as they are: no price box is split
    // off, no shadow is adopted and no purchase is listened for.
    if (isFlash) return;
    ShowChild("price/myFlash", false);
    ShowChild("buyable", false);
    ShowChild("boughtClip", false, Piece::Optional);
    // The shade has two switches, its object and its renderer, and both must be on for it to show;
    // UpdateToNewProxy sets both.
    if (Transform* dim = Part("price/cantbuyShade"))
        if (Renderer* r = dim->gameObject()->GetComponent<Renderer>()) r->SetEnabled(false);
    shadow = AdoptCardShadow(*this);
    Transform* box = FindPiece(*this, "price");
    // The currency sprite sits beside the price, on the card or in the price box.
    Transform* currency = FindPiece(*this, "item", Piece::Optional);
    if (currency == nullptr && box != nullptr) currency = FindPiece(*this, "price/item");
    if (currency != nullptr) currencySprite = currency->gameObject()->GetComponent<Sprite>();
    if (box != nullptr) {
        // Kept before the move, because afterwards the box can no longer be reached by a path from
        // the card.
        priceBox = box->gameObject();
        // The price stays level while the card turns: it sits beside the card, not on it.
        Transform* pivot = transform().parent();
        // Without a grandparent the box stays on the card; Part still finds it through priceBox.
        if (Transform* grand = pivot != nullptr ? pivot->parent() : nullptr) box->SetParent(grand, true);
    }
    listens_.push_back(bus.Listen("updateNewPurchase", Handler<void()>([this] { OnNewPurchase(); })));
}

// Finds what the card should stand for. toProxy1 holds a ShopItem or toProxy2 an offer, never
// both, and toProxy holds the object of whichever it is. With no match all three stay empty, and
// UpdateToNewProxy then hides an ordinary card.
void ProxyForMoneyShop::Link() {
    toProxy1.Reset();
    toProxy2.Reset();
    toProxy.Reset();
    const GameObject* shown = FPI::currentBuySection.Get();
    const std::string section = shown != nullptr ? shown->name() : std::string();
    if (!section.empty()) {
        for (ShopItem* item : World::Get().FindObjectsOfType<ShopItem>()) {
            // The slot number alone is not unique across sections, so the object must also lie
            // under the current one.
            if (item->shopSlot != shopSlot || !IsUnder(item->transform(), section)) continue;
            toProxy1 = item;
            toProxy = item->gameObject();
            break;
        }
        // Offers are searched only when no item has the slot, so an item wins over an offer.
        if (!toProxy1) {
            for (BuyWithMoneyButton* offer : World::Get().FindObjectsOfType<BuyWithMoneyButton>()) {
                if (offer->shopSlot != shopSlot || !IsUnder(offer->transform(), section)) continue;
                toProxy2 = offer;
                toProxy = offer->gameObject();
                offer->myProxy = this;
                break;
            }
        }
    }
    // The card cannot be picked between linking and redrawing, as it still shows the old content
    // while pointing at the new.
    available(false);
    Handle<ProxyForMoneyShop> self(this);
    // Keeps a handle, not a pointer, because the card may be gone by the time the turn reaches its
    // middle.
    flipAction = [self] {
        if (ProxyForMoneyShop* card = self.Get()) card->UpdateToNewProxy();
    };
}

void ProxyForMoneyShop::OnChangedSection() {
    // Stays set until UpdateToNewProxy runs, and holds OnUpdateMyProxy off in the meantime.
    transitting = true;
    Link();
    if (isFlash) return;
    // The wait grows with x, so the cards turn one after another from left to right: x -400 waits
    // 0, x -300 gives 1.5 and waits 1, x 100 gives 7.5 and waits 7.
    const int wait = static_cast<int>((transform().position().x + 400.0f) * 0.015f);
    Handle<ProxyForMoneyShop> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            // If the turn is not taken on, the content changes at once; otherwise the change is
            // left to the "FlipTransition" message.
            if (ProxyForMoneyShop* card = self.Get(); card != nullptr && !TurnCard(*card, true))
                card->FlipTransition();
        },
        wait, std::nullopt, GameState::Generic);
}

void ProxyForMoneyShop::OnChangedShopSectionImmediate() {
    transitting = true;
    // Link must come first, since the redraw shows whatever it has just found.
    Link();
    UpdateToNewProxy();
}

void ProxyForMoneyShop::FlipTransition() {
    if (!flipAction) return;
    // Taken out and cleared before it runs, so a second "FlipTransition" for the same turn does
    // nothing, and an action set while this one runs would not be wiped.
    std::function<void()> action = std::move(flipAction);
    flipAction = nullptr;
    action();
}

// Redraws the card from toProxy. An empty target hides the card, a ShopItem shows price and buying
// state, and an offer is shown as already bought.
void ProxyForMoneyShop::UpdateToNewProxy() {
    transitting = false;
    GameObject* shown = toProxy.Get();
    if (shown == nullptr) {
        // A flash card with no target keeps its present look.
        if (isFlash) return;
        gameObject()->SetActive(false);
        ShowChild("buyable", false);
        ShowChild("price/myFlash", false);
        // The box is no longer under the card, so switching the card off does not hide it.
        if (GameObject* box = priceBox.Get()) box->SetActive(false);
        if (Transform* dim = Part("price/cantbuyShade"))
            if (Renderer* r = dim->gameObject()->GetComponent<Renderer>()) r->SetEnabled(false);
        ShowCardShadow(shadow, *this, false);
        return;
    }
    gameObject()->SetActive(true);
    if (!isFlash) {
        if (GameObject* box = priceBox.Get()) box->SetActive(true);
        // A card hidden and shown again in the same pass is switched on once more after it.
        Handle<ProxyForMoneyShop> again(this);
        PuppetMaster::WaitToDo(
            [again] {
                // toProxy is checked again because the card may have lost its target since, and
                // must then stay hidden.
                if (ProxyForMoneyShop* card = again.Get(); card != nullptr && card->toProxy)
                    card->gameObject()->SetActive(true);
            },
            0, std::nullopt, GameState::Generic);
    }
    if (Sprite* face = gameObject()->GetComponent<Sprite>()) {
        // Where either side lacks the sprite, here or in "graph", the card keeps the one it had.
        if (Sprite* from = shown->GetComponent<Sprite>()) face->SetSprite(from->spriteName());
    }
    if (Transform* graph = FindPiece(*this, "graph")) {
        Transform* from = shown->transform().Find("graph");
        Sprite* to = graph->gameObject()->GetComponent<Sprite>();
        Sprite* source = from == nullptr ? nullptr : from->gameObject()->GetComponent<Sprite>();
        if (to != nullptr && source != nullptr) to->SetSprite(source->spriteName());
    }
    // The shown object's texts are copied a pass later, once it has drawn them for this
    // language; the dynamic-font twins and the colours follow after them.
    Handle<ProxyForMoneyShop> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            // The card is resolved anew in each pass, and CopyTexts reads toProxy afresh, so a
            // section change in between is followed and not overwritten with old texts.
            ProxyForMoneyShop* card = self.Get();
            if (card == nullptr) return;
            card->CopyTexts();
            PuppetMaster::WaitToDo(
                [self] {
                    if (ProxyForMoneyShop* c = self.Get()) c->CopyDynamicTexts();
                },
                0, std::nullopt, GameState::Generic);
        },
        1, std::nullopt, GameState::Generic);
    // The wait is one longer than that of CopyTexts.
    PuppetMaster::WaitToDo(
        [self] {
            if (ProxyForMoneyShop* card = self.Get()) card->UpdateColor2();
        },
        2, std::nullopt, GameState::Generic);
    BuyWithMoneyButton* offer = toProxy2.Get();
    if (offer != nullptr && offer->myBuy == FlashSale::allInOneOfferId) {
        // Announced on every redraw that shows this offer, not only when it is bought.
        PuppetMaster::caller().Call("boughtAll");
        ShowChild("price/myFlash", false);
    }
    // The price and buying state below belong to ordinary cards; updateFlash makes a flash card
    // available itself.
    if (isFlash) return;
    // The shade is switched off first, so an offer, which never sets it again, does not inherit it
    // from an item shown before.
    if (Transform* dim = Part("price/cantbuyShade"))
        if (Renderer* r = dim->gameObject()->GetComponent<Renderer>()) r->SetEnabled(false);
    ShowChild("price/cantbuyShade", false);
    if (ShopItem* item = toProxy1.Get()) {
        if (auto* collider = gameObject()->GetComponent<Collider2D>()) collider->SetEnabled(true);
        available(true);
        // The price must be active before ShowPopTart, which centres it only when it is active in
        // the hierarchy.
        ShowChild("price", true);
        if (Sprite* currency = currencySprite.Get()) currency->gameObject()->SetActive(true);
        ShowPopTart();
        ShowChild("buyable", item->canBeBought());
        ShowChild("boughtClip", false, Piece::Optional);
        ShowChild("price/myFlash", false);
        ShowChild("price/cantbuyShade", !item->canBeBought());
        // The renderer was turned off above, so activating the object alone would not show the
        // shade for an item that cannot be bought.
        if (Transform* dim = Part("price/cantbuyShade"))
            if (Renderer* r = dim->gameObject()->GetComponent<Renderer>())
                r->SetEnabled(!item->canBeBought());
    } else {
        // An owned offer: shown as bought, and it cannot be picked.
        ShowChild("buyable", false);
        ShowChild("price", false);
        if (Sprite* currency = currencySprite.Get()) currency->gameObject()->SetActive(false);
        ShowChild("boughtClip", true, Piece::Optional);
        // Two locks on an owned offer: no collider to hit and no availability. The branch for
        // items undoes both.
        if (auto* collider = gameObject()->GetComponent<Collider2D>()) collider->SetEnabled(false);
        available(false);
        ShowChild("price/myFlash", false);
        ShowChild("lockedClip", false, Piece::Optional);
        CentrePrice(false);
        ShowCardShadow(shadow, *this, true);
    }
    // Done last, once the pieces of the box have been switched on or off for the new content.
    if (GameObject* box = priceBox.Get())
        if (CenterMe* centre = box->GetComponent<CenterMe>()) centre->GetRends();
}

void ProxyForMoneyShop::CopyTexts() {
    GameObject* shown = toProxy.Get();
    if (shown == nullptr) return;
    for (const char* part : {"title", "description"}) {
        Transform* from = shown->transform().Find(part);
        TextMesh* source = from == nullptr ? nullptr : from->gameObject()->GetComponent<TextMesh>();
        // A text missing on the shown object leaves the card's own text in place.
        if (source != nullptr) SetText(part, source->text());
    }
}

void ProxyForMoneyShop::CopyDynamicTexts() {
    GameObject* shown = toProxy.Get();
    if (shown == nullptr) return;
    for (const char* part : {"title", "description"}) {
        Transform* from = shown->transform().Find(part);
        Transform* to = Part(part);
        auto* source = from == nullptr ? nullptr : from->gameObject()->GetComponent<LocalizedTextMesh>();
        auto* target = to == nullptr ? nullptr : to->gameObject()->GetComponent<LocalizedTextMesh>();
        // Both sides need the component, and below it a live tm; a part without them keeps what
        // CopyTexts gave it.
        if (source == nullptr || target == nullptr) continue;
        TextMesh* sourceText = source->tm.Get();
        TextMesh* targetText = target->tm.Get();
        if (sourceText != nullptr && targetText != nullptr) targetText->SetText(sourceText->text());
    }
}

void ProxyForMoneyShop::UpdateColor2() {
    GameObject* shown = toProxy.Get();
    if (shown == nullptr) return;
    // Picks the text that is really drawn, so the colour does not go to one that is hidden.
    auto textOf = [](Transform* t) -> TextMesh* {
        if (t == nullptr) return nullptr;
        // The dynamic-font twin is the one drawn while the fallback is in force.
        if (auto* local = t->gameObject()->GetComponent<LocalizedTextMesh>())
            if (TextMesh* dynamic = local->tm.Get()) return dynamic;
        return t->gameObject()->GetComponent<TextMesh>();
    };
    // In these languages the colour comes from CustomColorIfForeign, for title and description
    // alike, and a part without that component keeps its colour. In the others only the title's
    // colour is copied.
    if (LocalizedTextMesh::needsDynamic(Localization::CurrentLanguage())) {
        for (const char* part : {"title", "description"}) {
            Transform* from = shown->transform().Find(part);
            auto* custom =
                from == nullptr ? nullptr : from->gameObject()->GetComponent<CustomColorIfForeign>();
            if (custom == nullptr) continue;
            if (TextMesh* to = textOf(Part(part))) to->SetColor(custom->color);
        }
        return;
    }
    Transform* from = shown->transform().Find("title");
    TextMesh* source = from == nullptr ? nullptr : from->gameObject()->GetComponent<TextMesh>();
    if (source == nullptr) return;
    if (TextMesh* to = textOf(Part("title"))) to->SetColor(source->color());
}

void ProxyForMoneyShop::CentrePrice(bool rearm) {
    GameObject* box = priceBox.Get();
    CenterMe* centre = box != nullptr ? box->GetComponent<CenterMe>() : nullptr;
    if (centre == nullptr) return;
    // Set before UpdateMe, so that call already works with the new value.
    if (rearm) centre->enabledTime = 3;
    centre->UpdateMe();
}

void ProxyForMoneyShop::ShowPopTart() {
    // The price text is "1" whatever the item.
    SetText("price", "1");
    if (Sprite* sprite = currencySprite.Get()) {
        // An occasion not listed here leaves the sprite unchanged.
        if (Master::occasion == "holiday") sprite->SetSprite("currency_popTart_nyan_holiday");
        if (Master::occasion == "easter") sprite->SetSprite("currency_popTart_nyan_easter");
        if (Master::occasion == "halloween") sprite->SetSprite("currency_popTart_nyan_halloween");
    }
    Transform* price = Part("price");
    // A hidden price is not centred now; UpdateToNewProxy comes through here again after showing
    // it.
    if (price != nullptr && price->gameObject()->activeInHierarchy()) CentrePrice(true);
}

void ProxyForMoneyShop::OnShopUpdated() {
    ShopItem* item = toProxy1.Get();
    // A card standing for an offer has no price to refresh, so only items go on.
    if (item == nullptr) return;
    ShowChild("price/cantbuyShade", !item->canBeBought());
    ShowPopTart();
}

void ProxyForMoneyShop::OnNewPurchase() {
    BuyWithMoneyButton* offer = toProxy2.Get();
    if (offer != nullptr && offer->myBuy == FlashSale::allInOneOfferId) {
        PuppetMaster::caller().Call("boughtAll");
        ShowChild("price/myFlash", false);
    }
    // Any offer shows the clip and an item hides it: the purchase itself is not examined, because
    // a linked offer counts as owned.
    ShowChild("boughtClip", offer != nullptr, Piece::Optional);
}

void ProxyForMoneyShop::OnUpdateMyProxy() {
    // During a change toProxy1 is already the new item while the card still shows the old one, so
    // its state must not be drawn yet.
    if (transitting) return;
    if (ShopItem* item = toProxy1.Get()) ShowChild("buyable", item->canBeBought());
}

void ProxyForMoneyShop::updateFlash(const std::string& offerId) {
    auto& items = BuyWithMoneyButton::buyWithMoneyItems();
    auto found = items.find(offerId);
    // An unknown id, or one whose button is gone, leaves the card as it was.
    if (found == items.end() || !found->second) return;
    // Emptied so that the card counts as an offer; with an item still set, the redraw would take
    // the item's branch.
    toProxy1.Reset();
    toProxy2 = found->second;
    toProxy = found->second->gameObject();
    found->second->UpdateTexts();
    UpdateToNewProxy();
    // Comes after the redraw because Link leaves the card unavailable and the redraw does not lift
    // that for an offer.
    available(true);
}

void ProxyForMoneyShop::CleanSelect(bool instant) {
    // A card standing for an offer is refused outright, and so is any card while control is off or
    // the pinata is shown.
    if (!UIControl::canControl || toProxy2 || Loto::pinataShown) return;
    if (!function.empty()) {
        UIButton::CleanSelect(instant);
        return;
    }
    // With no function of its own, the card passes the selection on to the object it stands for,
    // then does the usual button work.
    if (GameObject* shown = toProxy.Get()) shown->SendMessage("CleanSelect", instant);
    UIButton::CleanSelect(instant);
}

bool ProxyForMoneyShop::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "FlipTransition") {
        FlipTransition();
        return true;
    }
    return UIButton::ReceiveMessage(name, arg);
}

// ---- money-multiplier card ----------------------------------------------------------------

void AdMultCard::OnEnable() {
    // Drawn before listening, which makes up for any message sent while the card was disabled and
    // not subscribed.
    UpdateDisplay();
    updateListen_ = UI::caller().Listen("UpdateAdMult", Handler<void()>([this] { UpdateDisplay(); }));
}

void AdMultCard::OnDisable() {
    updateListen_.Cancel();
}

void AdMultCard::UpdateDisplay() {
    const PlexStats* stats = SaveObject::Get<PlexStats>();
    if (stats == nullptr) return;
    const int nl = stats->NL;
    const float m = stats->NLM;
    // Locked is the result unless one of the tests below says otherwise.
    look = Look::Locked;
    bool decided = false;
    // A card under 1.9 is open while nl is 1 to 14, or at zero and below as long as firstCharge
    // holds. This settles the look, so the comparison with m below cannot turn it into Seen.
    if (myMult < 1.9f && ((nl > 0 && nl < 15) || (nl <= 0 && stats->firstCharge))) {
        look = Look::Available;
        decided = true;
    }
    // The 0.1 allows for inexact floats. With myMult 3, an m of 3 exceeds 2.9 and the card is
    // Seen. With an m of 2 it is within reach only if steps is at least 0.9, and then Available
    // only when nl is zero or less; otherwise it stays Locked.
    if (!decided && m + steps >= myMult - 0.1f) {
        if (m > myMult - 0.1f) {
            look = Look::Seen;
        } else if (nl <= 0) {
            look = Look::Available;
        }
    }
    UIButton* button = gameObject()->GetComponentInChildren<UIButton>(true);
    auto show = [this](const char* path, bool on) {
        if (Transform* t = FindPiece(*this, path)) t->gameObject()->SetActive(on);
    };
    show("seen", look == Look::Seen);
    show("price/cantbuyShade", look == Look::Locked);
    if (button != nullptr) {
        // A seen card loses its button altogether, while a locked one keeps it but cannot be
        // picked.
        button->gameObject()->SetActive(look != Look::Seen);
        button->available(look == Look::Available);
    }
}

void AdMultCard::OnSelect() {
    FullUpdate();
}

void AdMultCard::FullUpdate() {
    PlexStats* stats = SaveObject::Get<PlexStats>();
    if (stats == nullptr) return;
    Log::Info("full");
    stats->firstCharge = false;
    stats->NL = 0;
    FPI::BeginADMultiplierTimer();
    // Written after the timer call, so 3 is what stands whatever that call does to NLM.
    stats->NLM = 3.0f;
    // The messages go out after the values are written, because each enabled card recalculates
    // from them at once. Saving comes last, so it also covers changes made by the listeners during
    // these calls.
    UI::caller().Call("UpdateAdMult");
    PuppetMaster::caller().Call("UpdateTime");
    SaveObject::Save();
}

bool AdMultCard::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnSelect") {
        OnSelect();
        return true;
    }
    return Component::ReceiveMessage(name, arg);
}

// ---- field tables -------------------------------------------------------------------------

const StructFields& FieldsOf(const BuyWithMoneyButton*) {
    // Only the id and the slot come from the data; the sale mark and the disappeared flag are set
    // while running.
    static const std::vector<FieldInfo> rows = {
        Field<BuyWithMoneyButton, std::string>("myBuy", &BuyWithMoneyButton::myBuy),
        Field<BuyWithMoneyButton, int>("shopSlot", &BuyWithMoneyButton::shopSlot),
    };
    static const StructFields fields = StructFields::Of<BuyWithMoneyButton>("BuyWithMoneyButton", rows);
    return fields;
}

const StructFields& FieldsOf(const ProxyForMoneyShop*) {
    // shopSlot must equal the slot of the object to be shown, since Link matches on it.
    static const std::vector<FieldInfo> rows = {
        Field<ProxyForMoneyShop, int>("shopSlot", &ProxyForMoneyShop::shopSlot),
        Field<ProxyForMoneyShop, bool>("isFlash", &ProxyForMoneyShop::isFlash),
    };
    static const StructFields fields = StructFields::Of<ProxyForMoneyShop>("ProxyForMoneyShop", rows);
    return fields;
}

const StructFields& FieldsOf(const AdMultCard*) {
    static const std::vector<FieldInfo> rows = {
        Field<AdMultCard, float>("myMult", &AdMultCard::myMult),
    };
    static const StructFields fields = StructFields::Of<AdMultCard>("AdMultCard", rows);
    return fields;
}
