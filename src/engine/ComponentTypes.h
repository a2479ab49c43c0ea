#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

// Component types by name, so that data (the template files) can name the components of an
// object and set their public fields. A type's fields are the same descriptors the save walks,
// so there is one reflection for both. Each component registers itself with one line in its
// header, beside the declaration of its field table:
//
//     const StructFields& FieldsOf(const UIPage*);
//     inline const bool kUIPageComponentType =
//         ComponentTypes::Register<UIPage>(FieldsOf(static_cast<const UIPage*>(nullptr)));
//
// The line sits in the header, not beside the table in the source, because the game is a static
// library: a source file nothing calls into is left out of the program, and its registration
// with it, while every file that includes the header brings the registration along. A component
// that templates only add, with no field set, registers by name alone:
// ComponentTypes::Register<PlanarCamera>("PlanarCamera").

struct ComponentType {
    const StructFields* fields = nullptr;
    Component* (*add)(GameObject& object) = nullptr;

    const std::string& name() const { return fields->typeName(); }
};

namespace ComponentTypes {
void Add(const ComponentType& type);
// The type registered under a name, or nullptr.
const ComponentType* Find(std::string_view name);

template <class T>
bool Register(const StructFields& fields) {
    // Indexed as it is registered, not when one is first asked about in the middle of play.
    component_types::IndexOf(typeid(T));
    Add(ComponentType{&fields, [](GameObject& object) -> Component* { return object.AddComponent<T>(); }});
    return true;
}

template <class T>
bool Register(std::string name) {
    static const StructFields fields = StructFields::Of<T>(std::move(name), {});
    return Register<T>(fields);
}
}  // namespace ComponentTypes

// ---- value types of the scene's small structs ----------------------------------------------

// Vectors and colours are fixed runs of floats: a list of exactly that many numbers in data.
template <>
const ValueType& TypeOf<Vector2>();
template <>
const ValueType& TypeOf<Vector3>();
template <>
const ValueType& TypeOf<Color>();

// A member that holds a handle to another object of the same template (the object itself, or
// its first component of the handle's type). Data names the object by its path from the
// template's top object; the instance's own object is bound when the instance is built.
class ReferenceValueType : public ValueType {
  public:
    explicit ReferenceValueType(std::string tag) : ValueType(ValueKind::Shared, std::move(tag)) {}
    // Points the handle at the object (or at its component of the handle's type); false when
    // the object has no such component.
    virtual bool Bind(void* handle, GameObject* target) const = 0;
};

namespace component_types_detail {
template <class T>
class HandleValueType final : public ReferenceValueType {
  public:
    HandleValueType() : ReferenceValueType(std::string("Handle<") + typeid(T).name() + ">") {}
    bool Equal(const void* a, const void* b) const override {
        return *static_cast<const Handle<T>*>(a) == *static_cast<const Handle<T>*>(b);
    }
    std::shared_ptr<void> Make() const override { return std::make_shared<Handle<T>>(); }
    void Copy(void* to, const void* from) const override {
        *static_cast<Handle<T>*>(to) = *static_cast<const Handle<T>*>(from);
    }
    void Move(void* to, void* from) const override {
        *static_cast<Handle<T>*>(to) = std::move(*static_cast<Handle<T>*>(from));
    }
    bool Bind(void* handle, GameObject* target) const override {
        T* found = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            found = target;
        } else {
            found = target->GetComponent<T>();
        }
        *static_cast<Handle<T>*>(handle) = found;
        return found != nullptr;
    }
};
}  // namespace component_types_detail

// A handle member: Reference("_FPI", &UI::_FPI).
template <class Owner, class T>
FieldInfo Reference(std::string name, Handle<T> Owner::*member) {
    static const component_types_detail::HandleValueType<T> type;
    FieldInfo info;
    info.name = std::move(name);
    info.type = &type;
    info.storage = FieldStorage::Member;
    info.address = [member](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member); };
    return info;
}
