#include "effects/Cameraman.h"
#include "effects/CashBag.h"
#include "effects/Explosion.h"
#include "effects/HostParticleExplosion.h"
#include "effects/PhysicalParticle.h"
#include "effects/Tacorazzi.h"
#include "engine/StateOwner.h"

// What the effects' classes keep between frames and sessions, with the values a fresh process starts
// with; the classes reach it through their usual static names.
struct EffectsState {
    // Tacorazzi
    bool tacorazziReady = false;
    // Explosion
    std::vector<Handle<BasicEnemy>> explosionStompedAhead;
    // HostParticleExplosion
    std::vector<Handle<GameObject>> hostExplosionAllColliders;
    // PhysicalParticle
    std::vector<Handle<PhysicalParticle>> particlesAllParticles;
    // CashBag: the holds waiting for their release.
    CashBag::PendingHolds cashBagPending;
    // The camera in play, and the gummies a blast payout is walking (empty between calls).
    Handle<Cameraman> cameramanInst;
    std::vector<Explodable*> explosionEnemsTouched;
};

namespace {
StateOwner<EffectsState> owner;
}  // namespace

bool& Tacorazzi::ready = owner.state.tacorazziReady;
std::vector<Handle<BasicEnemy>>& Explosion::stompedAhead = owner.state.explosionStompedAhead;
std::vector<Handle<GameObject>>& HostParticleExplosion::allColliders = owner.state.hostExplosionAllColliders;
std::vector<Handle<PhysicalParticle>>& PhysicalParticle::allParticles = owner.state.particlesAllParticles;
Handle<Cameraman>& Cameraman::inst = owner.state.cameramanInst;
std::vector<Explodable*>& Explosion::enemsTouched = owner.state.explosionEnemsTouched;
CashBag::PendingHolds& CashBag::pending = owner.state.cashBagPending;
