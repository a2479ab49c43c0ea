#include "services/PlexivaneGameObject.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/SaveObject.h"

void PlexivaneGameObject::Awake() {
    focused = true;
    if (instance && instance.Get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    // A missing or unreadable save text starts a new game.
    SaveObject::Initialize("_save_");
    SaveObject::Load("player");
    gameObject()->DontDestroyOnLoad();
}

void PlexivaneGameObject::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void PlexivaneGameObject::OnApplicationFocus(bool hasFocus) {
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        Engine::AddResetHandler([] { focused = true; });
    }
    focused = hasFocus;
    if (hasFocus && nextFocusCallback) {
        auto callback = std::move(nextFocusCallback);
        nextFocusCallback = nullptr;
        callback();
    }
}

void PlexivaneGameObject::OnUserChanged(bool /*uponRefresh*/) {}
