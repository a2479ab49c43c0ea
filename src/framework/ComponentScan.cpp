/*
 * Sorts the components found under a root object into three handle lists, each component going
 * into one list at most.
 */
#include "framework/ComponentScan.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"

void ComponentScan::Collect(GameObject& root, const Component* skip,
                            std::vector<Handle<Component>>& behaviours,
                            std::vector<Handle<Component>>& renderers,
                            std::vector<Handle<Component>>& colliders) {
    // Old contents go first, so a caller can pass the same vectors again.
    behaviours.clear();
    renderers.clear();
    colliders.clear();
    for (Component* c : root.GetComponentsInChildren<Component>(false)) {
        if (c == skip) continue;
        // The type tests come before IsBehaviour, so a renderer or collider that is also a
        // behaviour never lands in behaviours.
        if (dynamic_cast<Renderer*>(c) != nullptr) {
            renderers.emplace_back(c);
        } else if (dynamic_cast<Collider2D*>(c) != nullptr) {
            colliders.emplace_back(c);
        } else if (c->IsBehaviour()) {
            behaviours.emplace_back(c);
        }
    }
}
