#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "entities/SpecialEnemyType.h"

class BasicEnemy;
class EnemyVictim;
class FakeCollider;

// What an explosion reads of, and does to, a gummy it caught. Gummies carry it; the payout
// reads the rewards and flags and blows the gummy up in the order the rules need.
class Explodable {
  public:
    virtual ~Explodable() = default;
    virtual float bounceBoostToGive() const = 0;
    virtual float horizontalBoostToGive() const = 0;
    virtual float cashToGive() const = 0;
    virtual float stompToGive() const = 0;
    virtual bool hooked() const = 0;
    virtual bool isDead() const = 0;
    virtual bool isPolice() const = 0;
    virtual bool invincible() const = 0;
    // The exploding kind, whose blast replaces the stomp's bounce.
    virtual bool isExploder() const = 0;
    virtual SpecialEnemyType specialEffect() const = 0;
    virtual void getExploded(bool byCotton, bool sustain, bool isBoulder) = 0;
    // ---- gummies ----
    // The field gummy behind it, when there is one (the hero queues its special).
    virtual BasicEnemy* asGummy() { return nullptr; }
};

// Everything one explosion pays the hero, in the order the hero receives it.
struct ExplosionPayout {
    bool vertical = false;  // a vertical boost of `bounce` with minimum bounce 18
    float bounce = 0;
    bool horizontal = false;  // a horizontal boost with struggle help 0.5
    float horizontalBoost = 0;
    bool stomp = false;
    float stompBoost = 0;
    float golds = 0;  // cash, 0 for none
    // Gummies whose special the hero queues.
    std::vector<Explodable*> specials;
};

// The field explosion: at the moment it goes off it collects every gummy under its collider
// once, blows them up and pays the hero for them.
class Explosion : public Component {
  public:
    // The gummies collected by the explosion going off; empty between explosions. The list
    // lives only within one call: the payout takes it whole before any gummy is blown up, so a
    // blast that a death sets off meanwhile starts from an empty list.
    static std::vector<Explodable*>& enemsTouched;

    bool isStompExplosion = true;
    Vector2 shakeParam{0, 0};
    bool isCottonExplosion = false;
    bool sustain = false;
    bool onDoor = false;
    float modifShake = 1;
    float vX = 0;
    float vY = 0;
    // The radius of the explosion's own collider, which gives the default shake.
    float radius = 0;

    static void resetEnemsTouched() {
        enemsTouched.clear();
        stompedAhead.clear();
    }

    // Collects each gummy of the overlapping list once, walking it from the last to the first;
    // invincible ones are left out.
    static void Collect(const std::vector<Explodable*>& overlapping);

    // Fires at the current position: collects, pays the hero and shakes the run's camera.
    void init2(float modifShake2, const std::vector<Explodable*>& overlapping);
    // Pays for the collected gummies into `out` and empties the list.
    void endExplosion(Vector3 heroPosition, bool heroFallStomping, ExplosionPayout& out);

    // The payout rules alone, over the collected list. `out` is cleared first; its buffers are
    // kept, so a pooled explosion pays without allocating.
    static void StompPayout(bool byCotton, bool heroFallStomping, ExplosionPayout& out);
    static void AreaPayout(float heroDistance, bool byCotton, bool sustain, ExplosionPayout& out);

    // The punch of the camera shock for a hero at that planar distance; zero from 400 on.
    Vector2 ShockPunch(float heroDistance, float modifShake2) const;

    std::string TypeName() const override { return "Explosion"; }

  protected:
    void Awake() override;
    void OnEnable() override;
    unsigned Ticks() const override { return TickUpdate; }
    // The drift: slows, scrolls with the run, and goes back to its pool far behind.
    void Update() override;

  private:
    ExplosionPayout payout_;
    void PayHero(const ExplosionPayout& payout);
    // One payout step over the collected list, paid to the hero: the blast itself, and every
    // frame after it for a cotton explosion.
    void PayNow();
    // The sprite clip has played out: the explosion is over.
    void ClipCompleted();

  public:
    // ---- gummies ----
    // The gummies a stomp hands over ahead of its landing's blast, up to 10 ticks before it
    // goes off: held by handle, as the wait spans frames and a gummy may go meanwhile.
    static std::vector<Handle<BasicEnemy>>& stompedAhead;
    // The hero's stomp met this gummy: the next stomp blast pays for it, wherever it is.
    static void AddTouched(BasicEnemy* gummy);
    // Fires at the current position over every gummy its circle covers now (its own collider,
    // or `radius` around it without one), after the ones the stomp handed over; the victims
    // under it pop.
    void init2(float modifShake2);

  private:
    // Kept between blasts so a pooled explosion collects without allocating once warm.
    std::vector<Explodable*> overlapping_;
    std::vector<Handle<EnemyVictim>> victims_;
};
