/*
 * Keeps the totem on the safe and counts the keys that settle in it. Seated keys call AddProgress,
 * which on the third one tells the hero's current state that the special succeeded. Going back to
 * the pool sends the seated keys back too.
 */
#include "entities/ManboyTotemProgress.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TweenShortcuts.h"
#include "entities/ManboySpilledItem.h"
#include "framework/Puppet.h"
#include "hero/MainChar.h"
#include "specials/MainCharStateManboy.h"

void ManboyTotemProgress::OnInstantiate() {
    BasicSimpleEntity::OnInstantiate();
    busy = false;
    successes = 0;
    transform().SetLocalEulerAngles({0, 0, 0});
}

void ManboyTotemProgress::update() {
    // Copies the place and leaves out the base update, so the totem has no motion of its own here.
    if (const GameObject* f = toFollow.Get()) transform().SetPosition(f->transform().position() + offset);
}

// Counts calls and ignores the id, so each key must report just once.
void ManboyTotemProgress::AddProgress(int /*id*/) {
    ++successes;
    if (successes < 3) return;
    const MainChar* hero = MainChar::instance.Get();
    if (hero == nullptr) return;
    // The cast gives null when the hero is in another state, and nothing happens. The local shared
    // pointer keeps the state alive even if OnSucceed makes the hero change it.
    if (std::shared_ptr<MainCharStateManboy> burglar =
            std::dynamic_pointer_cast<MainCharStateManboy>(hero->currentState))
        burglar->OnSucceed();
}

void ManboyTotemProgress::OnCollection() {
    Puppet* puppet = pup();
    // Calls during a running squash are ignored, so the safe's scale is not knocked back before
    // the wait below ends.
    if (busy || puppet == nullptr) return;
    busy = true;
    Handle<ManboyTotemProgress> self(this);
    puppet->WaitToDo(
        [self] {
            if (ManboyTotemProgress* t = self.Get()) t->busy = false;
        },
        10, "busyFalse", UpdatePhase::Fixed);
    GameObject* safe = toFollow.Get();
    if (safe == nullptr) return;
    safe->transform().SetLocalScale({1.2f, 0.8f, 1});
    puppet->Tween("scale", {TransformTweens::Scale(safe->transform(), 1.0f, 1).SetEase(Ease::OutElastic)});
}

bool ManboyTotemProgress::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "OnPool") {
        // The settled keys go with it, last found first.
        std::vector<ManboySpilledItem*> keys = gameObject()->GetComponentsInChildren<ManboySpilledItem>(true);
        // Walks a list taken beforehand, so keys may leave the totem during the loop.
        for (size_t i = keys.size(); i-- > 0;) keys[i]->ReturnToPool();
    }
    return BasicSimpleEntity::ReceiveMessage(name, arg);
}

const StructFields& FieldsOf(const ManboyTotemProgress*) {
    static const std::vector<FieldInfo> rows = {};
    static const StructFields fields = StructFields::Of<ManboyTotemProgress>("ManboyTotemProgress", rows);
    return fields;
}
