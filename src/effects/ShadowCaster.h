#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Math.h"

class GameObject;
class Sprite;

// The ground shadow under a field object: it stays on the ground below its owner and fades
// as the owner rises, gone 800 units up.
class ShadowCaster : public Component {
  public:
    std::string ShadowOriginal;  // the shadow's template
    Handle<GameObject> tr;       // the shadow
    float groundLevel = -625;
    Color color{0, 0, 0, 1};
    float scale = 1;
    Vector3 scl{1, 1, 1};  // the shadow sprite's own scale before `scale`

    // The shadow's opacity for an owner at that height.
    static float AlphaAt(float ownerY, float groundLevel);

    void updateScale(float factor);
    void enable();
    void disable();
    bool isOn() const { return enabled(); }

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;
    std::string TypeName() const override { return "ShadowCaster"; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    unsigned Ticks() const override { return TickLateUpdate; }
    void LateUpdate() override;

  private:
    Sprite* shadowSprt() const;
};

// Destroys its object once it is 2000 units behind; a stage piece also says so and frees
// the assets it used a moment later.
class RemoveIfTooFar : public Component {
  public:
    bool isStage = false;
    std::string TypeName() const override { return "RemoveIfTooFar"; }

  protected:
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;
};

const StructFields& FieldsOf(const ShadowCaster*);
inline const bool kShadowCasterComponentType =
    ComponentTypes::Register<ShadowCaster>(FieldsOf(static_cast<const ShadowCaster*>(nullptr)));
