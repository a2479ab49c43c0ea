/*
 * Sets the visibility, position, text or look of menu pieces from saved progress, live game state
 * and global events. In most widgets Awake finds the pieces, remembers their original look or
 * place and subscribes to an event, and OnEnable or that event then applies the current state.
 * Awake has to come first, because the later steps work from the handles and originals it stored.
 * The two leaderboard marks instead re-evaluate their row's entry on each OnUpdate. The widgets
 * only read the save and never write to it.
 */
#include "hud/ShopWidgets.h"

#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "data/Times.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pieces.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/Debrief.h"
#include "frontend/FPI.h"
#include "run/GameMaster.h"
#include "services/FacebookEntry.h"
#include "shop/StoreCards.h"
#include "ui/UI.h"
#include "ui/UIButton.h"

namespace {

// Only child 0 counts; an object without children gives null, which callers must test.
GameObject* FirstChild(const Component& c) {
    return c.transform().childCount() == 0 ? nullptr : c.transform().GetChild(0)->gameObject();
}

// Finds a Progress field by name and accepts it only if it is a stored bool. ReadFlag casts the
// field's address straight to bool, so a property or another type must be refused here. A refusal
// is logged with the owner's name and gives null.
const FieldInfo* FindFlag(const std::string& name, const std::string& owner) {
    const FieldInfo* info = FieldsOf(static_cast<const Progress*>(nullptr)).Find(name);
    if (info == nullptr || info->storage == FieldStorage::Property || info->type != &TypeOf<bool>()) {
        Log::Error(owner + ": no saved flag named " + name);
        return nullptr;
    }
    return info;
}

// A flag that names nothing reads as off, so the widget shows its locked look.
bool ReadFlag(const FieldInfo* info) {
    // Progress is fetched on each read and the address worked out from it, so no pointer into the
    // save is kept.
    Progress* progress = SaveObject::Get<Progress>();
    if (info == nullptr || progress == nullptr) return false;
    return *static_cast<const bool*>(info->address(progress));
}

}  // namespace

void ShopNotification::Awake() {
    if (Transform* v = FindPiece(*this, "visual")) visual = v->gameObject();
    listen_ = PuppetMaster::caller().Listen("shopUpdated", Handler<void()>([this] { Refresh(); }));
}

// Switches only the visual, not the widget's own object. Without a "visual" piece it does nothing.
void ShopNotification::Refresh() {
    GameObject* v = visual.Get();
    if (v == nullptr) return;
    v->SetActive(PuppetMaster::caller().Echo(toEcho));
}

// The position has to be stored here, before OnEnable first moves the child; taken later, it could
// be the out-of-view one.
void ShowChestButtonMaybe::Awake() {
    myGO = FirstChild(*this);
    if (GameObject* go = myGO.Get()) origPos = go->transform().localPosition();
}

// The child is moved, not deactivated. Each target is computed from origPos, so repeated enabling
// does not add up: x = 50 goes to -9950 at chest level 0 and back to 50 above it. Without a save
// the child stays where it is.
void ShowChestButtonMaybe::OnEnable() {
    GameObject* go = myGO.Get();
    const Progress* progress = SaveObject::Get<Progress>();
    if (go == nullptr || progress == nullptr) return;
    go->transform().SetLocalPosition(
        progress->chestLevel > 0 ? origPos : origPos - Vector3{10000.0f, 10000.0f, 10000.0f});
}

void ShowConsumButtonMaybe::Awake() {
    myGO = FirstChild(*this);
    if (GameObject* go = myGO.Get()) origPos = go->transform().localPosition();
}

// Works like the chest button but depends on consumablesAvailable, and shifts x by only 500 while
// y and z move by 10000.
void ShowConsumButtonMaybe::OnEnable() {
    GameObject* go = myGO.Get();
    const Progress* progress = SaveObject::Get<Progress>();
    if (go == nullptr || progress == nullptr) return;
    go->transform().SetLocalPosition(
        progress->consumablesAvailable ? origPos : origPos - Vector3{500.0f, 10000.0f, 10000.0f});
}

void ShowDoubleMoneyTimeLeft::Update() {
    TextMesh* text = gameObject()->GetComponent<TextMesh>();
    if (text == nullptr) return;
    const Times* times = SaveObject::Get<Times>();
    // The cast drops fractions: 59.9 seconds left shows as 59, and less than one second counts as
    // none.
    const int seconds = times == nullptr ? 0 : static_cast<int>(times->doubleMoneyTimeLeft);
    const bool doubling = GameMaster::playerStats != nullptr && GameMaster::playerStats->doubleMoney;
    // It may show during a run: the text is rebuilt only when the shown second changes.
    const int shown = seconds > 0 && doubling ? seconds : 0;
    // lastShown_ starts at -1, which no shown value equals, so the first pass always writes and
    // clears any placeholder text even when no time is left.
    if (shown == lastShown_) return;
    lastShown_ = shown;
    text->SetText(shown > 0 ? UI::Timify(shown) : "");
}

void ShowIfChest::Awake() {
    listen_ =
        PuppetMaster::caller().Listen("UpdateHasDoubleChestStatus", Handler<void()>([this] { Refresh(); }));
}

void ShowIfChest::Refresh() {
    gameObject()->SetActive(true);
    if (GameObject* gauge = myGauge.Get()) gauge->SetActive(true);
}

void ShowOnlyIfSuperPinatas::Awake() {
    listen_ =
        PuppetMaster::caller().Listen("SuperPinataStateChanged", Handler<void()>([this] { Refresh(); }));
}

// The offer is marked before the object may be switched off. With isPositive false, the widget
// hides itself as soon as it is enabled.
void ShowOnlyIfSuperPinatas::Refresh() {
    if (BuyWithMoneyButton* offer = gameObject()->GetComponent<BuyWithMoneyButton>())
        offer->SetDisappear(!isPositive);
    gameObject()->SetActive(isPositive);
}

void ShowUpgradeChest::Awake() {
    if (Transform* shade = FindPiece(*this, "shader")) myGO = shade->gameObject()->GetComponent<Renderer>();
    bt = gameObject()->GetComponentInChildren<UIButton>(true);
    listen_ = PuppetMaster::caller().Listen("updateUpgradeChest", Handler<void()>([this] { Refresh(); }));
}

void ShowUpgradeChest::Refresh() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    Renderer* shade = myGO.Get();
    UIButton* button = bt.Get();
    // The table's last index is the last level: with 5 entries, levels 0 to 3 can still rise and 4
    // cannot. The size is cast to int before the subtraction, so an empty table gives -1 instead
    // of wrapping round.
    const bool canLevel = progress->chestLevel < static_cast<int>(ShopStats::keysForChest.size()) - 1;
    if (!canLevel) {
        if (button != nullptr) button->gameObject()->SetActive(false);
        if (shade != nullptr) shade->SetEnabled(false);
        return;
    }
    FPI* fpi = FPI::inst.Get();
    // Without an FPI instance the chest counts as not ready, so the shade stays on.
    const bool ready = fpi != nullptr && fpi->ChestCanBeUpgraded();
    if (shade != nullptr) shade->SetEnabled(!ready);
    if (button != nullptr) {
        // The button takes its state from the shade, which therefore has to be set first. With no
        // shade, the button is available whether or not the chest is ready.
        button->available(shade == nullptr || !shade->enabled());
        button->gameObject()->SetActive(true);
    }
}

// The plain sprite name is stored before OnEnable can change it. Read afterwards, it might already
// end in "_locked" and get the suffix twice.
void GrisailleIfNotYetUnlocked::Awake() {
    availableInfo = FindFlag(availableVariable, gameObject()->name());
    if (Sprite* sprite = toAffect2.Get()) sprDef = std::string(sprite->spriteName());
}

// Each of the three targets is optional. The sprite name is always built from sprDef, so "chest"
// becomes "chest_locked" and returns to "chest" once the flag is on.
void GrisailleIfNotYetUnlocked::OnEnable() {
    const bool unlocked = ReadFlag(availableInfo);
    if (UIButton* button = toAffect1.Get()) button->available(unlocked);
    if (Sprite* sprite = toAffect2.Get()) sprite->SetSprite(unlocked ? sprDef : sprDef + "_locked");
    if (Renderer* shade = toAffect3.Get()) shade->SetEnabled(!unlocked);
}

void HideIfNotYetUnlocked::Awake() {
    availableInfo = FindFlag(availableVariable, gameObject()->name());
}

// Switches the child and leaves the widget's own object active, so the flag is read again the next
// time the page is enabled.
void HideIfNotYetUnlocked::OnEnable() {
    if (GameObject* child = FirstChild(*this)) child->SetActive(ReadFlag(availableInfo));
}

// Acts on the event alone: it reads no saved state, and nothing in this widget shows the object
// again.
void HideWhenAllBought::Awake() {
    listen_ = PuppetMaster::caller().Listen("boughtAll",
                                            Handler<void()>([this] { gameObject()->SetActive(false); }));
}

// Checked once, in Awake: if reachedBag turns true later, this object does not react.
void ShowOnlyIfEnding::Awake() {
    const Progress* progress = SaveObject::Get<Progress>();
    if (progress != nullptr && progress->reachedBag) gameObject()->SetActive(false);
}

// The entry is looked up on every update, so the mark follows a row that is given another entry. A
// missing link or entry counts as not the player's. Only the renderer is switched, not the object.
void ShowOnlyIfIAmMe::OnUpdate() {
    FacebookEntryLink* link = gameObject()->GetComponentInParent<FacebookEntryLink>();
    const bool mine = link != nullptr && link->entry() != nullptr && link->entry()->isMe;
    if (Renderer* r = gameObject()->GetComponent<Renderer>()) r->SetEnabled(mine);
}

void ShowOnlyIfNewRecord::OnUpdate() {
    FacebookEntryLink* link = gameObject()->GetComponentInParent<FacebookEntryLink>();
    const bool mine = link != nullptr && link->entry() != nullptr && link->entry()->isMe;
    // The entry is tested first, so the debrief is consulted only for the player's own row.
    if (Renderer* r = gameObject()->GetComponent<Renderer>())
        r->SetEnabled(mine && Debrief::inst().willShowBestDist);
}

// visual is not listed, because Awake finds it by name.
const StructFields& FieldsOf(const ShopNotification*) {
    static const std::vector<FieldInfo> rows = {
        Field<ShopNotification, std::string>("toEcho", &ShopNotification::toEcho),
    };
    static const StructFields fields = StructFields::Of<ShopNotification>("ShopNotification", rows);
    return fields;
}

const StructFields& FieldsOf(const ShowOnlyIfSuperPinatas*) {
    static const std::vector<FieldInfo> rows = {
        Field<ShowOnlyIfSuperPinatas, bool>("isPositive", &ShowOnlyIfSuperPinatas::isPositive),
    };
    static const StructFields fields =
        StructFields::Of<ShowOnlyIfSuperPinatas>("ShowOnlyIfSuperPinatas", rows);
    return fields;
}

// availableInfo and sprDef are left out, since Awake derives them from the fields listed here.
const StructFields& FieldsOf(const GrisailleIfNotYetUnlocked*) {
    static const std::vector<FieldInfo> rows = {
        Field<GrisailleIfNotYetUnlocked, std::string>("availableVariable",
                                                      &GrisailleIfNotYetUnlocked::availableVariable),
        Reference("toAffect1", &GrisailleIfNotYetUnlocked::toAffect1),
        Reference("toAffect2", &GrisailleIfNotYetUnlocked::toAffect2),
        Reference("toAffect3", &GrisailleIfNotYetUnlocked::toAffect3),
    };
    static const StructFields fields =
        StructFields::Of<GrisailleIfNotYetUnlocked>("GrisailleIfNotYetUnlocked", rows);
    return fields;
}

const StructFields& FieldsOf(const HideIfNotYetUnlocked*) {
    static const std::vector<FieldInfo> rows = {
        Field<HideIfNotYetUnlocked, std::string>("availableVariable",
                                                 &HideIfNotYetUnlocked::availableVariable),
    };
    static const StructFields fields = StructFields::Of<HideIfNotYetUnlocked>("HideIfNotYetUnlocked", rows);
    return fields;
}

const StructFields& FieldsOf(const ShowIfChest*) {
    static const std::vector<FieldInfo> rows = {
        Reference("myGauge", &ShowIfChest::myGauge),
    };
    static const StructFields fields = StructFields::Of<ShowIfChest>("ShowIfChest", rows);
    return fields;
}
