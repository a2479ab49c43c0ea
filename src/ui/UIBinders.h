#pragma once

#include <string>

#include "engine/GameObject.h"
#include "ui/UIHandlers.h"
#include "ui/UIReaction.h"

class UIItem;

// A reaction that calls a handler of the handler object by name, at once or after `time` seconds.
// A delayed call holds its element (it interrupts); an immediate one holds nothing.
class UIReactionFunction : public UIReaction {
  public:
    std::string function;
    UIMethod SF;
    Handle<UIHandlerObject> fpi;
    float time = 0.0f;
    Handle<UIItem> item;  // the element on the item object: the argument of the call
    float boo = 0.0f;     // driven by the delay's timer; read by nobody

    void SetMyItem(GameObject* target) override;
    void OnComplete() override;

  protected:
    void Awake() override;
    Tween OnCalled(bool instant, bool onlyFetchTweens) override;

  private:
    void CallHandler();
    bool timerRunning_ = false;
};

// Shows or hides a child by a condition of the handler object, checked once per enabling.
class ShowOnlyIf : public Component {
  public:
    std::string function;
    UIMethod SF;
    Handle<UIHandlerObject> fpi;
    bool negative = false;
    Handle<GameObject> toShow;  // the first child when not set

  protected:
    void Awake() override;
    void OnEnable() override;
    // The state the condition asks for; false when the condition could not be asked.
    bool Decide(bool& state) const;
    void Check();
};

// The same, checked every frame; during the first 0.1 s after each enabling the state is
// applied every frame even when the answer has not changed.
class ShowOnlyIfConstant : public ShowOnlyIf {
  public:
    bool wasActive = false;
    bool checkAnyways = false;

  protected:
    void Awake() override;
    void OnEnable() override;
    unsigned Ticks() const override { return TickUpdate; }
    void Update() override;

  private:
    float checkAnywaysLeft_ = 0.0f;
};

const StructFields& FieldsOf(const UIReactionFunction*);
inline const bool kUIReactionFunctionComponentType =
    ComponentTypes::Register<UIReactionFunction>(FieldsOf(static_cast<const UIReactionFunction*>(nullptr)));
