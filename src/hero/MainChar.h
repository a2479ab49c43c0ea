#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/ComponentTypes.h"
#include "engine/Ease.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "entities/BasicSimpleEntity.h"

class BasicEnemy;
class BasicRingOpponent;
class Explodable;
class LastBoss;
class FakeCollider;
class FXRocketFlame;
class GlobalClock;
class HookVisual;
class MainCharState;
class NotificationStar;
class ParticlePuppet;
class ParticleSystem;
class PlanarCamera;
class PucksCollection;
class Speedometer;
class ShadowCaster;
class SlicedSprite;
class Sprite;
class SpriteAnimator;
class Transform;

// The hero: the one wrestler the player launches. Its forward speed is the run's scroll speed
// (`generalSpeed`); vertically it flies, falls and bounces by its own vY.
//
// Fields are in the hero's record order; the hero templates set the public start values,
// which land after construction.
class MainChar : public BasicSimpleEntity {
  public:
    // The hero in play; none between play sessions.
    static Handle<MainChar>& instance;
    // The template of the coins the hero's takings fly home as.
    static constexpr const char* kCoinTemplate = "MainCharEffects/currency";

    float skyPosY = 3800;
    int currentAttack = 0;
    float vR = 0;
    bool isThereBoucaneAfterBurn = false;
    Handle<GameObject> AnchorBoucaneAfterBurn;
    Handle<ParticleSystem> boucaneAfterBurn;
    Handle<GameObject> AnchorBoucaneFinishSlide;
    Handle<ParticleSystem> boucaneFinishSlide;
    bool inNormalState = true;
    Handle<GameObject> bestDistanceSymb;
    bool stompedOnSomeone = false;
    Vector3 startPos;
    bool touchedOpponent = false;
    float hookSpeedMagnitude = 0;
    Handle<GlobalClock> clock;
    float fallStompPoint = -55;
    int updateShake = 0;
    bool wasUnderground = false;
    float minGameSpd = 8;
    bool inHoneyPot = false;
    Handle<ParticleSystem> particler;
    Vector3 particlerPos;
    std::vector<Handle<ParticleSystem>> arrayOfCakeParticles;
    bool savedByChili = false;
    Handle<GameObject> grabMeIfNothing;
    Handle<PlanarCamera> camZoom;
    float groundHeightMod = 0;
    bool isDovadivuv = false;
    bool isReviz = false;
    bool isMoxen = false;
    bool isFauvo = false;
    bool infiniteStomp = false;
    bool usedChiliOnDoorEntry = false;
    Handle<GameObject> theCopThatHurts;
    // The flavours of special met this run (1 to kFlavours), each once.
    static constexpr size_t kFlavours = 6;
    std::vector<int> mixTheFlavourList;
    Vector2 defaultCamPos{200, 550};
    bool inStompCooldown = false;
    float gravity = 1.19f;
    float aerodynamics = 0;
    float maxStomp = 0;
    float launchPower = 0;
    float maxSpd = 0;
    float minSpdForShake = 0;
    float speedAdd = 0;
    float speedAddGround = 0;
    float speedAddCop = 0;
    float bounceLvlNorm = 0;
    float pickpocket = 0;
    float strength = 0;
    float bodybuilding = 0;
    bool inDoorMode = false;
    bool stomping = false;
    bool attackedSomeone = false;
    bool isDead = false;
    bool wasStomping = false;
    bool switchedAttack = false;
    Vector3 diffPosLaunch;
    Vector3 startPosLaunchMouse;
    Vector3 diffPosLaunchMouse;
    std::shared_ptr<MainCharState> currentState;
    bool called = false;
    bool canGoUnder = false;
    float wantedSpeed = 0;
    bool setWantedSpeed = false;
    Handle<FakeCollider> myColl;
    float cakeRemoveSlow = 0;
    Handle<GameObject> ropeHook;
    Handle<SlicedSprite> rope;
    bool ropePhase1 = true;
    bool isPaparazzi = false;
    float originalRadius = 0;
    bool slowingFall = false;
    float dovadivuvHookDistToTarget = 0;
    Handle<ShadowCaster> shadow;
    float shadowScale = 0;
    float initx = 0;
    bool debriefing = false;
    bool holdingBackStomp1 = false;
    bool lastSpawnedCurrency = false;
    bool maybeTooMuchCurrency = false;
    bool hooking = false;
    bool alreadySavedByChili = false;
    bool doNotDie = false;
    bool stoppedByPolice = false;
    Handle<GameObject> myCottonCandyToActivate;
    Handle<Sprite> myCottonCandySpr;
    Handle<SpriteAnimator> myCottonCandyAnimator;
    Handle<GameObject> freeFallStompGO;
    Handle<SpriteAnimator> freeFallStompAnimator;
    bool finished = false;
    bool finished2 = false;
    float willRebound = 0;
    bool rebounded = false;
    bool savedByChiliInEndGame = false;
    Handle<ParticlePuppet> pPup;
    bool onLastBoss = false;
    float initZ = 0;
    bool alreadyParticling = false;
    bool alreadyParticling2 = false;
    bool savedByChili2 = false;
    bool rolling = false;
    PlayingSound cakeLoop;
    PlayingSound flyAud;
    bool inCotton3 = false;
    bool inCotton2 = false;
    bool isLaunching = true;
    bool inRift = false;
    float lvY = 0;
    bool touchedGround = false;
    bool finished3 = false;
    float stompInDoor = 0;
    bool isDeadDefinitive = false;
    PlayingSound music;
    bool slammedInDoor = false;
    int fallStompingMaxSpeed = 45;
    float regularZoom = 1;
    bool immune = false;
    bool perfectLaunch = false;
    bool isDeadToMe = false;
    float timeAttackTime = 0;
    // Unmovable-clock seconds of the last time-attack tick; none before the first.
    double lastTime = -1;
    bool stoppedByStopwatch = false;
    Handle<GameObject> bullRocket;
    Handle<GameObject> tomatoSplash;
    bool zoomLocked = false;
    Handle<GameObject> anchorPumpkin;

    // Told by the backdrop change that the next door leads into the rift.
    bool supposedToBeInRift = false;

    // The gummy the hook pulls the hero to; none while not hooking.
    Handle<BasicEnemy> hookEnem;
    // Ground gummies touched since the last fixed pass; the pass lands on the best one.
    std::vector<Handle<BasicEnemy>> touchedEnems;
    // The gummy last touched, forgotten 8 ticks later.
    Handle<BasicEnemy> touchedEnemy;

    // ---- properties with side effects -----------------------------------------------------
    bool fallStomping() const { return _fallStomping; }
    void fallStomping(bool value);
    bool inDoor2() const { return _inDoor2; }
    void inDoor2(bool value);
    bool inCottonCandy() const { return _inCottonCandy; }
    void inCottonCandy(bool value);
    bool hurted() const { return _hurted; }
    void hurted(bool value);
    float stompPoints() const { return _stompPoints; }
    void stompPoints(float value);
    bool canStomp() const;
    bool canStompInDoor() const;
    // The run's raw speed; writing moves the run's speed.
    float generalSpeed() const;
    void generalSpeed(float value);
    Vector2 totalSpeed() const { return {generalSpeed(), vY}; }
    // The y at which the hero's circle touches the floor.
    float floorY() const;

    // ---- the hero object ------------------------------------------------------------------
    void StartStats();
    void updateStomps();
    // A stance number whose clip "att" n exists for this hero.
    int GetNewAtt() const;
    bool playAnim(std::string_view animation, bool playAnyway) override;
    using BasicSimpleEntity::Attack;
    void Attack(Base* colliding, const std::string& identity) override;
    void SpawnFairies();
    void SpawnPinataFairy();
    void StartBestDist();
    void PlaceABestDistance(int distance);
    void clearAllParticles();
    void NewCharCalled();
    void StopChar();
    void StopSaving();
    // The time scale of the hero's timeline; 1 without one.
    float timeScale() const { return BasicSimpleEntity::timeScale(); }

    // ---- rope launch and run start --------------------------------------------------------
    void StartFling();
    void UpdateRope();
    void StopRope();
    void OnMouseDownFling();
    void MouseDownFlingUpdate();
    // One step of the drag with the pointer at a world point: the box, the angle and the
    // pull-back radius.
    void DragTo(Vector3 pointer);
    void returnToOrigin();
    void OnMouseReleaseFling();
    void OnLaunch0(Vector3 launchData);
    void AgainstOpponentUpdate();
    void FinishRopePhase1();
    void TouchOpponent(BasicRingOpponent* opponent, const std::string& identity);
    void OnLaunch(float launchPercent, const std::string& stance);
    void Electrocuted();
    void Electrocuted2();
    void BeginBeginBeginGame();
    void BeginBeginGame();
    void ChangeNormalStance();
    void BeSureLa();
    void ReceiveTimeAttack(Vector3 pos);
    void UpdateTime();
    void FinishTimeAttack();
    // The pull-back limits of this hero: lowest and highest angle, top of the drag box.
    float pullAngleMin() const;
    float pullAngleMax() const;
    float pullBoxTop() const;
    Vector3 restPosition() const;

    // ---- flight physics -------------------------------------------------------------------
    void BaseUpdate();
    void forcesUpdate();
    void updateGravity();
    void OnLand();
    void BeginBounce();
    void EndBounce();
    void BounceOnGround();
    void CalculateReboundOnGround();
    float calcFinalRebound(float minRebound, float bounceAbsorb) const;
    void LoseSpeedOnGround(bool inDoor);
    void SetvYAfter(float speed);
    void receiveVerticalBoost(float boost, float minBounce, bool isBigBoost, bool forceBoost,
                              float bounceAbsorb);
    void receiveHorizontalBoost(float horizontalBoost, float strugglHelpPercent, bool forceBoost);
    float calcSpeedBonusBasedOnStrugglSpd(float baseSpdBoost, float targetHelpSpdBoost, float currentSpd,
                                          float percentMod) const;
    void OnHurt(bool onPolice);
    void HurtUpdate();
    void cancelFloat();
    void stopVerticalFor(int time);
    void resumeVertical();
    void speedUpdate();
    void checkIfCottonNow();
    void EnterCottonCandy();
    void CottonCandyExplosion();
    void patchForGoThroughFloor();
    void grindOnFloor();

    // ---- ends of the hero's road that other parts of the run fill in ----------------------
    // Stops the hero with a reason ("ground", "cake", ...).
    void endOfRound(const std::string& reason);
    // The reason the run last stopped with (a rescue may still carry it on).
    std::string endReason;
    void TryToStompOnInput();
    void Unclick(bool onCancel);
    void StompCooldown(int time);
    // The stomp landing: the rebound, the stomp explosion and the hook's end.
    void LandStomp();
    void BeginStompControl();

    // ---- calls of the play session --------------------------------------------------------
    // Slow motion: the global clock at `scale` at once, back to normal after `sustain` fixed
    // ticks of the slowed clock, easing back over `fade` seconds of it.
    void SlowMoInstant(float scale, int sustain, float fade);
    // The one entry for cash paid during a run: it grows with speed and flies to the hero
    // as coins from the source (the hero when none).
    void receiveGolds(float amount, Transform* source, bool spreadWide, bool fromPowerUp);
    void spawnCurrency(float pts, Transform* source, bool spreadWide);
    // A coin reached the hero with its worth.
    void onCurrencyAtChar(float val);
    // The worths of the coins one payment makes: at most six, the last taking what is left.
    // Returns how many coins.
    static int SplitIntoCoins(float amount, std::array<float, 6>& worths, std::array<int, 6>& sprites);
    // The worth of each coin sprite, smallest first.
    static float CoinWorth(int sprite);
    void receiveCashBag(Transform* source, float money, Vector3 diff);
    void receiveCashChest(BasicEnemy* enemy, float money, Vector3 diff);
    void ReceiveAd();
    void SpawnPinataLikeCashbag(Vector3 position);
    void SpawnCandyWrappedLikeCashbag(Vector3 position);
    void SpawnNyanHolidayRewardLikeCashbag(Vector3 position);
    // The one entry for stomp points: one point or more flies as a puck from the source.
    void receiveStompBoost(float points, BasicEnemy* source);
    // Applies a special gummy's kind, once per gummy.
    void EnterSpecial(BasicEnemy* enem);

    // ---- gummy contacts -----------------------------------------------------------------
    void AttackEnemy(BasicEnemy* enem, const std::string& identity, bool victimProxy);
    void StompOnEnemy(BasicEnemy* enem);
    void EffectivelyLandOnEnemy(BasicEnemy* enem);
    BasicEnemy* checkEnemyToKill();
    void landOnGummy(BasicEnemy* enem);
    void TouchedABarrel(BasicSimpleEntity* entity);
    void TouchACashbag(BasicSimpleEntity* entity);
    void TouchAManboyTotem(BasicSimpleEntity* entity);
    void TouchAManboyImportant(BasicSimpleEntity* entity);
    void TouchAManboyMinor(BasicSimpleEntity* entity);
    void switchAttack();

    // ---- police ---------------------------------------------------------------------------
    void TouchPolice(BasicEnemy* enem);
    void LoseSpeedOnPolice();
    void dieOnPolice(BasicEnemy* enem);
    void dieOnPoliceUpdate();
    void dieOnPoliceFinish();
    // A notification star popping up over the hero for the named notification.
    NotificationStar* GetStar(std::string_view nature, int waitFor = 0);
    void isNowSupposedToBeInRift();
    // Into the rift: the hero's render layer and door state for it, and the mission report.
    void SwitchRift();
    // The story's end: the camera settles for the allies' entrance.
    void SpawnMyAllies();
    // The story's end: a chili bomb in the field may rescue the hero once; otherwise the end
    // cut-scene goes on.
    void tryChili();

    // ---- taps, stomp gauge, hook, camera and explosions ----------------------------------------
    Handle<FXRocketFlame> rocket1;
    Handle<FXRocketFlame> rocket2;
    Handle<HookVisual> hookVisual;
    Handle<PucksCollection> stompHud;
    // The HUD's speed display, told of every change of the run's speed.
    Handle<Speedometer> speedometer;
    // The flap-and-hook hero's juice trail, and the share of the hero's velocity its particles
    // inherit (the emitter itself keeps no such setting).
    Handle<ParticleSystem> juiceSystem;
    float juiceInheritVelocity = 0;
    // The state the hook was thrown in: a pull that outlives it lets the hero go.
    std::weak_ptr<MainCharState> hookState;

    // The tap's parts of the hero's template and the gauge of the HUD (creation), the rope
    // (first frame).
    void FindTapParts();
    void FindHookParts();
    void checkIfCanStompLater();
    void Stomp();
    void BeginSustain();
    void HoldBackStomp();
    void rotateForDive();
    // The release of the touch, and the forced release.
    void Unclick() { Unclick(false); }
    void StopStomping();
    void spawnStompPuck(float pts, BasicEnemy* enemy);
    void sompHudFeedback(float stomp);
    void UpdateStompsWithBonus();
    void StompExplosion();
    void StompExplosionMiniGame() { StompExplosion(); }
    void JuiceExplosion();
    void JuiceExplosion2();
    void SetJuiceTrail(float rateOverDistance, float inheritVelocity);
    void burstStompBoucane();
    void activateBoucaneAfterBurn();
    void activateBoucaneFinishSlide();
    void deactivateBoucaneFinishSlide();
    void Kickback(float amount, float kickTime, float sustain, float easeBack, Ease kickEase, Ease backEase);
    float myKick() const { return _myKick; }
    void myKick(float value);
    void LoopFreeFallStompAnim();

    void BeginHook();
    void ChooseGummyToAim();
    void hookToEnemy(BasicEnemy* enem);
    void hookToEnemy2(BasicEnemy* enem);
    void hookToGround();
    void updateHook();
    void HookFinish(bool enemyDead);
    void finishHookUpdates();
    // Lets go of a hook under way without a stomp landing: the pull, the freeze of the motion,
    // the hooked gummy and the rope. The end of the run calls it; so does a pull that finds
    // its state replaced or its gummy gone from the field.
    void releaseHook();

    // A `backTime` of -1 is twice and a fifth the zoom's own time.
    void ZoomTo(float amount, float time, float resetTime, Ease easeType, float backTime = -1);
    void ZoomTo2(float amount, float time, float resetTime, Ease easeType, float backTime = -1);
    void repositionCam(Vector2 pos, float time, Ease easeType, float overshoot, bool doAnyway);
    void centerQuesoro(float time);
    void centerQuesoro2(float time, Ease easeType);
    void centerQuesoro3(float time);
    void centerQuesoro4(float time);
    void centerQuesoro20(float time, Ease easeType);
    void ResetCenterQuesoro(float time, Ease easeType);
    void centerQuesoroForCake(float time);
    void FocusOnQuesoro(float time, float slowMoStr);
    void FocusOnBoulder(float time, float slowMoStr);
    void FocusOnQuesoroNoSlomo(float time);
    void UnFocusOnQuesoro(float amount, float time, float resetTime);
    void UnFocusOnQuesoro2(float amount, float time, float resetTime);
    void SlowMoFade(float timeScale, int timeSustain, float timeFadeIn, float timeFadeOut);
    void ShowCrit();

    // The gummies under a blast's own collider, which it collects as it goes off.
    static const std::vector<Explodable*>& UnderBlast(GameObject* blast);
    // The point under the hero's feet where its blasts go off.
    Vector3 footPoint() const;
    void midExplosion();
    void midExplosion(float rotation);
    void bigExplosion();
    void bigExplosion(float rotation);
    void cakeSplosionExplosion();
    void flashExplosion();
    void SplurtMe(Color color, Vector3 position);
    float calcGravityForParticules() const;
    // ---- end of run ------------------------------------------------------------------------
    // A chili bomb is on its way to the hero: the next `EndChili` spends it.
    bool chiliInFlight = false;
    void CompileRun();
    void CompileRunMaybe();
    void CompileRunEnd();
    void ShowBestDistance();
    void DestroyBestDist();
    void UseChiliBomb(bool isDoorEntry);
    void BeginChili();
    void EndChili();
    void rekindle(bool onStomp);
    void EndGame();
    void GameEndCutscene();
    void EndingBeginning();
    void EndRift();
    void SpawnNotificationRift();
    void SpawnNotificationNewMissions();
    void CheckIfNewUnlock();
    void SpawnDovadivuvAlly(int order);
    void SpawnRevizAlly(int order);
    void SpawnQuesoroAlly(int order);
    void StoppedByLastBoss(LastBoss* lastBoss, bool killed);
    void StoppedByStopWatch(LastBoss* watch);
    void stopFreeFallStompAnim();
    // The scroll after a revival at the story's end: the hero itself runs to the screen edge.
    void speedUpdate2();
    void PauseMusic(float fade);
    void UnpauseMusic();
    // ---- doors ----------------------------------------------------------------------------
    void ListenDoors();
    void enterDoorState();
    bool CanBreakDoor(float forceToHave, bool exiting);
    void SlowDueToBreakDoor(float forceToHave, bool exiting);
    void beginThroughDoor(bool isUnderground);
    // One block of cake carved at speed cost p; false when the hero stopped in the cake.
    bool SlowDown(float p);
    void StopInCake();
    void SlowFall();
    void EaseThroughCake();
    void EaseThroughCake2(float p);
    void cakeRemoveSlowUpdate();
    float cakeCarveRadius() const;
    float stompInDoorBlastRadius() const;
    float carvingSlowDownFactor() const;
    // The carving ease a stomp in a door gives at that saved level and run speed.
    static float StompInDoorEase(int level, float speed);
    void DoStompInDoor();
    void DoStompInDoorExplode();
    void postPoneDeathForStompInDoor();
    void RemindThatYouCanStompInDoor();
    void SlamIntoDoor(bool exit);
    void exitDoor(float slowDown, float money);
    void exitDoor2();
    void CheckIfFinishedOnDoor();
    // ---- pickups: coins, bags and followers ----
    // Coins of exactly this worth (already through the income factor) from a cash bag's
    // share; × 0.666 in the infinite-stomp and honey-pot specials.
    void receiveCoinsOfBag(float coinsWorth, Transform* source, bool spreadWide);
    // Coins of this worth from the source, each paying when it reaches the hero.
    void spawnCoins(float worth, Transform* source, bool spreadWide);
    void BombExplode();
    // ---- specials ----
    // Special gummies collected by explosions and the hook, waiting for the next fixed pass,
    // which starts only the one that matters most.
    std::vector<Handle<BasicEnemy>> specialGummies;
    void QueueSpecialEffect(BasicEnemy* enem);
    void pickSpecial();
    void IncrementMixTheFlavour(int whichOne);
    // The one way back from a special to ordinary flight.
    void QuitSpecial();
    // A revival into the door drill's boost (no run reaches it).
    void UseDrill();

    std::string TypeName() const override { return "MainChar"; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

  private:
    // The state whose update resumeVertical registered. Held here, not in the update's capture:
    // a weak pointer never fits inside std::function, and the vertical stop ends on every hurt.
    std::weak_ptr<MainCharState> resumedState_;
    // What the hook's wedge holds: kept between hooks, and between heroes (each run makes its
    // own), so aiming takes nothing from the heap.
    static std::vector<FakeCollider*>& aimZone_;
    bool _fallStomping = false;
    bool _inDoor2 = false;
    bool _inCottonCandy = false;
    bool _hurted = false;
    float _stompPoints = 0;
    float _myKick = 0;
};

const StructFields& FieldsOf(const MainChar*);
inline const bool kMainCharComponentType =
    ComponentTypes::Register<MainChar>(FieldsOf(static_cast<const MainChar*>(nullptr)));
