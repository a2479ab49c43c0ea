#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

// Ties the game to the publisher's services. It sits on an object of the first scene, survives
// every scene load and exists once; its creation is the first step of start-up: it opens the
// save. The publisher SDK, adverts, consent and sign-in hang off it as they are built.
class PlexivaneGameObject : public Component {
  public:
    static inline Handle<PlexivaneGameObject> instance;
    // Whether the application has the focus.
    static inline bool focused = true;
    // One action to run at the next regain of focus.
    static inline std::function<void()> nextFocusCallback;

    // Told by the front end after the save was refreshed; nothing to do.
    void OnUserChanged(bool uponRefresh);

    std::string TypeName() const override { return "PlexivaneGameObject"; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
};
