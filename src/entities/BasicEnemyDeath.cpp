/*
 * Finishes a dying gummy in two stages: explode hands out the reward and plays the splurt, then
 * dieFinish throws the props and knocks off the victim of a special one. A special gummy that is
 * not caught has dieFinish queued on its puppet for the Late phase, and that finish then owns the
 * return to the pool. Other gummies go back from explode, at once when they leave without a splurt
 * or through a queued Late step after one. Both stages read caught and specialEffect from the
 * gummy, so a change in between alters the finish.
 */
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/Settings.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entities/BasicEnemy.h"
#include "entities/EnemyVictim.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

namespace {
// The good police's bursts, by costume.
constexpr std::string_view kStompRegenParts[] = {"enemies/02_particles/StompRegenPart_00",
                                                 "enemies/02_particles/StompRegenPart_01",
                                                 "enemies/02_particles/StompRegenPart_02"};
bool PinataAlreadyOut() {
    return GameMaster::caller().Echo("alreadyPinata");
}
}  // namespace

// Rewards come before the splurt checks, so a gummy that shows no splurt can still pay. The door
// flag is stored first because dieFinish takes no argument and reads it back from the gummy.
void BasicEnemy::explode(bool byDoor) {
    onDoor = byDoor;
    MainChar* hero = MainChar::instance.Get();
    Puppet* puppet = pup();
    // A special gummy's finish returns it to its pool itself; nothing else may while it is due.
    const bool finishing = isSpecial && !caught;
    // The choice made above holds for the whole call: a reward that changes caught does not move
    // this death to the other path, while dieFinish reads caught afresh.
    if (finishing && puppet != nullptr)
        puppet->WaitToDo([this] { dieFinish(); }, 0, "dieFinish", UpdatePhase::Late, -100000);
    // The exit without a splurt. It does nothing for a gummy with a finish due, and the caller
    // must still return by itself.
    auto leave = [&](bool dropHat) {
        if (finishing) return;
        if (dropHat) PoolHat(true);
        ReturnToPool();
    };
    // A copy taken before any reward runs, so the distance tests, the rewards and the splurt all
    // use the same spot.
    const Vector3 at = transform().position();
    switch (specialEffect) {
        case SpecialEnemyType::advertisement: {
            bool near = true;
            // Only a door death is tested for distance, and both limits are inclusive: a hero 500
            // above and 1500 to the side still gets the reward, one 501 above does not.
            if (byDoor && hero != nullptr)
                near = std::abs(hero->y() - at.y) <= 500 && std::abs(hero->x() - at.x) <= 1500;
            // While alreadyGiven stands, a second explode on the same gummy pays nothing.
            if (!caught && !alreadyGiven && near && !PinataAlreadyOut() && hero != nullptr) {
                alreadyGiven = true;
                hero->SpawnPinataLikeCashbag(at);
            }
            break;
        }
        case SpecialEnemyType::nyan:
            if (!caught && hero != nullptr) hero->SpawnNyanHolidayRewardLikeCashbag(at);
            break;
        case SpecialEnemyType::goodPolice:
            // A door death never pays this boost, however near the hero is.
            if (!caught && !alreadyGiven && !byDoor && hero != nullptr) {
                alreadyGiven = true;
                hero->receiveStompBoost(1, this);
            }
            break;
        case SpecialEnemyType::cash:
        case SpecialEnemyType::airCash:
            if (!caught && !alreadyGiven && hero != nullptr) {
                hero->EnterSpecial(this);
                alreadyGiven = true;
            }
            break;
        case SpecialEnemyType::candyWrapped:
            if (!caught && !alreadyGiven && hero != nullptr) {
                alreadyGiven = true;
                hero->SpawnCandyWrappedLikeCashbag(at);
            }
            break;
        case SpecialEnemyType::police:
            // With the hero dead, a police gummy skips the splurt and its sound; a finish already
            // queued still runs.
            if (hero != nullptr && hero->isDead) {
                leave(false);
                return;
            }
            break;
        default:
            break;
    }
    const Settings* settings = GameMaster::settings();
    // Quality 3 and below drops the splurt and the squash sound together. Missing settings count
    // as good enough to show it.
    if (splurtColor.a == 0 || (settings != nullptr && settings->quality <= 3)) {
        leave(false);
        return;
    }
    // A literal, not a std::string: the longer paths would take the heap on every death.
    std::string_view path;
    if (byDoor) {
        // The door splurt needs the hero within 800 in height and at most 200 past the gummy. With
        // the gummy at x 1000, a hero at 1200 still gets it and one at 1201 does not; a hero
        // behind has no limit.
        if (hero == nullptr || std::abs(hero->y() - at.y) > 800 || hero->x() > at.x + 200) {
            leave(true);
            return;
        }
        path = "MainCharEffects/EnemySplurtDoor";
    } else {
        const GameHelper* run = GameHelper::instance.Get();
        // Flyers are sorted out first, so sliding changes the splurt of ground gummies only.
        if (!isGroundEnemy)
            path = "MainCharEffects/EnemyExplosionSplurt";
        else if (run != nullptr && run->sliding)
            path = "MainCharEffects/EnemySplurtStompSlide";
        else
            path = "MainCharEffects/EnemySplurt";
    }
    const Vector3 splurtAt{at.x, at.y + 10, at.z + 20};
    Puppet::instantiate(path, splurtAt);
    Audio::Play("gummy_squash");
    // A blast adds its own splurt on top of the one above. The cotton variant gives way to the
    // plain one when a boulder was involved.
    if (exploded) {
        Puppet::instantiate(isDeadByCotton && !isBoulder ? "MainCharEffects/EnemyExplosionByCottonSplurt"
                                                         : "MainCharEffects/EnemyExplosionSplurt",
                            splurtAt);
    }
    if (finishing || puppet == nullptr) return;
    puppet->WaitToDo(
        [this] {
            ReturnToPool();
            PoolHat(true);
        },
        0, std::nullopt, UpdatePhase::Late, -100000);
}

// The hat goes first and the return to the pool last, whichever kind it is.
void BasicEnemy::dieFinish() {
    PoolHat(true);
    switch (specialEffect) {
        case SpecialEnemyType::pogo:
        case SpecialEnemyType::barrel:
        case SpecialEnemyType::infiniteStomp:
        case SpecialEnemyType::drill:
        case SpecialEnemyType::flappy:
        case SpecialEnemyType::honeyPot:
        case SpecialEnemyType::kirby:
            MissionMaster2::Call("specialKill");
            break;
        default:
            break;
    }
    // The mission call above has already counted by now; a caught gummy only loses its props,
    // sounds and victim. As explode queues this for uncaught gummies, on that path caught was set
    // after the queueing.
    if (caught) {
        ReturnToPool();
        return;
    }
    // Used twice in each burst, beside offsetY and beside forceY: -20 for a door death, 0
    // otherwise.
    const float dx = onDoor ? -20.0f : 0.0f;
    const GameObject& me = *gameObject();
    auto burst = [&](std::string_view path, float offsetY = 0, float forceY = 15) {
        GameHelper::spawnParticles(me, vY, path, dx, offsetY, dx, forceY, false, 0);
    };
    // A prefab that fails to appear, or has no EnemyVictim, is passed over and the finish goes on.
    auto victim = [&](std::string_view path) {
        GameObject* go = Puppet::instantiate(path, transform().position());
        if (EnemyVictim* v = go != nullptr ? go->GetComponent<EnemyVictim>() : nullptr)
            v->Start2(onDoor, false, false, false);
    };
    switch (specialEffect) {
        case SpecialEnemyType::pogo:
            Audio::Play("QM3_SFX_Punch_Activate");
            burst("enemies/02_particles/PogoPartExplode");
            victim("enemies/02_particles/pogoPartGummy");
            break;
        case SpecialEnemyType::barrel:
            Audio::Play("QM3_SFX_Barrels_Activate");
            burst("enemies/02_particles/BarrelPart");
            victim("enemies/02_particles/BarrelPartGummy");
            break;
        case SpecialEnemyType::explosive:
            burst("enemies/02_particles/explosiveWalkerPart");
            break;
        case SpecialEnemyType::airExplosive:
            burst("enemies/02_particles/explosiveFlyingPart");
            break;
        case SpecialEnemyType::cash:
            burst("enemies/02_particles/cashWalkerPart", 0, 4);
            break;
        case SpecialEnemyType::airCash:
            burst("enemies/02_particles/cashFlyingPart", 0, 4);
            break;
        case SpecialEnemyType::police:
            burst("enemies/02_particles/PolicePartDead");
            break;
        // Both ends of the range are checked because the costume is a signed field used as an
        // index. Costume 1 takes StompRegenPart_01 from the table, while 3 falls outside and
        // builds StompRegenPart_03.
        case SpecialEnemyType::goodPolice:
            // The three costumes' paths are spelled out: one built by hand at every death took the heap.
            if (goodPoliceCostume >= 0 && goodPoliceCostume < static_cast<int>(std::size(kStompRegenParts)))
                burst(kStompRegenParts[static_cast<size_t>(goodPoliceCostume)]);
            else
                burst("enemies/02_particles/StompRegenPart_0" + std::to_string(goodPoliceCostume));
            break;
        case SpecialEnemyType::infiniteStomp:
            Audio::Play("QM3_SFX_Cactus_Activate");
            burst("enemies/02_particles/HotPepperBalloonPart");
            victim("enemies/02_particles/pepperPartGummy");
            break;
        case SpecialEnemyType::balloon: {
            MissionMaster2::Call("teddyFlareKilled");
            // The end call waits on the shared puppet and captures nothing, so it does not depend
            // on this gummy, which is pooled just below.
            if (Puppet* plays = GameMaster::allPlaysPuppet.Get())
                plays->WaitToDo([] { MissionMaster2::Call("teddyFlareKillEnd"); }, 5, std::nullopt,
                                UpdatePhase::Fixed);
            const Vector3 at = transform().position();
            Puppet::instantiate("enemies/02_particles/fireworkAlone", {at.x, at.y, at.z - 20});
            break;
        }
        case SpecialEnemyType::drill:
            Audio::Play("QM3_SFX_Cotton_Worm_Gummy");
            burst("enemies/02_particles/DrillPart");
            victim("enemies/02_particles/drillPartGummy");
            burst("enemies/02_particles/DrillWormPart");
            break;
        case SpecialEnemyType::flappy:
            Audio::Play("QM3_SFX_Wizard_Activate");
            burst("enemies/02_particles/FlappyWizHatPart");
            burst("enemies/02_particles/FlappyKeyPart");
            burst("enemies/02_particles/FlappyWizHatPart", 60);
            break;
        case SpecialEnemyType::honeyPot:
            Audio::Play("QM3_SFX_HoneyPot_Activate");
            burst("enemies/02_particles/HoneyPotPart");
            victim("enemies/02_particles/honeyPartGummy");
            break;
        case SpecialEnemyType::candyWrapped:
            burst("enemies/02_particles/CandyWrappedPartHat");
            victim("enemies/02_particles/CandyWrappedPartGummy");
            break;
        case SpecialEnemyType::nyan:
            // On any other occasion no victim appears, and the gummy is still pooled.
            if (Master::occasion == "easter" || Master::occasion == "holiday")
                victim("enemies/02_particles/NyanPartGummy");
            else if (Master::occasion == "halloween")
                victim("enemies/02_particles/NyanPartGummyHalloween");
            break;
        case SpecialEnemyType::genie:
            burst("enemies/02_particles/GeniePart");
            burst("enemies/02_particles/GenieHand");
            burst("enemies/02_particles/GeniePartHat");
            victim("enemies/02_particles/GeniePartGummy");
            break;
        case SpecialEnemyType::kirby:
            Audio::Play("QM3_SFX_HoneyPot_Activate");
            burst("enemies/02_particles/KirbyEnd");
            break;
        case SpecialEnemyType::manboy:
            victim("enemies/02_particles/BurglarPartGummy");
            burst("enemies/02_particles/BurglarSafePart");
            burst("enemies/02_particles/BurglarBrouettePart");
            burst("enemies/02_particles/BurglarPart");
            burst("enemies/02_particles/BurglarKeysPart");
            break;
        default:
            break;
    }
    // Last, because the bursts and the victim read the gummy's position and vertical speed.
    ReturnToPool();
}
