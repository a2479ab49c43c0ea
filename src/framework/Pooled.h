#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/Pool.h"

struct Template;

// The plain pool, for objects too light to carry a puppet (splats, background pieces). It has
// a map of its own, so the two pools never share an instance even under one key, and it sends
// no messages: a plain object is only switched off and on.
class Pooled : public Component {
  public:
    static PoolCache& cache;

    std::shared_ptr<PoolStack> myStack;  // the stack of its key, looked up once and kept
    std::string poolPath;
    bool pooled = false;
    std::vector<Handle<Component>> behaviours;
    std::vector<Handle<Component>> renderers;
    std::vector<Handle<Component>> colliders;

    static GameObject* instantiate(std::string_view path, Vector3 position, PoolStack* stack = nullptr);
    static GameObject* instantiate(std::string_view path, PoolStack* stack = nullptr);
    static GameObject* instantiate(const Template& prefab, Vector3 position, PoolStack* stack = nullptr);
    static GameObject* instantiate(const Template& prefab);
    static void preload(std::string_view path);
    static void preload(std::string_view path, int number, bool forcePreload = false);
    static PoolStack& GetStack(std::string_view path);

    // Parks the object (a second call while parked does nothing).
    void Pool();
    void Unpool();
    PoolStack& GetStack();
    std::string TypeName() const override { return "Pooled"; }

  protected:
    void Awake() override;

  private:
    static GameObject* Take(std::string_view key, const Template* prefab, Vector3 position, PoolStack* stack);
    void Scan();
};

// Templates name it for objects that go back to a plain pool (the shop's discount tickets).
inline const bool kPooledType = ComponentTypes::Register<Pooled>("Pooled");
