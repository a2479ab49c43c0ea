#include "entities/koScreen.h"

#include "engine/GameObject.h"
#include "framework/Puppet.h"
#include "run/GameMaster.h"

void koScreen::Show() {
    gameObject()->SetActive(true);
    Puppet* plays = GameMaster::allPlaysPuppet.Get();
    if (plays == nullptr) return;
    Handle<GameObject> overlay(gameObject());
    plays->WaitToDo(
        [overlay] {
            if (GameObject* go = overlay.Get()) go->SetActive(false);
        },
        8);
}

void koScreen::DestroyMe() {
    Object::DestroyImmediate(gameObject());
}
