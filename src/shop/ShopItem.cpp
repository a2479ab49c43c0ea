/*
 * Works out what a shop item costs, whether it can be bought and how it looks, and carries out the
 * purchase against the saved progress. Awake ties the item to the save through field descriptors
 * and joins it to the message bus. From then on UpdateMe is the refresh step: it copies the saved
 * level into `level`, derives `cost` from it and redraws the parts, the proxy and the badge. The
 * price and limit queries read those cached values, so a changed saved level shows in them only
 * after a refresh. Buy changes the save, refreshes its own item and then notifies the others over
 * the bus.
 */
#include "shop/ShopItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "data/CharacterStats.h"
#include "data/MissionMaster2.h"
#include "data/PlexStats.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/Sprite.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"
#include "hud/ShopButtonProxy.h"
#include "services/PlexivaneGameObject.h"
#include "shop/ShopItemPart.h"
#include "ui/UIButton.h"

namespace {

// Round to the nearest whole number, exact halves to the even neighbour (the default rounding
// mode), as every shown percentage and discounted price is.
float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

// Looks a saved field up by name and refuses it unless it is plain storage of exactly the wanted
// type. Address casts without checking again, so this test is what makes its cast valid.
const FieldInfo* FindProgressField(const std::string& name, const ValueType& type) {
    const FieldInfo* info = FieldsOf(static_cast<const Progress*>(nullptr)).Find(name);
    if (info == nullptr || info->storage == FieldStorage::Property || info->type != &type) return nullptr;
    return info;
}

// Resolves the field against the record passed in on each call. Items cache the descriptor, not
// the resulting pointer, so they keep working when the save hands out another Progress object.
template <class V>
V* Address(const FieldInfo* info, Progress* progress) {
    if (info == nullptr || progress == nullptr) return nullptr;
    return static_cast<V*>(info->address(progress));
}

// The advancement mission ignores these while they are locked: they open late and would hold
// the shop's progress back for no fault of the player.
constexpr std::string_view kLateStats[] = {"aerodynamics", "stompInDoor", "opponent6", "gummyBoost",
                                           "manboy"};

}  // namespace

Progress* ShopItem::prog() {
    return SaveObject::Get<Progress>();
}

bool ShopItem::isMaxLevel() const {
    // A consumable's stock is full at 99, however many prices it has.
    if (consumable) return level > 98;
    return level >= maxLevel();
}

// Stays true once overclocking has begun, because isMaxLevel also holds above the last ordinary
// level. Buy and UpdateMe rely on that to price the second and later overclocks.
bool ShopItem::canOverclock() const {
    const Progress* p = prog();
    return p != nullptr && p->overclockLevel >= 0 && overclockable && p->buffedOut && isMaxLevel();
}

bool ShopItem::isMaxMaxLevel() const {
    if (consumable) return level > 98;
    if (level < maxLevel()) return false;
    // With 5 prices and an overclock allowance of 3, the item is full at level 8. canOverclock has
    // already ruled out a null record, so prog() can be dereferenced here.
    if (canOverclock()) return level >= maxLevel() + CharacterStats::maxOverclock(prog()->overclockLevel);
    return true;
}

namespace {
const std::vector<float> kNoDiscounts;
}  // namespace

// The reference points into the save's map or at the shared empty list. Buy takes the entry out of
// that map, so do not hold the reference across a purchase.
const std::vector<float>& ShopItem::discounts() const {
    const Progress* p = prog();
    if (p == nullptr) return kNoDiscounts;
    auto found = p->discounts.find(stat);
    return found == p->discounts.end() ? kNoDiscounts : found->second;
}

float ShopItem::discount() const {
    const Progress* p = prog();
    if (p == nullptr || p->discounts.empty()) return 0.0f;
    auto found = p->discounts.find(stat);
    if (found == p->discounts.end() || found->second.empty()) return 0.0f;
    float kept = 1.0f;
    // Discounts compound instead of adding up: 0.2 and 0.1 keep 0.9 * 0.8 = 0.72 of the price,
    // which gives a discount of 0.28, not 0.30. The result is held to whole percents.
    for (auto d = found->second.rbegin(); d != found->second.rend(); ++d) kept *= 1.0f - *d;
    return 1.0f - RoundHalfEven(100.0f * kept) / 100.0f;
}

int64_t ShopItem::neededMoney() const {
    const float d = discount();
    // Without a discount the integer cost is returned untouched, since a float cannot hold every
    // whole number above 16,777,216. Otherwise a cost of 250 at 0.28 off becomes 180, and a
    // negative discount counts as none.
    if (d == 0.0f) return cost;
    const float price = (1.0f - std::max(0.0f, d)) * static_cast<float>(cost);
    const float rounded = RoundHalfEven(price);
    // A float at the top of the 64-bit range does not convert; hold it inside.
    if (rounded >= 9.2233715e18f) return std::numeric_limits<int64_t>::max();
    if (rounded <= -9.2233715e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
}

bool ShopItem::hasEnoughMoney() const {
    const Progress* p = prog();
    if (p == nullptr) return false;
    // Consumables are paid for in tokens, so one token is enough and the gold price plays no part.
    if (consumable) return p->popTarts > 0;
    return p->golds >= neededMoney();
}

bool ShopItem::canBeBought() const {
    // During the tutorial this answer replaces all the usual checks: "opponent2" passes even
    // without the gold for it, and everything else is refused.
    if (FPI::InFirstOpponentTuto()) return stat == "opponent2";
    return hasEnoughMoney() && !isMaxMaxLevel() && isAvailable;
}

namespace {
const std::string kUnknownTitle = "??????";
const std::string kNoText;
}  // namespace

const std::string& ShopItem::curTitle() const {
    if (!isAvailable && !consumable) return kUnknownTitle;
    if (title.empty()) return kNoText;
    // Levels past the last text keep showing it: with 3 titles, level 5 reads index 2. The empty
    // list has to be handled first, because the clamp would otherwise have an upper bound of -1.
    return title[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(title.size()) - 1))];
}

const std::string& ShopItem::curDescription() const {
    if (!isAvailable) return unavailableDescription;
    if (description.empty()) return kNoText;
    return description[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(description.size()) - 1))];
}

const std::string& ShopItem::sectionName() const {
    Transform* parent = transform().parent();
    return parent == nullptr ? kNoText : parent->gameObject()->name();
}

// Puts the question on the bus, where the items answer through the canBeBoughtCallback handlers
// they registered in Awake.
bool ShopItem::somethingCanBeBought() {
    return PuppetMaster::caller().Echo("checkCanBeBought");
}

// The scene names must be set before this runs, as they pick the price table, the saved fields and
// the message names. Prices, descriptors and parts are all in place before the closing UpdateMe,
// which uses each of them.
void ShopItem::Awake() {
    if (!costLookup.empty()) {
        if (auto table = ShopStats::FindPriceTable(costLookup)) {
            costs.assign(table->begin(), table->end());
        } else {
            Log::Error("Shop item " + gameObject()->name() + ": no price table named " + costLookup);
            // With no prices maxLevel() is 0, so an item that cannot be overclocked reads as full
            // at level 0 and is normally refused, instead of being offered for nothing.
            costs.clear();
        }
    }
    myButton = gameObject()->GetComponent<UIButton>();
    economySummary_ = "upgrade_" + stat;

    Caller& bus = PuppetMaster::caller();
    // The section is read once for the message names below, so moving the item under another
    // parent later does not change which section's questions it answers.
    const std::string& section = sectionName();
    // A changed save refreshes inactive items too, hence true. The ordinary "shopUpdated" skips
    // items that are not active in the hierarchy.
    listens_.push_back(bus.Listen("SaveUpdated", Handler<void()>([this] { UpdateMe(true); })));
    listens_.push_back(bus.Listen("shopUpdated", Handler<void()>([this] { UpdateMe(false); })));
    listens_.push_back(bus.Listen("shopUpdatedFromTuto", Handler<void()>([this] { UpdateMe(true); })));
    listens_.push_back(
        bus.ListenEcho("checkCanBeBought", Handler<bool()>([this] { return canBeBoughtCallback(); })));
    listens_.push_back(bus.ListenEcho("checkCanBeBought" + section,
                                      Handler<bool()>([this] { return canBeBoughtCallback(); })));
    listens_.push_back(bus.ListenEcho("checkCanBeBought" + section + "New",
                                      Handler<bool()>([this] { return isNewCalback(); })));
    listens_.push_back(bus.ListenEcho(
        "getAvailableDiscounts", Handler<Handle<ShopItem>()>([this] { return canBeDiscountedCallback(); })));
    listens_.push_back(
        bus.ListenEcho("checkBoughtAdvancement", Handler<Vector2()>([this] { return OnCheckBought(); })));
    listens_.push_back(bus.Listen("ResetOnNewRift", Handler<void()>([this] { ResetOverclocks(); })));
    listens_.push_back(
        bus.ListenEcho("MustResetOverclock", Handler<bool()>([this] { return MustIReset(); })));

    levelInfo = FindProgressField(stat, TypeOf<int>());
    if (levelInfo == nullptr)
        Log::Error("Shop item " + gameObject()->name() + ": no saved level named " + stat);
    if (Transform* b = FindPiece(*this, "buyable")) buyable = b->gameObject();
    // An item that names no flag keeps the default `isAvailable` of true and is never locked by
    // checkIfAvailable.
    if (!availableVariable.empty()) {
        availableInfo = FindProgressField(availableVariable, TypeOf<bool>());
        if (availableInfo == nullptr)
            Log::Error("Shop item " + gameObject()->name() + ": no saved flag named " + availableVariable);
        // A missing badge flag is allowed: the item then never reads as new.
        newInfo = FindProgressField(availableVariable + "New", TypeOf<bool>());
    }

    for (ShopItemPart* part : gameObject()->GetComponentsInChildren<ShopItemPart>(true))
        childs.emplace_back(part);
    if (Transform* graph = FindPiece(*this, "graph")) {
        mainSpr = graph->gameObject()->GetComponent<Sprite>();
        // The scene's sprite name is kept as the base, so the "_locked" form is always built from
        // the plain name and the suffix cannot pile up.
        if (mainSpr) spriteDefinition = baseSpriteDefinition = std::string(mainSpr->spriteName());
    }
    // The parts get their item before the first UpdateMe below asks them to draw it.
    for (auto part = childs.rbegin(); part != childs.rend(); ++part) {
        if (ShopItemPart* p = part->Get()) p->Initialize(this);
    }
    buttonSpr = gameObject()->GetComponent<Sprite>();
    UpdateMe(false);
}

void ConsumableButton::Awake() {
    ShopItem::Awake();
    // Answers a question named after its own `stat` with itself, so other code can reach a
    // consumable by name without holding a link to it.
    listens_.push_back(PuppetMaster::caller().ListenEcho(
        stat, Handler<Handle<ShopItem>()>([this] { return Handle<ShopItem>(this); })));
}

void ShopItem::OnDestroy() {
    if (ShopButtonProxy* proxy = myProxy.Get()) {
        // The proxy may have moved on to another item by now, so the link is cleared only if it
        // still points here.
        if (proxy->toProxy == this) proxy->toProxy.Reset();
    }
}

// When the field or the save is absent, it logs and falls back on the cached level, so callers
// still get a usable number.
int ShopItem::ReadLevel() const {
    if (const int* value = Address<int>(levelInfo, prog())) return *value;
    Log::Error(stat + " not converted");
    return level;
}

// Changes only the save; `level` and `cost` keep their old values until UpdateMe. Without a field
// or a save it does nothing.
void ShopItem::WriteLevel(int value) {
    if (int* field = Address<int>(levelInfo, prog())) *field = value;
}

// Copies the saved flags into `isAvailable` and `isNew`, leaving them as they were when there is
// no descriptor or no save.
void ShopItem::checkIfAvailable() {
    Progress* p = prog();
    if (availableInfo != nullptr && p != nullptr) {
        const bool now = *Address<bool>(availableInfo, p);
        // The button is recoloured only when the flag flips; a locked one is drawn at 0.3 opacity.
        if (now != isAvailable) {
            isAvailable = now;
            if (Sprite* face = buttonSpr.Get())
                face->SetColor(Color{1.0f, 1.0f, 1.0f, isAvailable ? 1.0f : 0.3f});
        }
    }
    if (newInfo != nullptr && p != nullptr) isNew = *Address<bool>(newInfo, p);
}

// Uses the "_locked" variant only when the item is locked and its sprite collection has one;
// otherwise a locked item keeps its base picture.
void ShopItem::SetSpriteForAvailability() {
    Sprite* graph = mainSpr.Get();
    if (isAvailable || graph == nullptr || graph->collection() == nullptr ||
        !graph->collection()->HasSprite(baseSpriteDefinition + "_locked")) {
        spriteDefinition = baseSpriteDefinition;
    } else {
        spriteDefinition = baseSpriteDefinition + "_locked";
    }
    if (graph != nullptr && !spriteDefinition.empty()) graph->SetSprite(spriteDefinition);
}

void ShopItem::UpdateMe(bool everybody) {
    if (!everybody && !gameObject()->activeInHierarchy()) return;
    // Level and availability come first, because the cost, the sprite, the parts and the badge
    // below are all worked out from them.
    level = ReadLevel();
    checkIfAvailable();
    if (costs.empty()) {
        cost = 0;
    } else if (isMaxMaxLevel()) {
        cost = costs.back();
    } else if (consumable) {
        cost = costs.front();
    } else if (isMaxLevel()) {
        cost = ShopStats::overclockCosts(prog() == nullptr ? 0 : prog()->overclockPrice);
    } else {
        // The branches above leave only levels below maxLevel(), so the index stays inside the
        // list; a negative level reads the first price.
        cost = costs[static_cast<size_t>(std::max(0, level))];
    }
    SetSpriteForAvailability();
    for (auto part = childs.rbegin(); part != childs.rend(); ++part) {
        if (ShopItemPart* p = part->Get()) p->UpdateMe();
    }
    if (ShopButtonProxy* proxy = myProxy.Get()) proxy->OnUpdateMyProxy();
    // The badge follows canBeBoughtCallback, so a consumable's badge stays off even when there are
    // tokens to spend.
    if (GameObject* badge = buyable.Get()) badge->SetActive(canBeBoughtCallback());
}

void ShopItem::OnEnable() {
    checkIfAvailable();
    SetSpriteForAvailability();
    if (ShopButtonProxy* proxy = myProxy.Get()) proxy->UpdateToNewProxy();
    // The full refresh is put off through WaitToDo, and the handle is looked up again when it
    // runs, because the item may be gone by then. An item without a sprite name skips this
    // refresh.
    if (!spriteDefinition.empty()) {
        Handle<ShopItem> self(this);
        PuppetMaster::WaitToDo(
            [self] {
                if (ShopItem* item = self.Get()) item->UpdateMe();
            },
            1, std::nullopt, GameState::Generic);
    }
}

void ConsumableButton::OnEnable() {
    ShopItem::OnEnable();
    // Refreshes at once as well, so the stock is current without waiting for the base class's
    // delayed pass and even when there is no sprite name.
    UpdateMe();
}

// This is the checked way to purchase. Buy does not ask canBeBought itself, so a direct caller has
// to decide that first.
bool ShopItem::TryToBuy() {
    if (!canBeBought()) return false;
    Buy();
    return true;
}

void ShopItem::Buy() {
    Progress* p = prog();
    if (p == nullptr) return;
    // These three are taken before anything changes. The price depends on discounts that are
    // dropped below, and canOverclock would turn true for an item that has just reached its last
    // ordinary level, though that purchase was no overclock.
    const bool tutorial = FPI::InFirstOpponentTuto();
    const int64_t price = neededMoney();
    const bool overclocking = canOverclock();

    bool keepHealthShare = false;
    float healthShare = 0.0f;
    if (opponentNum >= 0) {
        // Only the first purchase of an opponent announces it as new; later ones are upgrades.
        if (level == 0) p->newOpponent = opponentNum;
        // The share is kept only where there is one: an opponent with no full health (a saved
        // `curOpponent` that names none) would turn the health into NaN, and NaN is saved.
        const float full = CharacterStats::opponentHealth();
        if (p->curOpponent == opponentNum && full > 0 && std::isfinite(p->curOpponentHealth)) {
            keepHealthShare = true;
            healthShare = p->curOpponentHealth / full;
        }
    }
    WriteLevel(ReadLevel() + 1);
    // Full health is asked for again after the level is written, so the current opponent keeps its
    // proportion: 30 of 120 is a share of 0.25, and becomes 40 if the new full health is 160.
    if (keepHealthShare) p->curOpponentHealth = healthShare * CharacterStats::opponentHealth();
    // Raised before UpdateMe, so that the refreshed cost is already that of the next overclock.
    if (overclocking) p->overclockPrice += 1;

    // A unit paid with a token takes no gold, adds nothing to `spent` and sends no economy report.
    if (consumable && p->popTarts > 0) {
        p->popTarts -= 1;
    } else {
        // Gold never goes below zero, not even for the tutorial's free pick, and what is
        // counted as spent is what was actually taken.
        const int64_t paid = std::clamp<int64_t>(price, 0, std::max<int64_t>(0, p->golds));
        // With 300 gold and a price of 500, `paid` is 300 and the balance ends at 0. A balance
        // already below zero gives a `paid` of 0 and is left alone.
        p->golds -= paid;
        if (PlexStats* stats = SaveObject::Get<PlexStats>()) stats->spent += paid;
        // The report names the item's section and "upgrade_<stat>"; the item keeps that text,
        // so the wait holds only the item and the amount, which fit the action's own storage.
        PuppetMaster::WaitToDo(
            [self = Handle<ShopItem>(this), paid] {
                PlexivaneGameObject* glue = PlexivaneGameObject::instance.Get();
                const ShopItem* item = self.Get();
                if (glue != nullptr && item != nullptr)
                    glue->TrackEconomyTransactions(item->sectionName(), item->economySummary_, -paid,
                                                   "Shop Screen");
            },
            10, std::nullopt, GameState::Generic);
    }
    // A purchase uses up all of the item's discounts. The map node is taken out whole and parked
    // for AddDiscount to reuse; once the 16 spare places are taken, it is simply freed at the end
    // of this block.
    if (DiscountLists::node_type list = p->discounts.extract(stat)) {
        SpareDiscountLists& spares = spareDiscountLists();
        if (spares.count < spares.lists.size()) spares.lists[spares.count++] = std::move(list);
    }
    UpdateMe();
    Audio::Play("QM3_SFX_Purchase_Sound");
    FPI::saveMe = true;
    if (tutorial) {
        PuppetMaster::caller().Call("shopUpdatedFromTuto");
        UIButton::RecoverFromDisableAll();
        if (FPI* fpi = FPI::inst.Get()) fpi->firstOpponentTuto = false;
        if (GameObject* hand = FPI::pointer.Get()) {
            hand->SetActive(false);
            hand->transform().SetPosition({-10000.0f, -10000.0f, -10000.0f});
        }
    }
    // Sent after the payment, the dropped discounts and the tutorial's end, so the active items
    // work out their badges from the final state.
    PuppetMaster::caller().Call("shopUpdated");
    if (ShopButtonProxy* proxy = myProxy.Get()) {
        proxy->OnUpdateMyProxy();
    } else {
        FPI::UpdateConsumableDisplay();
    }
    MissionMaster2::Check("buffedOut");
}

// Raises the saved level without payment and returns the levels gained: 3 when going from 2 to 5.
// An item overclocked to 7 of 5 stays at 7 and returns 0.
int ShopItem::UpgradeToMax() {
    const int before = ReadLevel();
    const int after = std::max(before, maxLevel());
    WriteLevel(after);
    UpdateMe();
    return after - before;
}

bool ShopItem::MustIReset() const {
    return !consumable && level > maxLevel();
}

void ShopItem::ResetOverclocks() {
    if (consumable) return;
    Progress* p = prog();
    if (p == nullptr) return;
    const int now = ReadLevel();
    WriteLevel(std::min(now, maxLevel()));
    // The cached level is set by hand because no UpdateMe follows; the cost and the drawn parts
    // stay as they were until the next refresh.
    level = std::min(now, maxLevel());
    // This counter is shared by all overclockable items, so repeating the reset from each item
    // that hears the message does no harm.
    p->overclockPrice = 0;
}

// Nodes move between the save's map and the spare list, which works only while both use the same
// map type. A change to the saved field stops the build here.
static_assert(std::is_same_v<decltype(Progress::discounts), std::map<std::string, std::vector<float>>>);

// `product` must be the item's `stat`, the key that discount() looks up. The amount is a fraction,
// so 0.2 takes 20 percent off.
void ShopItem::AddDiscount(const std::string& product, float amount) {
    Progress* p = prog();
    if (p == nullptr) return;
    auto found = p->discounts.find(product);
    if (found == p->discounts.end()) {
        SpareDiscountLists& spares = spareDiscountLists();
        if (spares.count == 0) {
            found = p->discounts.try_emplace(product).first;
        } else {
            DiscountLists::node_type list = std::move(spares.lists[--spares.count]);
            // A node's key may be changed only while it is outside a map. Clearing the list drops
            // the old discounts but keeps its memory, which is the point of reusing it.
            list.key() = product;
            list.mapped().clear();
            found = p->discounts.insert(std::move(list)).position;
        }
        // An item takes a few discounts before it is bought: room for them at once.
        found->second.reserve(4);
    }
    found->second.push_back(amount);
}

void ShopItem::OnSelect(bool instant) {
    selected = true;
    if (instant) {
        if (ShopButtonProxy* proxy = myProxy.Get()) proxy->OnSelect(true);
    }
}

void ShopItem::OnUnSelect(bool /*instant*/) {
    selected = false;
}

// Maps engine messages to methods by name and returns true for those handled here; other names go
// on to the base class.
bool ShopItem::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnSelect") {
        OnSelect(MessageBool(arg));
        return true;
    }
    if (name == "OnUnSelect") {
        OnUnSelect(MessageBool(arg));
        return true;
    }
    if (name == "CleanSelect") {
        if (UIButton* button = myButton.Get()) button->CleanSelect(MessageBool(arg));
        // For a consumable this message is also the purchase, whereas other items are only
        // selected by it.
        if (consumable) TryToBuy();
        return true;
    }
    return Component::ReceiveMessage(name, arg);
}

bool ShopItem::canBeBoughtCallback() {
    if (consumable) return false;
    checkIfAvailable();
    // Availability is tested here as well because canBeBought skips it during the tutorial.
    return isAvailable && canBeBought();
}

bool ShopItem::isNewCalback() {
    checkIfAvailable();
    return isNew;
}

Handle<ShopItem> ShopItem::canBeDiscountedCallback() {
    // Items at their last ordinary level are not offered for a discount, even if they can still be
    // overclocked.
    if (isMaxLevel()) return nullptr;
    checkIfAvailable();
    return isAvailable ? Handle<ShopItem>(this) : Handle<ShopItem>();
}

// Answers with the levels owned and the levels there are, such as {2, 5}. A zero pair adds nothing
// to either side, which keeps consumables and locked late items out of the count; other locked
// items still count with their full total.
Vector2 ShopItem::OnCheckBought() {
    if (consumable) return {0.0f, 0.0f};
    checkIfAvailable();
    if (!isAvailable && std::find(std::begin(kLateStats), std::end(kLateStats), stat) != std::end(kLateStats))
        return {0.0f, 0.0f};
    // Reads the save directly, since an inactive item may hold an out-of-date `level`.
    const int* saved = Address<int>(levelInfo, prog());
    return {static_cast<float>(saved != nullptr ? *saved : level), static_cast<float>(maxLevel())};
}

namespace {
// Lists the fields that scene data can fill, once for both item classes. A new scene field needs a
// row here, and its name string must match the one used in the data.
template <class T>
std::vector<FieldInfo> ShopItemRows() {
    return {
        Field<T, int>("shopSlot", &T::shopSlot),
        Field<T, std::string>("stat", &T::stat),
        Field<T, std::string>("costLookup", &T::costLookup),
        Field<T, std::string>("availableVariable", &T::availableVariable),
        Field<T, std::vector<std::string>>("title", &T::title),
        Field<T, std::vector<std::string>>("description", &T::description),
        Field<T, std::string>("unavailableDescription", &T::unavailableDescription),
        Field<T, std::vector<int64_t>>("costs", &T::costs),
        Field<T, bool>("consumable", &T::consumable),
        Field<T, int>("opponentNum", &T::opponentNum),
        Field<T, bool>("overclockable", &T::overclockable),
    };
}
}  // namespace

const StructFields& FieldsOf(const ShopItem*) {
    // Built on the first call, because the header registers the type during static initialisation,
    // when a file-level table might not exist yet. `rows` is static too, so it outlives the call.
    static const std::vector<FieldInfo> rows = ShopItemRows<ShopItem>();
    static const StructFields fields = StructFields::Of<ShopItem>("ShopItem", rows);
    return fields;
}

const StructFields& FieldsOf(const ConsumableButton*) {
    static const std::vector<FieldInfo> rows = ShopItemRows<ConsumableButton>();
    static const StructFields fields = StructFields::Of<ConsumableButton>("ConsumableButton", rows);
    return fields;
}
