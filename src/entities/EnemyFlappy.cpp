/*
 * Controls the wizard's sparkles around the life of a pooled gummy: hidden at Awake, at each
 * instantiation and on return to the pool, and shown after a short wait.
 */
#include "entities/EnemyFlappy.h"

#include "engine/GameObject.h"
#include "engine/Pieces.h"
#include "engine/Transform.h"
#include "framework/Puppet.h"

void EnemyFlappy::Awake() {
    specialEffect = SpecialEnemyType::flappy;
    Transform* sparkles = FindPiece(*this, "sparkleWizardParticler");
    wizParticlesCont = sparkles != nullptr ? sparkles->gameObject() : nullptr;
    ShowSparkles(false);
    BasicEnemy::Awake();
}

void EnemyFlappy::ShowSparkles(bool on) {
    // A template without the sparkle piece leaves the handle empty, and the call does nothing.
    if (GameObject* sparkles = wizParticlesCont.Get()) sparkles->SetActive(on);
}

void EnemyFlappy::OnInstantiate() {
    ShowSparkles(false);
    // Hidden first and shown by a named wait, so the sparkles do not appear in the moment the
    // gummy is placed.
    if (Puppet* puppet = pup())
        puppet->WaitToDo([this] { ShowSparkles(true); }, 1, "WaitTillParticlesWizStart");
    BasicEnemy::OnInstantiate();
}

bool EnemyFlappy::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        ShowSparkles(false);
        return true;
    }
    return BasicEnemy::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const EnemyFlappy*) {
    return GummyKindFields<EnemyFlappy>("EnemyFlappy");
}
