#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "entities/SpriteAnimator.h"

// Makes an object follow the frame events of a sprite clip: a hat bobbing and stretching with
// its gummy's walk, and now and then tipping a little.
class AnimFollower : public Component {
  public:
    // The object whose animator drives this one.
    Handle<GameObject> goContainingAnim;
    Handle<SpriteAnimator> anim;
    Vector3 originalPos;
    float orignalRot = 0;
    // Some frames tip the object by a random angle.
    bool rotateBounce = false;

    void OnFrameEvent(const SpriteAnimator::FrameEvent& event);
    void StartRandomRot();

    std::string TypeName() const override { return "AnimFollower"; }

  protected:
    void Start() override;
};

const StructFields& FieldsOf(const AnimFollower*);
inline const bool kAnimFollowerComponentType =
    ComponentTypes::Register<AnimFollower>(FieldsOf(static_cast<const AnimFollower*>(nullptr)));
