#include "shop/StoreCards.h"

#include "data/Master.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "shop/FlashSale.h"
#include "shop/Loto.h"
#include "shop/ShopItem.h"
#include "ui/UI.h"
#include "ui/UIControl.h"

// ---- offer button -------------------------------------------------------------------------

std::map<std::string, Handle<BuyWithMoneyButton>>& BuyWithMoneyButton::buyWithMoneyItems() {
    static std::map<std::string, Handle<BuyWithMoneyButton>> items;
    return items;
}

void BuyWithMoneyButton::Awake() {
    // Owned offers are never for sale: the answer is no offer at all.
    echo_ = PuppetMaster::caller().ListenEcho("EchoMoneyBuyAvailable",
                                              Handler<std::string()>([] { return std::string(); }));
    if (Transform* mark = transform().Find("myFlash")) {
        myFlash = mark->gameObject();
        mark->gameObject()->SetActive(false);
    }
    if (const Progress* p = SaveObject::Get<Progress>()) OnFlashSale(p->currentSale);
    auto& items = buyWithMoneyItems();
    if (!disappeared && items.find(myBuy) == items.end()) items[myBuy] = this;
}

void BuyWithMoneyButton::OnEnable() {
    if (const Progress* p = SaveObject::Get<Progress>()) OnFlashSale(p->currentSale);
}

void BuyWithMoneyButton::OnDestroy() {
    if (echo_) echo_->Clear();
}

void BuyWithMoneyButton::OnFlashSale(const std::string& sale) {
    if (myBuy == FlashSale::allInOneOfferId) return;
    const Progress* p = SaveObject::Get<Progress>();
    isInFlash = sale == myBuy && p != nullptr && p->wasInSale;
    if (GameObject* mark = myFlash.Get()) mark->SetActive(isInFlash);
}

void BuyWithMoneyButton::OnEndFlashSale(const std::string& /*sale*/) {
    if (myBuy == FlashSale::allInOneOfferId) return;
    isInFlash = false;
    if (GameObject* mark = myFlash.Get()) mark->SetActive(false);
}

void BuyWithMoneyButton::SetDisappear(bool disappear) {
    disappeared = disappear;
    if (!disappear) buyWithMoneyItems()[myBuy] = this;
}

void BuyWithMoneyButton::UpdateTexts() {
    // Texts are set from their terms when they are drawn; nothing holds a stale translation.
}

// ---- store card ---------------------------------------------------------------------------

namespace {
// Whether the object sits anywhere under the store section of that name.
bool IsUnder(const Transform& t, const std::string& section) {
    for (const Transform* up = t.parent(); up != nullptr; up = up->parent()) {
        if (up->gameObject()->name() == section) return true;
    }
    return false;
}
}  // namespace

void ProxyForMoneyShop::ShowChild(const char* path, bool on) {
    if (Transform* t = transform().Find(path)) t->gameObject()->SetActive(on);
}

void ProxyForMoneyShop::SetText(const char* path, const std::string& text) {
    Transform* t = transform().Find(path);
    if (t == nullptr) return;
    if (TextMesh* mesh = t->gameObject()->GetComponent<TextMesh>()) mesh->SetText(text);
}

void ProxyForMoneyShop::Awake2() {
    UIButton::Awake2();
    Caller& bus = PuppetMaster::caller();
    listens_.push_back(
        bus.Listen("changedBuyWithMoneySection", Handler<void()>([this] { OnChangedSection(); })));
    listens_.push_back(bus.Listen("changedBuyWithMoneySectionImmediate",
                                  Handler<void()>([this] { OnChangedShopSectionImmediate(); })));
    listens_.push_back(bus.Listen("shopUpdated", Handler<void()>([this] { OnShopUpdated(); })));
    if (!isFlash) {
        ShowChild("price/myFlash", false);
        ShowChild("buyable", false);
        ShowChild("boughtClip", false);
        listens_.push_back(bus.Listen("updateNewPurchase", Handler<void()>([this] { OnNewPurchase(); })));
    }
}

void ProxyForMoneyShop::OnDestroy() {
    for (Listener& l : listens_) {
        if (l) l->Clear();
    }
    listens_.clear();
    UIButton::OnDestroy();
}

void ProxyForMoneyShop::Link() {
    toProxy1.Reset();
    toProxy2.Reset();
    toProxy.Reset();
    const GameObject* shown = FPI::currentBuySection.Get();
    const std::string section = shown != nullptr ? shown->name() : std::string();
    if (!section.empty()) {
        for (ShopItem* item : World::Get().FindObjectsOfType<ShopItem>()) {
            if (item->shopSlot != shopSlot || !IsUnder(item->transform(), section)) continue;
            toProxy1 = item;
            toProxy = item->gameObject();
            break;
        }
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
    available(false);
    Handle<ProxyForMoneyShop> self(this);
    flipAction = [self] {
        if (ProxyForMoneyShop* card = self.Get()) card->UpdateToNewProxy();
    };
}

void ProxyForMoneyShop::OnChangedSection() {
    transitting = true;
    Link();
    if (isFlash) return;
    const int wait = static_cast<int>((transform().position().x + 400.0f) * 0.015f);
    Handle<ProxyForMoneyShop> self(this);
    PuppetMaster::WaitToDo(
        [self] {
            if (ProxyForMoneyShop* card = self.Get()) card->FlipTransition();
        },
        wait, std::nullopt, GameState::Generic);
}

void ProxyForMoneyShop::OnChangedShopSectionImmediate() {
    transitting = true;
    Link();
    UpdateToNewProxy();
}

void ProxyForMoneyShop::FlipTransition() {
    if (!flipAction) return;
    std::function<void()> action = std::move(flipAction);
    flipAction = nullptr;
    action();
}

void ProxyForMoneyShop::UpdateToNewProxy() {
    transitting = false;
    GameObject* shown = toProxy.Get();
    if (shown == nullptr) {
        if (isFlash) return;
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (Sprite* face = gameObject()->GetComponent<Sprite>()) {
        if (Sprite* from = shown->GetComponent<Sprite>()) face->SetSprite(from->spriteName());
    }
    if (Transform* graph = transform().Find("graph")) {
        Transform* from = shown->transform().Find("graph");
        Sprite* to = graph->gameObject()->GetComponent<Sprite>();
        Sprite* source = from == nullptr ? nullptr : from->gameObject()->GetComponent<Sprite>();
        if (to != nullptr && source != nullptr) to->SetSprite(source->spriteName());
    }
    for (const char* part : {"title", "description"}) {
        Transform* from = shown->transform().Find(part);
        TextMesh* source = from == nullptr ? nullptr : from->gameObject()->GetComponent<TextMesh>();
        if (source != nullptr) SetText(part, source->text());
    }
    BuyWithMoneyButton* offer = toProxy2.Get();
    if (offer != nullptr && offer->myBuy == FlashSale::allInOneOfferId) {
        PuppetMaster::caller().Call("boughtAll");
        ShowChild("price/myFlash", false);
    }
    if (isFlash) return;
    ShowChild("price/cantbuyShade", false);
    if (ShopItem* item = toProxy1.Get()) {
        available(true);
        ShowChild("price", true);
        ShowPopTart();
        ShowChild("buyable", item->canBeBought());
        ShowChild("boughtClip", false);
        ShowChild("price/myFlash", false);
        ShowChild("price/cantbuyShade", !item->canBeBought());
    } else {
        // An owned offer: shown as bought, and it cannot be picked.
        ShowChild("buyable", false);
        ShowChild("price", false);
        ShowChild("boughtClip", true);
        available(false);
        ShowChild("price/myFlash", false);
        ShowChild("lockedClip", false);
    }
}

void ProxyForMoneyShop::ShowPopTart() {
    SetText("price", "1");
    Transform* currency = transform().Find("item");
    Sprite* sprite = currency == nullptr ? nullptr : currency->gameObject()->GetComponent<Sprite>();
    if (sprite == nullptr) return;
    if (Master::occasion == "holiday") sprite->SetSprite("currency_popTart_nyan_holiday");
    if (Master::occasion == "easter") sprite->SetSprite("currency_popTart_nyan_easter");
    if (Master::occasion == "halloween") sprite->SetSprite("currency_popTart_nyan_halloween");
}

void ProxyForMoneyShop::OnShopUpdated() {
    ShopItem* item = toProxy1.Get();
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
    ShowChild("boughtClip", offer != nullptr);
}

void ProxyForMoneyShop::OnUpdateMyProxy() {
    if (transitting) return;
    if (ShopItem* item = toProxy1.Get()) ShowChild("buyable", item->canBeBought());
}

void ProxyForMoneyShop::updateFlash(const std::string& offerId) {
    auto& items = BuyWithMoneyButton::buyWithMoneyItems();
    auto found = items.find(offerId);
    if (found == items.end() || !found->second) return;
    toProxy1.Reset();
    toProxy2 = found->second;
    toProxy = found->second->gameObject();
    found->second->UpdateTexts();
    UpdateToNewProxy();
    available(true);
}

void ProxyForMoneyShop::CleanSelect(bool instant) {
    if (!UIControl::canControl || toProxy2 || Loto::pinataShown) return;
    if (!function.empty()) {
        UIButton::CleanSelect(instant);
        return;
    }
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
    UpdateDisplay();
    updateListen_ = UI::caller().Listen("UpdateAdMult", Handler<void()>([this] { UpdateDisplay(); }));
}

void AdMultCard::OnDisable() {
    if (updateListen_) updateListen_->Clear();
    updateListen_.reset();
}

void AdMultCard::UpdateDisplay() {
    const PlexStats* stats = SaveObject::Get<PlexStats>();
    if (stats == nullptr) return;
    const int nl = stats->NL;
    const float m = stats->NLM;
    look = Look::Locked;
    bool decided = false;
    if (myMult < 1.9f && ((nl > 0 && nl < 15) || (nl <= 0 && stats->firstCharge))) {
        look = Look::Available;
        decided = true;
    }
    if (!decided && m + steps >= myMult - 0.1f) {
        if (m > myMult - 0.1f) {
            look = Look::Seen;
        } else if (nl <= 0) {
            look = Look::Available;
        }
    }
    UIButton* button = gameObject()->GetComponentInChildren<UIButton>(true);
    auto show = [this](const char* path, bool on) {
        if (Transform* t = transform().Find(path)) t->gameObject()->SetActive(on);
    };
    show("seen", look == Look::Seen);
    show("price/cantbuyShade", look == Look::Locked);
    if (button != nullptr) {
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
    stats->NLM = 3.0f;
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
    static const std::vector<FieldInfo> rows = {
        Field<BuyWithMoneyButton, std::string>("myBuy", &BuyWithMoneyButton::myBuy),
        Field<BuyWithMoneyButton, int>("shopSlot", &BuyWithMoneyButton::shopSlot),
    };
    static const StructFields fields = StructFields::Of<BuyWithMoneyButton>("BuyWithMoneyButton", rows);
    return fields;
}

const StructFields& FieldsOf(const ProxyForMoneyShop*) {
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
