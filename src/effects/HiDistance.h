#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// The best-distance marker that hovers in the field and celebrates a new record.
class HiDistance : public Component {
  public:
    // Shown for a record.
    Handle<GameObject> newRecordgo;
    // The marker's distance text.
    Handle<GameObject> distance;

    void ShowNewRecord();

    std::string TypeName() const override { return "HiDistance"; }
};
