#pragma once

#include "engine/Component.h"

// The knock-out overlay of the level.
class koScreen : public Component {
  public:
    static inline Handle<koScreen> inst;

    // Shows the overlay and takes it away again 8 fixed ticks later.
    void Show();
    // Takes the overlay away now.
    void DestroyMe();

    std::string TypeName() const override { return "koScreen"; }

  protected:
    void Awake() override { inst = this; }
    void OnDestroy() override {
        if (inst == this) inst.Reset();
    }
};
