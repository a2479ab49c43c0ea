#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "run/BasicLevel.h"

class BasicLevel;
class BasicRingOpponent;
class Cameraman;
class GameObject;
class LevelEventMonitor;
class MainChar;
class MaterialTextures;
class NormalSpawner;
class Shaker;
class Transform;
class FacebookEntry;
struct Progress;
struct Times;

// The run's state, made anew for every play session and reachable through `instance` until the
// session ends. Not part of the scene: the play session owns it, everything else reads it through
// the handle, which reads as null between sessions.
class GameHelper : public Object {
  public:
    GameHelper();
    ~GameHelper() override;

    // ---- statics ------------------------------------------------------------------------
    // The run's state object; null outside a session.
    static Handle<GameHelper>& instance;
    // The hero the level places to mark where the session's hero stands, kept by the level's
    // builder so the session reaches it without walking the world for it.
    static Handle<MainChar>& heroMarker;
    // The same for the opponent the level places in the ring's corner.
    static Handle<BasicRingOpponent>& opponentMarker;
    static constexpr int riftLevelMultiplier = 3;
    // The opponents' name terms by opponent index.
    static constexpr std::array<const char*, 6> enemiesNames = {
        "op announcer title",        "op bernerd title",       "op choco bunny title",
        "op ice cream wizard title", "op mechawbreaker title", "op fly title"};
    // The heroes' name terms, by their place in the list of owned heroes.
    static constexpr std::array<const char*, 4> heroesNames = {
        "unlock luchador quesoro moxen card title", "unlock luchador mango card title",
        "unlock luchador chicken card title", "pop up fauvo unlocked card title"};
    // Weights of the upgrade averages, and the upgrade length assumed for every special.
    static constexpr float Gum = 7;
    static constexpr float upgImpMax = 1;
    static constexpr float upgImpHigh = 0.45f;
    static constexpr float upgImpMed = 0.2f;
    static constexpr float upgImpLow = 0.05f;
    static constexpr float upgImpMin = 0.01f;
    // Table lengths of the upgrades the averages weigh that the hero's balance has no
    // normaliser for: the highest shop level, as for the others (pick-pocket 0..9, strength
    // 0..8, pants on fire's nine prices).
    static constexpr float pickpocketLength = 9;
    static constexpr float strengthLength = 8;
    static constexpr float pantsonfireLength = 9;
    static float& spdBMin;
    static float& spdBMax;
    // Container x beyond which the level container is recentred.
    static constexpr float tresholdForLoop = 80000;
    // The frame's time scale in ticks, set by the hero every frame; field entities multiply their
    // per-frame moves by it.
    static float& timeTimeScale;
    // Scroll caps per tick inside a door and elsewhere.
    static constexpr float maxDoorSpeed = 300;
    static constexpr float maxNormalSpeed = 800;
    static Color& rainbowColor;
    // 1 while the genie glitch is on. Lasts across sessions, as the glitch does.
    static int& genieHave;
    static bool& facebookFriendsLoaded;
    // A bonus on top of the raw scroll speed, from which decreases are taken first. The barrel's
    // last shot fills it; a new session starts it empty.
    static float& addedSpeed;

    // The saved progress and timers, following the save through "SaveUpdated".
    static Progress* prog();
    static Times* time();
    static void UpdateLinkToSaveObject();

    // ---- run state (speed, distance, scrolling) -----------------------------------------
    Handle<Cameraman> camera;
    Handle<Shaker> shaker;
    // Door step of the run: 0 at the start, one more at the middle of each door, −10 in a time
    // attack, 10 and then 11 in the rift.
    int currentStep = 0;
    float currentCakePercentSlow = 1;
    float distance = 0;
    Handle<GameObject> levelContainerObject;  // "LevelMover"
    std::shared_ptr<BasicLevel> currentLevel;
    std::unique_ptr<NormalSpawner> spawnerBasic;
    std::unique_ptr<LevelEventMonitor> monitor;
    float spawnDistance = 1500;
    float specialSpawnDistance = 1000;
    float easedSpeed = 0;
    Handle<GameObject> environment;
    float hookSpeed = 0;
    bool humanFlavored = false;
    bool showNewEnv = false;
    std::string envLoad;  // the next backdrop's template path
    Handle<GameObject> environment2;
    int riftLevel = 0;
    bool sliding = false;
    bool isEnding = false;
    float spd = 0;
    bool canFinish = false;
    Handle<GameObject> bag;
    // Index of the hero in play among the owned heroes.
    int currentChar = 0;
    Handle<GameObject> groundCam;
    int color1 = 0;
    int color2 = 0;
    int color3 = 0;
    PlayingSound portalLoop;
    bool scrollSlow = false;
    std::vector<std::string> allPossibleActiveHatsnew;
    int howManyDifferentActiveHats = 0;
    float hatSpawnPercent = 0;
    bool rainbowFlavored = false;
    bool reverseScreen = false;
    int groundColor = 0;
    int airColor = 0;
    bool hasAlreadyPlayedCookinator = false;
    // ---- end of run ----
    // The distance the debrief shows: the run's own, or the rift's cumulated one.
    float distanceTotal = 0;

    // The level container's transform, or nullptr when the scene has none.
    Transform* levelContainer() const;

    // The run's scroll speed in world units per tick, capped at 1000 before the bonus.
    float generalSpeed() const { return std::min(_generalSpeed, 1000.0f) + addedSpeed; }
    // Moves the speed to the value; a decrease drains the bonus before the raw speed.
    void generalSpeed(float value);
    // The speed without the cap.
    float rawSpeed() const { return _generalSpeed + addedSpeed; }

    void UpdateDistance();
    // Jumps the container back by twice the threshold, its children staying where they are;
    // `held` is the borrowed list of children let go meanwhile (kept for its room).
    static void ResetContainer(Transform& container, std::vector<Transform*>& held);
    void setCakeCarverSlowPercent();

    // ---- session set-up and environments ------------------------------------------------
    static void NewSession();
    void Initialize();
    static void ShowMeter();
    void OnLaunch(float percent);
    void OnBeginBeginGame();
    void BeginSpawn(int step, float distance);
    void ChangeEnvironment0();
    void ChangeEnvironment01();
    void ChangeEnvironment();
    static void EndSession();
    // Every pool preload entry for the occasion and glitches in force, in order.
    static void PreloadPools();

    // ---- heroes, ring opponents, health and defeat --------------------------------------
    static void LoadOpponent();
    // A saved health that is not finite or below 0 means no opponent in progress (0); one above
    // the current opponent's full health is held at it.
    static void CheckSavedHealth(Progress& progress);
    static void newOpponent();
    static void chooseNewOpponent();
    static void CrushWithNewOpponent();
    void hurtOpponent(float amount);
    void OpponentDefeated();
    void UpdateOpponentHealth(bool instant);
    void UpdateMyHealth(float fraction, bool instant);
    void UpdateLastBossHealth(float fraction, bool instant);
    void CycleChar();
    void CycleChar2();
    void CallNewChar();
    // The fraction a health bar shows: nothing at 0 or below, at least a sliver while alive.
    static float ShownHealth(float fraction);

    // ---- upgrade averages and advert gummy timers ---------------------------------------
    static float avgUpgLvlsForGeneralSpeed();
    static float targetHelpSpdBoost();
    static float avgUpgLvlsForFriction();
    static float avgUpgLvlsForPolice();
    static float avgUpgLvlsForSpecialSpawn();
    static void SetAddGummySpawnTime();
    static void MissedAdGummySpawnTime();
    static void MissedCandyWrappedGummySpawnTime();

    // ---- time attack, rift and portal ---------------------------------------------------
    void StartTimeAttack();
    void GotoRift(int level);
    static void SpawnStopwatch();
    static void SpawnStopwatch2(Vector3 position);
    void OpenPortal();
    void ClosePortal();
    static void LoadFacebookFriends();
    static void OnFacebookFriendsLoaded(const std::vector<std::shared_ptr<FacebookEntry>>& entries);
    static void PopulateTimeAttackDistanceLine();
    static void PlaceBestDistance(const std::shared_ptr<FacebookEntry>& entry);
    // The time-attack set of special spawners, and the rift's for a rift level.
    static std::vector<SpecialSpawner> TimeAttackSpawners();
    static std::vector<SpecialSpawner> RiftSpawners(int level);
    static SpawnInfoVO TimeAttackPack();
    static SpawnInfoVO RiftPack(int level);

    // ---- tutorial, end cut-scenes, particle bursts and rainbow --------------------------
    void TutoSetup();
    void EndGamePrepare();
    void GameEndCutscene();
    void GameEndCutsceneAfterChili();
    static GameObject* spawnParticles(const GameObject& entity, float vY, std::string_view path,
                                      float offsetX, float offsetY, float forceX, float forceY,
                                      bool overrideForces, float offsetZ = 0);
    static GameObject* spawnParticles(const Transform& at, std::string_view path, float offsetX,
                                      float offsetY, float forceX, float forceY, bool overrideForces,
                                      float offsetZ = 0);
    static GameObject* spawnHatParticles(const GameObject& entity, float vY, std::string_view path,
                                         std::string_view spriteName, float offsetX, float offsetY,
                                         float forceX, float forceY, bool overrideForces, float offsetZ = 0);
    static GameObject* spawnParticlesOffWorld(const Transform& at, std::string_view path, float offsetX,
                                              float offsetY, float offsetZ = 0);
    void StartRainbow();
    void OnExitDoor() {}

    // ---- effects: the ground display ----
    // The scrolling ground's material, handed over by the underground display when it starts.
    Handle<MaterialTextures> groundMaterial;

  private:
    friend struct RunState;
    void Rotate(bool advance);

    float _generalSpeed = 0;             // raw scroll speed
    std::vector<Transform*> resetHeld_;  // ResetContainer's borrowed list

    static std::unique_ptr<GameHelper>& owned_;
    // The run state of the session that ended lives until the next pass, so code of that session
    // still on the stack when it ended finishes on a live object.
    static std::unique_ptr<GameHelper>& retired_;
    static Handle<Progress>& prog_;
    static Handle<Times>& time_;
};
