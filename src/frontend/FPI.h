#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"

#include "engine/Object.h"
#include "framework/Caller.h"
#include "ui/UIHandlers.h"

class GameObject;
class Loto;
class UIItem;

// The front-end controller: the UI's handler object, which drives the game between runs. It sits
// on the UI root (which survives scene loads) and exists once; the UI calls its handlers by name.
class FPI : public UIHandlerObject {
  public:
    static inline Handle<FPI> inst;
    // The tutorial's pointing finger.
    static inline Handle<GameObject> pointer;
    // Save at the end of the next transition.
    static inline bool saveMe = false;
    // The shop page is open.
    static inline bool shopShown = false;
    // Raised by "newLevel", cleared by SpawnCandyClonerCard.
    static inline bool shouldSpawnCandyClonerCard = false;

    // The language names by index, as the saved setting stores them.
    static constexpr std::array<const char*, 11> languages = {"English",
                                                              "French",
                                                              "Italian (Italy)",
                                                              "Portuguese (Brazil)",
                                                              "Spanish (Castilian)",
                                                              "German (Germany)",
                                                              "Russian",
                                                              "Japanese",
                                                              "Korean",
                                                              "Chinese (Traditional)",
                                                              "Chinese (Simplified)"};

    Caller caller;
    std::unique_ptr<Loto> loto;
    // The title screen has been reached at least once (or the controller started inside a run).
    bool ready = false;
    bool newGamePlussing = false;
    bool newGamePlussing2 = false;
    // News for the next title screen, left by the save migration.
    bool updated = false;
    bool updated2 = false;
    bool updated3 = false;
    // The run length the front end shows; the level sets it when a rift starts.
    float totalDistance = 0.0f;
    // The mission strip of the pre-launch HUD has been shown.
    bool missionsShown = false;
    // What the next games-services sign-in runs; a play session's end drops it.
    std::function<void()> CustomLoginCallback;

    FPI();
    ~FPI() override;
    std::string TypeName() const override { return "FPI"; }

    void NormalStart(bool first);
    void FirstStart();
    void GotoTitleScreen(UIItem* item, bool first);
    // Builds the mission catalogue, which ends with a first save refresh.
    static void StartMissions();
    // Run each time the save is loaded or replaced.
    void OnSaveRefresh();
    void SetVolumes();
    // Brings a save of an older version up to the current one (run by every refresh).
    void CheckIfLatestVersion();
    // The pinata prize weights as (prize code, weight) pairs, kept in the save as two lists.
    static std::vector<Vector2> bonusPercentAppear();
    static void SetBonusPercentAppear(const std::vector<Vector2>& pairs);
    void StartLanguage(bool force);
    void SetLanguage();
    // The back key.
    void ConfirmPage();
    void StartMinimize();
    void Minimize(UIItem* item);
    void HideMe(UIItem* item);
    void OnNewCandy();
    void SpawnCandyClonerCard();
    void OnPurchase();

    // Redraws the consumable counters of the shop (double-money time and stock).
    static void UpdateConsumableDisplay();
    // The wall clock's flash-sale hooks: a sale is due, or the running one ran out.
    static void EnterFlashSale();
    static void FinishSale();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void MissionLineupAfterRefresh();
    void RebuildPagesAfterRefresh();
    void RegisterHandlers();
};

// Templates add it by name; none sets its fields.
inline const bool kFPIComponentType = ComponentTypes::Register<FPI>("FPI");
