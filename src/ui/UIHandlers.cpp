#include "ui/UIHandlers.h"

#include "engine/Log.h"

void UIHandlerObject::AddAction(std::string name, std::function<void(UIItem*)> action) {
    Entry entry;
    entry.shape = Shape::Action;
    entry.action = std::move(action);
    table_.insert_or_assign(std::move(name), std::move(entry));
}

void UIHandlerObject::AddPlain(std::string name, std::function<void()> plain) {
    Entry entry;
    entry.shape = Shape::Plain;
    entry.plain = std::move(plain);
    table_.insert_or_assign(std::move(name), std::move(entry));
}

void UIHandlerObject::AddCondition(std::string name, std::function<bool()> condition) {
    Entry entry;
    entry.shape = Shape::Condition;
    entry.condition = std::move(condition);
    table_.insert_or_assign(std::move(name), std::move(entry));
}

const UIHandlerObject::Entry* UIHandlerObject::Find(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : &it->second;
}

UIMethod UIMethod::Resolve(UIHandlerObject* handlers, std::string_view name, Miss miss) {
    UIMethod method;
    method.name_ = name;
    if (name.empty()) return method;
    if (handlers == nullptr) {
        Log::Warning("UI handler \"" + method.name_ + "\" cannot be bound: there is no handler object");
        return method;
    }
    const UIHandlerObject::Entry* entry = handlers->Find(name);
    if (entry == nullptr) {
        if (miss == Miss::DataError) {
            Log::Error("UI data error: no handler \"" + method.name_ +
                       "\" for a control reaction or condition");
        } else {
            Log::Warning("UI handler \"" + method.name_ + "\" not found on the handler object");
        }
        return method;
    }
    method.target_ = handlers;
    method.entry_ = *entry;
    method.found_ = true;
    return method;
}

void UIMethod::Invoke(UIItem* item) const {
    if (!found_ || !target_) return;
    switch (entry_.shape) {
        case UIHandlerObject::Shape::Action:
            entry_.action(item);
            return;
        case UIHandlerObject::Shape::Plain:
            Log::Error("UI handler \"" + name_ + "\" takes no element but was called with one");
            return;
        case UIHandlerObject::Shape::Condition:
            Log::Error("UI handler \"" + name_ + "\" is a condition, not an action");
            return;
    }
}

void UIMethod::InvokeWithoutArgument() const {
    if (!found_ || !target_) return;
    switch (entry_.shape) {
        case UIHandlerObject::Shape::Plain:
            entry_.plain();
            return;
        case UIHandlerObject::Shape::Action:
            Log::Error("UI handler \"" + name_ + "\" takes an element but was called without one");
            return;
        case UIHandlerObject::Shape::Condition:
            Log::Error("UI handler \"" + name_ + "\" is a condition, not an action");
            return;
    }
}

bool UIMethod::Check(bool& answer) const {
    if (!found_ || !target_) return false;
    if (entry_.shape != UIHandlerObject::Shape::Condition) {
        Log::Error("UI handler \"" + name_ + "\" is not a condition");
        return false;
    }
    answer = entry_.condition();
    return true;
}
