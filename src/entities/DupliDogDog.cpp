/*
 * Moves a creature that hops and spins about the field until something bursts it. Bounce draws
 * each hop, and update pulls the speed down and calls Bounce again at the ground. Bursts end in
 * ExplodeNow, reached from the puppet's events, from DetectDoor near a door, or from the waits
 * that ExplodeInDelay starts; OnDoorBusted removes it without one. OnPool cancels the listeners,
 * updates and waits, so a reused object starts with none left over.
 */
#include "entities/DupliDogDog.h"

#include <algorithm>
#include <cmath>

#include "effects/Cameraman.h"
#include "effects/CottonExplosionBoulders.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/Door.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"

namespace {
// The quickest and slowest sideways moves of a bounce, seconds.
constexpr float kQuickest = 0.25f;
// About 7.4 seconds: 2300 is the span of Bounce's targets, from -400 to 1900, and 310 is the speed
// MoveTime gets for a vY of 69.
constexpr float kSlowest = 2300.0f / 310.0f;

// Gives 0 without a door, which is also a valid x, so callers check Door::inst first.
float DoorX() {
    const Door* door = Door::inst.Get();
    return door != nullptr ? door->transform().position().x : 0.0f;
}
}  // namespace

// A higher hop drifts more slowly, since it stays up longer: at vY 38 the speed is 620, so a
// distance of 1240 takes 2 seconds. From vY 100 up the speed would be zero or negative, hence the
// return before the division.
float DupliDogDog::MoveTime(float distance, float vY) {
    const float speed = 1000 - 10 * vY;
    if (speed <= 0) return kQuickest;
    return std::clamp(std::fabs(distance) / speed, 0.0f, kSlowest);
}

// Both halves must list the same events with the same methods. "nextDoor" is kept apart, because
// it is listened to only when the dog appears with no door present.
void DupliDogDog::Listens(bool on) {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    if (on) {
        puppet->Listen("outHunnyPotter", Bind<&DupliDogDog::ExplodeInDelay>(this));
        puppet->Listen("DoorBusted", Bind<&DupliDogDog::OnDoorBusted>(this));
        puppet->Listen("DoorSlammed", Bind<&DupliDogDog::ExplodeNow>(this));
        puppet->Listen("finishDogsNow", Bind<&DupliDogDog::ExplodeNowDoor>(this));
        return;
    }
    puppet->CancelListen("outHunnyPotter", Bind<&DupliDogDog::ExplodeInDelay>(this));
    puppet->CancelListen("DoorBusted", Bind<&DupliDogDog::OnDoorBusted>(this));
    puppet->CancelListen("DoorSlammed", Bind<&DupliDogDog::ExplodeNow>(this));
    puppet->CancelListen("finishDogsNow", Bind<&DupliDogDog::ExplodeNowDoor>(this));
}

void DupliDogDog::OnInstantiate() {
    BasicSimpleEntity::OnInstantiate();
    // Reset before Bounce, which reads it; otherwise a reused dog could carry over vY from its
    // previous life.
    willExplode = false;
    Bounce();
    if (Door::inst.Get() == nullptr) {
        if (Puppet* puppet = pup()) puppet->Listen("nextDoor", Bind<&DupliDogDog::OnNextDoor>(this));
    } else {
        OnNextDoor();
    }
    Listens(true);
    pooled = false;
}

void DupliDogDog::Bounce() {
    vX = 0;
    const auto drawn = static_cast<float>(Random::Range(15, 70));
    // Once willExplode is set, a rising dog keeps at least nine tenths of its speed: with vY 80
    // and a draw of 30 it gets 72. A falling vY is negative, so the draw wins.
    vY = willExplode ? std::max(drawn, 0.9f * vY) : drawn;
    const auto target = static_cast<float>(Random::Range(-400, 1900));
    if (Puppet* puppet = pup())
        puppet->Tween(
            "moveX",
            {TransformTweens::MoveX(transform(), target, MoveTime(target - x(), vY)).SetEase(Ease::OutQuad)});
    vR = static_cast<float>(Random::Range(-15, -4));
}

void DupliDogDog::update() {
    BasicSimpleEntity::update();
    const float ts = timeScale();
    // Gravity and spin scale with the time scale: at 1, a hop starting with vY 44 peaks after 20
    // updates; at 0.5 each update takes off 1.1.
    vY -= 2.2f * ts;
    Vector3 angles = transform().localEulerAngles();
    angles.z += vR * ts;
    transform().SetLocalEulerAngles(angles);
    if (y() <= kGround) Bounce();
}

void DupliDogDog::OnNextDoor() {
    // The callback holds a handle instead of this, so it does nothing if the dog is gone when it
    // runs.
    Handle<DupliDogDog> self(this);
    if (Puppet* puppet = pup())
        puppet->SetUpdate(
            [self] {
                if (DupliDogDog* d = self.Get()) d->DetectDoor();
            },
            "detectDoor", UpdatePhase::Update);
}

void DupliDogDog::DetectDoor() {
    if (Door::inst.Get() == nullptr) {
        if (Puppet* puppet = pup()) puppet->CancelUpdate("detectDoor");
        return;
    }
    // With the door at x 1500, the dog bursts once it is past 1400.
    if (x() > DoorX() - 100) ExplodeNowDoor();
}

void DupliDogDog::ExplodeNowDoor() {
    // Must come first: it creates the goo and stores it in syst, which is then moved to 100 left
    // of the door and stopped there.
    ExplodeNow();
    // The time-attack stopwatch also raises this with no door on the field: the goo then stays
    // where the dog burst.
    if (Door::inst.Get() == nullptr) return;
    if (GameObject* goo = syst.Get()) {
        Vector3 p = goo->transform().position();
        p.x = DoorX() - 100;
        goo->transform().SetPosition(p);
        if (EnemySplurt* splurt = goo->GetComponent<EnemySplurt>()) splurt->vX = 0;
    }
}

void DupliDogDog::OnDoorBusted() {
    if (Puppet* puppet = pup())
        puppet->Pool();
    else
        gameObject()->SetActive(false);
}

void DupliDogDog::ExplodeNow() {
    Puppet* puppet = pup();
    // These two events lead back here, so they are dropped before the burst begins.
    if (puppet != nullptr) {
        puppet->CancelListen("DoorSlammed", Bind<&DupliDogDog::ExplodeNow>(this));
        puppet->CancelListen("finishDogsNow", Bind<&DupliDogDog::ExplodeNowDoor>(this));
    }
    // Copied before pooling, because the reward below still needs the place of the burst.
    const Vector3 at = transform().position();
    Puppet::instantiate("enemies/99_misc/BigSmackExplosion", {at.x, at.y, at.z - 20});
    const GameHelper* run = GameHelper::instance.Get();
    if (Shaker* shaker = run != nullptr ? run->shaker.Get() : nullptr) shaker->Shock(0.3f, {60, 60}, 16, 1);
    GameObject* goo =
        Puppet::instantiate("MainCharEffects/EnemyExplosionByCottonSplurt", at + Vector3{0, 10, 20});
    syst = goo;
    if (goo != nullptr) {
        if (!colors.empty()) {
            // A copy, so fading the alpha leaves the palette as it was.
            Color c = colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
            c.a *= 0.8f;
            if (ParticleSystem* p = goo->GetComponentInChildren<ParticleSystem>(true)) p->startColor = c;
        }
        // Goes under the dog's parent and not the dog, which is about to be pooled.
        goo->transform().SetParent(transform().parent(), true);
    }
    Audio::Play("gummy_squash");
    if (puppet != nullptr)
        puppet->Pool();
    else
        gameObject()->SetActive(false);
    // Roughly one burst in ten gives a reward. The pooled flag is set only at the end of this
    // method and cleared by OnInstantiate, so a repeated call in the same life gives none.
    if (Random::Range(0.0f, 1.0f) > 0.9f && !pooled) {
        if (MainChar* hero = MainChar::instance.Get()) {
            Vector3 place = at;
            const Vector3 from = hero->transform().position();
            const Vector3 d = at - from;
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // Pulls a distant reward along the straight line towards the hero until it is exactly
            // kRewardReach away; at twice the reach, the offset is halved.
            if (length > kRewardReach) place = from + d * (kRewardReach / length);
            hero->SpawnCandyWrappedLikeCashbag(place);
        }
    }
    pooled = true;
}

// The two delays are drawn independently, so the search for a moment to burst can begin before the
// leap, as with draws of 5 and 12. OnPool cancels both by name.
void DupliDogDog::ExplodeInDelay() {
    willExplode = true;
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<DupliDogDog> self(this);
    puppet->WaitToDo(
        [self] {
            if (DupliDogDog* d = self.Get()) d->GoUp();
        },
        Random::Range(0, 15), "goUpDelay", UpdatePhase::Fixed);
    puppet->WaitToDo(
        [self] {
            if (DupliDogDog* d = self.Get()) d->ExplodeNextTimeYouHaveChance();
        },
        Random::Range(0, 60), "explodeDelay", UpdatePhase::Fixed);
}

void DupliDogDog::GoUp() {
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    // Follows the hero's speed with a correction for height: a dog 800 below gains 6, one 800
    // above loses 6. With hero vY 40 and a draw of 10, the lower dog gets 56.
    vY = hero->vY + static_cast<float>(Random::Range(-10, 50)) - 0.0075f * (y() - hero->y());
}

void DupliDogDog::ExplodeNextTimeYouHaveChance() {
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    Handle<DupliDogDog> self(this);
    puppet->SetUpdate(
        [self] {
            if (DupliDogDog* d = self.Get()) d->WantToExplodeUpdate();
        },
        "wantToExplode", UpdatePhase::Update);
    // The fallback: if no good moment comes, the dog bursts anyway. It reuses the name of the wait
    // that led here, so OnPool's single cancel covers both.
    puppet->WaitToDo(
        [self] {
            if (DupliDogDog* d = self.Get()) d->ExplodeNow();
        },
        Random::Range(150, 170), "explodeDelay", UpdatePhase::Fixed);
}

void DupliDogDog::WantToExplodeUpdate() {
    const GameHelper* run = GameHelper::instance.Get();
    const Cameraman* cam = run != nullptr ? run->camera.Get() : nullptr;
    const float camY = cam != nullptr ? cam->transform().position().y : 0.0f;
    // Waits for the top of a hop near the camera's height. At 2.2 per update, vY stays within 13
    // of zero for about 12 updates. Without a camera, height is measured from 0.
    if (std::fabs(vY) < 13 && std::fabs(y() - camY) <= 600) ExplodeNow();
}

void DupliDogDog::OnPool() {
    Listens(false);
    if (Puppet* puppet = pup()) {
        puppet->CancelListen("nextDoor", Bind<&DupliDogDog::OnNextDoor>(this));
        puppet->CancelUpdate("detectDoor");
        puppet->CancelUpdate("wantToExplode");
        puppet->CancelWaitToDo("explodeDelay");
        puppet->CancelWaitToDo("goUpDelay");
    }
}

bool DupliDogDog::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    // Handled here and still passed on, so the base class receives the message too.
    if (name == "OnPool") OnPool();
    return BasicSimpleEntity::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const DupliDogDog*) {
    static const std::vector<FieldInfo> rows = {
        Field<DupliDogDog, std::vector<Color>>("colors", &DupliDogDog::colors),
    };
    static const StructFields fields = StructFields::Of<DupliDogDog>("DupliDogDog", rows);
    return fields;
}
