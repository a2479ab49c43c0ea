#include "effects/Explosion.h"

#include <algorithm>
#include <cmath>

#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

namespace {
bool Queues(SpecialEnemyType s) {
    return s == SpecialEnemyType::explosive || s == SpecialEnemyType::airExplosive ||
           s == SpecialEnemyType::cash || s == SpecialEnemyType::airCash || s == SpecialEnemyType::goodPolice;
}

void Clear(ExplosionPayout& out) {
    out.vertical = out.horizontal = out.stomp = false;
    out.bounce = out.horizontalBoost = out.stompBoost = out.golds = 0;
    out.specials.clear();
}
}  // namespace

void Explosion::OnEnable() {
    onDoor = false;
}

void Explosion::Collect(const std::vector<Explodable*>& overlapping) {
    for (size_t i = overlapping.size(); i-- > 0;) {
        Explodable* gummy = overlapping[i];
        if (gummy == nullptr || gummy->invincible()) continue;
        // A gummy with several colliders under the blast is paid once.
        if (std::find(enemsTouched.begin(), enemsTouched.end(), gummy) != enemsTouched.end()) continue;
        enemsTouched.push_back(gummy);
    }
}

void Explosion::StompPayout(bool byCotton, bool heroFallStomping, ExplosionPayout& out) {
    Clear(out);
    float B = 0, H = 0, S = 0, M = 0;
    bool exploderSeen = false;
    const bool any = !enemsTouched.empty();
    for (size_t i = enemsTouched.size(); i-- > 0;) {
        Explodable* g = enemsTouched[i];
        if (g->hooked() || g->isDead()) continue;
        B = std::max(B, g->bounceBoostToGive());
        if (g->isExploder()) exploderSeen = true;
        if (!g->isPolice()) H = std::max(H, g->horizontalBoostToGive());
        // Read before the blast: an exploded gummy gives nothing more.
        const float cash = g->cashToGive();
        const float stomp = g->stompToGive();
        g->getExploded(byCotton, false, false);
        const SpecialEnemyType special = g->specialEffect();
        if (special != SpecialEnemyType::none && (special != SpecialEnemyType::police || heroFallStomping))
            out.specials.push_back(g);
        S += stomp;
        M += cash;
    }
    if (any) {
        if (B != 0 && !exploderSeen) {
            out.vertical = true;
            out.bounce = B;
        }
        if (M > 0) out.golds = 0.75f * M;
    }
    out.horizontal = true;
    out.horizontalBoost = H;
    out.stomp = true;
    out.stompBoost = S;
    enemsTouched.clear();
}

void Explosion::AreaPayout(float heroDistance, bool byCotton, bool sustainOn, ExplosionPayout& out) {
    Clear(out);
    float M = 0, S = 0;
    const bool near = heroDistance < 200;
    for (size_t i = enemsTouched.size(); i-- > 0;) {
        Explodable* g = enemsTouched[i];
        if (g->isDead()) continue;
        g->getExploded(byCotton, sustainOn, false);
        if (near && !byCotton) {
            M += g->cashToGive();
            S += g->stompToGive();
        }
        if ((near || byCotton) && Queues(g->specialEffect())) out.specials.push_back(g);
    }
    if (!byCotton) {
        if (S > 0) {
            out.stomp = true;
            out.stompBoost = S;
        }
        if (M > 0) out.golds = M;
    }
    enemsTouched.clear();
}

void Explosion::endExplosion(Vector3 heroPosition, bool heroFallStomping, ExplosionPayout& out) {
    if (isStompExplosion) {
        StompPayout(isCottonExplosion, heroFallStomping, out);
    } else {
        const Vector3 at = transform().position();
        const float dx = at.x - heroPosition.x, dy = at.y - heroPosition.y, dz = at.z - heroPosition.z;
        AreaPayout(std::sqrt(dx * dx + dy * dy + dz * dz), isCottonExplosion, sustain, out);
    }
}

Vector2 Explosion::ShockPunch(float heroDistance, float modifShake2) const {
    const float a = 1 - std::min(heroDistance / 400, 1.0f);
    if (a <= 0 || isCottonExplosion) return {0, 0};
    Vector2 param = shakeParam;
    if (param.x == 0 && param.y == 0) param = {radius, 1.5f * radius};
    const float f = a * 1.2f * modifShake * modifShake2;
    return {param.x * f, param.y * f};
}

void Explosion::init2(float modifShake2, const std::vector<Explodable*>& overlapping) {
    sustain = false;
    Collect(overlapping);
    GameHelper* run = GameHelper::instance.Get();
    vX = onDoor || run == nullptr ? 0 : run->generalSpeed() + 1.5f;

    MainChar* hero = MainChar::instance.Get();
    const Vector3 heroAt = hero != nullptr ? hero->transform().position() : transform().position();
    // The hero does not tell its fall-stomp yet; until it does, police specials wait for one.
    endExplosion(heroAt, false, payout_);
    PayHero(payout_);

    const Vector3 at = transform().position();
    const float d = std::hypot(at.x - heroAt.x, at.y - heroAt.y);
    const Vector2 punch = ShockPunch(d, modifShake2);
    if ((punch.x != 0 || punch.y != 0) && run != nullptr) {
        if (Shaker* s = run->shaker.Get()) s->Shock(0.3f, punch, 16, 0.1f);
    }
    if (isCottonExplosion) sustain = true;
}

void Explosion::PayHero(const ExplosionPayout& payout) {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    // Cash is the one payout the hero takes today; the boosts and the special queue reach it
    // through its boost calls once it has them.
    if (payout.golds > 0) hero->receiveGolds(payout.golds, &transform(), false, false);
}

void Explosion::Update() {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) {
        // The run's state is gone: nothing to drift with.
        Object::Destroy(gameObject());
        return;
    }
    vX = onDoor ? 0 : vX * 0.995f - 0.05f;
    vX = std::min(vX, run->generalSpeed() + 2);
    Transform& t = transform();
    const Vector3 at = t.position();
    const float step = run->generalSpeed() * GameHelper::timeTimeScale;
    t.SetPosition(
        {at.x - step + vX * GameHelper::timeTimeScale, at.y + vY * GameHelper::timeTimeScale, at.z});
    if (t.position().x < -2000) {
        if (Puppet* p = gameObject()->GetComponent<Puppet>()) p->Pool();
    }
}
