/*
 * Checks that a drag is updated once a frame from the select message until the release, and that a
 * relay hands pointer messages on to its button. Both tests record the messages that reach an
 * object and compare the list in order.
 */
#include "hud/UIClickNDrag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "ui/UITestKit.h"

namespace {

class CountingDrag : public UIClickNDrag {
  public:
    int updates = 0;
    void SelectedUpdate() override { ++updates; }
};

class UIClickNDragTest : public UIFixture {};

TEST_F(UIClickNDragTest, PressRunsTheDragEveryPassUntilTheRelease) {
    GameObject* object = GameObject::Create("scroller");
    auto* drag = object->AddComponent<CountingDrag>();
    Record(object);
    object->SendMessage("OnSelect", false);
    Frame(3);
    EXPECT_EQ(drag->updates, 3);
    // Drops what the press recorded, so Take returns only what the release sent.
    log->clear();
    drag->UnSelectOnMouseUp();
    Frame(3);
    EXPECT_EQ(drag->updates, 3);
    EXPECT_EQ(Take(), std::vector<std::string>{"OnUnSelect(false)"});
}

TEST_F(UIClickNDragTest, RelayForwardsPointerMessagesToItsButton) {
    GameObject* target = GameObject::Create("target");
    UIButton* button = target->AddComponent<UIButton>();
    Record(target);
    GameObject* relayObject = GameObject::Create("relay");
    relayObject->AddComponent<UIButtonRelay>()->toRelay = button;
    // The last name is the control: it is sent like the others but must not turn up at the target.
    for (const char* name : {"OnMouseDown", "OnMouseEnter", "OnMouseOver", "OnMouseExit", "OnSomethingElse"})
        relayObject->SendMessage(name);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"OnMouseDown", "OnMouseEnter", "OnMouseOver", "OnMouseExit"}));
}

}  // namespace
