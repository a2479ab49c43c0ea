/*
 * Turns a gummy the hero takes into its effect: a boost, a cash payment, a stomp point or a new
 * state in currentState. Five kinds wait in specialGummies for pickSpecial, which passes on the
 * one of highest priority; the rest skip the wait. EnterSpecial lets a gummy through once,
 * measures whether it is within reach and calls the table row found by the kind's number. A row
 * that starts a state usually weighs the gummy's priority against the current state's first, and
 * the gummy's own cash follows afterwards. QuitSpecial puts the normal state back.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "data/GummyStats.h"
#include "data/MissionMaster2.h"
#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "data/SpecialEvent.h"
#include "effects/Cameraman.h"
#include "effects/Explosion.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/PlanarCamera.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "entities/BasicEnemy.h"
#include "entities/EnemyVictim.h"
#include "entities/FakeCollider.h"
#include "entities/GenieCard.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"
#include "specials/MainCharState.h"
#include "specials/MainCharStateBarrel.h"
#include "specials/MainCharStateDoorDrill.h"
#include "specials/MainCharStateDrill.h"
#include "specials/MainCharStateDupliDog.h"
#include "specials/MainCharStateFirework.h"
#include "specials/MainCharStateFlappy.h"
#include "specials/MainCharStateGenie.h"
#include "specials/MainCharStateHoneyPot.h"
#include "specials/MainCharStateInfiniteStomp.h"
#include "specials/MainCharStateKirby.h"
#include "specials/MainCharStateManboy.h"
#include "specials/MainCharStateNyan.h"
#include "specials/MainCharStatePinata.h"
#include "specials/MainCharStatePogo.h"

namespace {

using Kind = SpecialEnemyType;

// Flavour numbers of the mission that counts different specials in one run; 0 counts none.
constexpr int kNoFlavour = 0;

template <class T>
bool In(const MainChar& hero) {
    // A hero without a state yields false, since the cast of a null pointer is null; a state
    // derived from T counts as T.
    return dynamic_cast<const T*>(hero.currentState.get()) != nullptr;
}

// No state ranks as -1, so a gummy of priority 0 can still start a special then.
int CurrentPriority(const MainChar& hero) {
    return hero.currentState != nullptr ? hero.currentState->priority : -1;
}

// The gummy outranks what the hero is doing.
bool Outranks(const MainChar& hero, const BasicEnemy& enem) {
    // The comparison is strict: against a state of priority 5 a gummy of 5 is refused and one of 6
    // gets in.
    return CurrentPriority(hero) < enem.priority;
}

void SmallBoost(MainChar& hero) {
    hero.receiveVerticalBoost(2, static_cast<float>(Random::Range(27, 30)), false, false, 0);
}

float BigBounce() {
    return static_cast<float>(Random::Range(34, 37));
}

// Builds the special's state (the transition finishes the current one), makes it current and
// marks the gummy as taken.
template <class T>
std::shared_ptr<T> Enter(MainChar& hero, BasicEnemy& enem, int flavour, bool copyPriority = true) {
    std::shared_ptr<T> state = MainCharState::Make<T>();
    hero.currentState = state;
    if (flavour != kNoFlavour) hero.IncrementMixTheFlavour(flavour);
    enem.caught = true;
    // From here later gummies are measured against this rank: entering with 5 shuts out another 5.
    // Without the copy the state keeps the priority it was built with.
    if (copyPriority) state->priority = enem.priority;
    return state;
}

// Changes no state and asks for no rank, so a blast moves the hero in the middle of a special too.
void Explosive(MainChar& hero, float zoom, float vertical, float horizontal) {
    hero.ZoomTo(zoom, 0.55f, 1.2f, Ease::OutQuad, -1);
    hero.receiveVerticalBoost(vertical, BigBounce(), true, false, 0);
    hero.receiveHorizontalBoost(horizontal, 0.33f, true);
    hero.activateBoucaneAfterBurn();
    MissionMaster2::Increment("killBombCarrier", 1);
}

// The money is handed over at any distance; only the lift needs the hero near. The rows using this
// turn paysCash off, so EnterSpecial does not add the gummy's own cash on top.
void CashBag(MainChar& hero, BasicEnemy& enem, bool near, float boost, float money, Vector3 diff) {
    if (near) hero.receiveVerticalBoost(boost, static_cast<float>(Random::Range(22, 28)), false, false, 0);
    hero.receiveCashBag(&enem.transform(), money, diff);
    Audio::Play("QM3_SFX_Cash_Squash");
}

// The boosts are for a near hero in the normal state, while the sound, the stomp point and the
// mission call follow in every case. The last part grants a star once per player record.
void GoodPolice(MainChar& hero, BasicEnemy& enem, bool near) {
    if (In<MainCharStateNormal>(hero) && near) {
        // A hero rising at 2 or more gets the stronger lift: vY 1 gives 35, vY 10 gives 42.
        hero.receiveVerticalBoost(2, hero.vY < 2 ? 35.0f : 42.0f, true, false, 0);
        hero.receiveHorizontalBoost(2.5f, 0.5f, true);
        if (Puppet* puppet = hero.pup()) {
            Handle<MainChar> me(&hero);
            puppet->WaitToDo(
                [me] {
                    if (MainChar* h = me.Get()) h->vY = std::max(h->vY, 25.0f);
                },
                1);
        }
    }
    Audio::Play("yay");
    hero.receiveStompBoost(1, &enem);
    MissionMaster2::Call("wannabearKilled");
    const Progress* progress = GameHelper::prog();
    PlayerStatsZF* record = GameMaster::playerStats.get();
    if (record == nullptr || (progress != nullptr && progress->isFlappyUnlocked)) return;
    std::vector<SpecialEvent>& events = record->specialEvents;
    if (std::find(events.begin(), events.end(), SpecialEvent::FirstCorruptedCopHit) != events.end()) return;
    // Recorded before the wait of 20 starts, so a second such gummy in that span finds the event
    // and schedules no second star.
    events.push_back(SpecialEvent::FirstCorruptedCopHit);
    if (Puppet* puppet = hero.pup()) {
        Handle<MainChar> me(&hero);
        puppet->WaitToDo(
            [me] {
                if (MainChar* h = me.Get()) h->GetStar("FirstCorruptedCopHit", 0);
            },
            20);
    }
}

// Runs at any distance and beside any state. It does not go through Enter, so it has to set caught
// itself.
void CandyWrapped(MainChar& hero, BasicEnemy& enem) {
    Audio::Play("QM3_SFX_Announcer_Hit2");
    const Vector3 at = hero.transform().position();
    hero.SpawnCandyWrappedLikeCashbag(at);
    hero.receiveVerticalBoost(2.5f, BigBounce(), true, false, 0);
    hero.receiveHorizontalBoost(5, 0.75f, true);
    enem.caught = true;
    GameHelper::spawnParticles(*hero.gameObject(), hero.vY, "enemies/02_particles/CandyWrappedPartHat", 0, 0,
                               0, 5, false);
    if (GameObject* go = Puppet::instantiate("enemies/02_particles/CandyWrappedPartGummy", at))
        if (EnemyVictim* victim = go->GetComponent<EnemyVictim>()) victim->Start2(false, false, false, false);
}

// What one kind of gummy does when the hero takes it. `apply` checks the kind's own
// condition; a row without one belongs to a special the game does not have yet.
struct SpecialRow {
    // EnterSpecial picks the row by position and does not read this field, so a new row must stand
    // at the index equal to its enum value.
    Kind kind;
    const char* name;
    void (*apply)(MainChar& hero, BasicEnemy& enem, bool near);
    // Lets EnterSpecial pay cashToGive after apply, even when apply turned the gummy down for
    // distance or rank.
    bool paysCash;
};

void Nothing(MainChar&, BasicEnemy&, bool) {}

void DupliDog(MainChar& h, BasicEnemy& e, bool near) {
    // Shared by two kinds: a hero already in this state is not restarted, even by a gummy of
    // higher priority.
    if (!near || !Outranks(h, e) || In<MainCharStateDupliDog>(h)) return;
    SmallBoost(h);
    Enter<MainCharStateDupliDog>(h, e, kNoFlavour);
}

// The rows by kind number; the table is fixed, the gummies' priorities are content.
const std::array<SpecialRow, 30> kSpecialRows = {{
    {Kind::none, "none", Nothing, true},
    {Kind::pogo, "pogo",
     [](MainChar& h, BasicEnemy& e, bool near) {
         // A current state of priority 8 gives way whatever the pogo's own rank: a pogo of 3 gets
         // in there, though Outranks refuses it.
         if (!near || !(Outranks(h, e) || CurrentPriority(h) == 8)) return;
         SmallBoost(h);
         Enter<MainCharStatePogo>(h, e, 1);
     },
     true},
    {Kind::barrel, "barrel",
     [](MainChar& h, BasicEnemy& e, bool near) {
         if (near && Outranks(h, e)) Enter<MainCharStateBarrel>(h, e, 2);
     },
     true},
    {Kind::explosive, "explosive",
     [](MainChar& h, BasicEnemy&, bool near) {
         if (near) Explosive(h, 0.8f, GummyStats::explosiveVertical(), GummyStats::explosiveHorizontal());
     },
     true},
    {Kind::airExplosive, "airExplosive",
     [](MainChar& h, BasicEnemy&, bool near) {
         if (near)
             Explosive(h, 0.85f, GummyStats::airExplosiveVertical(), GummyStats::airExplosiveHorizontal());
     },
     true},
    {Kind::cash, "cash",
     [](MainChar& h, BasicEnemy& e, bool near) {
         CashBag(h, e, near, 4, GummyStats::cashGummy(), {0, 160, 0});
     },
     false},
    {Kind::airCash, "airCash",
     [](MainChar& h, BasicEnemy& e, bool near) {
         CashBag(h, e, near, 6, GummyStats::airCashGummy(), {0, 0, 0});
     },
     false},
    {Kind::police, "police",
     [](MainChar& h, BasicEnemy& e, bool near) {
         // A hero that was stomping is touched only if it is fall stomping.
         if (h.inNormalState && (!h.wasStomping || h.fallStomping()) && near && !h.immune) {
             SmallBoost(h);
             h.TouchPolice(&e);
         }
     },
     true},
    {Kind::goodPolice, "goodPolice", GoodPolice, true},
    {Kind::infiniteStomp, "infiniteStomp",
     [](MainChar& h, BasicEnemy& e, bool near) {
         if (!near || !Outranks(h, e) || In<MainCharStateInfiniteStomp>(h)) return;
         SmallBoost(h);
         Enter<MainCharStateInfiniteStomp>(h, e, 5);
     },
     true},
    {Kind::glide, "glide",
     [](MainChar& h, BasicEnemy&, bool) {
         // Distance plays no part here. With no source given, the stomp puck appears at the hero's
         // own position.
         if (h.inNormalState) h.receiveVerticalBoost(40, 0, false, false, 0);
         h.receiveStompBoost(1, nullptr);
     },
     true},
    {Kind::balloon, "balloon",
     [](MainChar& h, BasicEnemy& e, bool near) {
         if (!near || !Outranks(h, e)) return;
         h.ZoomTo(0.8f, 0.55f, 1.2f, Ease::OutQuad, -1);
         MainCharState::StopControlFor(2);
         Enter<MainCharStateFirework>(h, e, kNoFlavour);
     },
     true},
    {Kind::drill, "drill",
     [](MainChar& h, BasicEnemy& e, bool near) {
         if (!near || !Outranks(h, e)) return;
         h.receiveVerticalBoost(12, BigBounce(), false, false, 0);
         Enter<MainCharStateDrill>(h, e, 4);
     },
     true},
    {Kind::mole, "mole",
     [](MainChar& h, BasicEnemy&, bool) {
         // Counts only while drilling: in another state, or in none, the cast gives null and the
         // mole does nothing.
         if (std::shared_ptr<MainCharStateDrill> drill =
                 std::dynamic_pointer_cast<MainCharStateDrill>(h.currentState))
             drill->receiveMole();
     },
     false},
    {Kind::goldenMole, "goldenMole",
     [](MainChar& h, BasicEnemy&, bool) {
         // The local pointer keeps the state alive through Success, should that call replace
         // currentState.
         if (std::shared_ptr<MainCharState> state = h.currentState) state->Success();
     },
     false},
    {Kind::flappyGate, "flappyGate", Nothing, true},
    {Kind::flappyGateLast, "flappyGateLast", Nothing, true},
    {Kind::flappyGoal, "flappyGoal", Nothing, true},
    {Kind::flappy, "flappy",
     [](MainChar& h, BasicEnemy& e, bool near) {
         if (near && Outranks(h, e)) Enter<MainCharStateFlappy>(h, e, 3);
     },
     true},
    {Kind::stompGoal, "stompGoal",
     [](MainChar& h, BasicEnemy&, bool near) {
         if (!near) return;
         if (std::shared_ptr<MainCharState> state = h.currentState) state->Success();
     },
     true},
    {Kind::honeyPot, "honeyPot",
     [](MainChar& h, BasicEnemy& e, bool near) {
         // The pot also swallows a hero riding a pinata, whatever the pinata's rank.
         if (near && (Outranks(h, e) || In<MainCharStatePinata>(h))) Enter<MainCharStateHoneyPot>(h, e, 6);
     },
     true},
    {Kind::advertisement, "advertisement",
     [](MainChar& h, BasicEnemy& e, bool) {
         // The limit is a fixed 2, not the gummy's priority: a state of 3 gets the pinata as a
         // cash bag, while a state of 2 or no state enters it.
         if (CurrentPriority(h) > 2)
             h.SpawnPinataLikeCashbag(h.transform().position());
         else
             Enter<MainCharStatePinata>(h, e, kNoFlavour);
     },
     true},
    {Kind::candyWrapped, "candyWrapped", [](MainChar& h, BasicEnemy& e, bool) { CandyWrapped(h, e); }, true},
    {Kind::nyan, "nyan",
     [](MainChar& h, BasicEnemy& e, bool near) {
         // The flight ranks itself.
         if (near && Outranks(h, e)) Enter<MainCharStateNyan>(h, e, kNoFlavour, false);
     },
     true},
    {Kind::genie, "genie",
     [](MainChar& h, BasicEnemy& e, bool near) {
         if (!near || !Outranks(h, e)) return;
         SmallBoost(h);
         Enter<MainCharStateGenie>(h, e, kNoFlavour);
     },
     true},
    {Kind::genieCard, "genieCard",
     [](MainChar& h, BasicEnemy& e, bool) {
         if (auto* card = dynamic_cast<GenieCard*>(&e)) card->Discover();
         if (In<MainCharStateGenie>(h)) h.QuitSpecial();
     },
     true},
    {Kind::kirby, "kirby",
     [](MainChar& h, BasicEnemy& e, bool near) {
         if (near && Outranks(h, e)) Enter<MainCharStateKirby>(h, e, kNoFlavour);
     },
     true},
    {Kind::manboy, "manboy",
     [](MainChar& h, BasicEnemy& e, bool near) {
         if (!near || !Outranks(h, e) || In<MainCharStateManboy>(h)) return;
         SmallBoost(h);
         Enter<MainCharStateManboy>(h, e, 5)->InstantiateLog(&e.transform(), e.vR);
     },
     true},
    {Kind::dupliDog, "dupliDog", DupliDog, true},
    {Kind::dupliDogHoliday, "dupliDogHoliday", DupliDog, true},
}};

bool IsQueuedKind(Kind kind) {
    return kind == Kind::pogo || kind == Kind::barrel || kind == Kind::police ||
           kind == Kind::infiniteStomp || kind == Kind::drill;
}

}  // namespace

// ---- entry into specials -----------------------------------------------------------------

void MainChar::EnterSpecial(BasicEnemy* enem) {
    if (enem == nullptr || enem->alreadyGiven) return;
    // Marked before anything else runs, so a second entry for the same gummy, even one made from
    // within its row, returns at the top.
    enem->alreadyGiven = true;
    hurted(false);
    cancelFloat();
    const FakeCollider* c = myColl.Get();
    // The edge counts as near: with a radius of 50 the reach is 250, and a gummy 150 across and
    // 200 up lies exactly on it, 22500 + 40000 = 62500. Squares are compared to spare the root.
    const float reach = (c != nullptr ? c->radius : 0.0f) + 200;
    const Vector3 d = enem->transform().position() - transform().position();
    const bool near = d.x * d.x + d.y * d.y <= reach * reach;

    const Kind kind = enem->specialEffect;
    if (kind != Kind::police && kind != Kind::mole && kind != Kind::goldenMole)
        MissionMaster2::Call("touchAnySpecial");

    // A negative kind wraps to a huge number here, so the one upper check below covers both ends.
    const auto index = static_cast<size_t>(kind);
    if (index >= kSpecialRows.size()) {
        Log::Warning("Gummy of unknown special kind " + std::to_string(index) + ": only its cash is paid");
        receiveGolds(enem->cashToGive(), nullptr, false, false);
        return;
    }
    const SpecialRow& row = kSpecialRows[index];
    // A handle, since starting a special may end the run's hold on this gummy.
    Handle<BasicEnemy> held(enem);
    if (row.apply != nullptr)
        row.apply(*this, *enem, near);
    else
        Log::Info(std::string("The ") + row.name +
                  " special is not in the game yet: the hero stays as it is");
    if (!row.paysCash) return;
    if (BasicEnemy* still = held.Get()) receiveGolds(still->cashToGive(), nullptr, false, false);
}

void MainChar::QueueSpecialEffect(BasicEnemy* enem) {
    if (enem == nullptr) return;
    if (IsQueuedKind(enem->specialEffect)) {
        specialGummies.emplace_back(enem);
        if (Puppet* puppet = pup()) {
            Handle<MainChar> me(this);
            // One pick serves the whole batch of the tick: a later call replaces the pending one.
            puppet->WaitToDo(
                [me] {
                    if (MainChar* hero = me.Get()) hero->pickSpecial();
                },
                0, "pickSpecial");
        }
        return;
    }
    if (enem->specialEffect == Kind::none) {
        receiveGolds(enem->cashToGive(), nullptr, false, false);
        return;
    }
    EnterSpecial(enem);
}

void MainChar::pickSpecial() {
    // The list is emptied before the entry, which may queue again.
    std::vector<Handle<BasicEnemy>> queued;
    queued.swap(specialGummies);
    BasicEnemy* best = nullptr;
    // Going backwards with a strict comparison lets the last queued win a tie: priorities 3, 5, 5
    // give the third. A negative priority is never picked.
    for (size_t i = queued.size(); i-- > 0;) {
        BasicEnemy* e = queued[i].Get();
        if (e == nullptr || e->priority < 0) continue;
        if (best == nullptr || e->priority > best->priority) best = e;
    }
    if (best != nullptr) EnterSpecial(best);
    // Keep the list's storage for the next batch.
    queued.clear();
    // Swapped back only if the entry queued nothing, or the new gummies would be lost with the old
    // buffer.
    if (specialGummies.empty()) specialGummies.swap(queued);
}

// Counts a number once while it stays in mixTheFlavourList: 1, 2, 1 makes two increments.
void MainChar::IncrementMixTheFlavour(int whichOne) {
    if (std::find(mixTheFlavourList.begin(), mixTheFlavourList.end(), whichOne) != mixTheFlavourList.end())
        return;
    mixTheFlavourList.push_back(whichOne);
    MissionMaster2::Increment("mixTheFlavours", 1);
}

// Sets the state without Enter: no gummy is involved, so no priority is copied and no flavour
// counted.
void MainChar::UseDrill() {
    rekindle(false);
    currentState = MainCharState::Make<MainCharStateDoorDrill>();
}

void MainChar::QuitSpecial() {
    if (In<MainCharStateNormal>(*this)) return;
    // Read before the switch, so a stomp under way at the call keeps its stance even if the change
    // of state clears the flag.
    const bool wasStompingNow = stomping;
    currentState = MainCharState::Make<MainCharStateNormal>();
    inNormalState = true;
    if (!wasStompingNow) ChangeNormalStance();
    Puppet* puppet = pup();
    if (puppet == nullptr) return;
    // Both calls are named waits: quitting another special before they fire replaces them, so the
    // delay runs from the latest exit.
    puppet->WaitToDo([] { MissionMaster2::Call("noMoreSpecial"); }, 2, "delayedOutSpecialForMission");
    puppet->WaitToDo([] { MissionMaster2::Call("noMoreSpecialExtended"); }, 20,
                     "delayedOutSpecialForMission2");
}
