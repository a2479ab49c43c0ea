/*
 * Each loader destroys its own object when enabled; unless stubbing is set, the first also
 * instantiates the audio template if there is one.
 */
#include "hud/LoadAudioController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"

void LoadAudioController::OnEnable() {
    if (stubbing) {
        Object::Destroy(gameObject());
        return;
    }
    if (!loaded) {
        loaded = true;
        gameObject()->DontDestroyOnLoad();
        if (Templates::Exists("AudioController")) Templates::Instantiate("AudioController");
    }
    Object::Destroy(gameObject());
}
