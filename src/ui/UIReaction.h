#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypes.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "framework/Caller.h"
#include "framework/GameState.h"

class Sprite;
class SpriteRenderer;
class UIPage;

enum class ReactionTrigger {
    Select = 0,
    UnSelect = 1,
    SelectUnselect = 2,
    Highlight = 3,
    UnHighlight = 4,
    HighlightUnHighlight = 5,
    Show = 6,
    Hide = 7,
    ShowHide = 8,
};

enum class ReactionCondition {
    All = 0,         // plays on every call
    NonInstant = 1,  // plays only when the call is not instant
    Instant = 2,     // plays only when the call is instant
};

// One small animation or side effect bound to a trigger of a UI element: shown or hidden,
// selected or unselected, highlighted or un-highlighted. Two-way triggers play the same tween
// forwards and backwards. A reaction reports "ReactionFinished" to its item when it ends and,
// when it interrupts, tells the item to wait for it ("Interrupted").
class UIReaction : public Component {
  public:
    bool interrupt = true;
    ReactionTrigger trigger = ReactionTrigger::Select;
    ReactionCondition condition = ReactionCondition::All;
    Handle<GameObject> myItem;
    Tween tween;
    bool playing = false;   // the tween was playing when it was last paused
    bool reacting = false;  // a play has started and has not completed or been stopped
    bool doAnyway = false;  // keep the tween running while the reaction's object is disabled

    // Stops the tween without completing it.
    void KillCall();
    // Puts the tween at its end at once, without the completion step.
    virtual void EndCall();
    // The completion step, run by the tween at its end (or at its start when played backwards).
    virtual void OnComplete();
    virtual void SetMyItem(GameObject* item);

    bool ConditionNotMet(bool instant) const;
    bool isBilateral() const;
    bool holdsTween() const { return tween.IsActive(); }
    // The item waits for this reaction: an interrupting play with a tween still to run. A play
    // that built nothing (its condition ruled it out, a delayed call to a missing handler) never
    // reports, so it holds nobody.
    bool holdsItem() const { return reacting && interrupt && holdsTween(); }

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds the kind's tween from its start values; an inactive tween when the kind builds none.
    virtual Tween OnCalled(bool /*instant*/, bool /*onlyFetchTweens*/) { return {}; }
    // The kind's undo when it builds no tween.
    virtual void OnUnCalled(bool /*instant*/) {}

  private:
    void PlayForward(bool instant);
    void PlayBackward(bool instant);
    void HoldStep(bool instant);
    void CancelPeers();
    void Freeze();
    void Unfreeze();
    void ForgetTween();

    Connection freezeListen_;
    Connection unfreezeListen_;
};

// True as soon as `visit(reaction)` answers true for one of the object's live reactions, in the
// order they were added. It reads the object's list in place, so a reaction's look at its peers
// allocates nothing; `visit` must not add or remove components.
template <class Visit>
bool AnyReactionOn(const GameObject& on, Visit&& visit) {
    for (const auto& component : on.components()) {
        if (component->destroyPending()) continue;
        if (UIReaction* reaction = component->template As<UIReaction>();
            reaction != nullptr && visit(*reaction))
            return true;
    }
    return false;
}

// Gives every sprite under an object one colour.
class ColorUnifier : public Component {
  public:
    Color _color;
    std::vector<Handle<SpriteRenderer>> baseSprites;
    std::vector<Handle<Sprite>> sprites;

    Color color() const { return _color; }
    // Stores the colour, then applies it.
    void color(Color value);
    // Applies a colour to every collected sprite without storing it.
    virtual void SetColor(Color value);

    std::string TypeName() const override { return "ColorUnifier"; }

  protected:
    void Awake() override { SetUpUnifier(); }

  private:
    void SetUpUnifier();
    bool setUp_ = false;
};

inline const bool kColorUnifierComponentType = ComponentTypes::Register<ColorUnifier>("ColorUnifier");

namespace MotionExtensions {
// Tweens the unifier's colour, and so every sprite under it.
Tween DOColor(ColorUnifier* target, Color endValue, float duration);
}  // namespace MotionExtensions

// ---- the kinds ------------------------------------------------------------------------------

// Moves the item from `begin` to `end`; a zero component stands for the item's own position.
class UIReactionSlide : public UIReaction {
  public:
    float time = 0.2f;
    Ease easing = Ease::Linear;
    Vector3 begin;
    Vector3 end;
    Vector3 initPos;

    void SetMyItem(GameObject* item) override;

  protected:
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
};

// Moves the item from its own position plus `begin` to its own position plus `end`: the same
// settings as the slide, where a zero is a zero offset instead of the item's own position.
class UIReactionRelativeSlide : public UIReactionSlide {
  protected:
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
};

// Scales the item from `begin` to `end`; a zero component stands for the item's own scale.
class UIReactionScale : public UIReaction {
  public:
    Ease easing = Ease::Linear;
    float time = 0.2f;
    Vector2 begin;
    Vector2 end;
    Vector3 initScale;

    void SetMyItem(GameObject* item) override;

  protected:
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
};

// Turns the item about z (x, y for the variants below) from `begin` to `end` degrees, the short way.
class UIReactionRotate : public UIReaction {
  public:
    float time = 0.2f;
    Ease easing = Ease::Linear;
    float begin = 0.0f;
    float end = 0.0f;

  protected:
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
    virtual Vector3 Axis() const { return {0, 0, 1}; }
};

class UIReactionRotateX : public UIReactionRotate {
  protected:
    Vector3 Axis() const override { return {1, 0, 0}; }
};

class UIReactionRotateY : public UIReactionRotate {
  protected:
    Vector3 Axis() const override { return {0, 1, 0}; }
};

// Fades the item's unified colour from `begin` to `end`; opaque black stands for the item's colour.
class UIReactionColor : public UIReaction {
  public:
    Ease easing = Ease::Linear;
    float time = 0.0f;
    Color begin{0, 0, 0, 1};
    Color end{0, 0, 0, 1};
    Handle<ColorUnifier> unifier;

    void SetMyItem(GameObject* item) override;

  protected:
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
};

// Switches the global game state while the element is shown (or selected), and back after.
class UIReactionGameState : public UIReaction {
  public:
    GameState state = GameState::Generic;
    GameState previousState = GameState::Generic;

  protected:
    void Awake() override;
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
    void OnUnCalled(bool instant) override;
};

// Puts a shading page behind the element.
class UIReactionShade : public UIReaction {
  public:
    std::string shadingPage;  // template path of the shading page
    Handle<UIPage> shade;

  protected:
    void Awake() override;
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;
    void OnUnCalled(bool instant) override;
};

const EnumFields& FieldsOf(const ReactionTrigger*);
const EnumFields& FieldsOf(const ReactionCondition*);
const StructFields& FieldsOf(const UIReactionSlide*);
inline const bool kUIReactionSlideComponentType =
    ComponentTypes::Register<UIReactionSlide>(FieldsOf(static_cast<const UIReactionSlide*>(nullptr)));
