#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"

// The model object of a shared set of reactions, navigation and controller reactions. Writing
// its target points all of them at an element; reactions on a model wait for that.
class UIClassModel : public Component {
  public:
    void target(GameObject* element);
};

// Gives an element the shared reactions of a model: the model is copied once for the element,
// the copy is pointed at it, and the element forwards its UI messages to the copy.
class UIClass : public Component {
  public:
    std::string modelTemplate;   // the model's template path (scene data)
    Handle<UIClassModel> model;  // the element's own copy, once made

    // The "Classes" object under the UI root that holds every copy.
    static GameObject* classParent();

    void GetModel();

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override;

  protected:
    void Awake() override;
};
