#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

// The parts of an object and its active descendants that suspension and pooling switch:
// behaviours (switched off and on), renderers and colliders (hidden and shown). Other
// components (physics bodies, particle systems, plain data) are in none of the lists.
struct ComponentScan {
    // Fills the lists from the object's tree; `skip` (may be null) is left out of them.
    static void Collect(GameObject& root, const Component* skip, std::vector<Handle<Component>>& behaviours,
                        std::vector<Handle<Component>>& renderers, std::vector<Handle<Component>>& colliders);
};
