#pragma once

#include <string>
#include <string_view>
#include <variant>

class Object;

// The optional argument of a message sent by method name.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

inline bool MessageBool(const MessageArg& arg, bool fallback = false) {
    if (const bool* b = std::get_if<bool>(&arg)) return *b;
    return fallback;
}
