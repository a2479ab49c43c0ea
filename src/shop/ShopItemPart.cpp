/*
 * Draws a shop item through small parts, each rewriting its own text, sprite or markers from the
 * item's current state in UpdateMe. A part is bound by Initialize and keeps the item by handle, so
 * it resolves the handle again on each draw and gives up when nothing is there. The detail panel
 * gathers the parts beneath it as it wakes; showItem binds and draws them, and the "shopUpdated"
 * message redraws those still bound. Buttons feed this loop: a part button passes its item to the
 * panel, and the buy button ends in ShopItem::Buy. The gold counter listens to the same message on
 * its own.
 */
#include "shop/ShopItemPart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "data/CharacterStats.h"
#include "data/Progress.h"
#include "data/ShopStats.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Pieces.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/World.h"
#include "framework/Pooled.h"
#include "framework/PuppetMaster.h"
#include "frontend/FPI.h"
#include "shop/CardTurn.h"
#include "shop/ShopItem.h"
#include "ui/UI.h"

namespace {

void SetLocalY(Transform& t, float y) {
    Vector3 p = t.localPosition();
    p.y = y;
    t.SetLocalPosition(p);
}

// "_c_d" of "a_b_c_d": the tail from the second-to-last underscore on.
std::string IconSuffix(const std::string& name) {
    const size_t last = name.rfind('_');
    // An underscore at index 0 must stop here: last - 1 would wrap round and the second search
    // would cover the whole name again. In "a_b_c_d" last is 5 and before is 3, so the result
    // starts at index 3; "a_b" has a single underscore and comes back whole.
    if (last == std::string::npos || last == 0) return name;
    const size_t before = name.rfind('_', last - 1);
    return before == std::string::npos ? name : name.substr(before);
}

// A discount fraction as a ticket's text, "-75%" for 0.75 and "-12.5%" for 0.125: the percentage
// in six significant digits at most, with no trailing zeros, whatever the locale.
std::string_view TicketText(float fraction, std::array<char, 32>& room) {
    char* at = room.data();
    // One place is held back from the conversion, so the '%' written after it still fits in the
    // room.
    char* const end = room.data() + room.size() - 1;
    *at++ = '-';
    // The product is cut to float before it is widened, so the digits come from the float value
    // even where the arithmetic is carried out in a wider type.
    at = std::to_chars(at, end, static_cast<double>(static_cast<float>(fraction * 100.0f)),
                       std::chars_format::general, 6)
             .ptr;
    *at++ = '%';
    // The view points into the caller's array and is valid only as long as that array is.
    return {room.data(), static_cast<size_t>(at - room.data())};
}

}  // namespace

// ---- base ---------------------------------------------------------------------------------

void ShopItemPart::Initialize(ShopItem* shopItem) {
    // Binding draws nothing by itself; showItem follows it with UpdateMe.
    item = shopItem;
}

TextMesh* ShopItemPart::Text() const {
    return FindPieceComponent<TextMesh>(*this, "");
}

void ShopItemPartTitle::UpdateMe() {
    ShopItem* shown = item.Get();
    TextMesh* text = Text();
    if (shown == nullptr || text == nullptr) return;
    // Titles are terms of the localisation tables; one with no translation reads as itself.
    text->AssignText(Localization::TranslateView(shown->curTitle()));
}

void ShopItemPartDescription::UpdateMe() {
    ShopItem* shown = item.Get();
    TextMesh* text = Text();
    if (shown == nullptr || text == nullptr) return;
    text->AssignText(Localization::TranslateView(shown->curDescription()));
}

// ---- price and discount -------------------------------------------------------------------

void ShopItemPartPrice::TakeHomePosition() {
    // Awake and Initialize both come here and the first one wins. A later reading could take the
    // parked place, y -10000, for home, and UpdateMe could then never bring the box back.
    if (homeTaken_) return;
    homeTaken_ = true;
    // The box is the grandparent of the text, so both levels are checked. Without one, initPos
    // keeps its default and UpdateMe leaves early as well.
    Transform* box = transform().parent() == nullptr ? nullptr : transform().parent()->parent();
    if (box != nullptr) initPos = box->localPosition();
}

void ShopItemPartPrice::Initialize(ShopItem* shopItem) {
    TakeHomePosition();
    ShopItemPart::Initialize(shopItem);
}

void ShopItemPartPrice::UpdateMe() {
    ShopItem* shown = item.Get();
    if (shown == nullptr) return;
    if (TextMesh* text = Text()) {
        // The order decides the text: a locked item reads "locked" even if it is also at its top
        // level, and a number appears only when neither holds.
        if (!shown->isAvailable) {
            text->SetText("locked");
        } else if (shown->isMaxMaxLevel()) {
            text->SetText("max level");
        } else {
            text->SetText(UI::spacify(fullPrice ? shown->cost : shown->neededMoney()));
        }
    }
    // A full-price text never moves its box; the rest concerns the discounted price alone.
    if (fullPrice) return;
    Transform* box = transform().parent() == nullptr ? nullptr : transform().parent()->parent();
    if (box == nullptr) return;
    // Equal amounts mean there is no discount. With a cost of 1000 and 1000 needed the box goes
    // down to y -10000; with 750 needed it returns to initPos. The box stays active in both cases,
    // so this part can still find and move it on the next draw.
    if (shown->cost == shown->neededMoney()) {
        SetLocalY(*box, -10000.0f);
    } else {
        box->SetLocalPosition(initPos);
    }
}

void ShopItemPartDiscount::UpdateMe() {
    ShopItem* shown = item.Get();
    TextMesh* text = Text();
    if (shown == nullptr || text == nullptr) return;
    const float d = shown->discount();
    if (d == 0.0f) {
        text->SetText("");
        return;
    }
    // Rounds to a whole percentage, halves going to the even number in the default rounding mode:
    // 0.125 gives 12.5 and reads "12%", 0.375 gives 37.5 and reads "38%". The tickets keep the
    // fraction instead.
    text->SetText(std::to_string(static_cast<int>(std::nearbyint(d * 100.0f))) + "%");
}

void ShopItemPartGraphic::UpdateMe() {
    ShopItem* shown = item.Get();
    Sprite* sprite = gameObject()->GetComponent<Sprite>();
    if (shown == nullptr || sprite == nullptr) return;
    // A definition "a_b_c_d" gives "ui_icon_large_c_d". The suffix brings its own leading
    // underscore, so none is added here.
    sprite->SetSprite("ui_icon_large" + IconSuffix(shown->spriteDefinition));
}

void ShopItemPartShowLevel::UpdateMe() {
    ShopItem* shown = item.Get();
    TextMesh* text = Text();
    if (shown == nullptr || text == nullptr) return;
    // The price part asks isMaxMaxLevel instead, so the two texts change over on separate
    // conditions.
    text->SetText(shown->isMaxLevel() ? "MAX" : std::to_string(shown->level));
}

void ShopItemPartOverclock::UpdateMe() {
    ShopItem* shown = item.Get();
    if (shown == nullptr) return;
    // Only the levels past maxLevel are counted: level 12 with a maxLevel of 10 reads "2".
    if (TextMesh* text = Text()) text->SetText(std::to_string(shown->level - shown->maxLevel()));
    // The allowed levels are the text of the first child.
    TextMesh* allowed = transform().childCount() > 0
                            ? transform().GetChild(0)->gameObject()->GetComponent<TextMesh>()
                            : nullptr;
    // The report does not stop the draw: the count above is already set, and only the "/" text is
    // skipped.
    if (allowed == nullptr) ReportMissingPiece(*this, "its first child, with the text it shows");
    const Progress* p = ShopItem::prog();
    if (allowed != nullptr && p != nullptr)
        allowed->SetText("/" + std::to_string(CharacterStats::maxOverclock(p->overclockLevel)));
}

// ---- discount tickets ---------------------------------------------------------------------

void DiscountZone::Awake() {
    // The piece's x is the length the tickets are spread over. Without the piece span stays 0 and
    // every ticket lands at x 0.
    if (Transform* end = FindPiece(*this, "discountSpan")) span = end->localPosition().x;
}

// Rebuilds the row from nothing on each call: all tickets go back to the pool, then one is taken
// for each saved discount.
void DiscountZone::UpdateMe() {
    gameObject()->GetComponentsInChildren<Pooled>(tickets_, true);
    for (Pooled* ticket : tickets_) ticket->Pool();
    // These are raw pointers, so none is kept once the tickets are back in the pool.
    tickets_.clear();
    ShopItem* shown = item.Get();
    // This check comes after the pooling, so a zone with no item ends up empty instead of keeping
    // the last item's tickets.
    if (shown == nullptr) return;
    // Copied first: taking a ticket from the pool may wake it, and the list walked must not
    // change under the loop.
    const std::vector<float>& saved = shown->discounts();
    discounts_.assign(saved.begin(), saved.end());
    const std::vector<float>& list = discounts_;
    const int n = static_cast<int>(list.size());
    for (int a = n; a >= 1; --a) {
        GameObject* ticket = Pooled::instantiate("ui/discountTicket");
        // With no ticket to be had the layout stops. As the loop runs from the last discount down,
        // the ones left out are those at the front of the list.
        if (ticket == nullptr) return;
        ticket->transform().SetParent(&transform(), false);
        // Dividing by n + 1 keeps the tickets off both ends. With span 6 and two discounts, the
        // second sits at x 4 and z 0.2, the first at x 2 and z 0; the step in z keeps neighbours
        // at different depths.
        ticket->transform().SetLocalPosition({span * static_cast<float>(a) / static_cast<float>(n + 1), 0.0f,
                                              static_cast<float>(a - 1) * 0.2f});
        std::array<char, 32> room;
        if (TextMesh* text = ticket->GetComponentInChildren<TextMesh>(true))
            text->AssignText(TicketText(list[static_cast<size_t>(a - 1)], room));
    }
}

// ---- level bar ----------------------------------------------------------------------------

void ShowLevelsPart::LookUp() {
    text = FindPieceComponent<TextMesh>(*this, "");
    if (Transform* s = FindPiece(*this, "gotTag")) {
        stamp = s->gameObject();
        stampText = s->gameObject()->GetComponentInChildren<TextMesh>(true);
    }
    if (Transform* d = FindPiece(*this, "delimiter")) delimiter = d->gameObject();
    looked = true;
}

void ShowLevelsPart::start(float spanPerLevel, int mL, bool acquired) {
    // A bar may place its markers before they wake, so the pieces are looked up on first use as
    // well as in Awake.
    if (!looked) LookUp();
    // The marker stands in the middle of its level's stretch, so half a span to the right is the
    // border with the next level.
    if (GameObject* d = delimiter.Get()) d->transform().SetLocalPosition({spanPerLevel * 0.5f, 0.0f, 0.0f});
    if (GameObject* s = stamp.Get()) s->SetActive(acquired);
    const std::string number = std::to_string(mL);
    // The number is written to one of the two texts and the other is emptied, so a marker never
    // shows it twice.
    if (TextMesh* t = text.Get()) t->SetText(acquired ? "" : number);
    if (TextMesh* t = stampText.Get()) t->SetText(acquired ? number : "");
}

void ShowLevels::Awake() {
    if (Transform* right = FindPiece(*this, "right")) rightmost = right->localPosition().x;
    // Markers are gathered only when the list has not been filled already, which keeps them from
    // being listed twice.
    if (allLevels.empty()) {
        for (ShowLevelsPart* marker : gameObject()->GetComponentsInChildren<ShowLevelsPart>(true))
            allLevels.emplace_back(marker->gameObject());
    }
    allLevelsL.reserve(allLevels.size());  // the working copy each showing makes
    // isChest is read when the message arrives, not when the bar starts listening, so a later
    // change of the flag still counts.
    chestListen_ = PuppetMaster::caller().Listen("updateUpgradeChest", Handler<void()>([this] {
                                                     if (isChest) updateChest();
                                                 }));
}

void ShowLevels::OnEnable() {
    // A chest bar draws from Progress and needs no item, so it can refresh itself whenever it is
    // enabled; an item bar waits for UpdateMe.
    if (isChest) updateChest();
}

void ShowLevels::Place(GameObject* marker, float x, float span, int levelNumber, bool acquired) {
    marker->transform().SetLocalPosition({x, 0.0f, -1.0f});
    if (ShowLevelsPart* part = marker->GetComponent<ShowLevelsPart>())
        part->start(span, levelNumber, acquired);
}

void ShowLevels::ParkLeftovers() {
    // What is left in the working copy was not used by this showing. It is moved far away but not
    // switched off, because Place sets only position and state and would not switch a marker on
    // again.
    for (Handle<GameObject>& left : allLevelsL) {
        if (GameObject* marker = left.Get()) marker->transform().SetPosition({-1000.0f, -1000.0f, -1000.0f});
    }
}

void ShowLevels::UpdateMe() {
    if (isChest) {
        updateChest();
        return;
    }
    ShopItem* shown = item.Get();
    // A maxLevel of zero would divide by zero below. Leaving here also leaves the markers where
    // the last showing put them.
    if (shown == nullptr || shown->maxLevel() <= 0) return;
    // Markers are taken out of this copy as they are placed, so none is used for two levels, while
    // allLevels stays complete for the next showing.
    allLevelsL = allLevels;
    const int m = shown->maxLevel();
    // With leftmost -3, rightmost 3 and six levels the span is 1: level 1 is centred at -2.5 and
    // level 6 at 2.5.
    const float span = (rightmost - leftmost) / static_cast<float>(m);
    const std::string& name = shown->curTitle();
    int s = static_cast<int>(name.size());
    for (int L = m; L >= 1 && !allLevelsL.empty(); --L) {
        if (!name.empty()) {
            // The title seeds the choice of markers, so an item gets the same arrangement at every
            // showing. The title is the untranslated term, so the language does not matter. Levels
            // beyond its length reuse the last character.
            const size_t at = static_cast<size_t>(std::min(L - 1, static_cast<int>(name.size()) - 1));
            // The unsigned cast keeps bytes above 127 from counting as negative, so s stays within
            // 0 to 9 and the index below cannot fall under zero.
            s = (s + static_cast<unsigned char>(name[at])) % 10;
        }
        // For "Ac" with two levels and three markers, s starts at 2; level 2 adds 'c' (99), giving
        // 101 % 10 = 1, and 1 * 1 % 3 picks the second marker. Level 1 multiplies by zero and so
        // takes the first one left.
        const size_t pick = static_cast<size_t>((s * (L - 1)) % static_cast<int>(allLevelsL.size()));
        GameObject* marker = allLevelsL[pick].Get();
        // Removed even when the handle is dead; that level then goes without a marker.
        allLevelsL.erase(allLevelsL.begin() + static_cast<std::ptrdiff_t>(pick));
        if (marker != nullptr)
            Place(marker, span * (static_cast<float>(L) - 0.5f) + leftmost, span, L, shown->level >= L);
    }
    ParkLeftovers();
}

void ShowLevels::updateChest() {
    const Progress* p = ShopItem::prog();
    allLevelsL = allLevels;
    // The bar has two stretches fewer than the table has entries. With seven entries k is 5, and a
    // chestLevel of 3 stamps the markers numbered 1 and 2, since i < 2 holds for i of 0 and 1.
    const int k = static_cast<int>(ShopStats::keysForChest.size()) - 2;
    const float span = (rightmost - leftmost) / static_cast<float>(k);
    // Missing progress counts as level 0, so no marker is stamped.
    const int chestLevel = p == nullptr ? 0 : p->chestLevel;
    for (int i = k - 1; i >= 0 && !allLevelsL.empty(); --i) {
        // Unlike the item bar, this takes markers in list order, filling the bar from right to
        // left.
        GameObject* marker = allLevelsL.front().Get();
        allLevelsL.erase(allLevelsL.begin());
        if (marker != nullptr)
            Place(marker, span * (static_cast<float>(i) + 0.5f) + leftmost, span, i + 1, i < chestLevel - 1);
    }
    ParkLeftovers();
}

// ---- the large card -----------------------------------------------------------------------

void ShopItemExtensionCard::UpdateMe() {
    // The same live item does not turn the card again, so "shopUpdated" leaves it alone. The
    // second test lets an empty handle through, and FlipTransition then finds no item and returns.
    if (item == lastItem && lastItem) return;
    lastItem = item;
    // The turn itself is the front end's; without one the card redraws at once.
    if (!TurnCard(*this, true)) FlipTransition();
}

bool ShopItemExtensionCard::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "FlipTransition") {
        FlipTransition();
        return true;
    }
    return ShopItemPart::ReceiveMessage(name, arg);
}

void ShopItemExtensionCard::FlipTransition() {
    // The item is read when the redraw happens, not when the turn began, so a pick made during the
    // turn is the one drawn.
    ShopItem* shown = item.Get();
    if (shown == nullptr) return;
    struct Look {
        const char* section;
        const char* card;
        size_t colour;
    };
    // Pairs a section with its card sprite and an index into colors, whose order in the data must
    // therefore match. A section not listed leaves sprite and colour as they were.
    static constexpr Look kLooks[] = {{"mainShop", "ui_card_large_full_blue", 0},
                                      {"enemyShop", "ui_card_large_full_pink", 1},
                                      {"opponentShop", "ui_card_large_full_orange", 2},
                                      {"consumableShop", "ui_card_large_full_green", 3}};
    Transform* actual = FindPiece(*this, "actual");
    // The first text of the card's tree, the same walk as a list of them, without the list.
    TextMesh* title = gameObject()->GetComponentInChildren<TextMesh>(true);
    if (title == nullptr) ReportMissingPiece(*this, "a text among its children, for the title");
    const std::string section = shown->sectionName();
    for (const Look& look : kLooks) {
        if (section != look.section) continue;
        if (Sprite* card = gameObject()->GetComponent<Sprite>()) card->SetSprite(look.card);
        if (title != nullptr && look.colour < colors.size()) title->SetColor(colors[look.colour]);
    }
    std::string name = shown->spriteDefinition;
    const bool isLocked = name.find("locked") != std::string::npos;
    // The ending is cut off before the suffix is taken and put back afterwards: "a_b_c_d_locked"
    // gives "ui_icon_large_c_d_locked", whereas the suffix of the full name would be "_d_locked".
    if (isLocked) name = name.substr(0, name.find("_locked"));
    if (actual != nullptr) {
        if (Sprite* graph = actual->gameObject()->GetComponent<Sprite>())
            graph->SetSprite("ui_icon_large" + IconSuffix(name) + (isLocked ? "_locked" : ""));
        if (Transform* lock = FindPiece(*this, "actual/lock")) lock->gameObject()->SetActive(isLocked);
    }
    if (title != nullptr) title->AssignText(Localization::TranslateView(shown->curTitle()));
}

// ---- buttons ------------------------------------------------------------------------------

void ShopItemBuyButtonScript::Initialize(ShopItem* shopItem) {
    // The previous item is released before the new one is marked, so binding the same item again
    // leaves it selected.
    if (ShopItem* previous = item.Get()) previous->selected = false;
    ShopItemPart::Initialize(shopItem);
    if (shopItem != nullptr) shopItem->selected = true;
}

void ShopItemBuyButtonScript::UpdateMe() {
    ShopItem* shown = item.Get();
    if (shown == nullptr) return;
    // Two separate states: the button follows isAvailable, while the shade covers it whenever the
    // item cannot be bought right now.
    if (UIButton* button = gameObject()->GetComponent<ShopItemBuyButton>())
        button->available(shown->isAvailable);
    if (GameObject* shade = shader.Get()) shade->SetActive(!shown->canBeBought());
}

bool ShopItemBuyButtonScript::Select() const {
    ShopItem* shown = item.Get();
    // In this tutorial step the item's stat alone decides, and canBeBought is not asked; other
    // items are refused even if they could be bought.
    if (FPI::InFirstOpponentTuto()) return shown != nullptr && shown->stat == "opponent2";
    return shown != nullptr && shown->canBeBought();
}

void ShopItemBuyButtonScript::SelectReal() {
    ShopItem* shown = item.Get();
    // Asked again because the tutorial branch of Select lets an item through without this test.
    if (shown == nullptr || !shown->canBeBought()) return;
    shown->Buy();
    // The key is counted whether or not the front end is there to show it appearing at the button.
    if (Progress* p = ShopItem::prog()) p->numKeys += 1;
    if (FPI* fpi = FPI::inst.Get()) {
        const Vector3 at = transform().position();
        fpi->SpawnKey(at.x, at.y, at.z);
    }
}

void ShopItemPartButtonScript::Select() {
    if (ShopItemExtension* panel = ShopItemExtension::Find()) panel->showItem(item.Get());
}

bool ShopItemBuyButton::Select(bool instant) {
    ShopItemBuyButtonScript* script = gameObject()->GetComponent<ShopItemBuyButtonScript>();
    // The order matters: the script's refusal ends the test before UIButton::Select runs, and the
    // purchase happens only after both agree.
    if (script != nullptr && script->Select() && UIButton::Select(instant)) script->SelectReal();
    return true;
}

bool ShopItemPartButton::Select(bool instant) {
    // Cleared before the base call, so UIButton::Select finds no function set; the item reaches
    // the panel through the script alone.
    function.clear();
    SF = {};
    if (UIButton::Select(instant)) {
        if (auto* script = gameObject()->GetComponent<ShopItemPartButtonScript>()) script->Select();
    }
    return true;
}

void ShopItemPartButton::OnHighlight(bool instant) {
    // With a controller, moving onto the button already picks the item; otherwise only an instant
    // highlight does.
    if (instant || UI::usesControllers()) Select(true);
}

bool ShopItemPartButton::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnHighlight") {
        OnHighlight(MessageBool(arg));
        return true;
    }
    return UIButton::ReceiveMessage(name, arg);
}

// ---- the panel ----------------------------------------------------------------------------

ShopItemExtension* ShopItemExtension::Find() {
    return World::Get().FindObjectOfType<ShopItemExtension>();
}

void ShopItemExtension::Awake() {
    // The parts are listed once, so one added under the panel later would be neither bound nor
    // redrawn.
    for (ShopItemPart* part : gameObject()->GetComponentsInChildren<ShopItemPart>(true))
        childs.emplace_back(part);
    shopUpdated_ = PuppetMaster::caller().Listen("shopUpdated", Handler<void()>([this] { OnShopUpdated(); }));
}

void ShopItemExtension::showItem(ShopItem* shown) {
    item = shown;
    // Each part is drawn right after it is bound, the last one found first. A null item unbinds
    // them: the title and description then keep their last text, while DiscountZone removes its
    // tickets.
    for (auto part = childs.rbegin(); part != childs.rend(); ++part) {
        if (ShopItemPart* p = part->Get()) {
            p->Initialize(shown);
            p->UpdateMe();
        }
    }
    if (shown != nullptr && FPI::InFirstOpponentTuto() && shown->stat == "opponent2") {
        if (GameObject* hand = FPI::pointer.Get()) UI::PointTo("buyButton", hand);
    }
    CheckIfOverclock();
}

void ShopItemExtension::OnShopUpdated() {
    for (auto part = childs.rbegin(); part != childs.rend(); ++part) {
        ShopItemPart* p = part->Get();
        // Redraws without binding again, so the selected mark set by the buy button's Initialize
        // is not touched. Parts without a live item are passed over.
        if (p != nullptr && p->item) p->UpdateMe();
    }
    CheckIfOverclock();
}

void ShopItemExtension::CheckIfOverclock() {
    ShopItem* shown = item.Get();
    if (shown == nullptr) return;
    // The two bars share one flag with opposite signs, so where both exist exactly one is active.
    const bool overclock = shown->canOverclock();
    if (Transform* bar = FindPiece(*this, "LevelsOverclock")) bar->gameObject()->SetActive(overclock);
    if (Transform* bar = FindPiece(*this, "Levels")) bar->gameObject()->SetActive(!overclock);
}

// ---- gold counter -------------------------------------------------------------------------

void ShopMoneyField::Awake() {
    shopUpdated_ = PuppetMaster::caller().Listen("shopUpdated", Handler<void()>([this] { UpdateMe(); }));
}

void ShopMoneyField::UpdateMe() {
    if (FPI* fpi = FPI::inst.Get()) fpi->UpdatePopTarts();
    Progress* p = ShopItem::prog();
    if (p == nullptr) return;
    // Drawing also corrects the stored amount: -20 golds become 0 in Progress itself, and anything
    // above kMaxGold is cut to it.
    p->golds = std::clamp<int64_t>(p->golds, 0, kMaxGold);
    TextMesh* text = FindPieceComponent<TextMesh>(*this, "");
    if (text == nullptr) return;
    text->SetText(UI::spacify(p->golds));
    // From 1000000000000, the first number of 13 digits, the text shrinks to 0.85. The scale is
    // set on every draw, so it goes back to full size when the gold drops.
    const float scale = p->golds >= 1000000000000 ? 0.85f : 1.0f;
    text->SetScale({scale, scale, scale});
}

// ---- field tables -------------------------------------------------------------------------

const StructFields& FieldsOf(const ShopItemPartPrice*) {
    // Built on the first call and shared afterwards. The pointer argument only selects the
    // overload, which is why the header can pass null.
    static const std::vector<FieldInfo> rows = {
        Field<ShopItemPartPrice, bool>("fullPrice", &ShopItemPartPrice::fullPrice),
    };
    static const StructFields fields = StructFields::Of<ShopItemPartPrice>("ShopItemPartPrice", rows);
    return fields;
}

const StructFields& FieldsOf(const ShowLevels*) {
    // rightmost is absent because Awake reads it from the "right" piece.
    static const std::vector<FieldInfo> rows = {
        Field<ShowLevels, float>("leftmost", &ShowLevels::leftmost),
        Field<ShowLevels, bool>("isChest", &ShowLevels::isChest),
    };
    static const StructFields fields = StructFields::Of<ShowLevels>("ShowLevels", rows);
    return fields;
}

const StructFields& FieldsOf(const ShopItemExtensionCard*) {
    static const std::vector<FieldInfo> rows = {
        Field<ShopItemExtensionCard, std::vector<Color>>("colors", &ShopItemExtensionCard::colors),
    };
    static const StructFields fields = StructFields::Of<ShopItemExtensionCard>("ShopItemExtensionCard", rows);
    return fields;
}

const StructFields& FieldsOf(const ShopItemBuyButtonScript*) {
    static const std::vector<FieldInfo> rows = {
        Reference("shader", &ShopItemBuyButtonScript::shader),
    };
    static const StructFields fields =
        StructFields::Of<ShopItemBuyButtonScript>("ShopItemBuyButtonScript", rows);
    return fields;
}
