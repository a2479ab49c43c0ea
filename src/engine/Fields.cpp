#include "engine/Fields.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

// Numbers convert between kinds only when the value survives: an integer member refuses a
// fraction it would have to round far away or a number beyond its range, and a float member
// refuses a finite number too large to hold. A hostile or damaged save thus fails to read
// instead of filling the game with wrapped values.
template <class I>
bool ToInteger(const Scalar& from, I& out) {
    if (const auto* i = std::get_if<int64_t>(&from)) {
        if (*i < std::numeric_limits<I>::min() || *i > std::numeric_limits<I>::max()) return false;
        out = static_cast<I>(*i);
        return true;
    }
    if (const auto* d = std::get_if<double>(&from)) {
        if (!std::isfinite(*d)) return false;
        const double rounded = std::nearbyint(*d);  // to nearest, ties to even
        // 2^63 is exact as a double; every double below it converts without overflow.
        if (rounded < static_cast<double>(std::numeric_limits<I>::min()) ||
            rounded >= -static_cast<double>(std::numeric_limits<I>::min()))
            return false;
        out = static_cast<I>(rounded);
        return true;
    }
    return false;
}

template <class F>
bool ToFloating(const Scalar& from, F& out) {
    double value = 0;
    if (const auto* i = std::get_if<int64_t>(&from)) {
        value = static_cast<double>(*i);
    } else if (const auto* d = std::get_if<double>(&from)) {
        value = *d;
    } else {
        return false;
    }
    // Not-a-number and the infinities are values a float holds as they are; only a finite
    // number beyond the type's range is refused.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<F>::max()))
        return false;
    out = static_cast<F>(value);
    return true;
}

template <class T>
class SimpleValueType final : public ValueType {
  public:
    SimpleValueType(ValueKind kind, std::string tag) : ValueType(kind, std::move(tag)) {}
    bool Equal(const void* a, const void* b) const override {
        return *static_cast<const T*>(a) == *static_cast<const T*>(b);
    }
    std::shared_ptr<void> Make() const override { return std::make_shared<T>(); }
    void Copy(void* to, const void* from) const override {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
    void Move(void* to, void* from) const override {
        *static_cast<T*>(to) = std::move(*static_cast<T*>(from));
    }
    Scalar Get(const void* value) const override {
        const T& v = *static_cast<const T*>(value);
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            return v;
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(v);
        } else {
            return static_cast<int64_t>(v);
        }
    }
    bool Set(void* value, const Scalar& from) const override {
        T& v = *static_cast<T*>(value);
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            const T* exact = std::get_if<T>(&from);
            if (exact == nullptr) return false;
            v = *exact;
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            return ToFloating(from, v);
        } else {
            return ToInteger(from, v);
        }
    }
};

std::unordered_map<std::string, const StructFields*>& Registry() {
    static std::unordered_map<std::string, const StructFields*> registry;
    return registry;
}

std::unordered_map<std::type_index, const StructFields*>& RegistryByType() {
    static std::unordered_map<std::type_index, const StructFields*> registry;
    return registry;
}

}  // namespace

const ValueType& BoolValueType() {
    static const SimpleValueType<bool> type(ValueKind::Bool, "bool");
    return type;
}
const ValueType& Int32ValueType() {
    static const SimpleValueType<int32_t> type(ValueKind::Int32, "int");
    return type;
}
const ValueType& Int64ValueType() {
    static const SimpleValueType<int64_t> type(ValueKind::Int64, "long");
    return type;
}
const ValueType& FloatValueType() {
    static const SimpleValueType<float> type(ValueKind::Float, "float");
    return type;
}
const ValueType& DoubleValueType() {
    static const SimpleValueType<double> type(ValueKind::Double, "double");
    return type;
}
const ValueType& StringValueType() {
    static const SimpleValueType<std::string> type(ValueKind::String, "string");
    return type;
}

std::optional<int64_t> EnumFields::ValueOf(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return e.value;
    }
    return std::nullopt;
}

std::string_view EnumFields::NameOf(int64_t value) const {
    for (const Entry& e : entries_) {
        if (e.value == value) return e.name;
    }
    return {};
}

bool EnumFields::Names(int64_t value) const {
    for (const Entry& e : entries_) {
        if (e.value == value) return true;
    }
    return false;
}

void FieldInfo::Read(const void* owner, void* out) const {
    if (storage == FieldStorage::Property) {
        get(owner, out);
    } else {
        // The address function only computes a member's address; it never writes through it.
        type->Copy(out, address(const_cast<void*>(owner)));  // NOLINT
    }
}

void FieldInfo::Write(void* owner, const void* in) const {
    if (storage == FieldStorage::Property) {
        set(owner, in);
    } else {
        type->Copy(address(owner), in);
    }
}

const FieldInfo* StructFields::Find(std::string_view name) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

bool StructFields::Equal(const void* a, const void* b) const {
    for (const FieldInfo& f : fields_) {
        if (f.storage == FieldStorage::Static) continue;
        std::shared_ptr<void> x = f.type->Make();
        std::shared_ptr<void> y = f.type->Make();
        f.Read(a, x.get());
        f.Read(b, y.get());
        if (!f.type->Equal(x.get(), y.get())) return false;
    }
    return true;
}

std::optional<Scalar> StructFields::Get(const void* owner, std::string_view name) const {
    const FieldInfo* f = Find(name);
    if (f == nullptr || !f->type->IsSimple()) return std::nullopt;
    std::shared_ptr<void> value = f->type->Make();
    f->Read(owner, value.get());
    return f->type->Get(value.get());
}

bool StructFields::Set(void* owner, std::string_view name, const Scalar& value) const {
    const FieldInfo* f = Find(name);
    if (f == nullptr || !f->type->IsSimple()) return false;
    std::shared_ptr<void> converted = f->type->Make();
    if (!f->type->Set(converted.get(), value)) return false;
    f->Write(owner, converted.get());
    return true;
}

namespace FieldRegistry {
void Register(const StructFields& fields) {
    Registry().insert_or_assign(fields.typeName(), &fields);
    RegistryByType().insert_or_assign(fields.type(), &fields);
}

const StructFields* Find(std::string_view typeName) {
    auto found = Registry().find(std::string(typeName));
    return found == Registry().end() ? nullptr : found->second;
}

const StructFields* FindFor(const Component& component) {
    auto found = RegistryByType().find(typeid(component));
    return found == RegistryByType().end() ? nullptr : found->second;
}
}  // namespace FieldRegistry
