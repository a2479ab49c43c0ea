/*
 * Builds the glitch shop and carries out its purchases and switches. ListOfMods makes one row per
 * entry of the fixed catalogue, and ModEntry::Setup ties each row to its entry and finds its
 * pieces. A press goes to OnSelect, which changes the unlocked and active lists in the saved
 * Progress, redraws the row and saves. Those two lists are the truth: Refresh derives the row's
 * look from them, and Mod::IsActive answers from the active one.
 */
#include "shop/Mod.h"

#include <algorithm>

#include "data/MissionMaster2.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Pieces.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/FPI.h"

namespace {
struct ModRow {
    const char* id;
    int price;
    const char* title;
    const char* description;
    const char* pic;
};

// The ids are what the save stores in its unlocked and active lists, so changing one here cuts a
// player off from a glitch already bought. The row order is the order on screen.
constexpr ModRow kMods[] = {
    {"timeCandyShardGummy", 3, "glitch shop time candy title", "glitch shop time candy desc",
     "icon_glitch_timecandy"},
    {"rainbowGummies", 6, "glitch shop disco title", "glitch shop disco desc", "icon_glitch_rainbow"},
    {"reverseScreen", 6, "glitch shop inverted title", "glitch shop inverted desc",
     "icon_glitch_righttoleft"},
    {"jellygenie", 12, "glitch shop gumbler title", "glitch shop gumbler desc", "icon_glitch_gumbler"},
    {"zoomOut", 12, "glitch shop zoomedout title", "glitch shop zoomedout desc", "icon_glitchzoomedout"},
    {"hurlazaSwitch", 12, "glitch shop hurlazaswitch title", "glitch shop hurlazaswitch desc",
     "icon_glitch_manualselection"},
    {"hatGummiesMask", 15, "glitch shop hat mask title", "glitch shop hat mask desc", "icon_glitch_hatMask"},
    {"autoUpgradeAllBasics", 40, "glitch shop auto upgrade all basics title",
     "glitch shop auto upgrade all basics desc", "icon_glitch_autoUpgradeAllBasics"},
    {"autoCompleteStory", 50, "glitch shop auto complete story title", "glitch shop auto complete story desc",
     "icon_glitch_autoCompletStory"},
    {"buffedOut+++", 60, "glitch shop buffed out plusplus title", "glitch shop buffed out plusplus desc",
     "icon_glitch_buffedout"},
    {"cameraStabilizer", 75, "glitch shop camera stabilizer title", "glitch shop camera stabilizer desc",
     "icon_glitch_cameraStabilizer"},
};

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Every piece of a glitch row is one the row fills or switches, so each one missing is logged.
GameObject* ChildObject(const Component& c, std::string_view path) {
    Transform* t = FindPiece(c, path);
    return t != nullptr ? t->gameObject() : nullptr;
}

// The text at a piece of the row: on the piece itself or under it (a button's label).
TextMesh* TextOf(const Component& c, std::string_view path) {
    GameObject* go = ChildObject(c, path);
    if (go == nullptr) return nullptr;
    TextMesh* mesh = go->GetComponentInChildren<TextMesh>(true);
    if (mesh == nullptr) ReportMissingPiece(c, std::string(path) + ", with the text it shows");
    return mesh;
}

void SetText(TextMesh* mesh, const std::string& text) {
    if (mesh != nullptr) mesh->SetText(text);
}

void SaveNow() {
    // The progress measure travels with every save, so a cloud merge compares fresh numbers.
    FPI::RealProgress();
    SaveObject::Save();
}
}  // namespace

const std::vector<Mod>& Mod::mods() {
    // Built on first use and never changed afterwards, so the pointers that rows keep to its
    // entries stay valid.
    static const std::vector<Mod> catalogue = [] {
        std::vector<Mod> built;
        for (const ModRow& row : kMods) {
            Mod mod;
            mod.price = row.price;
            mod.id = row.id;
            mod.title = row.title;
            mod.description = row.description;
            mod.pic = row.pic;
            built.push_back(std::move(mod));
        }
        return built;
    }();
    return catalogue;
}

bool Mod::IsActive(const std::string& id) {
    const Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
    return progress != nullptr && Contains(progress->activeMods, id);
}

void ModEntry::Setup(const Mod& mod) {
    // Only the address is kept, so the entry must outlive the row.
    source = &mod;
    SetText(TextOf(*this, "description"), Localization::Translate(mod.description));
    SetText(TextOf(*this, "title"), Localization::Translate(mod.title));
    if (Sprite* icon = FindPieceComponent<Sprite>(*this, "icon/icon1")) icon->SetSprite(mod.pic);
    lockedGo = ChildObject(*this, "locked");
    buyGo = ChildObject(*this, "buyButton");
    toggleGo = ChildObject(*this, "toggle");
    SetText(TextOf(*this, "buyButton"), std::to_string(mod.price));
    SetText(FindPieceComponent<TextMesh>(*this, "locked/text"), mod.lockedText);
    buttonToggle = ChildObject(*this, "toggle/button");
    buttonToggleText = FindPieceComponent<TextMesh>(*this, "toggle/onoff");
    // Drops the listener of an earlier Setup, so that a row set up twice answers the echo once.
    available_.Cancel();
    available_ =
        PuppetMaster::caller().ListenEcho("AglitchIsAvailable", Bind<&ModEntry::returnAvailable>(this));
    Refresh();
}

void ModEntry::OnEnable() {
    Refresh();
}

bool ModEntry::Locked() const {
    // An entry without a check counts as unlocked. The check is tested before the call because
    // calling an empty std::function throws.
    return source != nullptr && source->lockedVerif && source->lockedVerif();
}

bool ModEntry::returnAvailable() const {
    const Progress* progress = SaveObject::Get<Progress>();
    if (source == nullptr || progress == nullptr) return false;
    // Exactly the price is enough: 12 pieces can buy a glitch priced 12. Once bought, a glitch no
    // longer answers as available.
    return progress->recipePieces >= source->price && !Contains(progress->unlockedMods, source->id);
}

void ModEntry::Refresh() {
    const Progress* progress = SaveObject::instance() != nullptr ? SaveObject::Get<Progress>() : nullptr;
    // OnEnable can come before Setup has given the row its entry; the row then waits for the
    // Refresh at the end of Setup.
    if (source == nullptr || progress == nullptr) return;
    auto show = [](const Handle<GameObject>& go, bool shown) {
        if (GameObject* g = go.Get()) g->SetActive(shown);
    };
    // The lock is asked first, so it hides the toggle even of a glitch already bought. The buy
    // button shows whether or not the player can afford the price.
    if (Locked()) {
        show(lockedGo, true);
        show(buyGo, false);
        show(toggleGo, false);
    } else if (Contains(progress->unlockedMods, source->id)) {
        show(lockedGo, false);
        show(buyGo, false);
        show(toggleGo, true);
        toggled = Contains(progress->activeMods, source->id);
        UpdateToggle(true);
    } else {
        show(lockedGo, false);
        show(buyGo, true);
        show(toggleGo, false);
    }
}

// Draws the toggle from `toggled`, which the caller must have set. Refresh places it at once,
// while a press slides it. The label sits on the side away from the knob.
void ModEntry::UpdateToggle(bool instant) {
    if (TextMesh* text = buttonToggleText.Get()) text->SetText(toggled ? "on" : "off");
    const float knobX = toggled ? 124.0f : -120.0f;
    const float knobTurn = toggled ? 180.0f : 0.0f;
    const float textX = toggled ? -36.0f : 36.0f;
    GameObject* knob = buttonToggle.Get();
    TextMesh* text = buttonToggleText.Get();
    if (instant) {
        if (knob != nullptr) {
            Vector3 p = knob->transform().localPosition();
            knob->transform().SetLocalPosition({knobX, p.y, p.z});
            knob->transform().SetLocalEulerAngles({0.0f, knobTurn, 0.0f});
        }
        if (text != nullptr) {
            Vector3 p = text->transform().localPosition();
            text->transform().SetLocalPosition({textX, p.y, p.z});
        }
        return;
    }
    // The label starts 0.1 late and takes 0.2, so it arrives together with the knob, which takes
    // 0.3.
    if (knob != nullptr) {
        TransformTweens::LocalMoveX(knob->transform(), knobX, 0.3f).SetLink(knob);
        TransformTweens::LocalRotate(knob->transform(), {0.0f, knobTurn, 0.0f}, 0.2f).SetLink(knob);
    }
    if (text != nullptr)
        TransformTweens::LocalMoveX(text->transform(), textX, 0.2f).SetDelay(0.1f).SetLink(text);
}

void ModEntry::OnSelect() {
    Progress* progress = SaveObject::Get<Progress>();
    if (source == nullptr || progress == nullptr || Locked()) return;
    if (Contains(progress->unlockedMods, source->id)) {
        Audio::Play("click");
        toggled = !toggled;
        auto& active = progress->activeMods;
        // Every copy of the id goes before one is added back, so the list holds it at most once
        // after a switch.
        active.erase(std::remove(active.begin(), active.end(), source->id), active.end());
        if (toggled) active.push_back(source->id);
        UpdateToggle(false);
        SaveNow();
        return;
    }
    Audio::Play("click");
    if (GameObject* buy = buyGo.Get()) {
        // The button pops on each press, even one that can't be paid for, because the price is
        // only checked afterwards.
        buy->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
        TransformTweens::Scale(buy->transform(), 1.0f, 0.33f).SetEase(Ease::OutBack).SetLink(buy);
    }
    if (progress->recipePieces < source->price) return;
    MissionMaster2::Increment("boughtGlitch", 1.0f);
    // The check above keeps the pieces from going below zero: 15 pieces less a price of 12 leave
    // 3.
    progress->recipePieces -= source->price;
    progress->unlockedMods.push_back(source->id);
    // A glitch starts switched on when it is bought.
    if (!Contains(progress->activeMods, source->id)) progress->activeMods.push_back(source->id);
    // Refresh reads the saved lists, so it must follow the changes to them to show the toggle in
    // place of the buy button.
    Refresh();
    SaveNow();
}

void ListOfMods::Awake() {
    const std::vector<Mod>& catalogue = Mod::mods();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        GameObject* row = Templates::Instantiate(modPrefab, {}, &transform());
        // A prefab that can't be made ends the list here, as each further row would need the same
        // one.
        if (row == nullptr) return;
        // Rows run downwards from zero: the third one stands at -230.
        row->transform().SetLocalPosition({0.0f, -115.0f * static_cast<float>(i), 0.0f});
        ModEntry* entry = row->GetComponent<ModEntry>();
        if (entry == nullptr) entry = row->AddComponent<ModEntry>();
        entry->Setup(catalogue[i]);
    }
}
