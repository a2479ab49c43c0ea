#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/UI.h"
#include "ui/UIHandlers.h"
#include "ui/UIItem.h"

// Records the UI messages that reach its object, in order, into a log shared by a test.
class MessageRecorder : public Component {
  public:
    std::shared_ptr<std::vector<std::string>> log;
    std::string label;

    bool ReceiveMessage(std::string_view name, const MessageArg& arg) override {
        if (!log) return false;
        std::string line = label.empty() ? std::string(name) : label + ":" + std::string(name);
        if (const bool* b = std::get_if<bool>(&arg)) line += *b ? "(true)" : "(false)";
        log->push_back(line);
        return false;
    }
};

// A test's own handler object, standing in for the front-end controller.
class TestHandlers : public UIHandlerObject {};

class UIFixture : public EngineFixture {
  protected:
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    // The live root with a handler object of the test's own.
    UI* Root() {
        UI* root = UI::instance();
        if (!root->_FPI) root->_FPI = root->gameObject()->AddComponent<TestHandlers>();
        return root;
    }
    TestHandlers* Handlers() { return static_cast<TestHandlers*>(Root()->_FPI.Get()); }

    MessageRecorder* Record(GameObject* go, std::string label = "") {
        auto* r = go->AddComponent<MessageRecorder>();
        r->log = log;
        r->label = std::move(label);
        return r;
    }

    std::vector<std::string> Take() {
        std::vector<std::string> out = *log;
        log->clear();
        return out;
    }

    // Builds a pack under an inactive top object so every set-up hook sees the data, then
    // activates it; `fill` adds the elements under the given top object.
    template <class Fill>
    static GameObject* BuildPack(const std::string& name, Fill&& fill) {
        GameObject* top = GameObject::Create(name);
        top->SetActive(false);
        top->AddComponent<UIPack>();
        fill(top);
        top->SetActive(true);
        return top;
    }

    template <class T>
    static T* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go->AddComponent<T>();
    }
};
