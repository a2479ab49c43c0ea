#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "entities/BasicSimpleEntity.h"
#include "entities/SpecialEnemyType.h"

class FakeCollider;
class Puppet;
class Transform;

// Every gummy of the field: the plain walkers and flyers the spawners place, the police and
// the special gummies that hand the hero a power-up. It runs toward the hero's side at its own
// speed while the field scrolls, steers to cross the screen at a target speed, wears a random
// hat and takes its colour from the door step. The hero lands on it, crushes it, blows it up or
// hooks it; it then dies after a short delay and hands back a bounce, a boost, stomp points and
// cash.
class BasicEnemy : public BasicSimpleEntity {
  public:
    bool hasHat = false;
    Handle<GameObject> myHat;
    std::string myHatAtlasName;
    Handle<Puppet> myHatPuppet;
    // Its death only sends it back to its pool, with no splurt.
    bool caught2 = false;
    // The path of the victim that stands for this gummy in the honey pot.
    std::string victimPrefab;
    bool isGroundEnemy = true;
    // Body colours by door step.
    std::vector<Color> colors;
    bool isBasicColor = false;
    // The child name where a hat is attached; no hats without it.
    std::string myHatContainer;
    float targetVXInScreen = 0;
    bool isDead = false;
    bool doesntGiveMoney = false;
    bool isPolice = false;
    int myStep = -1;
    // Rank against the hero's state and the hooked gummy; plain gummies get 2.
    int priority = 0;
    float minvX = 0;
    // Alpha 0 means no splurt.
    Color splurtColor;
    bool quittedScreen = false;
    SpecialEnemyType specialEffect = SpecialEnemyType::none;
    float slowCoefficient = 0;
    bool hooked = false;
    bool exploded = false;
    Handle<GameObject> hookMeTransform;
    // The hero's contact ignores it.
    bool invincible = false;
    bool isSpecial = false;
    Color initialColor;
    Handle<FakeCollider> otherCol;
    // Taken by the hero into a special or by the police: no rewards at death.
    bool caught = false;
    bool onDoor = false;
    bool isDeadByCotton = false;
    // Spin in degrees per frame while thrown.
    float vR = 0;
    bool isBoulder = false;
    int goodPoliceCostume = 0;
    Handle<GameObject> shadow;
    bool calledPolice = false;
    bool alreadyGiven = false;
    // Speed factor of new gummies, set from the hero's stats when a run starts.
    static inline float gummyBoost = 1;
    bool coverMeWithDoor = true;
    bool hatAway = false;

    std::string TypeName() const override { return "BasicEnemy"; }

    void OnInstantiate() override;
    void update() override;
    virtual void updateEscape();
    // The set-up after a spawner has placed the gummy. The spawn fraction always comes from the
    // spawner's own ramp, whatever is passed.
    virtual void init2(float percentOne);
    // Faster than the scroll: once far ahead it never comes back.
    virtual bool ultimateCheckIfOutInAdvance() const;
    virtual void getSmashed();
    virtual void getChickened();
    virtual void getExploded(bool byCotton, bool sustain, bool isBoulder);
    virtual void GiveSpecial() {}
    virtual void die();
    virtual void dieForNothing();
    virtual void dieForNothing2();
    // The finish of a dead gummy: its rewards once, its splurt, back to the pool.
    virtual void explode(bool byDoor);

    // What the gummy is worth to the hero, read at the moment of need.
    float bounceBoostToGive() const;
    float bounceAbsorbToGive() const;
    float horizontalBoostToGive() const;
    float stompToGive() const;
    float cashToGive() const;

    void getHooked();
    void hookedUpdate();
    void StopHooked();
    void HookedFinish();

    void PoolHat(bool spawnParticle);
    void resetSpeed(float v);
    void disappear();
    // Back to its pool.
    void ReturnToPool();
    // Eased scroll speed of the run.
    static float generalSpeed();

    // Bindable from templates.
    void checkIfOut();
    float speedInScreen() const { return generalSpeed() - vX; }
    void ontranslateAll(float toTranslate) { x(x() + toTranslate); }

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
    // Puts a random hat on, once for the life of the object.
    void Create();
    void onMainDied();
    void OnUseBomb();
    void PlaceAtGoodPlace();
    void bounce();
    // The finish of a special gummy: its props fly as particles and a victim is knocked off.
    void dieFinish();
    // The three first steps shared by a landing and a crush.
    void Squash();
    // After a landing or a crush: the gummy leaves its run at once and dies a tick or two later
    // (at once while the hero slides).
    void ScheduleDeath();

  private:
    bool created_ = false;
};

const StructFields& FieldsOf(const BasicEnemy*);
inline const bool kBasicEnemyComponentType =
    ComponentTypes::Register<BasicEnemy>(FieldsOf(static_cast<const BasicEnemy*>(nullptr)));

// The advert gummy: at most one in the field, known while it is out of its pool.
class EnemyPinata : public BasicEnemy {
  public:
    static inline Handle<EnemyPinata> inst;

    std::string TypeName() const override { return "EnemyPinata"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override {
        BasicEnemy::Awake();
        inst = this;
    }
    void OnDestroy() override;
};

// The candy-wrapped gummy: at most one in the field, known while it is out of its pool.
class EnemyCandyWrapped : public BasicEnemy {
  public:
    static inline Handle<EnemyCandyWrapped> inst;

    std::string TypeName() const override { return "EnemyCandyWrapped"; }
    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override {
        BasicEnemy::Awake();
        inst = this;
    }
    void OnDestroy() override;
};
