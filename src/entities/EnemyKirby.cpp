/*
 * Shows the rocket gummy's smoke shortly after it enters the field and hides it when pooled. A
 * rocket instantiated while the hero is already in the rocket state is sent back to its pool after
 * a short wait. Both waits run in the fixed phase and reach the gummy through a handle, so they do
 * nothing if it is gone.
 */
#include "entities/EnemyKirby.h"

#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "specials/MainCharStateKirby.h"

void EnemyKirby::Awake() {
    specialEffect = SpecialEnemyType::kirby;
    if (Transform* smoke = FindPiece(*this, "BoucaneFirework")) {
        wizParticlesCont = smoke->gameObject();
        smoke->gameObject()->SetActive(false);
    }
    BasicEnemy::Awake();
}

void EnemyKirby::ShowSmoke(bool on) {
    if (GameObject* smoke = wizParticlesCont.Get()) smoke->SetActive(on);
}

void EnemyKirby::OnInstantiate() {
    // A reused gummy may still have its smoke on, so it is switched off before the wait that shows
    // it.
    ShowSmoke(false);
    Puppet* puppet = pup();
    Handle<EnemyKirby> self(this);
    if (puppet != nullptr)
        puppet->WaitToDo(
            [self] {
                if (EnemyKirby* k = self.Get()) k->ShowSmoke(true);
            },
            1, "WaitTillParticlesWizStart", UpdatePhase::Fixed);
    BasicEnemy::OnInstantiate();
    // The rest applies only in the rocket state. A hero with no state at all also leaves here, as
    // a dynamic_cast of null gives null.
    const MainChar* hero = MainChar::instance.Get();
    if (puppet == nullptr || hero == nullptr ||
        dynamic_cast<const MainCharStateKirby*>(hero->currentState.get()) == nullptr)
        return;
    // One rocket at a time.
    puppet->WaitToDo(
        [self] {
            if (EnemyKirby* k = self.Get()) k->ReturnToPool();
        },
        3, std::nullopt, UpdatePhase::Fixed);
}

bool EnemyKirby::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    // The message still goes on to the base class after the smoke is hidden.
    if (name == "OnPool") ShowSmoke(false);
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyKirby*) {
    // This kind lists its own four fields instead of using the shared gummy table. Both statics
    // are built on the first call, so the returned reference stays valid.
    static const std::vector<FieldInfo> rows = {
        Field<EnemyKirby, bool>("isGroundEnemy", &EnemyKirby::isGroundEnemy),
        Field<EnemyKirby, bool>("isSpecial", &EnemyKirby::isSpecial),
        Field<EnemyKirby, int>("priority", &EnemyKirby::priority),
        Field<EnemyKirby, Color>("splurtColor", &EnemyKirby::splurtColor),
    };
    static const StructFields fields = StructFields::Of<EnemyKirby>("EnemyKirby", rows);
    return fields;
}
