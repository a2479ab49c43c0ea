#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class Explodable;

// A cotton-candy boulder of the cotton crash: flies out, bounces on the particle colliders and
// the floor, then rolls until it is far behind, blowing up every gummy it rolls into.
class CottonExplosionBoulders : public Component {
  public:
    float vX = 0;
    float vY = 0;
    float vR = 0;
    bool landed = false;
    int numBounces = 5;
    bool rolling = false;

    virtual void HitCollider(Vector2 up, Vector3 colliderPosition);
    // A gummy touched by the boulder.
    void Attack(Explodable& gummy);
    // Goes off as a big explosion and goes back to its pool.
    void dieForNothing();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "CottonExplosionBoulders"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    void Fly();
    void Roll();
    void Pool();
};

// The splat an exploded gummy leaves: it drifts, slowing, and scrolls with the run.
class EnemySplurt : public Component {
  public:
    bool isImportant = false;
    bool beginImportant = false;
    bool isDoor = false;
    float vX = 0;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "EnemySplurt"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};
