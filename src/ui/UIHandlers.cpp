/*
 * Keeps a table of named callables in three shapes and lets the UI call them through bound
 * methods. Each registration passes through Add, which wraps the callable in an immutable shared
 * entry. Resolve later takes a share of that entry together with a handle to its owner. A call
 * then checks both, and runs the callable only if its shape fits the kind of call; a mismatch is
 * logged and nothing runs.
 */
#include "ui/UIHandlers.h"

#include "engine/Log.h"

void UIHandlerObject::Add(std::string name, Entry entry) {
    // The entry takes its copy of the name first, because the next line moves the string into the
    // table's key.
    entry.name = name;
    // Adding a name again replaces the table's entry, but a method bound earlier still shares the
    // old one and keeps calling it.
    table_.insert_or_assign(std::move(name), std::make_shared<const Entry>(std::move(entry)));
}

void UIHandlerObject::AddAction(std::string name, std::function<void(UIItem*)> action) {
    Entry entry;
    entry.shape = Shape::Action;
    entry.action = std::move(action);
    Add(std::move(name), std::move(entry));
}

void UIHandlerObject::AddPlain(std::string name, std::function<void()> plain) {
    Entry entry;
    entry.shape = Shape::Plain;
    entry.plain = std::move(plain);
    Add(std::move(name), std::move(entry));
}

void UIHandlerObject::AddCondition(std::string name, std::function<bool()> condition) {
    Entry entry;
    entry.shape = Shape::Condition;
    entry.condition = std::move(condition);
    Add(std::move(name), std::move(entry));
}

const UIHandlerObject::Entry* UIHandlerObject::Find(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const UIHandlerObject::Entry> UIHandlerObject::Share(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : it->second;
}

UIMethod UIMethod::Resolve(UIHandlerObject* handlers, std::string_view name, Miss miss) {
    UIMethod method;
    // Tested before the handler object, so a binder without a name stays silent even when there is
    // no object either.
    if (name.empty()) return method;
    if (handlers == nullptr) {
        Log::Warning("UI handler \"" + std::string(name) + "\" cannot be bound: there is no handler object");
        return method;
    }
    std::shared_ptr<const UIHandlerObject::Entry> entry = handlers->Share(name);
    if (entry == nullptr) {
        if (miss == Miss::DataError) {
            Log::Error("UI data error: no handler \"" + std::string(name) +
                       "\" for a control reaction or condition");
        } else {
            Log::Warning("UI handler \"" + std::string(name) + "\" not found on the handler object");
        }
        return method;
    }
    // Both members are set only on success, so a failed look-up leaves found() false and turns
    // each later call into a no-op.
    method.target_ = handlers;
    method.entry_ = std::move(entry);
    return method;
}

void UIMethod::Invoke(UIItem* item) const {
    // Sharing the entry keeps its functions alive after the handler object has gone, so the entry
    // alone does not prove that the call can be made; the handle is tested as well.
    if (entry_ == nullptr || !target_) return;
    switch (entry_->shape) {
        case UIHandlerObject::Shape::Action:
            entry_->action(item);
            return;
        case UIHandlerObject::Shape::Plain:
            Log::Error("UI handler \"" + entry_->name + "\" takes no element but was called with one");
            return;
        case UIHandlerObject::Shape::Condition:
            Log::Error("UI handler \"" + entry_->name + "\" is a condition, not an action");
            return;
    }
}

void UIMethod::InvokeWithoutArgument() const {
    if (entry_ == nullptr || !target_) return;
    switch (entry_->shape) {
        case UIHandlerObject::Shape::Plain:
            entry_->plain();
            return;
        case UIHandlerObject::Shape::Action:
            Log::Error("UI handler \"" + entry_->name + "\" takes an element but was called without one");
            return;
        case UIHandlerObject::Shape::Condition:
            Log::Error("UI handler \"" + entry_->name + "\" is a condition, not an action");
            return;
    }
}

// When this returns false, `answer` is left as the caller had it, so the caller must set it
// beforehand or test the result first.
bool UIMethod::Check(bool& answer) const {
    if (entry_ == nullptr || !target_) return false;
    if (entry_->shape != UIHandlerObject::Shape::Condition) {
        Log::Error("UI handler \"" + entry_->name + "\" is not a condition");
        return false;
    }
    answer = entry_->condition();
    return true;
}
