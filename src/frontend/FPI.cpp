/*
 * Sets the front-end controller up, tears it down and realigns the game with each save that is
 * loaded. Awake publishes the instance, joins the event buses and registers the back key; Start
 * then opens the title or, inside a run, goes straight to the first-start work. A refresh applies
 * language, volumes and stored missions at once, and leaves the page rebuild and the mission
 * line-up to callbacks some ticks later. Those callbacks look the controller up again through a
 * handle and do nothing once it is gone.
 */
#include "frontend/FPI.h"

#include <exception>

#include "data/FPM.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/MissionPicker2.h"
#include "data/MissionSave.h"
#include "data/Progress.h"
#include "data/RealTimeClock.h"
#include "data/Settings.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Renderer.h"
#include "framework/Inputs.h"
#include "framework/Puppet.h"
#include "framework/PuppetMaster.h"
#include "framework/SaveObject.h"
#include "frontend/Stub.h"
#include "run/GameMaster.h"
#include "services/GooglePlayCloudSave.h"
#include "services/PlexivaneGameObject.h"
#include "shop/Loto.h"
#include "ui/UI.h"
#include "ui/UIPage.h"

namespace {
// Destroys a page now when the registry has it; true when it did.
bool DestroyPageIfBuilt(const std::string& name) {
    UIItem* item = UI::Get(name, false);
    if (item == nullptr) return false;
    // Destroyed at once rather than at the end of the frame, so a rebuild asked for afterwards
    // does not meet the old page under the same name.
    Object::DestroyImmediate(item->gameObject());
    return true;
}

void PreloadLater(const std::string& name, int ticks) {
    // The name is captured by value because the caller's string is gone by the time the ticks have
    // passed.
    PuppetMaster::WaitToDo([name] { UI::PreloadPage(name); }, ticks, std::nullopt, GameState::Generic);
}
}  // namespace

FPI::FPI() = default;
FPI::~FPI() = default;

void FPI::Awake() {
    // The mission page's star flights read their lists in place; the lists have a run's stars'
    // room from the start.
    starAnswers_.reserve(kStarRoom);
    for (StarFlight& flight : starFlights_) flight.stars.reserve(kStarRoom);
    if (GameObject* finger = Puppet::instantiate("pointer")) {
        finger->SetActive(false);
        // Parked far outside the view as well as inactive, until the tutorial needs it.
        finger->transform().SetPosition({-1000, -10000, -10000});
        pointer = finger;
    }
    listens_.push_back(SaveObject::caller().Listen("Save", Bind<&FPI::OnSaveCloud>(this)));
    inst = this;
    loto = std::make_unique<Loto>();
    Master::MandatoryInitialize();
    Caller& bus = Master::caller();
    listens_.push_back(bus.Listen("PauseGame", Bind<&FPI::OnPauseGame>(this)));
    listens_.push_back(bus.Listen("ResumeGame", Bind<&FPI::OnResumeGame>(this)));
    listens_.push_back(bus.Listen("endGameplay", Bind<&FPI::OnEndGameplay>(this)));
    listens_.push_back(bus.Listen("newLevel", Bind<&FPI::OnNewCandy>(this)));
    listens_.push_back(bus.Listen("newGameplaySession", Bind<&FPI::OnNewGameplaySession>(this)));
    // This callback is static and may outlive the controller, so it goes through inst, which
    // OnDestroy clears, and not through a captured this.
    SaveObject::refreshCallback = [] {
        if (FPI* fpi = inst.Get()) fpi->OnSaveRefresh();
    };
    listens_.push_back(bus.Listen("updateNewPurchase", Bind<&FPI::OnPurchase>(this)));
    RegisterHandlers();
    AwakeShopScreen();
    Handle<FPI> self(this);
    // The hidden money bonus is a developer tool; a shipped game does not even run its check.
    if (Master::isDebug) {
        PuppetMaster::SetUpdate(
            [self] {
                if (FPI* fpi = self.Get()) fpi->cheatmetoday();
            },
            "cheat");
    }
    PuppetMaster::GetStaticPuppet(GameState::Generic)
        ->RegisterControl(
            InputPhase::ButtonDown, KeyCode::Escape,
            [self] {
                if (FPI* fpi = self.Get()) fpi->ConfirmPage();
            },
            "quitMe", 30, 15);
    try {
        SetVolumes();
    } catch (const std::exception&) {
        // The audio may not be ready yet; the next save refresh applies the volumes again.
    }
}

void FPI::OnSaveCloud() {
    GooglePlayCloudSave::Instance().SaveToCloud(SaveObject::saveName, false);
}

void FPI::SaveWithProgress() {
    // The measure is set first, so it is already current when the save is written and the "Save"
    // listener sends it to the cloud.
    SaveObject::progressCloud = RealProgress();
    SaveObject::Save();
}

void FPI::Start() {
    RealTimeClock::Initialize();
    // When the controller wakes inside a run there is no title screen to pass through, so ready is
    // raised here and the first-start work runs directly.
    if (GameMaster::ingame) {
        ready = true;
        FirstStart();
        return;
    }
    NormalStart(true);
    PuppetMaster::SetGameState(GameState::Interface);
}

void FPI::OnDestroy() {
    DestroyShopScreen();
    if (Puppet* generic = PuppetMaster::GetStaticPuppet(GameState::Generic)) {
        generic->UnRegisterControl("quitMe");
        generic->CancelUpdate("cheat");
    }
    // Cleared only while it still points here, so destroying an old controller does not drop a
    // newer one that has taken its place.
    if (inst.Get() == this) inst.Reset();
}

// ---- start ---------------------------------------------------------------------------------

void FPI::NormalStart(bool first) {
    GotoTitleScreen(nullptr, first);
    PuppetMaster::WaitToDo([] { Audio::PlayMusic("gameplay1"); }, 2);
}

void FPI::FirstStart() {
    StartMissions();
    // The achievements' page comes with the whole shop screen's pack, the dearest build of the
    // front end. It is built a few pages a frame from the frame after, while the transition
    // uncovers the title: no frame carries the whole pack, and a page of it asked for before
    // its turn is built on demand as ever.
    UI::PreloadPageOverFrames("sc_achievements");
    StartLanguage(false);
    if (UIItem* button = UI::Get("bt_pushNoti", false)) {
        Settings* settings = SaveObject::Get<Settings>();
        if (Transform* shader = button->transform().Find("shader");
            shader != nullptr && settings != nullptr) {
            if (auto* renderer = shader->gameObject()->GetComponent<Renderer>()) {
                // The overlay is drawn while notifications are off, hence the negation.
                renderer->SetEnabled(!settings->pushNotifications);
            }
        }
    }
    DestroyPageIfBuilt("sc_debrief2");
    DestroyPageIfBuilt("sc_debrief");
}

void FPI::StartMissions() {
    FPM::StartMissions();
}

// ---- save refresh ----------------------------------------------------------------------------

void FPI::OnSaveRefresh() {
    // A debug game refreshes from a save but is not allowed to write one.
    SaveObject::canSave = !Master::isDebug;
    Caller& bus = Master::caller();
    bus.Call("SaveUpdated");
    bus.Call("UpdateHasDoubleChestStatus");
    bus.Call("SuperPinataStateChanged");
    bus.Call("shopUpdated");
    if (PlexivaneGameObject* glue = PlexivaneGameObject::instance.Get()) glue->OnUserChanged(true);
    StartLanguage(false);
    CheckIfLatestVersion();
    SetVolumes();
    MissionSave* missions = SaveObject::Get<MissionSave>();
    // During a new-game-plus change the stored lists are left alone, so a refresh in the middle of
    // it does not load them over the missions being set up.
    if (!newGamePlussing && missions != nullptr) {
        MissionMaster2::StartWithLoadedLists(missions->activeMissions, missions->finishedIds,
                                             missions->unlocks);
    }
    Handle<FPI> self(this);
    // Tested after the load above. The line-up is due at tick 10, well after the page rebuild at
    // tick 1 and the preloads that rebuild asks for 5 ticks later.
    if (MissionMaster2::started) {
        PuppetMaster::WaitToDo(
            [self] {
                if (FPI* fpi = self.Get()) fpi->MissionLineupAfterRefresh();
            },
            10, "resetMe");
    }
    PuppetMaster::WaitToDo(
        [self] {
            if (FPI* fpi = self.Get()) fpi->RebuildPagesAfterRefresh();
        },
        1);
}

void FPI::MissionLineupAfterRefresh() {
    Progress* progress = SaveObject::Get<Progress>();
    MissionSave* missions = SaveObject::Get<MissionSave>();
    if (progress == nullptr || missions == nullptr) return;
    auto reload = [missions] {
        MissionMaster2::StartWithLoadedLists(missions->activeMissions, missions->finishedIds,
                                             missions->unlocks);
    };
    // Any trace of earlier play makes the save known. With ngp 0 and hadTuto set, the stored
    // missions are kept and only topped up. With ngp 2 and firstLaunch set, the selected ones are
    // reset and 3 are allowed. With no trace at all, the tutorial mission is unlocked and 6 are
    // allowed.
    const bool known = progress->ngp != 0 || progress->rift != 0 || progress->hadTuto;
    int allowed = 0;
    if (known && (!progress->firstLaunch || progress->ngp <= 0)) {
        reload();
        MissionPicker2::FillMissionLineup();
        return;
    }
    if (known) {
        reload();
        MissionPicker2::ResetAndRemoveSelectedMissions();
        allowed = 3;
    } else {
        progress->hadTuto = true;
        // Cleared before reload, which passes this list on to the mission master; the other way
        // round, the old finished missions would be loaded again.
        missions->finishedIds.clear();
        reload();
        MissionPicker2::ResetAndRemoveSelectedMissions();
        MissionMaster2::Unlock(std::string_view("tutoMission"));
        allowed = 6;
    }
    MissionMaster2::Unlock(std::string_view("newGamePlus"));
    // Both counters are set before the line-up is filled, so the filling starts from none picked
    // and the new allowance.
    missions->numMissionsPicked = 0;
    missions->numMissionsAllowed = allowed;
    MissionPicker2::FillMissionLineup();
}

void FPI::UpdateMissionScreens() {
    // Both variants of each page go, whichever is built, and the plain ones are preloaded even if
    // nothing was destroyed. RebuildPagesAfterRefresh, by contrast, replaces only what it found.
    for (const char* page : {"sc_missionsInDebrief1", "sc_missionsInDebrief", "sc_pause1", "sc_pause"})
        DestroyPageIfBuilt(page);
    PreloadLater("sc_missionsInDebrief", 5);
    PreloadLater("sc_pause", 5);
}

void FPI::RebuildPagesAfterRefresh() {
    Progress* progress = SaveObject::Get<Progress>();
    if (progress == nullptr) return;
    // The save decides which debrief page belongs: sc_debrief at ngp 0, sc_debrief2 from 1 on.
    // Only the wrong one is destroyed, and its counterpart is preloaded only then; a page that
    // already fits stays as it is.
    if (progress->ngp <= 0) {
        if (DestroyPageIfBuilt("sc_debrief2")) PreloadLater("sc_debrief", 5);
    } else if (DestroyPageIfBuilt("sc_debrief")) {
        PreloadLater("sc_debrief2", 5);
    }
    if (DestroyPageIfBuilt("sc_missionsInDebrief1")) PreloadLater("sc_missionsInDebrief", 5);
    if (DestroyPageIfBuilt("sc_pause1")) PreloadLater("sc_pause", 5);
}

// ---- volumes and language ------------------------------------------------------------------

void FPI::SetVolumes() {
    // The volumes live in the save, so there is nothing to apply until one is there.
    if (!SaveObject::initialized || SaveObject::instance() == nullptr) return;
    Settings* settings = SaveObject::Get<Settings>();
    if (settings == nullptr) return;
    Audio::SetCategoryVolume("SFXMaster", settings->SFXVol);
    Audio::SetCategoryVolume("BGMMaster", settings->BGMVol);
}

void FPI::StartLanguage(bool force) {
    Settings* settings = SaveObject::Get<Settings>();
    if (settings == nullptr) return;
    // A language of -1 or an index past the table, 11 or more, counts as not chosen. A valid
    // choice survives each refresh unless force is set.
    const bool invalid = settings->language == -1 || settings->language >= static_cast<int>(languages.size());
    if (force || invalid) {
        const std::string& system = Localization::SystemLanguage();
        // Index 0, English, stands when no name matches the system's exactly. "German (Germany)"
        // gives 5.
        settings->language = 0;
        for (size_t i = 0; i < languages.size(); ++i) {
            if (system == languages[i]) settings->language = static_cast<int>(i);
        }
    }
    SetLanguage();
}

void FPI::SetLanguage() {
    Settings* settings = SaveObject::Get<Settings>();
    if (settings == nullptr) return;
    int index = settings->language;
    // Only the local copy is corrected: an index outside the table selects English without
    // changing the saved setting.
    if (index < 0 || index >= static_cast<int>(languages.size())) index = 0;
    Localization::SetCurrentLanguage(languages[static_cast<size_t>(index)]);
}

// ---- back key and popups ---------------------------------------------------------------------

void FPI::ConfirmPage() {
    // Listeners to "return" get the key first; the minimize popup opens only if the echo comes
    // back false.
    if (!Master::caller().Echo("return")) StartMinimize();
}

void FPI::StartMinimize() {
    if (UIPage* popup = UI::GetPage("pop_minimizeMe")) popup->Show();
}

void FPI::Minimize(UIItem* item) {
    HideMe(item);
    App::MoveTaskToBack();
}

void FPI::HideMe(UIItem* item) {
    if (item == nullptr) return;
    UIPage* page = item->gameObject()->GetComponent<UIPage>();
    // The item may be the page itself or something inside it, such as a close button, so the
    // parents are searched second.
    if (page == nullptr) page = UI::GetParent<UIPage>(item->gameObject());
    // While the pinata is shown only the minimize popup may be closed this way. An item with no
    // page at all also stops here.
    if (Loto::pinataShown && (page == nullptr || page->gameObject()->name() != "pop_minimizeMe")) return;
    if (page != nullptr) page->Hide(false, false);
}

void FPI::OnNewCandy() {
    shouldSpawnCandyClonerCard = true;
}

void FPI::SpawnCandyClonerCard() {
    shouldSpawnCandyClonerCard = false;
}

void FPI::OnPurchase() {
    // Asked for with false, since a sale page that was not built has nothing to hide.
    if (UIPage* sale = UI::GetPage("sc_newSale", false)) sale->Hide(false, false);
}
