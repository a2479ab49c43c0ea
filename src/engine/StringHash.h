#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Hashes any text as its characters, so a map keyed by strings is searched with a view (a
// literal, a piece of a longer text) without making a string for the key.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A map from text, searched by any view of one.
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;
