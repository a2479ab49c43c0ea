#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Fields.h"
#include "engine/StringHash.h"

// Editor tables of the UI root. Each is two parallel lists in the order they were written, with a
// lookup built lazily from them. List values are held by shared pointer so that an element can keep
// the very list object the table holds (a group's member list) and see later additions to it.

struct ListOfStrings {
    std::vector<std::string> list;
};

struct StringPair {
    std::string one;
    std::string two;
};

struct ListOfStringPair {
    std::vector<StringPair> list;
};

template <typename V>
class SerializedDictionary {
  public:
    std::vector<std::string> keys;
    std::vector<V> values;

    // Walks from the last index to the first; the first failure (a key met twice, or a value list
    // shorter than the key list) ends the walk and leaves the lower-indexed keys out.
    void BuildLookup() {
        lud.clear();
        built = true;
        for (size_t i = keys.size(); i-- > 0;) {
            if (i >= values.size()) return;
            if (!lud.emplace(keys[i], values[i]).second) return;
        }
    }

    bool TryGetValue(std::string_view key, V& out) {
        const V* found = Find(key);
        if (found == nullptr) return false;
        out = *found;
        return true;
    }

    // The key's value where the table holds it, or nullptr; the key is looked up as it is, so
    // a literal builds no string. Read it at once: any change of the table may move it.
    const V* Find(std::string_view key) {
        if (!built) BuildLookup();
        auto it = lud.find(key);
        return it != lud.end() ? &it->second : nullptr;
    }

    bool ContainsKey(const std::string& key) {
        if (!built) BuildLookup();
        return lud.count(key) > 0;
    }

    // A new key goes to the end of both lists; a known key has its value replaced in place.
    void Add(const std::string& key, V value) {
        if (!built) BuildLookup();
        auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end()) {
            keys.push_back(key);
            values.push_back(value);
        } else {
            size_t index = static_cast<size_t>(at - keys.begin());
            if (index < values.size()) {
                values[index] = value;
            } else {
                values.resize(index + 1);
                values[index] = value;
            }
        }
        lud[key] = std::move(value);
    }

    void Remove(const std::string& key) {
        if (!built) BuildLookup();
        auto at = std::find(keys.begin(), keys.end(), key);
        if (at != keys.end()) {
            size_t index = static_cast<size_t>(at - keys.begin());
            keys.erase(at);
            if (index < values.size()) values.erase(values.begin() + static_cast<std::ptrdiff_t>(index));
        }
        lud.erase(key);
    }

  protected:
    template <class D>
    friend class SerializedDictionaryValueType;

    StringMap<V> lud;
    bool built = false;
};

// Item name to the resource path of the pack template that holds it.
class SerializedDictionary1 : public SerializedDictionary<std::string> {
  public:
    // Removes every entry whose value is the given string.
    void RemoveFromValue(const std::string& value) {
        if (!built) BuildLookup();
        for (size_t i = values.size(); i-- > 0;) {
            if (values[i] != value) continue;
            if (i < keys.size()) {
                auto found = lud.find(keys[i]);
                if (found != lud.end() && found->second == value) lud.erase(found);
                keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
            }
            values.erase(values.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
};

// Group name to the names of its members.
class SerializedDictionary2 : public SerializedDictionary<std::shared_ptr<ListOfStrings>> {
  public:
    std::shared_ptr<ListOfStrings> TryGetList(const std::string& key) {
        std::shared_ptr<ListOfStrings> out;
        TryGetValue(key, out);
        return out;
    }
};

// Pack name to the (group, item name) pairs the pack contributed to the groups table.
class SerializedDictionary3 : public SerializedDictionary<std::shared_ptr<ListOfStringPair>> {
  public:
    std::shared_ptr<ListOfStringPair> TryGetList(const std::string& key) {
        std::shared_ptr<ListOfStringPair> out;
        TryGetValue(key, out);
        return out;
    }
};

const StructFields& FieldsOf(const ListOfStrings*);

// The editor tables as values of the field descriptors, so data can fill them: a dictionary from
// name to value, kept in the order it was written.
template <class D>
class SerializedDictionaryValueType final : public ValueType {
    using V = typename decltype(D::values)::value_type;

  public:
    SerializedDictionaryValueType()
        : ValueType(ValueKind::Dictionary, "Dictionary<string," + TypeOf<V>().tag() + ">") {}
    const ValueType* key() const override { return &StringValueType(); }
    const ValueType* item() const override { return &TypeOf<V>(); }
    bool Equal(const void* a, const void* b) const override {
        const D& x = *static_cast<const D*>(a);
        const D& y = *static_cast<const D*>(b);
        if (x.keys != y.keys || x.values.size() != y.values.size()) return false;
        for (size_t i = 0; i < x.values.size(); ++i) {
            if (!item()->Equal(&x.values[i], &y.values[i])) return false;
        }
        return true;
    }
    std::shared_ptr<void> Make() const override { return std::make_shared<D>(); }
    void Copy(void* to, const void* from) const override {
        *static_cast<D*>(to) = *static_cast<const D*>(from);
    }
    void Move(void* to, void* from) const override {
        *static_cast<D*>(to) = std::move(*static_cast<D*>(from));
    }
    size_t Size(const void* value) const override { return static_cast<const D*>(value)->keys.size(); }
    void ForEach(const void* value,
                 const std::function<void(const void*, const void*)>& visit) const override {
        const D& d = *static_cast<const D*>(value);
        for (size_t i = 0; i < d.keys.size() && i < d.values.size(); ++i) visit(&d.keys[i], &d.values[i]);
    }
    void Clear(void* value) const override {
        D& d = *static_cast<D*>(value);
        d.keys.clear();
        d.values.clear();
        d.lud.clear();
        d.built = false;
    }
    // A new entry at the end of both lists; the lookup is rebuilt on its next use.
    void* Insert(void* value, const void* key) const override {
        D& d = *static_cast<D*>(value);
        d.keys.push_back(*static_cast<const std::string*>(key));
        d.values.emplace_back();
        d.built = false;
        return &d.values.back();
    }
};

template <>
inline const ValueType& TypeOf<SerializedDictionary1>() {
    static const SerializedDictionaryValueType<SerializedDictionary1> type;
    return type;
}
template <>
inline const ValueType& TypeOf<SerializedDictionary2>() {
    static const SerializedDictionaryValueType<SerializedDictionary2> type;
    return type;
}
