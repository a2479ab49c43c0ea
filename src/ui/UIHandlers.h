#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/StringHash.h"

class UIItem;

// The object whose methods the UI calls by name: buttons, reactions and visibility conditions
// carry a method name, never a code reference. The front-end controller derives from this and
// fills the table with its public methods, each under its exact name.
class UIHandlerObject : public Component {
  public:
    enum class Shape { Action, Plain, Condition };

    struct Entry {
        Shape shape = Shape::Action;
        std::string name;                     // as the table has it, for a wrong call's error
        std::function<void(UIItem*)> action;  // takes the pressed or animated element
        std::function<void()> plain;          // takes nothing
        std::function<bool()> condition;      // answers yes or no
    };

    void AddAction(std::string name, std::function<void(UIItem*)> action);
    void AddPlain(std::string name, std::function<void()> plain);
    void AddCondition(std::string name, std::function<bool()> condition);

    // Exact, case-sensitive lookup; nullptr when no method has the name.
    const Entry* Find(std::string_view name) const;
    // The same entry, shared with the table: a binder keeps it without copying its functions
    // (a method and its object are more than a function holds in its own room).
    std::shared_ptr<const Entry> Share(std::string_view name) const;

  private:
    void Add(std::string name, Entry entry);
    StringMap<std::shared_ptr<const Entry>> table_;
};

// A handler method bound by name once, at a binder's set-up. It keeps calling the object it was
// bound to, even when the UI root's handler object changes later, and does nothing once that
// object is gone.
class UIMethod {
  public:
    // What a name that the handler object lacks means for the binder: a button or a function
    // reaction without its handler just does nothing, while a control reaction or a visibility
    // condition cannot work at all, so its page data is wrong.
    enum class Miss { DoesNothing, DataError };

    // Looks the name up on the handler object; a miss (or no handler object) is a log line (a
    // warning, or an error for a data error) and leaves the method empty. An empty name is a
    // binder that calls nothing, and logs nothing.
    static UIMethod Resolve(UIHandlerObject* handlers, std::string_view name, Miss miss = Miss::DoesNothing);

    bool found() const { return entry_ != nullptr; }
    // The method takes the element (a button's or a reaction's handler); otherwise it takes
    // nothing or answers a condition.
    bool takesElement() const { return entry_ != nullptr && entry_->shape == UIHandlerObject::Shape::Action; }

    // The action shape, with the element as its argument.
    void Invoke(UIItem* item) const;
    // The call without argument (a function reaction whose object carries no element).
    void InvokeWithoutArgument() const;
    // The condition shape: true when the method answered; the answer goes to `answer`.
    bool Check(bool& answer) const;

  private:
    Handle<UIHandlerObject> target_;
    std::shared_ptr<const UIHandlerObject::Entry> entry_;  // none while not found
};
