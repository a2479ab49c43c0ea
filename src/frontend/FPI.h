#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Audio.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

#include "engine/Object.h"
#include "engine/Tween.h"
#include "framework/Caller.h"
#include "ui/UIHandlers.h"

class GameObject;
class Loto;
class PinataCard;
class ShopItemExtension;
class Transform;
class UIItem;
class UISlider;
class FPI;
class NotificationStar;

// One row of the controller's handler table: the exact name the pages bind and the method it
// calls. A debug-only row is bound only while `Master::isDebug` is set, so a shipped game has no
// page element that can reach a test button.
struct FPIHandlerRow {
    using Item = void (FPI::*)(UIItem*);
    using Slider = void (FPI::*)(UISlider*);
    using Plain = void (FPI::*)();
    using Condition = bool (FPI::*)();
    std::string_view name;
    std::variant<Item, Slider, Plain, Condition> method;
    bool debugOnly = false;
};

// The front-end controller: the UI's handler object, which drives the game between runs. It sits
// on the UI root (which survives scene loads) and exists once; the UI calls its handlers by name.
class FPI : public UIHandlerObject {
  public:
    static Handle<FPI>& inst;
    // The tutorial's pointing finger.
    static Handle<GameObject>& pointer;
    // Save at the end of the next transition.
    static bool& saveMe;
    // The shop page is open.
    static bool& shopShown;
    // Raised by "newLevel", cleared by SpawnCandyClonerCard.
    static bool& shouldSpawnCandyClonerCard;
    // The hidden money bonus runs this frame.
    static bool& cheatUpdate;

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
    // The opponent tutorial is running (the debrief and the shop set it); no save then.
    bool firstOpponentTuto = false;
    // The title screen has been reached at least once (or the controller started inside a run).
    bool ready = false;
    // Swallow the next press of the debrief's continue button once.
    bool blockNextDebrief = false;
    // Gold before the run, written by the hero at the end of a run.
    int64_t previousGold = 0;
    // Reload the last save at the end of the next transition.
    bool resetMe = false;
    // A reload at the end of a transition does not carry the consumables over.
    bool realReset = false;
    // Run the next transition's action at once instead of behind the transition page.
    bool immediate = false;
    // The portal and time-attack switches are cooling down.
    bool OnCooldown = false;
    // The effect sounds the pause page paused, to resume them.
    std::vector<PlayingSound> pausedAudios;
    // The pause button may pause.
    bool canPause = true;
    // The shop shows the pinatas-for-start popup when it opens.
    bool willShowPinataThanks = false;
    // The language menu is opening; choosing a language then keeps it open.
    bool whileShow = false;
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

    // The handler table, one row per name the pages may bind.
    static std::span<const FPIHandlerRow> HandlerRows();

    void NormalStart(bool first);
    void FirstStart();
    // Builds the mission catalogue, which ends with a first save refresh.
    static void StartMissions();
    // Run each time the save is loaded or replaced.
    void OnSaveRefresh();
    void SetVolumes();
    // Brings a save of an older version up to the current one (run by every refresh).
    void CheckIfLatestVersion();
    // The pinata prize weights as (prize code, weight) pairs, kept in the save as two lists.
    static std::vector<Vector2> bonusPercentAppear();
    // The same pairs written into a list kept by the caller.
    static void bonusPercentAppear(std::vector<Vector2>& into);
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
    // Every written save goes to the cloud too, without forcing.
    void OnSaveCloud();
    // Sets the save's progress measure, then writes the save.
    static void SaveWithProgress();
    void UpdateMissionScreens();

    // The handler of names that pages may carry but that do nothing.
    void AcceptedAndIgnored(UIItem* /*item*/) {}

    // ---- transitions and the play flow ----
    // Runs the action behind the transition page, then saves or reloads as the flags ask.
    void TransitTo(std::function<void()> act);
    // The transition page is not on screen.
    bool transitionAvailable();
    void GotoTitleScreen(UIItem* item, bool first);
    void OnShowTitleScreen(UIItem* item);
    void OnHideTitleScreen(UIItem* item);
    void ShowHalloweenWelcome(UIItem* item);
    void ShowHolidayWelcome(UIItem* item);
    void TitleScreenStart(UIItem* item);
    void GoToHub();
    void showComicStripBegin2(UIItem* item);
    void showComicStripBegin3(UIItem* item);
    void showComicStripEnd2(UIItem* item);
    void endComicEnd(UIItem* item);
    void PlayGame(UIItem* item);
    void RestartGame(UIItem* item);
    void RestartGame2(UIItem* item);
    void RestartGameFromPause(UIItem* item);
    void RestartGameInDebrief(UIItem* item);
    void RestartGameDebrief(UIItem* item);
    void EndGame(UIItem* item);
    void GotoShopFromPause(UIItem* item);
    void GotoShopFromGameplay(UIItem* item);
    void GotoShopFromGameplayInDebrief(UIItem* item);
    void GotoShopFromHub(UIItem* item);
    void GotoMainScreen(UIItem* item);
    void FinishedGameRestart(UIItem* item);
    void GotoShopFromGameplayT();
    void GotoShopFromGameplayTuto();
    void OnEndGameplay();
    void HalfRecipes();
    void modsCheckupsFix();

    // ---- pause, debrief hooks, stomp tutorial and run switches ----
    void CallPause(UIItem* item);
    void ResumeGame(UIItem* item);
    void TogglePause(UIItem* item);
    void CanPauseTrue(UIItem* item);
    void CanPauseFalse(UIItem* item);
    void ShowMissions(UIItem* item);
    void OnPauseGame();
    void OnResumeGame();
    void ShowDebrief();
    void OnShowDebrief(UIItem* item);
    void DecideNextDebriefScreen(UIItem* item);
    void FinishGameClose(UIItem* item);
    void ShowTutoPopupStomp();
    void BeginStompListenForPopup(UIItem* item);
    void ClosePopupAndStomp();
    void TogglePortal(UIItem* item);
    void ToggleTimeAttack(UIItem* item);
    void ShowLastBossLifebar();
    void Flash();
    void CallNewChar(UIItem* item);
    void FinishedPopup(UIItem* item);

    // ---- progress measure, reset, publisher button ----
    // The number two saves of one player are compared by: grows with lifetime earnings.
    static int64_t RealProgress();
    // Moves a whole wrap of lifetime earnings into the wrap counter.
    static void CheckEarn();
    void ResetGameMaybePopup(UIItem* item);
    void ResetGame(UIItem* item);
    void OnPressPlex(UIItem* item);
    // The per-frame step of the hidden money bonus.
    void cheatmetoday();
    void AddCash(UIItem* item);
    bool IsNoWeb();
    bool IsNoWebAndNoAmazon();
    // The friends leaderboard can scroll down, or up.
    bool LeaderboardButtonDown();
    bool LeaderboardButtonUp();
    void ShowHiScores(UIItem* item);
    void ShowHiScoresInDebrief(UIItem* item);
    // The time-travel shop's overclock stripe stays shut: the missions run, the shop has never
    // been bought out and its achievement is not reached.
    bool HasNotGotBuffedOut();
    void FullScreen(UIItem* item);
    static void PostScore();

    // ---- settings page and language menu ----
    void ShowSettings(UIItem* item);
    void OnShowSettings(UIItem* item);
    void OnSFXSliderUpdated(UISlider* slider);
    void OnBGMSliderUpdated(UISlider* slider);
    void ChangeLanguage(UIItem* item);
    void ShowLanguageMenu(UIItem* item);
    void SelectLanguageLaLa(const std::string& language);
    void ChangeQuality(UIItem* item);
    void CreditPopup(UIItem* item);

    // Redraws the consumable counters of the shop (double-money time and stock).
    static void UpdateConsumableDisplay();
    // The wall clock's flash-sale hooks: a sale is due, or the running one ran out.
    static void EnterFlashSale();
    static void FinishSale();

    // ---- glitch shop and recipe book ----
    // What the popup check runs once when the popup on screen closes.
    std::function<void()> theNextAction;
    void ShowGlitchShop(UIItem* item);
    void SelectMyModEntry(UIItem* item);
    // Swaps the hero for the next owned one on the spot, with the switch glitch on.
    void ChangePeopleMaybe(UIItem* item);
    // The recipe book is complete: the last hero joins.
    void FinishedRecipes();

    // ---- shop screen, adverts, chest keys, cards, time travel, dust, rating, services ----
    // The shop section and the store section shown last (their pages' objects).
    static Handle<GameObject>& currentSection;
    static Handle<GameObject>& currentBuySection;
    // The shop's detail panel, found once inside "sc_shop".
    static Handle<ShopItemExtension>& _shopItemExtension;
    static ShopItemExtension* shopItemExtension();
    // The first-opponent tutorial runs: the shop sells only the second opponent.
    static bool InFirstOpponentTuto() {
        FPI* fpi = inst.Get();
        return fpi != nullptr && fpi->firstOpponentTuto;
    }
    void OnShowShop(UIItem* item);
    void OnHideShop(UIItem* item);
    void OnShowHub(UIItem* item);
    void UpdateShop(UIItem* item);
    void ShowShopMain(UIItem* item);
    void ShowShopMainInstant(UIItem* item);
    void ShowShopEnemies(UIItem* item);
    void ShowTabConsumables(UIItem* item);
    void ShowTabOpponents(UIItem* item);
    void ShowConsumableBuy(UIItem* item);
    void ShowAchievements(UIItem* item);
    void CheckIfAnythingElse(UIItem* item);
    void OnShowShopSection(UIItem* item);
    void OnShowShopSectionImmediate(UIItem* item);
    void OnRecipesOpen(UIItem* item);
    void unlockRecipe(UIItem* item);
    void openRecipe(UIItem* item);
    void ShowRecipes(UIItem* item);
    void ShowRecipesLocked(UIItem* item);
    void ShowGlitchShopLocked(UIItem* item);
    void ShowNewGamePlusScreenLocked(UIItem* item);
    bool HasPopTarts();
    void UpdateRecipeNumber();
    void UpdateRecipeButton();
    // One tick later the unlock popup check, two more the pointing fingers.
    void CheckForPopupsAndFingers();
    void UpdatePopTarts();
    void PopTartFlashMoney(bool repeat);
    void PopTartFlashPopTart(bool repeat);
    // Opens the shop on the hero tab next time.
    static void ResetSelectionInShop();
    void ShowPinataThanks();
    void JustFinishedRiftFeedback();
    void JustFinishedRiftFeedback2();

    // What a rewarded advert's outcome runs; every offer that shows an advert replaces them.
    std::function<void()> afterAdCallback0;
    std::function<void()> afterAdCallbackFailed0;
    std::function<void()> afterAdUnavailable;
    std::function<void()> AskPermissionAction;
    void afterAdCallback();
    void afterAdCallbackFailed();
    void AdFailed();
    void NoAdAvailable();
    void ShowAd(UIItem* item);
    void JustShowAd(UIItem* item);
    void ShowAdTest(UIItem* item);
    void ContinueToAfterAd(UIItem* item);
    void ShowAdIntro(UIItem* item);
    void ShowPinata(UIItem* item);
    void ShowPinataAfter(UIItem* item);
    void ShowPinataAsk(UIItem* item);
    void ShowPinataAskTest(UIItem* item);
    void ShowPinataTest(UIItem* item);
    void NegativeSecondChance(UIItem* item);
    void NoPinata(UIItem* item);
    void BeginPinata(UIItem* item);
    void BeginSuperPinata(UIItem* item);
    void HitPinata(UIItem* item);
    void PressFinishPinataButton(UIItem* item);
    void GetSinglePinataFromTimed(UIItem* item);
    void ThreePinatasAd(UIItem* item);
    void pinataPack1(UIItem* item);
    void pinataPack2(UIItem* item);
    void pinataPack3(UIItem* item);
    void pinataPack4(UIItem* item);
    void PutMeInPinataAnim(UIItem* item);
    void AskPermissions(UIItem* item);
    void ShowPinata2(UIItem* item, bool forIntro);
    void BeginPinataBought(bool isSuper);
    void GetXPinatas(int numPinatas, int numSuperPinatas);
    void ThreePinatasNoAd();
    void AskPermissionPopup(std::function<void()> action);
    void ShowFocusLost();
    void HideFocusLost();
    void OntimeUpdate();
    void OntimeUpdateInScreen();
    static void BeginADMultiplierTimer();

    // Cleared when the chest levels up.
    bool onUpgradeChest = false;
    bool ChestCanBeUpgraded();
    static int GetNumKeysToShow();
    static int GetNumKeysTargetToShow();
    void ShowChestKeyStats();
    void SpawnKey(float x, float y, float z);
    void OnSpawnKeyFinished();
    void UpgradeChest(UIItem* item);
    void UpgradeChest2(UIItem* item);
    void SpawnFlashSale(UIItem* item);
    void GotoFlash(UIItem* item);
    void ShowBuyWithMoney(UIItem* item);
    void ShowMoneySection1(UIItem* item);
    void ShowMoneySection2(UIItem* item);
    void ShowMoneySection2Instant(UIItem* item);
    void ShowMoneySection3(UIItem* item);
    void OnShowCantBuy(UIItem* item);
    void OnShowShopBuySection(UIItem* item);
    void OnShowShopBuySectionImmediate(UIItem* item);
    void GetGameInventory(UIItem* item);
    static void DecideForADiscount() {}

    // While set, card flips make no sound.
    bool CardFlipPrevent = false;
    void CardFlip(Component* card);
    void CardFlip2(Component* card, bool isLarge);
    void OnCardFlipTransition(Component* card, bool straight);
    void ShowUnlockPopup();
    void ShowMySelectClip(UIItem* item);
    void HideMySelectClip(UIItem* item);
    void ShowClickMe(UIItem* item);
    void HideClickMe(UIItem* item);
    void ClickParent(UIItem* item);

    bool isRatingFlowAlreadyUnlocked2 = false;
    // Recipe pieces this journey loses; the cutscene counts it down as it throws them out.
    int numRecipesToLose = 0;
    // The cutscene runs; recipe pieces only spawn meanwhile.
    bool transitingInSpace = false;
    // The first time travel happened: the title's element grows in once.
    bool showBig = false;
    void ShowNewGamePlusScreen(UIItem* item);
    void NewGamePlusActivate(UIItem* item);
    void NewGamePlusActivate2(UIItem* item);
    void NewGamePlusActivate3(UIItem* item);
    void FinishStrip3(UIItem* item);
    void BigBoomBack(UIItem* item);
    bool IsNGP();
    void ShowTimeTravelCutscene();
    void ShowTimeTravelCutscene2();
    void SpawnARecipePieceForCutscene(int i);

    // ---- debrief: hooks, the mission screen and what the debrief calls of the shop screen ----
    void OnCloseDebrief(UIItem* item);
    void FastForwardDebrief(UIItem* item);
    // The mission page: set once a star queued more missions; the page then refills twice.
    bool willUpdateMissions = false;
    // The queue sign's colours, captured on its first flash (all zero until then).
    Color colnextmissions{0, 0, 0, 0};
    Color colnextmissions2{0, 0, 0, 0};
    // The running pop of the candy or rift icon of the mission page.
    static Tween& twe;
    // The queue sign's text, rewritten in place.
    std::string queueText_;
    void VerifyIfMissionsCompleted(UIItem* item);
    void ClickContinueMissionDebrief(UIItem* item);
    void UpdatePauseScreen(UIItem* item);
    void ShowMissionsInHud(UIItem* item);
    void HideMissionsInHud();
    void SetupMissionDebriefPage();
    void MissionScreen2();
    void MissionScreen3();
    void MissionScreen4();
    // The stars are flown from index p - 1 down to the first; the list may be the flight's own.
    void PopNextStar(std::span<const Handle<NotificationStar>> stars, int p, std::function<void()> finish);
    void PopNextRift(std::span<const Handle<NotificationStar>> stars, int p, std::function<void()> finish);
    void PopNextMission(std::span<const Handle<NotificationStar>> stars, int p, std::function<void()> finish);
    void ShowMissionsInQueue();
    void ShowMissionsInQueue2();
    void UpdateMissionQueueShown(bool instant, bool onStar);
    void UpdateMissionQueueShownPause();
    void OpenCard(Vector3 startPosition, int number, int total);
    // The reward cards are dealt from cards parked when the mission page is built, so the
    // page's cards are not built while it plays.
    void PreloadRewardCards();
    // A reward card whose rewards were taken goes back among the parked ones, to be dealt
    // again on a later page.
    static void TakeBackRewardCard(PinataCard& card);
    static void AddDustInMissionPage();
    void AddRiftInMissionPage();
    void updateDustVisualInMissions();
    void UpdateAllDustsectionInMission();
    // Where reward card `number` (1-based) of `total` lands, around the UI camera at `centre`.
    static Vector3 RewardCardPlace(Vector3 centre, int number, int total);
    static void addDustThisGame(int n);
    static void updateDust(float total);
    static bool enoughForNextCandy(float dust);
    static void addRiftThisGame(int n);
    void addDustFromMultiplier();
    bool RiftOverflow();
    bool HasDoubleCandy() { return true; }
    static int GetAmountOfCandiesRaw();
    static int amountOfAssignedCandies();
    static int GetAmountOfFreeCandies();
    static float moneyMultWithNewGame();
    void GiveCandy();
    void GiveTheDust(UIItem* item);

    void GoRatePop(UIItem* item);
    void GoRatePop2(UIItem* item);
    void GoFeedbackPop(UIItem* item);
    void GoFeedbackPop2(UIItem* item);
    void HideRatingFlow(UIItem* item);
    void HideRatingFlow2(UIItem* item);
    void GoRateOnline(UIItem* item);
    void GoRateOnlineAfterThanks(UIItem* item);
    void startRatingFlowTest(UIItem* item);
    void startRatingFlowTest2(UIItem* item);
    void TooglePushNotifications(UIItem* item);
    void YesPushNotif(UIItem* item);
    void NoPushNotif(UIItem* item);
    void YesPushNotif0(UIItem* item);
    void NoPushNotif0(UIItem* item);
    void TestLocalNotifications(UIItem* item);
    void SendPushNotification();

    // Leaderboard key to the games-services id (settings).
    std::map<std::string, std::string> androidLeaderboardDictionairy;
    void SupportEmailUs(UIItem* item);
    void OpenCMP(UIItem* item);
    void OpenGameServices(UIItem* item);
    void ShowAchievementsUI();
    void FacebookConnect(UIItem* item);
    void FacebookDisconnect(UIItem* item);
    void FacebookConnectInDebrief(UIItem* item);
    void CancelConnect(UIItem* item);
    void FacebookConnectLoadLeaderboard(UIItem* item);
    void NoLeaderboard(UIItem* item);
    void ShowHiScoresInDebriefTA(UIItem* item);
    void ClickContinueLeaderboard(UIItem* item);
    void ScrollLeaderboardUp(UIItem* item);
    void ScrollLeaderboardDown(UIItem* item);
    bool LoggedToFacebook() { return false; }
    bool NoFriend() { return true; }
    void ShowAdMultScreen(UIItem* item);
    void OnCloseAdMult(UIItem* item);
    void SelectMyCard(UIItem* item);

    void ButtonReaction(UIItem* item);
    void ButtonReaction2(Transform& transform);
    void RegisterToCenter(UIItem* item);
    static void RegisterToCenter2(Transform& transform);
    void ShowCloudPopUp(UIItem* item);
    void ShowMoneySection4(UIItem* item);
    void BigSplosion(UIItem* item);
    bool IsInHalloween();
    bool IsInHoliday();
    bool OnFlashSaleEverything() { return false; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<Connection> listens_;  // the save's and the game's events it follows
    void MissionLineupAfterRefresh();
    void RebuildPagesAfterRefresh();
    void RegisterHandlers();
    void TransitionStep(const std::function<void()>& act);
    // ---- mission reward cards ----
    PinataCard* DealRewardCard(Vector3 at);
    void RunTransitAct();
    // What the transition page's step runs once the page covers the screen.
    std::function<void()> transitAct_;
    // ---- the mission page's star flights ----
    // Candies, rifts and new missions fly one after another, each from a list of its own kept
    // here with its room: a star's landing finds its flight by kind and index, so the debrief
    // after the first builds no list and no callback.
    enum class FlightKind : uint8_t { candies, rifts, missions };
    struct StarFlight {
        std::vector<Handle<NotificationStar>> stars;
        std::function<void()> finish;  // once the last star has landed
        bool slotted = false;          // missions only: a slot held a mission when the star left
    };
    static constexpr size_t kStarRoom = 32;  // more stars than a run leaves
    std::array<StarFlight, 3> starFlights_;
    std::vector<NotificationStar*> starAnswers_;  // the run bus's answers, before they are held
    StarFlight& FlightOf(FlightKind kind) { return starFlights_[static_cast<size_t>(kind)]; }
    // The stars of the run that answer a question of the run bus, into the flight's list.
    std::span<const Handle<NotificationStar>> CallStars(FlightKind kind, const char* question);
    void StartFlight(FlightKind kind, std::span<const Handle<NotificationStar>> stars,
                     std::function<void()> finish);
    void FlyStar(FlightKind kind, int p, std::string_view target);
    void StarLanded(FlightKind kind, int left);
    // The flight's star at index left - 1 at once, or, with none left, its finishing action
    // after `pause` ticks.
    void FlyNextOrFinish(FlightKind kind, int left, int pause);
    void TitleStep(bool first);
    void ReloadKeepingCarryOvers();
    void OnNewGameplaySession();
    void StartToggleCooldown();
    // ---- shop screen and its neighbours ----
    void AwakeShopScreen();
    void DestroyShopScreen();
    void PopupCheck();
    void FingerCheck();
    void ArmAfterAd(std::function<void()> success, std::function<void()> failure,
                    std::function<void()> unavailable);
    void FirstTimedPinataNotice();
};

// Templates add it by name; none sets its fields.
inline const bool kFPIComponentType = ComponentTypes::Register<FPI>("FPI");
