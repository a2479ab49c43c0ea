#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

    bool TryGetValue(const std::string& key, V& out) {
        if (!built) BuildLookup();
        auto it = lud.find(key);
        if (it == lud.end()) return false;
        out = it->second;
        return true;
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
    std::unordered_map<std::string, V> lud;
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
