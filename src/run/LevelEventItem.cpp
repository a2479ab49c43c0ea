/*
 * Carries an unlock marker from its pool to the hero and back. The "OnInstantiate" message arms it
 * and hangs a frame check on its puppet; that check calls Touched once and later pools the object.
 * Each override first pushes to the run's event list, may raise a bus event or show a star, and
 * ends in the base Touched, which writes the id to the save. The id therefore has to be set after
 * the object is instantiated and before its check fires.
 */
#include "run/LevelEventItem.h"

#include "data/PlayerStatsZF.h"
#include "data/Progress.h"
#include "effects/NotificationStar.h"
#include "engine/GameObject.h"
#include "framework/Caller.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "run/GameHelper.h"
#include "run/GameMaster.h"

// Only "OnInstantiate" is taken here; other messages go on to the base class, whose answer is
// returned.
bool LevelEventItem::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnInstantiate") {
        OnInstantiate();
        return true;
    }
    return Component::ReceiveMessage(name, arg);
}

void LevelEventItem::OnInstantiate() {
    // A pickup back out of its pool is a new pickup: it must fire again.
    hasBeenTouched = false;
    // Without a puppet there is no frame check, so the marker neither fires nor returns to a pool.
    Puppet* puppet = gameObject()->GetComponent<Puppet>();
    if (puppet == nullptr) return;
    // The callback holds a handle, not a bare pointer, so a check that runs after the item is gone
    // finds null and does nothing.
    Handle<LevelEventItem> self(this);
    puppet->SetUpdate(
        [self] {
            if (LevelEventItem* item = self.Get()) item->update();
        },
        updateTag, UpdatePhase::Update);
}

void LevelEventItem::update() {
    const float x = transform().position().x;
    // The flag is set before the call because x stays below 200 for many frames after the first. A
    // marker that jumps straight past -500 still fires before it is pooled.
    if (x < 200 && !hasBeenTouched) {
        hasBeenTouched = true;
        Touched();
    }
    if (transform().position().x < -500) {
        if (Puppet* puppet = gameObject()->GetComponent<Puppet>()) puppet->Pool();
    }
}

void LevelEventItem::Touched() {
    // Appends without looking for the id, so an id caught twice is listed twice.
    if (Progress* progress = GameHelper::prog()) progress->listOfCaughtSpecials.push_back(id);
}

void LevelEventItem::Push(SpecialEvent event) {
    // Before the first session there is no run record, and the event is dropped.
    if (PlayerStatsZF* record = GameMaster::playerStats.get()) record->specialEvents.push_back(event);
}

void LevelEventItem::Raise(const char* name) {
    GameMaster::caller().Call(name);
}

// Puts the chest in the run's list but raises nothing on the bus.
void GiveChestLevelEvent::Touched() {
    Push(SpecialEvent::RewardChest);
    LevelEventItem::Touched();
}

void GivePinataLevelEvent::Touched() {
    Push(SpecialEvent::RewardPinata);
    Raise("RewardPinata");
    LevelEventItem::Touched();
}

// One marker gives two progression events and two stars, the second 25 fixed ticks after the
// first.
void DovadivuvLevelEvent::Touched() {
    Push(SpecialEvent::Dovadivuv);
    Push(SpecialEvent::CakeCarver);
    if (MainChar* hero = MainChar::instance.Get()) hero->GetStar("Dovadivuv");
    // The wait hangs on the session's puppet, which EndSession cancels, so the second star cannot
    // turn up after the run.
    if (Puppet* plays = GameMaster::allPlaysPuppet.Get()) {
        plays->WaitToDo(
            [] {
                // The hero is looked up again, since the one found at the touch may be gone by
                // now.
                if (MainChar* hero = MainChar::instance.Get()) hero->GetStar("CakeCarver", 40);
            },
            25, std::nullopt, UpdatePhase::Fixed);
    }
    LevelEventItem::Touched();
}

void RevizLevelEvent::Touched() {
    Push(SpecialEvent::Reviz);
    if (MainChar* hero = MainChar::instance.Get()) hero->GetStar("Reviz");
    LevelEventItem::Touched();
}

void RatingFlowBeginningLevelEvent::Touched() {
    Push(SpecialEvent::RatingFlowBeginning);
    Raise("RatingFlowBeginning");
    LevelEventItem::Touched();
}

void ThirdDoorPassedLevelEvent::Touched() {
    Push(SpecialEvent::ThirdDoorPassed);
    Raise("ThirdDoorPassed");
    LevelEventItem::Touched();
}

void UnlockCakeCarverLevelEvent::Touched() {
    Push(SpecialEvent::UnlockCakeCarver);
    Raise("UnlockCakeCarver");
    LevelEventItem::Touched();
}

void UnlockCopControlLevelEvent::Touched() {
    Push(SpecialEvent::UnlockCopControl);
    Raise("UnlockCopControl");
    LevelEventItem::Touched();
}

void UnlockLuchadorSwapLevelEvent::Touched() {
    Push(SpecialEvent::UnlockLuchadorSwap);
    Raise("UnlockLuchadorSwap");
    LevelEventItem::Touched();
}

void UnlockLuckLevelEvent::Touched() {
    Push(SpecialEvent::UnlockLuck);
    Raise("UnlockLuck");
    LevelEventItem::Touched();
}

void UnlockLuckyGummyLevelEvent::Touched() {
    Push(SpecialEvent::UnlockLuckyGummy);
    Raise("UnlockLuckyGummy");
    LevelEventItem::Touched();
}

void UnlockPinataLevelEvent::Touched() {
    Push(SpecialEvent::UnlockPinata);
    Raise("UnlockPinata");
    LevelEventItem::Touched();
}

// The event comes from the object's own field; a template that sets none pushes the default,
// OpponentDefeated.
void UnlockSomethingLevelEvent::Touched() {
    Push(eventToPush);
    LevelEventItem::Touched();
}

// The type name and the bus event are spelled differently; templates must match the first and
// listeners the second.
void UnlockStrenghtLevelEvent::Touched() {
    Push(SpecialEvent::UnlockStrength);
    Raise("UnlockStrength");
    LevelEventItem::Touched();
}

void UnlockTimeAttackLevelEvent::Touched() {
    Push(SpecialEvent::UnlockTimeAttack);
    Raise("UnlockTimeAttack");
    LevelEventItem::Touched();
}

// The null pointer passed in only selects this overload. The tables are built on the first call,
// so the header's registration can use them during static initialisation whatever the order of the
// files.
const StructFields& FieldsOf(const UnlockSomethingLevelEvent*) {
    static const std::vector<FieldInfo> rows = {
        Field<UnlockSomethingLevelEvent, SpecialEvent>("eventToPush",
                                                       &UnlockSomethingLevelEvent::eventToPush),
    };
    static const StructFields fields =
        StructFields::Of<UnlockSomethingLevelEvent>("UnlockSomethingLevelEvent", rows);
    return fields;
}
