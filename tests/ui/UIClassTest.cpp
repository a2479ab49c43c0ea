/*
 * Checks how elements get a working copy of a shared model. The fixture registers a template with
 * one scale reaction, elements name that template before they wake, and a message sent to an
 * element must play the reaction of its own copy on it alone. The other tests destroy an element
 * ahead of its copy and wake one that names no model.
 */
#include <gtest/gtest.h>

#include "UITestKit.h"
#include "ui/UIClass.h"
#include "ui/UIReaction.h"

namespace {
class ClassTest : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Root();
        Templates::Register("ui/models/bounce", [] {
            GameObject* model = GameObject::Create("bounce");
            // Stays inactive until trigger and end are set, so the components wake with their
            // final settings.
            model->SetActive(false);
            model->AddComponent<UIClassModel>();
            auto* scale = model->AddComponent<UIReactionScale>();
            scale->trigger = ReactionTrigger::HighlightUnHighlight;
            scale->end = {2, 2};
            model->SetActive(true);
            return model;
        });
    }

    GameObject* Element(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<UIClass>()->modelTemplate = "ui/models/bounce";
        go->SetActive(true);
        return go;
    }
};
}  // namespace

TEST_F(ClassTest, EachElementGetsItsOwnCopyPointedAtIt) {
    GameObject* a = Element("a");
    GameObject* b = Element("b");
    UIClass* classA = a->GetComponent<UIClass>();
    UIClass* classB = b->GetComponent<UIClass>();
    ASSERT_TRUE(classA->model && classB->model);
    EXPECT_NE(classA->model.Get(), classB->model.Get());
    EXPECT_EQ(classA->model->transform().parent(), &UIClass::classParent()->transform());

    a->SendMessage("OnHighlight", true);
    EXPECT_EQ(a->transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(b->transform().localScale(), (Vector3{1, 1, 1})) << "only its own copy plays";
}

TEST_F(ClassTest, DestroyedElementReadsAsAbsentToItsCopy) {
    GameObject* a = Element("a");
    // Taken before the destroy: the copy hangs under classParent, not under the element, so it
    // outlives the element.
    UIClassModel* copy = a->GetComponent<UIClass>()->model.Get();
    Object::DestroyImmediate(a);
    auto* reaction = copy->gameObject()->GetComponent<UIReactionScale>();
    EXPECT_FALSE(reaction->myItem);
    copy->gameObject()->SendMessage("OnHighlight", false);  // plays on nothing, harmlessly
    Frame(30);
}

TEST_F(ClassTest, ElementWithoutModelWarns) {
    // Has to exist before AddComponent: the object is already active, so the warning comes while
    // the component is being added.
    LogCapture capture;
    GameObject* go = GameObject::Create("lonely");
    go->AddComponent<UIClass>();
    EXPECT_TRUE(capture.Contains("lonely has no model"));
}
