#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "effects/Explosion.h"
#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "entities/BasicSimpleEntity.h"
#include "entities/FakeCollider.h"
#include "entities/SpecialEnemyType.h"

class BasicEnemy;
class Puppet;
class Transform;

// How an explosion sees a gummy: its rewards and flags, read at the blast, and the blast itself.
class GummyBlastView final : public Explodable {
  public:
    explicit GummyBlastView(BasicEnemy& gummy) : gummy_(gummy) {}
    float bounceBoostToGive() const override;
    float horizontalBoostToGive() const override;
    float cashToGive() const override;
    float stompToGive() const override;
    bool hooked() const override;
    bool isDead() const override;
    bool isPolice() const override;
    bool invincible() const override;
    bool isExploder() const override;
    SpecialEnemyType specialEffect() const override;
    void getExploded(bool byCotton, bool sustain, bool isBoulder) override;
    BasicEnemy* asGummy() override { return &gummy_; }

  private:
    BasicEnemy& gummy_;
};

// Every gummy of the field: the plain walkers and flyers the spawners place, the police and
// the special gummies that hand the hero a power-up. It runs toward the hero's side at its own
// speed while the field scrolls, steers to cross the screen at a target speed, wears a random
// hat and takes its colour from the door step. The hero lands on it, crushes it, blows it up or
// hooks it; it then dies after a short delay and hands back a bounce, a boost, stomp points and
// cash.
class BasicEnemy : public BasicSimpleEntity {
  public:
    // What every frame's update reads, together right after the entity's own speed, so a field
    // of many gummies reads one or two cache lines of each rather than four.
    bool hooked = false;
    bool isDead = false;
    bool isPolice = false;
    bool calledPolice = false;
    bool quittedScreen = false;
    float targetVXInScreen = 0;
    float slowCoefficient = 0;
    float minvX = 0;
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
    bool doesntGiveMoney = false;
    int myStep = -1;
    // Rank against the hero's state and the hooked gummy; plain gummies get 2.
    int priority = 0;
    // Alpha 0 means no splurt.
    Color splurtColor;
    SpecialEnemyType specialEffect = SpecialEnemyType::none;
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
    bool alreadyGiven = false;
    // Speed factor of new gummies, set from the hero's stats when a run starts.
    static float& gummyBoost;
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

    // ---- explosions ----
    // The gummy as the explosions see it; lives as long as the gummy.
    Explodable& blastView() { return blast_; }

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
    GummyBlastView blast_{*this};
};

// The field rows every gummy kind shares, for the kind's own table.
template <class T>
std::vector<FieldInfo> BasicEnemyRows() {
    return {
        Field<T, bool>("isGroundEnemy", &T::isGroundEnemy),
        Field<T, bool>("isBasicColor", &T::isBasicColor),
        Field<T, std::string>("myHatContainer", &T::myHatContainer),
        Field<T, std::string>("victimPrefab", &T::victimPrefab),
        Field<T, bool>("doesntGiveMoney", &T::doesntGiveMoney),
        Field<T, bool>("isPolice", &T::isPolice),
        Field<T, bool>("isSpecial", &T::isSpecial),
        Field<T, int>("priority", &T::priority),
        Field<T, bool>("coverMeWithDoor", &T::coverMeWithDoor),
        Field<T, int>("goodPoliceCostume", &T::goodPoliceCostume),
        Field<T, std::vector<Color>>("colors", &T::colors),
        Field<T, Color>("splurtColor", &T::splurtColor),
        Field<T, SpecialEnemyType>("specialEffect", &T::specialEffect),
        Reference<T, FakeCollider>("otherCol", &T::otherCol),
    };
}

// The table of a gummy kind: the shared rows, then its own.
template <class T>
const StructFields& GummyKindFields(const char* name, std::vector<FieldInfo> own = {}) {
    static const StructFields fields = [&] {
        std::vector<FieldInfo> rows = BasicEnemyRows<T>();
        for (FieldInfo& row : own) rows.push_back(std::move(row));
        return StructFields::Of<T>(name, rows);
    }();
    return fields;
}

const StructFields& FieldsOf(const BasicEnemy*);
inline const bool kBasicEnemyComponentType =
    ComponentTypes::Register<BasicEnemy>(FieldsOf(static_cast<const BasicEnemy*>(nullptr)));

// The two one-of-a-kind gummies the spawners ask about.
#include "entities/EnemyCandyWrapped.h"  // IWYU pragma: export
#include "entities/EnemyPinata.h"        // IWYU pragma: export
