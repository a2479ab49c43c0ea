#include "effects/Explosion.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "effects/Shaker.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entities/BasicEnemy.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "entities/SpriteAnimator.h"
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

// A payout takes the collected list whole before it blows anything up: a blast set off by one
// of its deaths then collects into an empty list and pays for its own gummies only, and the
// first walk goes on over what it took. Each entry keeps its gummy's handle, so an entry whose
// gummy went meanwhile is skipped rather than reached. One buffer per depth of such nesting is
// kept from blast to blast, so a warm game pays without allocating.
class PayoutWalk {
  public:
    PayoutWalk() : list_(Buffer(depth_++)) {
        list_.clear();
        for (Explodable* touched : Explosion::enemsTouched) {
            BasicEnemy* gummy = touched->asGummy();
            list_.push_back({touched, gummy, gummy != nullptr});
        }
        Explosion::enemsTouched.clear();
    }
    ~PayoutWalk() {
        list_.clear();
        --depth_;
    }
    PayoutWalk(const PayoutWalk&) = delete;
    PayoutWalk& operator=(const PayoutWalk&) = delete;

    size_t size() const { return list_.size(); }
    // The entry at `i`, or nullptr once its gummy is gone.
    Explodable* at(size_t i) const {
        const Entry& entry = list_[i];
        if (entry.isGummy && !entry.gummy) return nullptr;
        return entry.view;
    }

  private:
    struct Entry {
        Explodable* view;
        Handle<BasicEnemy> gummy;
        bool isGummy;
    };
    // A deque: a deeper walk's new buffer leaves the shallower ones where they are.
    static std::vector<Entry>& Buffer(size_t depth) {
        static std::deque<std::vector<Entry>> buffers;
        while (buffers.size() <= depth) {
            // Room for a blast over a crowded field from the first: a bigger crowd met later in
            // a session would grow the list in the middle of a flight.
            buffers.emplace_back().reserve(kRoomForTouched);
        }
        return buffers[depth];
    }
    static constexpr size_t kRoomForTouched = 256;
    static inline size_t depth_ = 0;
    std::vector<Entry>& list_;
};
}  // namespace

void Explosion::Awake() {
    // Sized for a crowded blast when the pooled explosion is made, not in the frame it goes off.
    constexpr size_t kCrowd = 32;
    overlapping_.reserve(kCrowd);
    victims_.reserve(kCrowd);
    payout_.specials.reserve(kCrowd);
    enemsTouched.reserve(kCrowd);
    stompedAhead.reserve(kCrowd);
}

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
    const PayoutWalk walk;
    const bool any = walk.size() > 0;
    for (size_t i = walk.size(); i-- > 0;) {
        Explodable* g = walk.at(i);
        if (g == nullptr || g->hooked() || g->isDead()) continue;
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
}

void Explosion::AreaPayout(float heroDistance, bool byCotton, bool sustainOn, ExplosionPayout& out) {
    Clear(out);
    float M = 0, S = 0;
    const bool near = heroDistance < 200;
    const PayoutWalk walk;
    for (size_t i = walk.size(); i-- > 0;) {
        Explodable* g = walk.at(i);
        if (g == nullptr || g->isDead()) continue;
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

    PayNow();

    MainChar* hero = MainChar::instance.Get();
    const Vector3 at = transform().position();
    const Vector3 heroAt = hero != nullptr ? hero->transform().position() : at;
    const float d = std::hypot(at.x - heroAt.x, at.y - heroAt.y);
    const Vector2 punch = ShockPunch(d, modifShake2);
    if ((punch.x != 0 || punch.y != 0) && run != nullptr) {
        if (Shaker* s = run->shaker.Get()) s->Shock(0.3f, punch, 16, 0.1f);
    }

    if (SpriteAnimator* animator = gameObject()->GetComponentInChildren<SpriteAnimator>(true)) {
        // A handle, not `this`: the animator may outlive the explosion's component.
        animator->completed = [self = Handle<Explosion>(this)] {
            if (Explosion* e = self.Get()) e->ClipCompleted();
        };
        animator->Play(animator->defaultClip);
    }

    if (isCottonExplosion) {
        sustain = true;
        // The crash keeps paying while it lasts; between blasts the list is empty, so only
        // what is collected meanwhile is paid.
        if (Puppet* p = gameObject()->GetComponent<Puppet>()) {
            p->SetUpdate(
                [self = Handle<Explosion>(this)] {
                    if (Explosion* e = self.Get()) e->PayNow();
                },
                "endExplosion", UpdatePhase::Update, 0);
        }
    }
}

void Explosion::PayNow() {
    MainChar* hero = MainChar::instance.Get();
    const Vector3 heroAt = hero != nullptr ? hero->transform().position() : transform().position();
    endExplosion(heroAt, hero != nullptr && hero->fallStomping(), payout_);
    PayHero(payout_);
}

void Explosion::ClipCompleted() {
    onDoor = false;
    if (Puppet* p = gameObject()->GetComponent<Puppet>()) p->Pool();
}

void Explosion::PayHero(const ExplosionPayout& payout) {
    MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    // The specials were queued during the walk, ahead of the boosts.
    for (Explodable* gummy : payout.specials) {
        if (BasicEnemy* enem = gummy->asGummy()) hero->QueueSpecialEffect(enem);
    }
    if (isStompExplosion) {
        if (payout.vertical) hero->receiveVerticalBoost(payout.bounce, 18, false, false, 0);
        if (payout.golds > 0) hero->receiveGolds(payout.golds, nullptr, false, false);
        hero->receiveHorizontalBoost(payout.horizontalBoost, 0.5f, false);
        hero->receiveStompBoost(payout.stompBoost, nullptr);
        return;
    }
    if (payout.stomp) hero->receiveStompBoost(payout.stompBoost, nullptr);
    if (payout.golds > 0) hero->receiveGolds(payout.golds, nullptr, false, false);
}

// ---- gummies --------------------------------------------------------------------------------

void Explosion::AddTouched(BasicEnemy* gummy) {
    if (gummy == nullptr) return;
    for (const Handle<BasicEnemy>& held : stompedAhead)
        if (held == gummy) return;
    stompedAhead.emplace_back(gummy);
}

void Explosion::init2(float modifShake2) {
    // The stomp's own gummies come first, then what the circle covers; a gummy is paid once.
    for (const Handle<BasicEnemy>& held : stompedAhead) {
        BasicEnemy* gummy = held.Get();
        if (gummy == nullptr) continue;
        Explodable* view = &gummy->blastView();
        if (std::find(enemsTouched.begin(), enemsTouched.end(), view) == enemsTouched.end())
            enemsTouched.push_back(view);
    }
    stompedAhead.clear();

    const FakeCollider* own = gameObject()->GetComponent<FakeCollider>();
    const Vector3 here = transform().position();
    const Vector2 centre = own != nullptr ? own->position() : Vector2{here.x, here.y};
    const float reach = own != nullptr ? own->radius : radius;
    // Newest first, as the collider's own list runs; the collection walks it back.
    overlapping_.clear();
    for (size_t i = FakeCollider::allCols.size(); i-- > 0;) {
        FakeCollider* c = FakeCollider::allCols[i].Get();
        if (c == nullptr || c == own || !c->isOn()) continue;
        const Vector2 at = c->position();
        const float dx = at.x - centre.x, dy = at.y - centre.y, r = reach + c->radius;
        if (dx * dx + dy * dy >= r * r) continue;
        GameObject* go = c->gameObject();
        if (BasicEnemy* gummy = go->GetComponentInParent<BasicEnemy>()) {
            overlapping_.push_back(&gummy->blastView());
        } else if (EnemyVictim* victim = go->GetComponentInParent<EnemyVictim>()) {
            victims_.emplace_back(victim);
        }
    }
    // A popping victim switches its collider off: the list is left alone until the walk ends.
    for (const Handle<EnemyVictim>& held : victims_)
        if (EnemyVictim* victim = held.Get()) victim->die(false, true, false);
    victims_.clear();
    init2(modifShake2, overlapping_);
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
