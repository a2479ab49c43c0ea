#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Component.h"

// Descriptors of plain data: the members of a type in declaration order, each with its name and
// value type, plus a constructor-default instance. Generic code walks them (the save text writes
// and reads the saved components through them) and reaches a member by its exact name (shop items
// bind to saved levels by name).
//
// A described type states its members in a table beside its definition:
//
//     const StructFields& FieldsOf(const Settings*) {
//         static const std::vector<FieldInfo> rows = {
//             Field("BGMVol", &Settings::BGMVol),
//             Field("SFXVol", &Settings::SFXVol),
//         };
//         static const StructFields fields = StructFields::Of<Settings>("Settings", rows);
//         return fields;
//     }
//
// Enumerations are described the same way by `const EnumFields& FieldsOf(const E*)`.

// A fixed-length array of the data model. A type of its own only so that descriptors can tell
// it from a list (the save text writes the two differently); otherwise it is a vector.
template <class T>
struct Array : std::vector<T> {
    using std::vector<T>::vector;
};

// A simple value on its way in or out of a member.
using Scalar = std::variant<bool, int64_t, double, std::string>;

enum class ValueKind { Bool, Int32, Int64, Float, Double, String, Enum, List, Array, Dictionary, Shared };

class StructFields;
class EnumFields;

// The value type of a member, with the operations generic code needs on a value of it. Values
// are passed as `void*` to the exact C++ type the descriptor was made for.
class ValueType {
  public:
    ValueType(ValueKind kind, std::string tag) : kind_(kind), tag_(std::move(tag)) {}
    virtual ~ValueType() = default;
    ValueType(const ValueType&) = delete;
    ValueType& operator=(const ValueType&) = delete;

    ValueKind kind() const { return kind_; }
    // The type's name as the save text tags it ("List<string>", "long[]", "Mission2Data").
    const std::string& tag() const { return tag_; }
    bool IsSimple() const { return kind_ <= ValueKind::Enum; }

    virtual bool Equal(const void* a, const void* b) const = 0;
    virtual std::shared_ptr<void> Make() const = 0;  // a fresh default value
    virtual void Copy(void* to, const void* from) const = 0;
    // Takes `from`'s value, leaving `from` valid but unspecified.
    virtual void Move(void* to, void* from) const = 0;

    // Simple values. Set converts where a conversion exists (between number kinds, an
    // enumeration from its number or name) and refuses anything out of range.
    virtual Scalar Get(const void* /*value*/) const { return {}; }
    virtual bool Set(void* /*value*/, const Scalar& /*from*/) const { return false; }

    // Lists and arrays (items), dictionaries (keys and values).
    virtual const ValueType* item() const { return nullptr; }
    virtual const ValueType* key() const { return nullptr; }
    virtual size_t Size(const void* /*value*/) const { return 0; }
    virtual const void* Item(const void* /*value*/, size_t /*index*/) const { return nullptr; }
    virtual void* MutableItem(void* /*value*/, size_t /*index*/) const { return nullptr; }
    virtual void Resize(void* /*value*/, size_t /*count*/) const {}
    virtual void ForEach(const void* /*value*/,
                         const std::function<void(const void* key, const void* item)>& /*visit*/) const {}
    virtual void Clear(void* /*value*/) const {}
    // Dictionaries: the slot for a key (made with a default value when new).
    virtual void* Insert(void* /*value*/, const void* /*key*/) const { return nullptr; }

    // Shared objects (a std::shared_ptr to a described struct).
    virtual const StructFields* structure() const { return nullptr; }
    virtual std::shared_ptr<void> Target(const void* /*value*/) const { return nullptr; }
    virtual void Point(void* /*value*/, std::shared_ptr<void> /*target*/) const {}

    virtual const EnumFields* enumeration() const { return nullptr; }

  private:
    ValueKind kind_;
    std::string tag_;
};

const ValueType& BoolValueType();
const ValueType& Int32ValueType();
const ValueType& Int64ValueType();
const ValueType& FloatValueType();
const ValueType& DoubleValueType();
const ValueType& StringValueType();

// The names and values of an enumeration.
class EnumFields {
  public:
    struct Entry {
        std::string_view name;
        int64_t value;
    };
    EnumFields(std::string typeName, std::vector<Entry> entries)
        : typeName_(std::move(typeName)), entries_(std::move(entries)) {}

    const std::string& typeName() const { return typeName_; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::optional<int64_t> ValueOf(std::string_view name) const;
    // The name of a value, or "" when the enumeration has none for it.
    std::string_view NameOf(int64_t value) const;
    // Whether `value` is one of the enumeration's values.
    bool Names(int64_t value) const;

  private:
    std::string typeName_;
    std::vector<Entry> entries_;
};

// How a member is reached.
enum class FieldStorage { Member, Static, Property };

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    FieldStorage storage = FieldStorage::Member;
    // The constructor leaves this list absent; it is written only once it holds something.
    bool noneWhenEmpty = false;
    std::function<void*(void* owner)> address;              // Member and Static
    std::function<void(const void* owner, void* out)> get;  // Property
    std::function<void(void* owner, const void* in)> set;   // Property

    FieldInfo&& NoneWhenEmpty() && {
        noneWhenEmpty = true;
        return std::move(*this);
    }

    // Reads the member of `owner` into `out` (a value of `type`), whatever its storage.
    void Read(const void* owner, void* out) const;
    // Writes `in` (a value of `type`) into the member of `owner`.
    void Write(void* owner, const void* in) const;
};

// The members of a described struct or component.
class StructFields {
  public:
    // Rows in declaration order; properties are kept after every field whatever their row.
    template <class T>
    static StructFields Of(std::string typeName, const std::vector<FieldInfo>& rows);

    // The type's name in the save text: its record type and its tag. It is this name, never the
    // C++ compiler's, so the text does not change with the compiler.
    const std::string& typeName() const { return typeName_; }
    // The C++ type described.
    std::type_index type() const { return type_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* Find(std::string_view name) const;

    // An object made by the parameterless constructor.
    std::shared_ptr<void> MakeDefault() const { return makeDefault_(); }
    // The component as this type (nullptr when it is another type or not a component type).
    void* Owner(Component* component) const { return owner_ ? owner_(component) : nullptr; }

    // Every member equal (statics trivially so).
    bool Equal(const void* a, const void* b) const;

    // The member `name` when it is a field of exactly type V; nullptr otherwise (also for properties).
    template <class V>
    V* Ref(void* owner, std::string_view name) const;
    // A simple member by name, through fields and properties alike.
    std::optional<Scalar> Get(const void* owner, std::string_view name) const;
    // Sets a simple member by name with the usual conversions; false when there is no such
    // member or the value does not fit.
    bool Set(void* owner, std::string_view name, const Scalar& value) const;

  private:
    std::string typeName_;
    std::type_index type_ = typeid(void);
    std::vector<FieldInfo> fields_;
    std::function<std::shared_ptr<void>()> makeDefault_;
    std::function<void*(Component*)> owner_;
};

// The saved types by full type name. The save reads and writes only types found here.
namespace FieldRegistry {
void Register(const StructFields& fields);
const StructFields* Find(std::string_view typeName);
// The descriptor registered for the component's own type (not one of its bases), or nullptr.
const StructFields* FindFor(const Component& component);
}  // namespace FieldRegistry

// ---- value types of C++ types -------------------------------------------------------------

template <class T>
const ValueType& TypeOf();

namespace fields_detail {

template <class T>
struct IsArray : std::false_type {};
template <class T>
struct IsArray<Array<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

template <class T>
const ValueType& TypeOfItem() {
    return TypeOf<typename T::value_type>();
}

template <class E>
class EnumValueType final : public ValueType {
  public:
    EnumValueType() : ValueType(ValueKind::Enum, FieldsOf(static_cast<const E*>(nullptr)).typeName()) {}
    const EnumFields* enumeration() const override { return &FieldsOf(static_cast<const E*>(nullptr)); }
    bool Equal(const void* a, const void* b) const override {
        return *static_cast<const E*>(a) == *static_cast<const E*>(b);
    }
    std::shared_ptr<void> Make() const override { return std::make_shared<E>(); }
    void Copy(void* to, const void* from) const override {
        *static_cast<E*>(to) = *static_cast<const E*>(from);
    }
    void Move(void* to, void* from) const override { *static_cast<E*>(to) = *static_cast<E*>(from); }
    Scalar Get(const void* value) const override {
        return static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(*static_cast<const E*>(value)));
    }
    // Only the values the enumeration names: a number the game has no meaning for (a mission
    // state of 99) would otherwise be adopted and steer the game where no code expects it.
    bool Set(void* value, const Scalar& from) const override {
        using U = std::underlying_type_t<E>;
        int64_t number = 0;
        if (const auto* name = std::get_if<std::string>(&from)) {
            std::optional<int64_t> found = enumeration()->ValueOf(*name);
            if (!found) return false;
            number = *found;
        } else if (!Int64ValueType().Set(&number, from) || !enumeration()->Names(number)) {
            return false;
        }
        U narrowed = 0;
        if constexpr (sizeof(U) == sizeof(int32_t) && std::is_signed_v<U>) {
            if (!Int32ValueType().Set(&narrowed, Scalar(number))) return false;
        } else {
            narrowed = static_cast<U>(number);
            if (static_cast<int64_t>(narrowed) != number) return false;
        }
        *static_cast<E*>(value) = static_cast<E>(narrowed);
        return true;
    }
};

// Lists (std::vector) and arrays (Array) share their operations; only the kind differs.
template <class C>
class SequenceValueType final : public ValueType {
  public:
    SequenceValueType()
        : ValueType(
              IsArray<C>::value ? ValueKind::Array : ValueKind::List,
              IsArray<C>::value ? TypeOfItem<C>().tag() + "[]" : "List<" + TypeOfItem<C>().tag() + ">") {}
    const ValueType* item() const override { return &TypeOfItem<C>(); }
    bool Equal(const void* a, const void* b) const override {
        const C& x = *static_cast<const C*>(a);
        const C& y = *static_cast<const C*>(b);
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i) {
            if (!item()->Equal(&x[i], &y[i])) return false;
        }
        return true;
    }
    std::shared_ptr<void> Make() const override { return std::make_shared<C>(); }
    void Copy(void* to, const void* from) const override {
        *static_cast<C*>(to) = *static_cast<const C*>(from);
    }
    void Move(void* to, void* from) const override {
        *static_cast<C*>(to) = std::move(*static_cast<C*>(from));
    }
    size_t Size(const void* value) const override { return static_cast<const C*>(value)->size(); }
    const void* Item(const void* value, size_t index) const override {
        return &(*static_cast<const C*>(value))[index];
    }
    void* MutableItem(void* value, size_t index) const override { return &(*static_cast<C*>(value))[index]; }
    void Resize(void* value, size_t count) const override { static_cast<C*>(value)->resize(count); }
    void Clear(void* value) const override { static_cast<C*>(value)->clear(); }
};

template <class M>
class MapValueType final : public ValueType {
  public:
    MapValueType()
        : ValueType(ValueKind::Dictionary, "Dictionary<" + TypeOf<typename M::key_type>().tag() + "," +
                                               TypeOf<typename M::mapped_type>().tag() + ">") {}
    const ValueType* key() const override { return &TypeOf<typename M::key_type>(); }
    const ValueType* item() const override { return &TypeOf<typename M::mapped_type>(); }
    bool Equal(const void* a, const void* b) const override {
        const M& x = *static_cast<const M*>(a);
        const M& y = *static_cast<const M*>(b);
        if (x.size() != y.size()) return false;
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (!key()->Equal(&i->first, &j->first) || !item()->Equal(&i->second, &j->second)) return false;
        }
        return true;
    }
    std::shared_ptr<void> Make() const override { return std::make_shared<M>(); }
    void Copy(void* to, const void* from) const override {
        *static_cast<M*>(to) = *static_cast<const M*>(from);
    }
    void Move(void* to, void* from) const override {
        *static_cast<M*>(to) = std::move(*static_cast<M*>(from));
    }
    size_t Size(const void* value) const override { return static_cast<const M*>(value)->size(); }
    void ForEach(const void* value,
                 const std::function<void(const void*, const void*)>& visit) const override {
        for (const auto& [k, v] : *static_cast<const M*>(value)) visit(&k, &v);
    }
    void Clear(void* value) const override { static_cast<M*>(value)->clear(); }
    void* Insert(void* value, const void* k) const override {
        return &(*static_cast<M*>(value))[*static_cast<const typename M::key_type*>(k)];
    }
};

template <class P>
class SharedValueType final : public ValueType {
    using T = typename P::element_type;

  public:
    SharedValueType() : ValueType(ValueKind::Shared, FieldsOf(static_cast<const T*>(nullptr)).typeName()) {}
    const StructFields* structure() const override { return &FieldsOf(static_cast<const T*>(nullptr)); }
    bool Equal(const void* a, const void* b) const override {
        const P& x = *static_cast<const P*>(a);
        const P& y = *static_cast<const P*>(b);
        if (!x || !y) return !x && !y;
        return structure()->Equal(x.get(), y.get());
    }
    std::shared_ptr<void> Make() const override { return std::make_shared<P>(); }
    void Copy(void* to, const void* from) const override {
        *static_cast<P*>(to) = *static_cast<const P*>(from);
    }
    void Move(void* to, void* from) const override {
        *static_cast<P*>(to) = std::move(*static_cast<P*>(from));
    }
    std::shared_ptr<void> Target(const void* value) const override { return *static_cast<const P*>(value); }
    void Point(void* value, std::shared_ptr<void> target) const override {
        *static_cast<P*>(value) = std::static_pointer_cast<T>(std::move(target));
    }
};

template <class T>
struct AlwaysFalse : std::false_type {};

}  // namespace fields_detail

template <class T>
const ValueType& TypeOf() {
    using namespace fields_detail;
    if constexpr (std::is_same_v<T, bool>) {
        return BoolValueType();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return Int32ValueType();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return Int64ValueType();
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatValueType();
    } else if constexpr (std::is_same_v<T, double>) {
        return DoubleValueType();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return StringValueType();
    } else if constexpr (std::is_enum_v<T>) {
        static const EnumValueType<T> type;
        return type;
    } else if constexpr (IsArray<T>::value || IsVector<T>::value) {
        static const SequenceValueType<T> type;
        return type;
    } else if constexpr (IsMap<T>::value) {
        static const MapValueType<T> type;
        return type;
    } else if constexpr (IsShared<T>::value) {
        static const SharedValueType<T> type;
        return type;
    } else {
        static_assert(AlwaysFalse<T>::value, "no value type for this member type");
    }
}

// ---- table rows ---------------------------------------------------------------------------

// An instance field: Field("bestDistance", &Progress::bestDistance).
template <class T, class M>
FieldInfo Field(std::string name, M T::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.type = &TypeOf<M>();
    info.storage = FieldStorage::Member;
    info.address = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
    return info;
}

// A static member, always written: Static("version", &Config::version).
template <class M>
FieldInfo Static(std::string name, M* variable) {
    FieldInfo info;
    info.name = std::move(name);
    info.type = &TypeOf<M>();
    info.storage = FieldStorage::Static;
    info.address = [variable](void*) -> void* { return variable; };
    return info;
}

// A read-write property: Property("slotIndex", &Mission2Data::slotIndex, &Mission2Data::setSlotIndex).
template <class T, class G, class S>
FieldInfo Property(std::string name, G (T::*getter)() const, void (T::*setter)(S)) {
    using V = std::decay_t<G>;
    FieldInfo info;
    info.name = std::move(name);
    info.type = &TypeOf<V>();
    info.storage = FieldStorage::Property;
    info.get = [getter](const void* owner, void* out) {
        *static_cast<V*>(out) = (static_cast<const T*>(owner)->*getter)();
    };
    info.set = [setter](void* owner, const void* in) {
        (static_cast<T*>(owner)->*setter)(*static_cast<const V*>(in));
    };
    return info;
}

template <class T>
StructFields StructFields::Of(std::string typeName, const std::vector<FieldInfo>& rows) {
    StructFields s;
    s.typeName_ = std::move(typeName);
    s.type_ = typeid(T);
    for (const FieldInfo& row : rows) {
        if (row.storage != FieldStorage::Property) s.fields_.push_back(row);
    }
    for (const FieldInfo& row : rows) {
        if (row.storage == FieldStorage::Property) s.fields_.push_back(row);
    }
    s.makeDefault_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    if constexpr (std::is_base_of_v<Component, T>) {
        s.owner_ = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    }
    return s;
}

template <class V>
V* StructFields::Ref(void* owner, std::string_view name) const {
    const FieldInfo* f = Find(name);
    if (f == nullptr || f->storage == FieldStorage::Property || f->type != &TypeOf<V>()) return nullptr;
    return static_cast<V*>(f->address(owner));
}

// A member of a described object by exact name and type: FieldRef<int>(*progress, "oil").
// nullptr when the type has no field of that name and type.
template <class V, class Owner>
V* FieldRef(Owner& owner, std::string_view name) {
    return FieldsOf(static_cast<const Owner*>(nullptr)).template Ref<V>(&owner, name);
}
