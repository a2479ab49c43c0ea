/*
 * Sorts what the hero bumps into and turns each contact into cash, a special or a loss of speed.
 * Attack() tells victims, enemies, the ring opponent and pickups apart; enemies go to the current
 * state, or to AttackEnemy() when there is none. Ground gummies touched together are gathered in
 * touchedEnems, and one of them is landed on. Cash from receiveGolds() is scaled, cut into coins
 * by SplitIntoCoins() and sent out as Currency objects, or added straight to the run's kill money
 * by onCurrencyAtChar(). Police contacts cut the speed or run the death sequence, which ends with
 * its own per-frame update.
 */
#include <algorithm>
#include <cmath>

#include "data/FieldStats.h"
#include "data/GummyStats.h"
#include "data/Master.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SpecialEvent.h"
#include "effects/Cameraman.h"
#include "effects/CashBag.h"
#include "effects/Currency.h"
#include "effects/Explosion.h"
#include "effects/PickupTypes.h"
#include "effects/Shaker.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "entities/BarrelBonus.h"
#include "entities/BasicEnemy.h"
#include "entities/BasicRingOpponent.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "entities/ManboyBonus.h"
#include "entities/ManboySpilledItem.h"
#include "entities/PricklyCash.h"
#include "entities/SpriteAnimator.h"
#include "framework/Puppet.h"
#include "frontend/CheckedNumbers.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/MainCharState.h"
#include "specials/MainCharStateBarrel.h"
#include "specials/MainCharStateManboy.h"

namespace {
// With no state at all the cast yields null, so the answer is false and TouchPolice() ignores the
// contact.
bool InNormal(const MainChar& hero) {
    return dynamic_cast<const MainCharStateNormal*>(hero.currentState.get()) != nullptr;
}
// Without a running GameHelper the hero counts as not sliding.
bool Sliding() {
    const GameHelper* run = GameHelper::instance.Get();
    return run != nullptr && run->sliding;
}
// May be null; callers test it and then carry on as if no time attack were open.
Progress* Saved() {
    return GameHelper::prog();
}
}  // namespace

// ---- contacts ----------------------------------------------------------------------------

void MainChar::Attack(Base* colliding, const std::string& identity) {
    // Tells AttackEnemy() that the enemy has just come out of a victim, so that its ordinary
    // landing does not pay for it a second time.
    bool victimProxy = false;
    if (auto* victim = dynamic_cast<EnemyVictim*>(colliding)) {
        if (currentState != nullptr) {
            // The state gets first refusal of a victim. The copied pointer keeps it alive should
            // the call replace currentState.
            std::shared_ptr<MainCharState> state = currentState;
            if (state->TakeVictim(victim)) return;
        }
        victim->GetSmashed();
        BasicEnemy* g = victim->RevertToEnemy(false);
        // Comes before the null test, so a stomp lands on the victim even when no enemy comes out
        // of it.
        if (stomping) LandStomp();
        if (g == nullptr) return;
        colliding = g;
        victimProxy = true;
    }
    if (auto* enem = dynamic_cast<BasicEnemy*>(colliding)) {
        // Hooked enemies are already being dealt with and dead ones may still overlap the hero;
        // neither may pay again here.
        if (enem->hooked || enem->isDead) return;
        // Only the flapping heroes meet the ground gummies while stomping; the others go
        // through them to the floor, where the stomp explosion pays.
        if (enem->isGroundEnemy && stomping && !isReviz && !isFauvo) return;
        if (currentState == nullptr) {
            AttackEnemy(enem, identity, victimProxy);
            return;
        }
        std::shared_ptr<MainCharState> state = currentState;  // the contact may replace it
        state->OnCollideWithEnemy(enem, identity, victimProxy);
        return;
    }
    if (auto* opponent = dynamic_cast<BasicRingOpponent*>(colliding)) {
        // The ring opponent is met once per run.
        if (touchedOpponent) return;
        // Set before the call, so a contact raised from inside TouchOpponent() is already turned
        // away.
        touchedOpponent = true;
        TouchOpponent(opponent, identity);
        return;
    }
    // May be null when the object is of another type; the handlers below each cope with that. From
    // here on the identity string picks the handler, not the type.
    auto* entity = dynamic_cast<BasicSimpleEntity*>(colliding);
    if (identity == "barrel")
        TouchedABarrel(entity);
    else if (identity == "cashbag")
        TouchACashbag(entity);
    else if (identity == "manboyTotem")
        TouchAManboyTotem(entity);
    else if (identity == "manboyImportant")
        TouchAManboyImportant(entity);
    else if (identity == "manboyMinor")
        TouchAManboyMinor(entity);
}

// The tests run from the most special case to the plainest, and their order matters: the cotton
// candy test comes before the one for invincible, for example, so cotton candy kills invincible
// gummies too.
void MainChar::AttackEnemy(BasicEnemy* enem, const std::string& /*identity*/, bool victimProxy) {
    if (enem == nullptr) return;
    const bool flapper = isReviz || isFauvo;
    // A flapping hero holding back its stomp gets the gummy's special, unless it is police, and no
    // cash is paid on this path.
    if (flapper && stomping && enem->isGroundEnemy && holdingBackStomp1) {
        if (enem->specialEffect != SpecialEnemyType::police) EnterSpecial(enem);
        enem->getChickened();
        return;
    }
    // While rising or level (vY of 0 or more) the hero passes through ground gummies; they are
    // meant to be landed on from above. Explosive, cash and goodPolice gummies still count from
    // any direction.
    if (vY >= 0 && !Sliding() && enem->isGroundEnemy && !canGoUnder && !inHoneyPot) {
        const SpecialEnemyType k = enem->specialEffect;
        if (k != SpecialEnemyType::explosive && k != SpecialEnemyType::cash &&
            k != SpecialEnemyType::goodPolice)
            return;
    }
    if (inCottonCandy()) {
        enem->getSmashed();
        enem->die();
        return;
    }
    if (enem->invincible) return;
    touchedEnemy = enem;
    // A fall stomp counts only below y -450; higher up, the contact goes on as an ordinary
    // landing.
    if (stomping || (fallStomping() && y() < -450)) {
        // In the air the stomp needs the normal state, while a ground gummy can be stomped in any
        // state. A flapper's own stomp on a ground gummy ends here with nothing done.
        if ((inNormalState || enem->isGroundEnemy) && !(flapper && stomping && enem->isGroundEnemy))
            StompOnEnemy(enem);
        return;
    }
    StompCooldown(2);
    attackedSomeone = true;
    if (!victimProxy) {
        // While the hook is on a target of equal or higher priority, this enemy is paid for in
        // passing and the hook stays. With a target of priority 5, an enemy of 5 is paid here, and
        // one of 6 goes through the landing below.
        const BasicEnemy* target = hookEnem.Get();
        const bool hookHero = isDovadivuv || (isFauvo && !holdingBackStomp1);
        if (target != nullptr && hookHero && target->priority >= enem->priority) {
            // The kinds are compared by number, so reordering SpecialEnemyType changes which ones
            // start a special here and which just pay cash.
            const int k = static_cast<int>(enem->specialEffect);
            if ((k >= 3 && k <= 6) || k == 8)
                EnterSpecial(enem);
            else
                receiveGolds(enem->cashToGive(), nullptr, false, false);
            enem->getSmashed();
        } else {
            EffectivelyLandOnEnemy(enem);
        }
    }
    if (Puppet* puppet = pup()) {
        // The wait holds a handle rather than this, so it does nothing if the hero is gone when it
        // fires.
        Handle<MainChar> me(this);
        puppet->WaitToDo(
            [me] {
                if (MainChar* hero = me.Get()) hero->touchedEnemy.Reset();
            },
            8, "nullTouchEnem");
    }
}

void MainChar::StompOnEnemy(BasicEnemy* enem) {
    if (fallStomping() && !isFauvo) MissionMaster2::Call("freeFallStomp");
    hurted(false);
    // TouchPolice() lets police contacts pass while this is set.
    wasStomping = true;
    playAnim("att1", true);
    const bool hookHero = isDovadivuv || (isFauvo && !holdingBackStomp1);
    if (hookHero && !enem->isDead && hookEnem) {
        BasicEnemy* target = hookEnem.Get();
        // A more important enemy breaks the hook: the old target is released and the stomp ends on
        // the new one. Equal or lower priorities leave the hook as it is.
        if (enem->priority > target->priority) {
            target->StopHooked();
            hookEnem.Reset();
            stomping = false;
            hooking = false;
            LandStomp();
            playAnim("att1", true);
        } else if (enem == target) {
            // Hitting the hooked target itself moves it one step on at its own speed.
            enem->x(enem->x() + enem->vX);
        }
        return;
    }
    // ---- gummies: the stomp pays through its explosion ----
    // The blast of the stomp landing pays for the gummy wherever it stands; a ground stomp's
    // gummy waits at most 10 ticks for the floor.
    Explosion::AddTouched(enem);
    if (enem->isGroundEnemy) {
        // The blast that pays comes with the floor, so LandStomp() is not called here. The wait
        // empties the explosion's list if the floor does not come in time.
        stompedOnSomeone = true;
        if (Puppet* puppet = pup()) puppet->WaitToDo([] { Explosion::resetEnemsTouched(); }, 10);
    } else {
        LandStomp();
    }
}

// Flying gummies, or any gummy met while sliding, are landed on at once. Ground gummies are queued
// first, so that a group touched together gives one landing instead of several.
void MainChar::EffectivelyLandOnEnemy(BasicEnemy* enem) {
    if (!enem->isGroundEnemy || Sliding()) {
        if (!enem->isDead) landOnGummy(enem);
        return;
    }
    if (stomping || fallStomping()) return;
    Unclick(true);
    touchedEnems.emplace_back(enem);
    if (Puppet* puppet = pup()) {
        Handle<MainChar> me(this);
        // Cancelling before queueing again leaves a single pending choice, however many gummies
        // are touched in the meantime.
        puppet->CancelWaitToDo("checkEnemyToKill");
        puppet->WaitToDo(
            [me] {
                if (MainChar* hero = me.Get()) hero->landOnGummy(hero->checkEnemyToKill());
            },
            0, "checkEnemyToKill");
    }
}

// Picks the gummy of highest priority among those queued; on a tie the earliest touched wins, so
// priorities 2, 5, 5 give the second. Gummies destroyed since they were touched are passed over.
// An empty queue gives null, which landOnGummy() accepts.
BasicEnemy* MainChar::checkEnemyToKill() {
    BasicEnemy* best = nullptr;
    for (size_t i = 0; i < touchedEnems.size(); ++i) {
        BasicEnemy* e = touchedEnems[i].Get();
        if (i == 0) {
            // Taken even if it is already gone; the test below then lets the next live gummy
            // replace a null.
            best = e;
            continue;
        }
        if (e == nullptr) continue;
        if (best == nullptr || e->priority > best->priority) best = e;
    }
    // Emptied here so that the next batch starts afresh and no gummy is chosen twice.
    touchedEnems.clear();
    touchedEnemy = best;
    return best;
}

// Common end of both landing routes: tell the state, pay, then smash. The reward is read from the
// gummy before getSmashed() is called on it.
void MainChar::landOnGummy(BasicEnemy* enem) {
    if (enem == nullptr) return;
    if (inCottonCandy()) {
        enem->getSmashed();
        return;
    }
    if (currentState != nullptr) {
        // Held by copy because the state may replace itself during the call.
        std::shared_ptr<MainCharState> state = currentState;
        state->OnLandOnGummy(enem);
    }
    // Tested after the state was told, so a stomp begun there also holds back this reward; stomps
    // are paid by their explosion.
    if (!stomping && !fallStomping()) {
        if (enem->specialEffect != SpecialEnemyType::none)
            EnterSpecial(enem);
        else
            receiveGolds(enem->cashToGive(), nullptr, false, false);
    }
    enem->getSmashed();
    // A police gummy leaves the hurt state as it is.
    if (!enem->isPolice) hurted(false);
}

void MainChar::TouchedABarrel(BasicSimpleEntity* entity) {
    // Barrels count only inside the barrel special.
    auto* barrel = dynamic_cast<BarrelBonus*>(entity);
    // The shared pointer keeps the special alive through TouchBarrel(), even if the barrel ends
    // it.
    std::shared_ptr<MainCharStateBarrel> state = std::dynamic_pointer_cast<MainCharStateBarrel>(currentState);
    if (barrel != nullptr && state != nullptr) state->TouchBarrel(barrel);
}

void MainChar::TouchACashbag(BasicSimpleEntity* entity) {
    if (entity == nullptr) return;
    Audio::Play("QM3_SFX_Cash_Squash");
    MissionMaster2::Call("PricklyCashCaught");
    // If the end of a special is pending, each catch puts it off by 30 ticks; with none pending
    // nothing is extended.
    if (Puppet* puppet = pup())
        if (Delay* quit = puppet->GetWaitToDo("quitSpecial")) quit->time += 30;
    // Must come before the entity is released below, because the bag is placed at its position.
    receiveCashBag(&entity->transform(), GummyStats::pricklyCash(), {0, 0, 0});
    // Caught cash goes back to its pool: only switched off, it stayed in play with its update
    // for the rest of the game, one more at every catch.
    if (auto* cash = dynamic_cast<PricklyCash*>(entity))
        cash->GetDestroyed();
    else
        entity->gameObject()->SetActive(false);
}

void MainChar::TouchAManboyTotem(BasicSimpleEntity* entity) {
    // The keys count only inside the burglar special, which takes them itself.
    auto* key = dynamic_cast<ManboySpilledItem*>(entity);
    // Outside the special, or with something that is not a key, the contact does nothing and the
    // object stays in play.
    if (std::shared_ptr<MainCharStateManboy> state =
            std::dynamic_pointer_cast<MainCharStateManboy>(currentState);
        state != nullptr && key != nullptr)
        state->AcquireTotemPiece(key);
}

void MainChar::TouchAManboyImportant(BasicSimpleEntity* entity) {
    // The boost does not depend on the entity, so it is given even when that is null.
    receiveStompBoost(1, nullptr);
    if (auto* coin = dynamic_cast<ManboyBonus*>(entity))
        coin->GetDestroyed();
    else if (entity != nullptr)
        entity->gameObject()->SetActive(false);
}

void MainChar::TouchAManboyMinor(BasicSimpleEntity* entity) {
    // Inside the burglar special the log keeps the coins' cash for its one bag.
    if (std::shared_ptr<MainCharStateManboy> state =
            std::dynamic_pointer_cast<MainCharStateManboy>(currentState))
        state->ReceiveGolds(GummyStats::manboyCashMinor());
    else
        receiveGolds(GummyStats::manboyCashMinor(), nullptr, false, false);
    // The pay above is already settled; this just takes the coin out of play, through its own
    // GetDestroyed() where it has one.
    if (auto* coin = dynamic_cast<ManboyBonus*>(entity))
        coin->GetDestroyed();
    else if (entity != nullptr)
        entity->gameObject()->SetActive(false);
}

// The new attack is stored in every case, but its animation starts here only in the normal state
// with a door ahead.
void MainChar::switchAttack() {
    currentAttack = GetNewAtt();
    if (inNormalState && inDoorMode) playAnim("attackDoor", true);
}

// ---- cash --------------------------------------------------------------------------------

float MainChar::CoinWorth(int sprite) {
    // Coin sprites skip entries 5 and 7 of the money table: sprite 5 reads entry 6 and sprite 6
    // reads entry 8. The result is cut to a whole number, so with entry 4 at 25, sprite 4 is worth
    // 25 * 1.5 = 37.5, cut to 37.
    static constexpr int kEntry[7] = {0, 1, 2, 3, 4, 6, 8};
    static constexpr float kFactor[7] = {0.8f, 0.9f, 1.05f, 1.25f, 1.5f, 1.8f, 2.15f};
    const int k = std::clamp(sprite, 0, 6);
    return std::trunc(FieldStats::_groundGummyMoney[static_cast<size_t>(kEntry[k])] * kFactor[k]);
}

// Cuts an amount into one to six coins whose worths add up to it, biggest first. With the two
// smallest coins worth 8 and 18, an amount of 30 gives 18, 8 and a last coin of 4 that carries the
// small sprite. Both arrays are filled up to the returned count.
int MainChar::SplitIntoCoins(float amount, std::array<float, 6>& worths, std::array<int, 6>& sprites) {
    float a = amount;
    int made = 0;
    while (made < 6) {
        int pick = -1;
        for (int k = 6; k >= 1; --k) {
            // A coin is taken only if more than a quarter of the next smaller one is left over,
            // which favours several coins over one exact one. With coins of 8 and 18, an amount of
            // 18 becomes 8, 8 and 2.
            if (a - CoinWorth(k) > CoinWorth(k - 1) / 4) {
                pick = k;
                break;
            }
        }
        float worth = 0;
        bool last = false;
        if (pick >= 0) {
            worth = CoinWorth(pick);
        } else if (a >= CoinWorth(0)) {
            pick = 0;
            worth = CoinWorth(0);
        } else {
            pick = 0;
            worth = a;
            last = true;
        }
        worths[static_cast<size_t>(made)] = worth;
        sprites[static_cast<size_t>(made)] = pick;
        a -= worth;
        ++made;
        if (last) return made;
    }
    // Reached when six coins did not use up the amount; the sixth carries the rest, so large sums
    // lose nothing.
    worths[5] += a;
    return made;
}

void MainChar::receiveGolds(float amount, Transform* source, bool /*spreadWide*/, bool fromPowerUp) {
    if (amount == 0) return;
    float cash = amount;
    // Adds 0.8% for each unit of speed: 100 at speed 50 becomes 140. Power-up money is not raised.
    if (!fromPowerUp) cash += cash * 0.008f * generalSpeed();
    if (source == nullptr) source = &transform();
    // Honey pot and infinite stomp make kills easy to repeat, so they pay about two thirds: 140
    // becomes 93 once truncated.
    if (inHoneyPot || infiniteStomp) cash *= 0.666f;
    spawnCurrency(std::trunc(cash), source, true);
}

void MainChar::spawnCurrency(float pts, Transform* source, bool spreadWide) {
    // Applied before the branch, so money credited directly is worth the same as money shown as
    // coins.
    const float a = pts * Master::basicIncomMultiplier;
    // When there may be too many coins about, one payment in every 2 ticks is shown and the others
    // in between go straight to the run.
    if (maybeTooMuchCurrency) {
        if (lastSpawnedCurrency) {
            onCurrencyAtChar(a);
            return;
        }
        lastSpawnedCurrency = true;
        if (Puppet* puppet = pup()) {
            Handle<MainChar> me(this);
            puppet->WaitToDo(
                [me] {
                    if (MainChar* hero = me.Get()) hero->lastSpawnedCurrency = false;
                },
                2);
        }
    }
    spawnCoins(a, source, spreadWide);
}

// Takes the worth as final and adds no multiplier. A coin that cannot be made still pays, so the
// total reaches the run either way.
void MainChar::spawnCoins(float worth, Transform* source, bool spreadWide) {
    static constexpr const char* kCoinSprites[7] = {"currency_000", "currency_001", "currency_002",
                                                    "currency_003", "currency_004", "currency_005",
                                                    "currency_006"};
    std::array<float, 6> worths{};
    std::array<int, 6> sprites{};
    const int count = SplitIntoCoins(worth, worths, sprites);
    // Read once before the loop, so the coins of one payment share a starting point.
    const Vector3 at = source != nullptr ? source->position() : transform().position();
    const GameHelper* run = GameHelper::instance.Get();
    Cameraman* cameraman = run != nullptr ? run->camera.Get() : nullptr;
    Transform* cameraTransform = cameraman != nullptr ? &cameraman->transform() : nullptr;
    for (int i = 0; i < count; ++i) {
        const float value = worths[static_cast<size_t>(i)];
        GameObject* made = Puppet::instantiate(kCoinTemplate, {at.x, at.y, at.z - 10});
        Currency* coin = made != nullptr ? made->GetComponent<Currency>() : nullptr;
        if (coin == nullptr) {
            // No coin to carry it: the money goes to the run at once rather than nowhere.
            onCurrencyAtChar(value);
            continue;
        }
        // Worth, sprite and spread are set before init2(), so that it starts from a complete coin.
        coin->pts = value;
        if (Sprite* s = made->GetComponentInChildren<Sprite>(true))
            s->SetSprite(kCoinSprites[std::clamp(sprites[static_cast<size_t>(i)], 0, 6)]);
        coin->spreadWide = spreadWide;
        coin->init2();
        // Coins travel with the camera, which keeps them on screen while the run moves on.
        if (cameraTransform != nullptr) made->transform().SetParent(cameraTransform, true);
    }
}

// Bag coins skip the speed bonus and the income multiplier of receiveGolds(), but take the same
// honey pot and infinite stomp cut: 100 becomes 66.
void MainChar::receiveCoinsOfBag(float coinsWorth, Transform* source, bool spreadWide) {
    if (coinsWorth <= 0) return;
    float worth = coinsWorth;
    if (inHoneyPot || infiniteStomp) worth = std::trunc(worth * 0.666f);
    spawnCoins(worth, source != nullptr ? source : &transform(), spreadWide);
}

void MainChar::onCurrencyAtChar(float val) {
    // A coin worth no number pays nothing.
    if (!(val >= 0)) return;
    PlayerStatsZF* record = GameMaster::playerStats.get();
    if (record == nullptr) return;
    record->setKillMoney(CheckedNumbers::Add(record->killMoney(), CheckedNumbers::ToInt64(val)));
    // The mission gets the run's new total, not the amount just added.
    MissionMaster2::Set("money", static_cast<float>(record->killMoney()));
}

// With a time attack open the bag is replaced by a time attack reward and its money is not paid.
// Otherwise the money rides in the bag unchanged, or comes as plain coins without the speed bonus
// if no bag can be made.
void MainChar::receiveCashBag(Transform* source, float money, Vector3 diff) {
    const Vector3 at = source != nullptr ? source->position() : transform().position();
    const Progress* progress = Saved();
    if (progress != nullptr && progress->timeAttackOpen) {
        ReceiveTimeAttack(at);
        return;
    }
    GameObject* made = Puppet::instantiate("MainCharEffects/CashBag", at + diff);
    if (CashBag* bag = made != nullptr ? made->GetComponent<CashBag>() : nullptr) {
        bag->money = money;
        return;
    }
    // No bag to show it: the money still reaches the run.
    receiveGolds(money, source, false, true);
}

// Works like receiveCashBag(), with a burst of smoke once the time attack case is ruled out. A
// null enemy places the chest, or the coins in its stead, at the hero.
void MainChar::receiveCashChest(BasicEnemy* enemy, float money, Vector3 diff) {
    const Vector3 at = enemy != nullptr ? enemy->transform().position() : transform().position();
    const Progress* progress = Saved();
    if (progress != nullptr && progress->timeAttackOpen) {
        ReceiveTimeAttack(at);
        return;
    }
    if (ParticleSystem* burn = boucaneAfterBurn.Get()) burn->Play();
    GameObject* made = Puppet::instantiate("MainCharEffects/CashChest", at + diff);
    if (CashBag* chest = made != nullptr ? made->GetComponent<CashBag>() : nullptr) {
        chest->money = money;
        return;
    }
    receiveGolds(money, enemy != nullptr ? &enemy->transform() : nullptr, false, true);
}

void MainChar::ReceiveAd() {
    if (PlayerStatsZF* record = GameMaster::playerStats.get()) {
        record->specialEvents.push_back(SpecialEvent::Ad);
        record->hadGummyAd = true;
    }
    // The next spawn time is set even when there is no player record to note the ad in.
    GameHelper::SetAddGummySpawnTime();
}

void MainChar::SpawnPinataLikeCashbag(Vector3 position) {
    // Any listener answering this keeps a second pinata away, and then no ad is recorded either.
    if (GameMaster::caller().Echo("alreadyPinata")) return;
    ReceiveAd();
    Puppet::instantiate("MainCharEffects/PinataLikeCashbag", position);
}

void MainChar::SpawnCandyWrappedLikeCashbag(Vector3 position) {
    Puppet::instantiate("MainCharEffects/CandyWrappedLikeCashbag", position);
}

void MainChar::SpawnNyanHolidayRewardLikeCashbag(Vector3 position) {
    // Counted on any occasion, while a bag appears only on the three named below.
    if (Progress* progress = Saved()) progress->popTarts += 1;
    if (Master::occasion == "easter")
        Puppet::instantiate("MainCharEffects/NyanEasterLikeCashbag", position);
    else if (Master::occasion == "holiday")
        Puppet::instantiate("MainCharEffects/NyanHolidayLikeCashbag", position);
    else if (Master::occasion == "halloween")
        Puppet::instantiate("MainCharEffects/NyanHalloweenLikeCashbag", position);
}

// ---- police ------------------------------------------------------------------------------

void MainChar::TouchPolice(BasicEnemy* enem) {
    // Police matter only to a hero in the normal state who is neither stomping down nor just out
    // of a stomp.
    if (!InNormal(*this) || wasStomping || fallStomping()) return;
    stoppedByPolice = false;
    Audio::Play("QM3_SFX_Bear_Trap");
    LoseSpeedOnPolice();
    OnHurt(true);
    if (enem != nullptr) enem->caught = true;
    // Throws the hero upwards whatever its speed was: falling at -20 becomes 38, rising at 60
    // becomes 55.
    vY = std::clamp(vY, 38.0f, 55.0f);
    // One police gummy hits once: the collider is back on the next fixed tick.
    if (FakeCollider* c = myColl.Get()) {
        c->SetEnabled(false);
        if (Puppet* puppet = pup()) {
            Handle<FakeCollider> held(c);
            puppet->WaitToDo(
                [held] {
                    if (FakeCollider* back = held.Get()) back->SetEnabled(true);
                },
                1);
        }
    }
}

// Upgrades soften the loss and later steps harden it. At step 1 with average upgrade level 1 the
// factor is 0.05 + 0.95 - 0.05 = 0.95, so speed 60 becomes 57 before the flat loss.
void MainChar::LoseSpeedOnPolice() {
    GameHelper* run = GameHelper::instance.Get();
    if (run == nullptr) return;
    if (Shaker* shaker = run->shaker.Get()) shaker->Shock(0.15f, {0, 30}, 20, 0.5f);
    float n = static_cast<float>(run->currentStep);
    float a = 0.95f;
    float b = 0.05f;
    // A rift counts its level instead of the step, with a lower base and a gentler slope.
    if (run->riftLevel > 0) {
        n = static_cast<float>(run->riftLevel * GameHelper::riftLevelMultiplier);
        a = 0.75f;
        b = 0.0167f;
    }
    const float factor = std::clamp(GameHelper::avgUpgLvlsForPolice() * 0.05f + a - b * n, 0.9f, 1.0f);
    float speed = generalSpeed() * factor;
    // The flat loss is at least 2: a slowing sum of 1 takes 3 off, and a sum of 3 still takes 2.
    // The floor of 8 below keeps the hero moving.
    speed += std::min(FieldStats::policeSlowing() + speedAddCop - 4, -2.0f);
    generalSpeed(std::max(speed, 8.0f));
}

// Stops the hero, ends the round and hands movement over to dieOnPoliceUpdate(). The old update is
// cancelled before the new one is set, so the two never move the hero together.
void MainChar::dieOnPolice(BasicEnemy* enem) {
    if (FakeCollider* c = myColl.Get()) c->SetEnabled(false);
    if (enem != nullptr) enem->caught = true;
    generalSpeed(0);
    if (enem != nullptr) enem->disappear();
    endOfRound("police");
    Puppet* puppet = pup();
    if (puppet != nullptr) puppet->CancelUpdate();
    y(-550);
    stopVerticalFor(0);
    MainCharState::canControl = false;
    // Read after endOfRound(); a hero saved by chili skips the final animation and keeps the
    // camera following.
    if (!savedByChili) {
        dieOnPoliceFinish();
        // The camera stays where the hero was caught.
        const GameHelper* run = GameHelper::instance.Get();
        if (Cameraman* cameraman = run != nullptr ? run->camera.Get() : nullptr) cameraman->followX(nullptr);
    }
    if (puppet != nullptr)
        puppet->SetUpdate([this] { dieOnPoliceUpdate(); }, "currentUpdate", UpdatePhase::Update, 0);
}

// Lets the hero drop but not climb until it reaches y -570, where it is pinned and the update
// ends.
void MainChar::dieOnPoliceUpdate() {
    if (vY > 0) vY = 0;
    updateGravity();
    if (y() < -570) {
        y(-570);
        if (Puppet* puppet = pup()) puppet->CancelUpdate();
    }
}

void MainChar::dieOnPoliceFinish() {
    playAnim("copEnd", true);
    y(-565);
    // Drops the callback left by an earlier animation, so that the closing one cannot set it off.
    if (SpriteAnimator* animator = anim()) animator->eventTriggered = nullptr;
    const Vector3 at = transform().position();
    Puppet::instantiate("MainCharEffects/BoucaneDieOnPolice", {at.x + 7, at.y - 85, at.z - 150});
}
